/*
 * Copies three shipped content folders to a temporary place, overwrites one file there for each
 * input and deletes the copy on destruction.
 */
#include "fuzz/ScratchContent.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace Torvik::Aeloria::Fuzz {
namespace {

std::filesystem::path MakeTemporaryFolder() {
    // mkdtemp writes the final name over the six X characters, so the string must be modifiable.
    std::string pattern = (std::filesystem::temp_directory_path() / "aeloria-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder for the fuzz content");
    }
    return pattern;
}

} // namespace

ScratchContent::ScratchContent(std::string replaced) : m_folder(MakeTemporaryFolder()) {
    const std::filesystem::path shipped = AELORIA_CONTENT_DIR;
    for (const char* part : {"config", "levels", "sounds"}) {
        std::filesystem::copy(shipped / part, m_folder / part, std::filesystem::copy_options::recursive);
    }
    m_replaced = m_folder / replaced;
}

ScratchContent::~ScratchContent() {
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

void ScratchContent::Write(const std::uint8_t* data, std::size_t size) const {
    // Truncation matters: 3 bytes written after 10 must leave a 3-byte file.
    std::ofstream out(m_replaced, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void SilenceLog() {
    eng::Log::SetEchoToStderr(false);
}

} // namespace Torvik::Aeloria::Fuzz
