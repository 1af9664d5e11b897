// The command line: the input is split at line breaks into arguments. Every list of arguments is
// either run or answered with an exit code and a message.
#include "app/CommandLine.h"
#include "fuzz/ScratchContent.h"

#include <filesystem>
#include <string>
#include <vector>

using Torvik::Aeloria::CommandLine;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Torvik::Aeloria::Fuzz::SilenceLog();
    // A --script argument opens a file: keep relative names inside a folder of no interest.
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> arguments(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            arguments.emplace_back();
        } else {
            arguments.back().push_back(static_cast<char>(data[i]));
        }
    }
    const auto result = CommandLine::Parse(arguments);
    if (!result.ShouldRun() && result.message.empty()) {
        __builtin_trap(); // every answer but a run says something
    }
    return 0;
}
