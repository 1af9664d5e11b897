// Input scripts: any text is read or refused with a message naming the line.
#include "engine/platform/InputScript.h"
#include "fuzz/ScratchContent.h"

#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Torvik::Aeloria::Fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto script = eng::InputScript::Parse(text, "fuzz.jsonl");
    if (!script && script.Message().rfind("fuzz.jsonl", 0) != 0) {
        __builtin_trap(); // a refusal names the script
    }
    return 0;
}
