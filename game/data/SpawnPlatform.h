#pragma once

#include <string>

namespace Torvik::Aeloria {

/// One platform kind a level may place after its first platform.
struct SpawnPlatform {
    /// Pool key of the platform object.
    std::string pool;
    /// 0 to 1: the entry is a candidate when a draw's roll is at most this.
    float rate = 0.0f;
};

} // namespace Torvik::Aeloria
