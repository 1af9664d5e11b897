#pragma once

#include "engine/core/Component.h"

#include <string>

namespace Torvik::Cistern {

/// Marks a pooled instance with the key of the pool it belongs to. Every instance the pool
/// manager hands out carries one; it has no behaviour.
class Pooler : public eng::Component {
public:
    /// The pool key (the pool's unique id, never its display name).
    std::string id;
};

} // namespace Torvik::Cistern
