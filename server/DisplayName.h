#pragma once

#include "engine/core/Result.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Torvik::Aeloria::Server {

/// What a display name may be: 3 to 16 characters, each a letter or digit of any script, a space,
/// '_', '-' or '.'; no control characters, no space at either end, and none of the blocked words.
/// Names are stored and shown exactly as given, never rewritten.
class DisplayName {
public:
    static constexpr std::size_t kMinCharacters = 3;
    static constexpr std::size_t kMaxCharacters = 16;

    DisplayName() = default;
    explicit DisplayName(std::vector<std::string> blockedWords) : m_blocked(std::move(blockedWords)) {}

    /// Reads the blocked words of `path`: one a line, '#' starts a comment, case ignored.
    [[nodiscard]] static eng::Result<DisplayName> Load(const std::filesystem::path& path);

    /// Passes a name that may be shown; otherwise the reason, fit to show the player.
    [[nodiscard]] eng::Check Check(std::string_view name) const;

private:
    bool HasBlockedWord(std::string_view name) const;

    /// Lower case, letters and digits only, so "B.a-d" holds "bad".
    std::vector<std::string> m_blocked;
};

} // namespace Torvik::Aeloria::Server
