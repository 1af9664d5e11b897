// The art manifest replaced by the input and read as the game reads it at start; a manifest that
// loads must give every character a first frame in each state, which the player templates draw,
// and its picture files are then read as the start reads them.
#include "app/content/ArtNames.h"
#include "app/templates/ArtManifest.h"
#include "fuzz/ScratchContent.h"

#include <filesystem>
#include <memory>

namespace {

using namespace Torvik::Aeloria;

std::unique_ptr<Fuzz::ScratchContent> g_content;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SilenceLog();
    g_content = std::make_unique<Fuzz::ScratchContent>(ArtManifest::kFile);
    // The scratch copy leaves the art out; the manifest still needs its folder.
    std::filesystem::create_directories(g_content->Folder() / "art");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    g_content->Write(data, size);
    ArtManifest art;
    if (const eng::Check loaded = art.Load(g_content->Folder()); !loaded) {
        if (loaded.Message().empty()) {
            __builtin_trap(); // a refusal must say why
        }
        return 0;
    }
    for (const auto& [id, character] : art.Characters()) {
        for (const char* state : {"Idle", "Jump", "Fall", "InSkill", "Die"}) {
            const auto found = character.states.find(state);
            if (found == character.states.end() || found->second.frames.empty() ||
                !art.Image(found->second.frames.front())) {
                __builtin_trap(); // a character accepted without a drawing of a state
            }
        }
    }
    // Whatever files the manifest names (the scratch folder holds the data files, no art), reading
    // them as pictures must refuse or accept them, never crash.
    static_cast<void>(ArtNames::CheckPictureFiles(art, g_content->Folder()));
    return 0;
}
