#pragma once

namespace Torvik {

/// The empty base of the ad networks' configuration records.
struct Ads {};

} // namespace Torvik
