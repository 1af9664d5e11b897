// The sounds list replaced by the input and loaded through the silent sound service, as a
// headless run loads it.
#include "app/content/SoundBank.h"
#include "engine/audio/Audio.h"
#include "fuzz/ScratchContent.h"

#include <memory>

namespace {

using namespace Torvik::Aeloria;

std::unique_ptr<Fuzz::ScratchContent> g_content;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SilenceLog();
    g_content = std::make_unique<Fuzz::ScratchContent>("sounds/sounds.json");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    g_content->Write(data, size);
    // A fresh service each time: it caches clips by path, which would hide a second reading.
    eng::Audio audio(eng::Audio::Mode::Silent);
    SoundBank sounds;
    if (const eng::Check loaded = sounds.Load(g_content->Folder(), audio);
        !loaded && loaded.Message().empty()) {
        __builtin_trap(); // a refusal must say why
    }
    return 0;
}
