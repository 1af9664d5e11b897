// The game settings file replaced by the input and read as the game reads it at start.
#include "framework/config/GameConfigLoader.h"
#include "fuzz/ScratchContent.h"

#include <memory>

namespace {

using namespace Torvik::Aeloria;

std::unique_ptr<Fuzz::ScratchContent> g_content;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SilenceLog();
    g_content = std::make_unique<Fuzz::ScratchContent>(Torvik::GameConfigLoader::kFile);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    g_content->Write(data, size);
    Torvik::GameConfig config;
    if (Torvik::GameConfigLoader::Load(g_content->Folder(), config).Ok() && size == 0) {
        __builtin_trap(); // an empty file is no configuration
    }
    return 0;
}
