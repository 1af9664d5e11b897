// The save document as the store hands it to the game: any text must be read or refused, and a
// document the game accepts must be stored in a form that reads back to the same progress.
#include "engine/core/Json.h"
#include "fuzz/ScratchContent.h"
#include "game/data/GameData.h"

#include <cstdio>
#include <cstdlib>

using Torvik::Aeloria::GameData;
using Torvik::Aeloria::GameDataState;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Torvik::Aeloria::Fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string document(reinterpret_cast<const char*>(data), size);
    GameDataState loaded;
    if (!GameData::ReadDocument(document, loaded)) {
        return 0;
    }
    const std::string stored = eng::JsonSerializer::ToText(loaded);
    GameDataState reloaded;
    if (const eng::Check read = GameData::ReadDocument(stored, reloaded); !read) {
        std::fprintf(stderr, "A stored document does not read back (%s):\n%s\n", read.Message().c_str(),
                     stored.c_str());
        std::abort();
    }
    if (eng::JsonSerializer::ToText(reloaded) != stored) {
        std::fprintf(stderr, "A stored document reads back as other progress:\n%s\n%s\n", stored.c_str(),
                     eng::JsonSerializer::ToText(reloaded).c_str());
        std::abort();
    }
    return 0;
}
