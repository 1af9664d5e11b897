// The quest list replaced by the input and read as the game reads it at start.
#include "fuzz/ScratchContent.h"
#include "game/data/QuestListLoader.h"

#include <memory>

namespace {

using namespace Torvik::Aeloria;

std::unique_ptr<Fuzz::ScratchContent> g_content;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SilenceLog();
    g_content = std::make_unique<Fuzz::ScratchContent>(QuestListLoader::kFile);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    g_content->Write(data, size);
    std::vector<Quest> loaded;
    if (QuestListLoader::Load(g_content->Folder(), loaded).Ok() && size == 0) {
        __builtin_trap(); // an empty file is no quest list
    }
    return 0;
}
