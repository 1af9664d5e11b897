// One file of the world content (AELORIA_FUZZ_FILE: a level, the level list, the endless climb, the
// pools or the items) replaced by the input, then the whole content read as the game reads it at start.
#include "engine/core/Template.h"
#include "fuzz/ScratchContent.h"
#include "game/run/GameContent.h"

#include <memory>

namespace {

using namespace Torvik::Aeloria;

std::unique_ptr<Fuzz::ScratchContent> g_content;

/// Every template name is known here: the pools' own rules are what is fuzzed, not the art.
eng::TemplatePtr AnyTemplate(const std::string& name) {
    return eng::MakeTemplate(name, nullptr);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SilenceLog();
    g_content = std::make_unique<Fuzz::ScratchContent>(AELORIA_FUZZ_FILE);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    g_content->Write(data, size);
    GameContent content;
    if (const eng::Check loaded = LoadGameContent(g_content->Folder(), AnyTemplate, content);
        !loaded && loaded.Message().empty()) {
        __builtin_trap(); // a refusal must say why
    }
    return 0;
}
