// A language's string table from the input, read as the game reads content/lang/<code>.json, and
// every text of an accepted one looked up and filled in as the game shows it.
#include "engine/core/StringTable.h"
#include "engine/core/Tr.h"
#include "fuzz/ScratchContent.h"

#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Torvik::Aeloria::Fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    eng::Result<eng::StringTable> table = eng::StringTable::Parse(text, "lang/xx.json");
    if (!table) {
        if (table.Message().rfind("lang/xx.json", 0) != 0) {
            __builtin_trap(); // a refusal names the file
        }
        return 0;
    }
    const std::vector<std::string> keys = table->Keys();
    for (const std::string& key : keys) {
        // An accepted translation keeps its English placeholders: none is lost on the screen.
        for (const char* form : {"one", "few", "many", "other"}) {
            const std::string* found = table->FindForm(key, form);
            if (found && !eng::StringTable::PlaceholderFault(key, *found, form).empty()) {
                __builtin_trap();
            }
        }
    }
    eng::UseStringTable(std::move(*table));
    for (const std::string& key : keys) {
        (void)eng::Tr(key);
        (void)eng::TrCountGrouped(key, key, -1234567);
        (void)eng::TrWith(key, {{"{n}", "{n}{n}"}, {"{name}", ""}});
    }
    eng::UseStringTable(eng::StringTable());
    return 0;
}
