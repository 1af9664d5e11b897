#include "tools/screens/ScreenTour.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIButton.h"
#include "framework/dialogs/DialogDB.h"
#include "framework/pooling/PoolersManager.h"
#include "game/player/Player.h"
#include "game/run/GameManager.h"
#include "game/ui/RunPause.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace Torvik::Aeloria {
namespace {

constexpr double kFrame = 1.0 / 60.0;
// Long enough for a dialog's opening or closing animation and the screen fader to finish.
constexpr double kSettle = 0.8;
// The run's end shows its result dialog one second of game time later.
constexpr double kResultDelay = 1.6;
// Beyond the first level's goal, for all of its stars.
constexpr int kWinningScore = 120;
// The pool of the rocket pickup in content/config/pools.json.
constexpr const char* kRocketPool = "p-659a7e7f53fb";
// Where the rocket is put, in world units above the player: caught on the way up.
constexpr float kRocketAbovePlayer = 1.0f;
// Frames the boot and a level's load may take.
constexpr int kLoadFrames = 600;
// The shipped zones' starts (content/levels/endless.json), in metres of the player's climb, and
// the pictures taken as the view reaches each one and a while after.
struct ZoneShot {
    int height;
    const char* name;
};
constexpr ZoneShot kZoneShots[]{
    {140, "zone_meadow_high"},  {150, "zone_sky_begins"}, {240, "zone_sky"},
    {400, "zone_space_begins"}, {480, "zone_space"},
};

} // namespace

ScreenTour::ScreenTour(std::filesystem::path outDir, std::vector<std::string> gameFlags)
    : m_outDir(std::move(outDir)), m_gameFlags(std::move(gameFlags)) {
    m_dataDir = std::filesystem::temp_directory_path() / ("aeloria-screens-" + std::to_string(::getpid()));
}

ScreenTour::~ScreenTour() {
    m_game.reset();
    std::error_code ignored;
    std::filesystem::remove_all(m_dataDir, ignored);
}

int ScreenTour::Run() {
    RunScreensWithTexts();
    RocketWalk();
    ZoneWalk();
    m_game.reset();
    return m_failures;
}

int ScreenTour::RunClimbs() {
    if (!m_outDir.empty()) {
        std::filesystem::create_directories(m_outDir);
    }
    AutopilotWalk();
    EndlessWalk("EndlessButton", "endless");
    ZoneWalk();
    return m_failures;
}

int ScreenTour::RunScreensWithTexts() {
    if (!m_outDir.empty()) {
        std::filesystem::create_directories(m_outDir);
    }
    MenuWalk();
    RunWalk();
    AutopilotWalk();
    EndlessWalk("EndlessButton", "endless");
    EndlessWalk("DailyButton", "daily");
    return m_failures;
}

void ScreenTour::MenuWalk() {
    if (!Boot({})) {
        return;
    }
    Step(1.2); // the gift's first check
    Shoot("menu");
    const std::vector<std::pair<std::string, std::string>> dialogs{
        {"LevelButton", "level_selection"}, {"ShopButton", "shop"}, {"QuestButton", "quests"},
        {"SettingsButton", "settings"},     {"RateButton", "rate"},
    };
    for (const auto& [button, picture] : dialogs) {
        if (Tap(button)) {
            Step(kSettle);
            Shoot(picture);
            // The next character is locked and dearer than a fresh balance.
            if (picture == "shop" && Tap("ShopNext")) {
                Step(kSettle);
                Shoot("shop_locked");
            }
            if (picture == "settings" && Tap("SettingsAccessibility")) {
                Step(kSettle);
                Shoot("accessibility");
                CloseDialog();
            }
            CloseDialog();
        }
    }

    eng::Input& input = *m_game->GetWorld().FindService<eng::Input>();
    input.InjectKey(eng::Key::Back, true);
    Step(kFrame);
    input.InjectKey(eng::Key::Back, false);
    Step(kSettle);
    Shoot("quit");
    CloseDialog();

    if (Tap("GiftButton")) {
        Step(0.4);
        Shoot("reward");
        Step(2.5); // the popup closes itself; the countdown runs
        Shoot("menu_gift_waiting");
    }
}

void ScreenTour::RunWalk() {
    if (!Boot({})) {
        return;
    }
    Step(0.5);
    if (!Tap("LevelButton")) {
        return;
    }
    Step(kSettle);
    if (!Tap("Level1")) {
        return;
    }
    Step(1.5); // the fader covers, the scene loads, the fader uncovers
    Shoot("control_choice");
    if (Tap("ControlConfirm")) {
        Step(kSettle);
    }
    Shoot("run_start");
    if (!Tap("PlayButton")) {
        return;
    }
    Step(1.0);
    Shoot("run_playing");
    if (Tap("PauseButton")) {
        Step(kSettle);
        Shoot("pause");
        // The level selection over the run, with its home and replay buttons.
        if (Tap("PauseLevels")) {
            Step(kSettle);
            Shoot("level_selection_run");
            Tap("LevelsClose");
            // Back into the run through its count-down, time stopped until it ends.
            Step(kSettle);
            Shoot("run_countdown");
            Step(RunPause::kCountdownFrom * RunPause::kCountdownStepSeconds);
        }
    }
    if (GameManager* run = GameManager::Ins()) {
        run->AddScore(kWinningScore);
        Step(kResultDelay);
        Shoot("level_completed");
    }
}

void ScreenTour::AutopilotWalk() {
    // A seed whose climb is still going at the picture; the autopilot's own one meets a slime early.
    if (!Boot({"--level", "1", "--autopilot", "--seed", "1"})) {
        return;
    }
    // Mid-climb, with the chain of platforms, coins and enemies in view.
    Step(6.0);
    Shoot("run_climbing");
    if (GameManager* run = GameManager::Ins(); run && run->state == GameState::Playing) {
        run->Gameover();
    }
    Step(kResultDelay);
    Shoot("game_over");
}

void ScreenTour::EndlessWalk(const std::string& button, const std::string& picture) {
    if (!Boot({})) {
        return;
    }
    Step(0.5);
    if (!Tap(button)) {
        return;
    }
    Step(1.5);
    if (Tap("ControlConfirm")) {
        Step(kSettle);
    }
    if (!Tap("PlayButton")) {
        return;
    }
    Step(6.0);
    Shoot(picture + "_climbing");
    if (GameManager* run = GameManager::Ins(); run && run->state == GameState::Playing) {
        run->Gameover();
    }
    Step(kResultDelay);
    Shoot(picture + "_over");
}

void ScreenTour::RocketWalk() {
    if (!Boot({"--level", "1"})) {
        return;
    }
    // The boot and the level's load; the rocket goes in at once, before the unsteered climb fails.
    for (int frame = 0; frame < kLoadFrames && !(GameManager::Ins() && GameManager::Ins()->GetPlayer());
         ++frame) {
        Step(kFrame);
    }
    Step(0.3);
    if (!Tap("PlayButton")) {
        return;
    }
    GameManager* run = GameManager::Ins();
    Player* player = run ? run->GetPlayer() : nullptr;
    Cistern::PoolersManager* pools = Cistern::PoolersManager::Ins();
    if (!player || !pools) {
        Fail("no run to fly a rocket in");
        return;
    }
    const eng::Vec2 at = player->GetTransform().Position() + eng::Vec2{0.0f, kRocketAbovePlayer};
    if (!pools->Spawn(Cistern::PoolerTarget::NONE, kRocketPool, at)) {
        std::printf("(no rocket in this build's content: run_rocket skipped)\n");
        return;
    }
    Step(0.7); // high in the flight, the view following
    Shoot("run_rocket");
}

void ScreenTour::ZoneWalk() {
    if (!Boot({"--endless", "--autopilot", "--seed", "1"})) {
        return;
    }
    for (int frame = 0; frame < kLoadFrames && !(GameManager::Ins() && GameManager::Ins()->GetPlayer() &&
                                                 GameManager::Ins()->state == GameState::Playing);
         ++frame) {
        Step(kFrame);
    }
    Step(2.0);
    Shoot("zone_meadow");
    for (const ZoneShot& shot : kZoneShots) {
        if (!FlyTo(shot.height)) {
            Fail("the climb did not reach " + std::to_string(shot.height) + " m for " + shot.name);
            return;
        }
        Shoot(shot.name);
    }
}

bool ScreenTour::FlyTo(int height) {
    for (int frame = 0; frame < 60 * 120; ++frame) {
        GameManager* run = GameManager::Ins();
        Player* player = run ? run->GetPlayer() : nullptr;
        if (!player || run->state != GameState::Playing) {
            return false;
        }
        if (run->Height() >= height) {
            return true;
        }
        Cistern::PoolersManager* pools = Cistern::PoolersManager::Ins();
        if (!player->IsSkillActived() && pools) {
            const eng::Vec2 at = player->GetTransform().Position() + eng::Vec2{0.0f, kRocketAbovePlayer};
            if (!pools->Spawn(Cistern::PoolerTarget::NONE, kRocketPool, at)) {
                return false;
            }
            // Time to catch it before another is put in the way.
            Step(0.3);
            continue;
        }
        Step(kFrame);
    }
    return false;
}

namespace {

std::string FlagName(const std::string& word) {
    return word.rfind("--", 0) == 0 ? word.substr(0, word.find('=')) : std::string();
}

/// `flags` less every flag that `overriding` also gives, each with its value.
std::vector<std::string> WithoutFlagsOf(const std::vector<std::string>& flags,
                                        const std::vector<std::string>& overriding) {
    std::vector<std::string> names;
    for (const std::string& word : overriding) {
        if (!FlagName(word).empty()) {
            names.push_back(FlagName(word));
        }
    }
    std::vector<std::string> kept;
    bool skippingValue = false;
    for (const std::string& word : flags) {
        const std::string name = FlagName(word);
        if (name.empty()) {
            if (!skippingValue) {
                kept.push_back(word);
            }
            skippingValue = false;
            continue;
        }
        const bool overridden = std::find(names.begin(), names.end(), name) != names.end();
        skippingValue = overridden && word.find('=') == std::string::npos;
        if (!overridden) {
            kept.push_back(word);
        }
    }
    return kept;
}

} // namespace

bool ScreenTour::Boot(const std::vector<std::string>& extraFlags) {
    m_game.reset();
    std::filesystem::remove_all(m_dataDir);
    std::vector<std::string> flags{"--headless", "--content", AELORIA_SCREENS_CONTENT_DIR, "--data-dir",
                                   m_dataDir.string()};
    // A shot that sets a flag itself (its own seed, say) sets it instead of the tour's.
    const std::vector<std::string> tourFlags = WithoutFlagsOf(m_gameFlags, extraFlags);
    flags.insert(flags.end(), tourFlags.begin(), tourFlags.end());
    flags.insert(flags.end(), extraFlags.begin(), extraFlags.end());
    const CommandLineResult parsed = CommandLine::Parse(flags);
    if (!parsed.ShouldRun()) {
        Fail("the game flags: " + parsed.message);
        return false;
    }
    m_game = std::make_unique<GameApp>(parsed.options);
    if (!m_game->Start()) {
        Fail("the game did not start");
        m_game.reset();
        return false;
    }
    m_game->GetWorld().SetClock(&m_clock);
    m_game->GetWorld().LoadSceneNow("Menu");
    return true;
}

void ScreenTour::Step(double seconds) {
    for (double t = 0.0; t < seconds - 1e-9; t += kFrame) {
        m_game->GetWorld().RunFrame(kFrame);
    }
}

bool ScreenTour::Tap(const std::string& name) {
    eng::GameObject* object = m_game->GetWorld().FindObject(name);
    eng::UIButton* button = object ? object->GetComponent<eng::UIButton>() : nullptr;
    if (!button || !object->ActiveInHierarchy() || !button->IsInteractable()) {
        Fail("no button '" + name + "' to tap");
        return false;
    }
    button->onClick.Invoke();
    return true;
}

void ScreenTour::CloseDialog() {
    if (Veilbox::DialogDB* dialogs = Veilbox::DialogDB::Ins()) {
        dialogs->CloseCurrent();
    }
    Step(kSettle);
}

void ScreenTour::Shoot(const std::string& name) {
    if (m_watcher) {
        m_watcher(*m_game, name);
    }
    if (m_outDir.empty()) {
        return;
    }
    const std::filesystem::path file = m_outDir / (name + ".png");
    if (!m_game->Context().application->GetRenderer().SaveLastFrame(file.string())) {
        Fail("could not write " + file.string());
        return;
    }
    std::printf("%s\n", file.string().c_str());
}

void ScreenTour::Fail(const std::string& what) {
    std::fprintf(stderr, "aeloria_screens: %s\n", what.c_str());
    ++m_failures;
}

} // namespace Torvik::Aeloria
