#pragma once

namespace Torvik {

/// Marks a string field that holds a unique id (pool configurations, pools, categories, skills),
/// for the configuration editor. No effect at run time.
struct UniqueIdAttribute {};

/// Marks an integer field that holds a layer index, for the configuration editor. No effect at
/// run time.
struct LayerListAttribute {};

} // namespace Torvik
