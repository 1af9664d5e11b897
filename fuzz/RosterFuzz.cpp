// The character roster replaced by the input and read as the game reads it at start.
#include "fuzz/ScratchContent.h"
#include "game/data/RosterLoader.h"

#include <memory>

namespace {

using namespace Torvik::Aeloria;

std::unique_ptr<Fuzz::ScratchContent> g_content;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SilenceLog();
    g_content = std::make_unique<Fuzz::ScratchContent>(RosterLoader::kFile);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    g_content->Write(data, size);
    std::vector<PlayerShopItem> loaded;
    if (RosterLoader::Load(g_content->Folder(), loaded).Ok() && size == 0) {
        __builtin_trap(); // an empty file is no roster
    }
    return 0;
}
