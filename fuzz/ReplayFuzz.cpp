// Replays, as a kept best run or a --replay file hands them over: any text is read or refused
// with a reason, and a replay the game accepts is written in a form that reads back the same.
#include "fuzz/ScratchContent.h"
#include "game/replay/Replay.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

using Torvik::Aeloria::Replay;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Torvik::Aeloria::Fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const eng::Result<Replay> replay = Replay::Parse(text);
    if (!replay) {
        if (replay.Message().empty()) {
            std::fprintf(stderr, "A replay was refused without a reason\n");
            std::abort();
        }
        return 0;
    }
    const std::string written = replay->ToText();
    const eng::Result<Replay> reread = Replay::Parse(written);
    if (!reread) {
        std::fprintf(stderr, "A written replay does not read back (%s):\n%s\n", reread.Message().c_str(),
                     written.c_str());
        std::abort();
    }
    if (reread->ToText() != written) {
        std::fprintf(stderr, "A written replay reads back as another:\n%s\n%s\n", written.c_str(),
                     reread->ToText().c_str());
        std::abort();
    }
    (void)replay->CheckPlayable("1.0.0", "0000000000000000").Ok();
    return 0;
}
