#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace Torvik::Aeloria::Fuzz {

/// A private copy of the shipped content folder in which one file is replaced by each fuzz input,
/// so that the loaders read it exactly as they read the real folder.
class ScratchContent {
public:
    /// Copies the shipped content (art and music left out: no loader fuzzed here reads them)
    /// into a fresh temporary folder; `replaced` is the file, relative to it, that `Write` fills.
    explicit ScratchContent(std::string replaced);
    ~ScratchContent();
    ScratchContent(const ScratchContent&) = delete;
    ScratchContent& operator=(const ScratchContent&) = delete;

    const std::filesystem::path& Folder() const { return m_folder; }
    /// Puts `size` bytes of `data` in place of the replaced file.
    void Write(const std::uint8_t* data, std::size_t size) const;

private:
    std::filesystem::path m_folder;
    std::filesystem::path m_replaced;
};

/// Keeps the loaders' refusals off stderr: a fuzzer makes millions of them.
void SilenceLog();

} // namespace Torvik::Aeloria::Fuzz
