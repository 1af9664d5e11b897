#include "app/menu/MenuScreenBuilder.h"

#include "app/AppContext.h"
#include "app/content/ArtNames.h"
#include "app/ui/UiKit.h"
#include "engine/core/Tr.h"
#include "engine/core/World.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "framework/TimerText.h"
#include "framework/dialogs/OpenDialogBtn.h"
#include "game/ui/DailyButton.h"
#include "game/ui/FirstSceneController.h"
#include "game/ui/GiftController.h"
#include "game/ui/MainUI.h"
#include "game/ui/UpdateOffer.h"

#include <tuple>

namespace Torvik::Aeloria {
namespace {

constexpr eng::Vec2 kTop{0.5f, 1.0f};
constexpr eng::Vec2 kTopLeft{0.0f, 1.0f};
constexpr eng::Vec2 kTopRight{1.0f, 1.0f};
constexpr eng::Vec2 kBottom{0.5f, 0.0f};
constexpr eng::Vec2 kCentre{0.5f, 0.5f};

// The gift comes back every four hours and is there at once on the first visit.
constexpr const char* kGiftAction = "menu_gift";
constexpr int kGiftPeriodSeconds = 4 * 60 * 60;
constexpr int kGiftFirstDelaySeconds = 0;
/// The count-down's colour once the gift is ready: a deep amber that still reads on the sky.
constexpr eng::Color kGiftReadyInk = eng::Color::FromBytes(168, 92, 0);

/// A counter plate with an optional icon on its left; returns its text.
eng::UIText& Counter(eng::GameObject& parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 position,
                     eng::Vec2 size, const std::string& icon, const std::string& initial) {
    eng::GameObject& plate =
        UiKit::Image(parent, name, ArtNames::kPanelCounter, anchor, position, size).Owner();
    float textLeft = 0.0f;
    if (!icon.empty()) {
        UiKit::Image(plate, name + "Icon", icon, {0.0f, 0.5f}, {56.0f, 0.0f}, {80.0f, 80.0f}).preserveAspect =
            true;
        textLeft = 40.0f;
    }
    return UiKit::Text(plate, name + "Text", initial, kCentre, {textLeft, 4.0f},
                       {size.x - 100.0f, size.y - 16.0f}, UiKit::TextSize::kLarge, UiKit::Palette::Light());
}

template <class Handler> void Bind(eng::UIButton& button, MainUI& menu, Handler handler) {
    const eng::Ref<MainUI> target(menu);
    button.onClick.AddListener([target, handler] {
        if (MainUI* ui = target.Get()) {
            (ui->*handler)();
        }
    });
}

void DialogButton(eng::GameObject& parent, const std::string& name, const std::string& art, eng::Vec2 anchor,
                  eng::Vec2 position, Veilbox::DialogType kind, float size = 144.0f) {
    eng::UIButton& button = UiKit::IconButton(parent, name, art, anchor, position, size);
    Veilbox::OpenDialogBtn& opener = button.Owner().AddComponent<Veilbox::OpenDialogBtn>();
    opener.dialogType = kind;
    opener.dialogShow = Veilbox::ShowType::NOT_SHOW_WHEN_OTHER_ACTIVE;
}

void BuildGift(eng::GameObject& safeArea) {
    eng::UIButton& button =
        UiKit::IconButton(safeArea, "GiftButton", ArtNames::kGift, kTopLeft, {150.0f, -780.0f}, 180.0f);
    GiftController& gift = button.Owner().AddComponent<GiftController>();
    gift.actionName = kGiftAction;
    gift.repeatRateSeconds = kGiftPeriodSeconds;
    gift.inTimeSeconds = kGiftFirstDelaySeconds;
    gift.giftIcon = button.Owner();

    // Dark ink: white or gold would all but vanish on the pale sky behind it.
    eng::UIText& label = UiKit::Text(button.Owner(), "GiftCountdown", "", kBottom, {0.0f, -24.0f},
                                     {260.0f, 64.0f}, UiKit::TextSize::kSmall, UiKit::Palette::Ink());
    TimerText& timer = label.Owner().AddComponent<TimerText>();
    timer.countUp = false;
    timer.showHour = true;
    timer.normal = UiKit::Palette::Ink();
    timer.timeOut = kGiftReadyInk;
    gift.timerText = timer;
    // Hidden until the gift's first check says how long the wait is.
    label.Owner().SetActive(false);

    // Beside the gift, on an opaque card of its own so it reads over the sky and the best score.
    eng::UIImage& pill = UiKit::Image(button.Owner(), "GiftWait", ArtNames::kPanelRow, {1.0f, 0.5f},
                                      {250.0f, 0.0f}, {460.0f, 100.0f});
    pill.raycastTarget = false;
    gift.waitNote = pill.Owner();
    gift.waitNoteText = UiKit::Text(pill.Owner(), "GiftWaitText", "", kCentre, {0.0f, 2.0f}, {420.0f, 80.0f},
                                    UiKit::TextSize::kSmall, UiKit::Palette::Ink());
    pill.Owner().SetActive(false);

    const eng::Ref<GiftController> target(gift);
    button.onClick.AddListener([target] {
        if (GiftController* controller = target.Get()) {
            controller->OpenGift();
        }
    });
}

/// Between the coins and the settings, hidden until a newer version of the game is ready.
void BuildUpdateOffer(eng::GameObject& safeArea) {
    eng::GameObject& holder = UiKit::Rect(safeArea, "UpdateOffer", kTop, {90.0f, -90.0f}, {480.0f, 110.0f});
    UpdateOffer& updates = holder.AddComponent<UpdateOffer>();
    eng::UIButton& button = UiKit::LabelButton(holder, "UpdateButton", eng::Tr("Update ready: restart"),
                                               kCentre, {}, {480.0f, 110.0f}, ArtNames::kBtnAccent);
    if (eng::Transform* label = button.Owner().GetTransform().FindChild("Label")) {
        label->Owner().GetComponent<eng::UIText>()->fontSize = UiKit::TextSize::kSmall;
    }
    const eng::Ref<UpdateOffer> target(updates);
    button.onClick.AddListener([target] {
        if (UpdateOffer* live = target.Get()) {
            live->Apply();
        }
    });
    updates.offer = button.Owner();
    button.Owner().SetActive(false);
}

/// The two climbs side by side under the play button.
constexpr float kClimbButtonX = 235.0f;
constexpr float kClimbButtonY = -350.0f;

eng::UIButton& ClimbButton(eng::GameObject& safeArea, const std::string& name, const std::string& word,
                           float x) {
    eng::UIButton& button = UiKit::LabelButton(safeArea, name, word, kCentre, {x, kClimbButtonY},
                                               {420.0f, UiKit::kMinTouchTarget}, ArtNames::kBtnAccent);
    if (eng::Transform* label = button.Owner().GetTransform().FindChild("Label")) {
        label->Owner().GetComponent<eng::UIText>()->fontSize = UiKit::TextSize::kLarge;
    }
    return button;
}

/// Today's climb, with its date and the day's best on a line under it.
void BuildDaily(eng::GameObject& safeArea) {
    eng::UIButton& button = ClimbButton(safeArea, "DailyButton", eng::Tr("Daily"), kClimbButtonX);
    DailyButton& daily = button.Owner().AddComponent<DailyButton>();
    // Dark on the pale sky, like the best score's label.
    daily.infoTxt = UiKit::Text(safeArea, "DailyInfo", "", kCentre, {kClimbButtonX, kClimbButtonY - 105.0f},
                                {440.0f, 56.0f}, UiKit::TextSize::kSmall, UiKit::Palette::Ink());
    const eng::Ref<DailyButton> target(daily);
    button.onClick.AddListener([target] {
        if (DailyButton* live = target.Get()) {
            live->Play();
        }
    });
}

/// Across from the gift, beside the best score and clear of the gift's waiting note.
void BuildBoardsButton(eng::GameObject& safeArea) {
    eng::UIButton& button =
        UiKit::LabelButton(safeArea, "BoardsButton", eng::Tr("Boards"), kTopRight, {-165.0f, -780.0f},
                           {250.0f, UiKit::kMinTouchTarget}, ArtNames::kBtnSecondary);
    Veilbox::OpenDialogBtn& opener = button.Owner().AddComponent<Veilbox::OpenDialogBtn>();
    opener.dialogType = Veilbox::DialogType::Boards;
    opener.dialogShow = Veilbox::ShowType::NOT_SHOW_WHEN_OTHER_ACTIVE;
}

void BuildScreen(eng::World& world) {
    eng::GameObject& safeArea = UiKit::Canvas(world, "MainUI", 0);
    MainUI& menu = safeArea.GetTransform().Parent()->Owner().AddComponent<MainUI>();

    // Top bar: coins on the left, settings on the right.
    menu.coinCountingTxt =
        Counter(safeArea, "CoinCounter", kTopLeft, {200.0f, -90.0f}, {320.0f, 96.0f}, ArtNames::kCoin, "000");
    DialogButton(safeArea, "SettingsButton", ArtNames::kBtnSettings, kTopRight, {-110.0f, -90.0f},
                 Veilbox::DialogType::Setting, UiKit::kMinTouchTarget);

    eng::UIImage& logo =
        UiKit::Image(safeArea, "Logo", ArtNames::kLogo, kTop, {0.0f, -420.0f}, {860.0f, 420.0f});
    logo.preserveAspect = true;
    UiKit::Text(logo.Owner(), "LogoText", "AELORIA", kCentre, {0.0f, 10.0f}, {700.0f, 150.0f}, 120.0f,
                UiKit::Palette::Light());

    // Dark on the pale middle of the sky, where white would fade away.
    UiKit::Text(safeArea, "BestScoreLabel", eng::Tr("BEST"), kCentre, {0.0f, 170.0f}, {600.0f, 70.0f},
                UiKit::TextSize::kBody, UiKit::Palette::Ink());
    menu.bestScoreTxt =
        Counter(safeArea, "BestScore", kCentre, {0.0f, 80.0f}, {440.0f, 104.0f}, "", "00000000");

    eng::UIButton& play = UiKit::LabelButton(safeArea, "LevelButton", eng::Tr("PLAY"), kCentre,
                                             {0.0f, -150.0f}, {520.0f, 170.0f});
    play.isMainButton = true;
    if (eng::Transform* label = play.Owner().GetTransform().FindChild("Label")) {
        label->Owner().GetComponent<eng::UIText>()->fontSize = UiKit::TextSize::kTitle;
    }
    Bind(play, menu, &MainUI::OpenLevelDialog);
    eng::UIButton& endless = ClimbButton(safeArea, "EndlessButton", eng::Tr("Endless"), -kClimbButtonX);
    Bind(endless, menu, &MainUI::PlayEndless);
    BuildDaily(safeArea);

    // The row of round buttons near the bottom.
    eng::UIButton& shop =
        UiKit::IconButton(safeArea, "ShopButton", ArtNames::kBtnShop, kBottom, {-260.0f, 300.0f});
    Bind(shop, menu, &MainUI::OpenPlayerShop);
    eng::UIButton& quest =
        UiKit::IconButton(safeArea, "QuestButton", ArtNames::kBtnQuest, kBottom, {0.0f, 300.0f});
    Bind(quest, menu, &MainUI::OpenQuestDialog);
    menu.questBtn = quest.Owner();
    DialogButton(safeArea, "RateButton", ArtNames::kBtnRate, kBottom, {260.0f, 300.0f},
                 Veilbox::DialogType::RateUs);
    // A word under each round icon: a picture alone leaves the player guessing.
    for (const auto& [name, word, x] : {std::tuple{"ShopLabel", eng::Tr("Shop"), -260.0f},
                                        std::tuple{"QuestLabel", eng::Tr("Quests"), 0.0f},
                                        std::tuple{"RateLabel", eng::Tr("Rate"), 260.0f}}) {
        UiKit::Text(safeArea, name, word, kBottom, {x, 196.0f}, {240.0f, 56.0f}, UiKit::TextSize::kSmall);
    }

    BuildGift(safeArea);
    BuildBoardsButton(safeArea);
    BuildUpdateOffer(safeArea);
}

} // namespace

void MenuScreenBuilder::Build(eng::World& world, AppContext&) {
    world.Build([&world] {
        // The boot object comes first so that the save data is loaded before the menu's first frame.
        world.CreateObject("FirstSceneController").AddComponent<FirstSceneController>();
        BuildScreen(world);
    });
}

} // namespace Torvik::Aeloria
