#include "engine/core/LanguageCodes.h"
#include "engine/core/StringTable.h"
#include "engine/system/FileReader.h"
#include "tools/screens/ContactSheet.h"
#include "tools/screens/HazardContrast.h"
#include "tools/screens/ScreenTour.h"

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace {

/// The phones `--phones` tours: the reference, a smaller 9:16, and two taller than 9:16 (most
/// phones sold), the last with a notch and a gesture bar.
struct Phone {
    const char* folder;
    std::vector<std::string> flags;
};

const std::array<Phone, 4> kPhones{{
    {"720x1280", {"--size", "720x1280"}},
    {"1080x1920", {"--size", "1080x1920"}},
    {"1082x2402", {"--size", "1082x2402"}},
    {"1170x2532-notch", {"--size", "1170x2532", "--safe-area", "0,140,0,100"}},
}};

/// The screens whose texts a translation changes, for a language's sheet.
constexpr const char* kTextScreens[] = {
    "menu",           "menu_gift_waiting",
    "settings",       "level_selection",
    "shop",           "shop_locked",
    "quests",         "rate",
    "quit",           "reward",
    "control_choice", "run_start",
    "pause",          "level_completed",
    "game_over",      "endless_over",
    "daily_over",     "zone_sky_begins",
};

bool HasTexts(const std::string& code) {
    const eng::Result<std::string> text = eng::FileReader::ReadText(
        std::filesystem::path(AELORIA_SCREENS_CONTENT_DIR) / "lang" / (code + ".json"));
    const eng::Result<eng::StringTable> table =
        text ? eng::StringTable::Parse(*text, code) : text.TakeError();
    return table && !table->IsEmpty();
}

int TourEachLanguage(const std::string& outDir, const std::vector<std::string>& flags) {
    int failures = 0;
    for (const std::string& code : eng::LanguageCodes::All()) {
        if (!HasTexts(code)) {
            continue;
        }
        std::vector<std::string> languageFlags = flags;
        languageFlags.insert(languageFlags.end(), {"--language", code});
        const std::filesystem::path folder = std::filesystem::path(outDir) / code;
        Torvik::Aeloria::ScreenTour tour(folder, languageFlags);
        failures += tour.Run();
        std::vector<std::filesystem::path> shots;
        for (const char* screen : kTextScreens) {
            shots.push_back(folder / (std::string(screen) + ".png"));
        }
        const std::filesystem::path sheet = std::filesystem::path(outDir) / (code + ".png");
        if (const eng::Check written = Torvik::Aeloria::ContactSheet::Write(shots, sheet); !written) {
            std::fprintf(stderr, "%s\n", written.Message().c_str());
            ++failures;
        } else {
            std::printf("%s\n", sheet.string().c_str());
        }
    }
    return failures == 0 ? 0 : 1;
}

void WriteColourVision(Torvik::Aeloria::GameApp& game, const std::string& folder, const std::string& name) {
    using Torvik::Aeloria::HazardContrast;
    const HazardContrast::Frame frame = HazardContrast::LastFrame(game);
    const std::vector<HazardContrast::Hazard> hazards = HazardContrast::OnScreen(game, frame);
    for (const auto deficiency :
         {eng::ColourVision::Deficiency::Deuteranopia, eng::ColourVision::Deficiency::Protanopia}) {
        const HazardContrast::Frame seen = HazardContrast::Simulated(frame, deficiency);
        HazardContrast::Write(seen, folder + "/" + name + "_" + HazardContrast::Name(deficiency) + ".png");
        for (const HazardContrast::Hazard& hazard : hazards) {
            const float contrast = HazardContrast::Contrast(seen, hazard.box);
            std::printf("%s%s %s %s %.2f:1\n", contrast < HazardContrast::kLeastContrast ? "! " : "  ",
                        name.c_str(), hazard.name.c_str(), HazardContrast::Name(deficiency),
                        static_cast<double>(contrast));
        }
    }
}

} // namespace

// aeloria_screens OUT_DIR [game flags]: one PNG per screen of the game in OUT_DIR, e.g.
//   aeloria_screens /tmp/shots --size 1170x2532 --safe-area 0,140,0,100
// aeloria_screens OUT_DIR --phones [game flags]: the same for each phone of `kPhones`, one
// folder each.
// aeloria_screens OUT_DIR --languages [game flags]: the same in each language whose table has texts,
// one folder each (OUT_DIR/de), and a sheet of the screens with texts per language (OUT_DIR/de.png).
// A single language is `--language CODE`, as the game takes it.
// aeloria_screens OUT_DIR --colour-vision [game flags]: besides each screen, the screen as a
// deuteranope and a protanope see it (NAME_deuteranopia.png, NAME_protanopia.png), and a line per
// hazard on it with its contrast against what is around it, "!" before those under the least.
int main(int argc, char** argv) {
    if (argc < 2 || std::string(argv[1]).starts_with("--")) {
        std::fputs("usage: aeloria_screens OUT_DIR [--phones | --languages] [--language CODE] [--size WxH]\n"
                   "                       [--safe-area L,T,R,B] [--seed S]\n",
                   stderr);
        return 2;
    }
    std::vector<std::string> flags(argv + 2, argv + argc);
    const auto phones = std::erase(flags, std::string("--phones")) > 0;
    if (std::erase(flags, std::string("--languages")) > 0) {
        return TourEachLanguage(argv[1], flags);
    }
    const auto colourVision = std::erase(flags, std::string("--colour-vision")) > 0;
    if (!phones) {
        Torvik::Aeloria::ScreenTour tour(argv[1], flags);
        if (colourVision) {
            tour.Watch(
                [folder = std::string(argv[1])](Torvik::Aeloria::GameApp& game, const std::string& name) {
                    WriteColourVision(game, folder, name);
                });
        }
        return tour.Run() == 0 ? 0 : 1;
    }
    int failures = 0;
    for (const Phone& phone : kPhones) {
        std::vector<std::string> phoneFlags = phone.flags;
        phoneFlags.insert(phoneFlags.end(), flags.begin(), flags.end());
        Torvik::Aeloria::ScreenTour tour(std::string(argv[1]) + "/" + phone.folder, phoneFlags);
        failures += tour.Run();
    }
    return failures == 0 ? 0 : 1;
}
