#pragma once

#include "engine/core/Result.h"

#include <string>
#include <string_view>

namespace Torvik::Aeloria {

/// The name a player shows on the boards, checked on the device as the score server checks it, so
/// that a name the server would refuse is refused at once, offline too; the server's word is still
/// final (it may block more words).
class DisplayName {
public:
    static constexpr std::size_t kMinCharacters = 3;
    static constexpr std::size_t kMaxCharacters = 16;

    /// Passes for 3 to 16 characters of letters and digits of any script, spaces and "_-.", with
    /// no control character, no space at either end and no blocked word; otherwise refused with a
    /// reason short enough for the Boards screen.
    [[nodiscard]] static eng::Check Check(std::string_view name);
};

} // namespace Torvik::Aeloria
