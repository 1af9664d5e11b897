/*
 * Builds the character roster in two stages. Read checks the fields of each entry and the rules
 * between entries, without touching the picture files; Load runs it on the parsed file and then
 * tests every preview picture. Each stage fills its own local list and moves it out at the end, so
 * a fault at either stage leaves the caller's roster unchanged.
 */
#include "game/data/RosterLoader.h"

#include "engine/core/ContentPath.h"
#include "engine/render/PictureProblem.h"
#include "framework/config/ConfigReader.h"

#include <set>

namespace Torvik::Aeloria {
namespace {

constexpr int kMaxPrice = 1'000'000;

} // namespace

eng::Check RosterLoader::Load(const std::filesystem::path& contentFolder,
                              std::vector<PlayerShopItem>& players) {
    const eng::Result<eng::Json> document = ConfigReader::ReadFile(contentFolder / kFile, kFile);
    if (!document) {
        return document.TakeError();
    }
    std::vector<PlayerShopItem> read;
    // Read fills a local list because the picture check below can still refuse the roster.
    if (eng::Check checked = Read(*document, kFile, read); !checked) {
        return checked;
    }
    // The shop draws each preview as it opens: one that cannot be drawn is found here instead.
    for (std::size_t i = 0; i < read.size(); ++i) {
        if (const std::string problem = eng::PictureProblem(contentFolder / read[i].imgPreview);
            !problem.empty()) {
            return eng::Error(kFile, "character " + std::to_string(i), "\"imgPreview\" " + read[i].imgPreview,
                              problem);
        }
    }
    players = std::move(read);
    return {};
}

eng::Check RosterLoader::Read(const eng::Json& document, const std::string& shownName,
                              std::vector<PlayerShopItem>& players) {
    ConfigReader file(document, shownName);
    const eng::Json& entries = file.Array("players");
    std::vector<PlayerShopItem> loaded;
    std::set<std::string> ids;
    for (std::size_t i = 0; i < entries.size() && file.Ok(); ++i) {
        ConfigReader entry(entries[i], shownName + ": character " + std::to_string(i));
        PlayerShopItem item;
        item.id = entry.String("id");
        item.price = entry.Int("price", 0, kMaxPrice);
        item.playerKey = entry.String("playerPb");
        item.imgPreview = entry.String("imgPreview");
        item.name = entry.String("name");
        // With ids "a", "b", "a" the third insert fails and character 2 is reported. Checking Ok
        // first keeps an earlier fault of the entry as the reason.
        if (entry.Ok() && !ids.insert(item.id).second) {
            entry.Fail("the id \"" + item.id + "\" is used twice");
        }
        // Load later joins this path to the content folder, so it has to stay inside it.
        if (entry.Ok() && !eng::ContentPath::IsInside(item.imgPreview)) {
            entry.Fail("\"imgPreview\" should be a path inside the content folder");
        }
        file.TakeErrorFrom(entry);
        loaded.push_back(std::move(item));
    }
    // Only a list without faults is tested for being empty, so an earlier error keeps its own
    // message.
    if (file.Ok() && loaded.empty()) {
        file.Fail("\"players\" should list at least one character (the first one is owned from the start)");
    }
    if (!file.Ok()) {
        return file.Outcome();
    }
    players = std::move(loaded);
    return {};
}

} // namespace Torvik::Aeloria
