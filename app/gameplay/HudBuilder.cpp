#include "app/gameplay/HudBuilder.h"

#include "app/content/ArtNames.h"
#include "app/ui/UiKit.h"
#include "engine/core/Tr.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "framework/dialogs/OpenDialogBtn.h"
#include "game/player/GamepadController.h"
#include "game/run/GameManager.h"
#include "game/ui/GUIManager.h"
#include "game/ui/HighContrastHud.h"
#include "game/ui/HoldButton.h"
#include "game/ui/ImageFilled.h"
#include "game/ui/ScoreMeterBar.h"
#include "game/ui/SteeringControls.h"
#include "game/ui/ZoneBanner.h"

#include <string>

namespace Torvik::Aeloria {
namespace {

// Below the dialogs, above the world.
constexpr int kHudOrder = 10;
// The top rows stay slim: platforms climb through the band under them.
constexpr float kTopRow = -64.0f;
constexpr eng::Vec2 kCounterSize{240.0f, 84.0f};
constexpr float kCounterIconSize = 60.0f;
/// The pause button is drawn small, to keep the band slim, but takes taps a thumb wide.
constexpr float kPauseSize = 112.0f;
// The meter's art at three quarters of its size, so its fill still lines up with its frame.
constexpr eng::Vec2 kMeterFrameSize{540.0f, 54.0f};
constexpr eng::Vec2 kMeterFillSize{510.0f, 30.0f};
constexpr float kMeterRow = -142.0f;
constexpr float kStarMarkSize = 56.0f;
constexpr float kPlayButtonSize = 280.0f;
constexpr float kCountdownTextSize = 220.0f;
constexpr float kCountdownSize = 300.0f;
constexpr float kArrowSize = 140.0f;
// The arrows are only hints (the whole half takes the touch): low in the outer corners, below
// the starting platform and where they hide the least of the climb.
constexpr eng::Vec2 kArrowOffset{150.0f, 95.0f};
// The side controls take the lower part of the screen, a half each less a gap between them, and
// keep clear of the safe area's edges, so a thumb on one never lands on the other or on the
// phone's rounded corner.
constexpr float kControlHeight = 900.0f;
constexpr float kControlInset = 24.0f;
constexpr float kControlGap = 96.0f;
static_assert(kControlGap >= 0.0f &&
              0.5f * 1080.0f - kControlInset - 0.5f * kControlGap >= UiKit::kMinTouchTarget);

// The backing of the top band reaches from past the screen's top (over a notch) to this far below
// the safe area's top, under the goal meter, and ends in a light rule.
constexpr float kBandBottom = kMeterRow - 0.5f * kMeterFrameSize.y - 26.0f;
constexpr eng::Color kBandColor = eng::Color::FromBytes(26, 15, 36, 150);
constexpr eng::Color kBandRuleColor = eng::Color::FromBytes(255, 244, 224, 110);
constexpr float kBandRule = 4.0f;

/// The flight's score pop under the goal meter, on a plate like the counters'.
constexpr float kScorePopY = -260.0f;
constexpr eng::Vec2 kScorePopPlateSize{280.0f, 110.0f};

/// The zone banner, under the score pop and above the middle of the climb.
constexpr float kZoneBannerY = -400.0f;
constexpr eng::Vec2 kZoneBannerSize{640.0f, 120.0f};

/// How far the high-contrast plates reach past the pieces they back, logical px.
constexpr float kPlateMargin = 12.0f;

/// A solid plate of the high-contrast look behind a piece at `position` of `size`; hidden until
/// the look is on.
void Plate(eng::GameObject& safeArea, HighContrastHud& look, const std::string& name, eng::Vec2 anchor,
           eng::Vec2 position, eng::Vec2 size) {
    eng::GameObject& plate = UiKit::Rect(safeArea, name + "Plate", anchor, position,
                                         {size.x + 2.0f * kPlateMargin, size.y + 2.0f * kPlateMargin});
    eng::UIImage& fill = plate.AddComponent<eng::UIImage>();
    fill.color = HighContrastHud::kPlate;
    fill.raycastTarget = false;
    plate.SetActive(false);
    look.plates.emplace_back(&plate);
}

void BuildZoneBanner(eng::GameObject& safeArea, GUIManager& gui) {
    eng::UIImage& plate = UiKit::Image(safeArea, "ZoneBanner", ArtNames::kPanelCounter, {0.5f, 1.0f},
                                       {0.0f, kZoneBannerY}, kZoneBannerSize);
    plate.raycastTarget = false;
    eng::UIText& name =
        UiKit::Text(plate.Owner(), "ZoneBannerText", "", {0.5f, 0.5f}, {0.0f, 3.0f},
                    {kZoneBannerSize.x - 48.0f, 90.0f}, UiKit::TextSize::kLarge, eng::Color::White());
    name.raycastTarget = false;
    ZoneBanner& banner = plate.Owner().AddComponent<ZoneBanner>();
    banner.text = &name;
    gui.zoneBanner = &banner;
}

eng::UIText& Counter(eng::GameObject& safeArea, const std::string& name, const std::string& icon,
                     eng::Vec2 anchor, float x) {
    eng::GameObject& panel =
        UiKit::Image(safeArea, name, ArtNames::kPanelCounter, anchor, {x, kTopRow}, kCounterSize).Owner();
    if (!icon.empty()) {
        UiKit::Image(panel, name + "Icon", icon, {0.0f, 0.5f}, {46.0f, 0.0f},
                     {kCounterIconSize, kCounterIconSize});
    }
    // The text keeps clear of the icon and the plate's rounded ends, so long scores stay on one line.
    const float iconRoom = icon.empty() ? 0.0f : 52.0f;
    eng::UIText& text = UiKit::Text(panel, name + "Text", "00000", {0.5f, 0.5f}, {iconRoom * 0.5f, 3.0f},
                                    {kCounterSize.x - 36.0f - iconRoom, 70.0f}, UiKit::TextSize::kBody,
                                    UiKit::Palette::Light());
    text.Owner().SetName(name == "Coin" ? "CoinText" : "ScoreText");
    return text;
}

void BuildMeter(eng::GameObject& safeArea, GUIManager& gui) {
    eng::GameObject& frame = UiKit::Image(safeArea, "GoalMeter", ArtNames::kMeterFrame, {0.5f, 1.0f},
                                          {0.0f, kMeterRow}, kMeterFrameSize)
                                 .Owner();
    eng::UIImage& fillImage =
        UiKit::Image(frame, "MeterFill", ArtNames::kMeterFill, {0.5f, 0.5f}, {0.0f, 0.0f}, kMeterFillSize);
    fillImage.type = eng::UIImage::Type::Filled;
    fillImage.SetFillAmount(0.0f);
    ImageFilled& filled = fillImage.Owner().AddComponent<ImageFilled>();
    filled.filledImg = &fillImage;
    gui.meterFilled = &filled;

    // The marks' holder starts its shift's worth left of the fill, so each mark lands on its
    // star's share of the goal.
    const float width = kMeterFillSize.x;
    eng::GameObject& holder = UiKit::Rect(frame, "MeterStars", {0.5f, 0.5f},
                                          {-ScoreMeterBar::kMarkShift * width, 0.0f}, {width, kStarMarkSize});
    ScoreMeterBar& bar = holder.AddComponent<ScoreMeterBar>();
    bar.holderRect = holder.GetComponent<eng::RectTransform>();
    bar.activeStar = UiKit::ArtPath(ArtNames::kStarActive);
    for (int i = 1; i <= 3; ++i) {
        eng::UIImage& mark = UiKit::Image(holder, "Star" + std::to_string(i), ArtNames::kStarInactive,
                                          {0.0f, 0.5f}, {0.0f, 0.0f}, {kStarMarkSize, kStarMarkSize});
        mark.preserveAspect = true;
        bar.starImgs.emplace_back(&mark);
    }
    gui.meterBar = &bar;

    // The endless climb counts metres in the meter's frame instead.
    eng::UIText& height = UiKit::Text(frame, "HeightText", eng::TrCount("{n} m", "{n} m", 0), {0.5f, 0.5f},
                                      {0.0f, 2.0f}, {kMeterFrameSize.x - 40.0f, kMeterFrameSize.y},
                                      UiKit::TextSize::kBody, UiKit::Palette::Light());
    height.Owner().SetActive(false);
    gui.heightTxt = &height;
}

/// A dimmed backing behind the counters and the goal meter: the world climbs on behind it, so a
/// platform passing under the HUD reads as seen through glass, never as a piece of the meter.
void BuildTopBand(eng::GameObject& safeArea) {
    eng::GameObject& band = UiKit::Rect(safeArea, "TopBand", {0.5f, 1.0f}, {0.0f, kBandBottom},
                                        {2.0f * UiKit::kBeyondScreen, UiKit::kBeyondScreen - kBandBottom});
    eng::RectTransform& rect = *band.GetComponent<eng::RectTransform>();
    rect.anchorMin = {0.0f, 1.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.pivot = {0.5f, 0.0f};
    eng::UIImage& backing = band.AddComponent<eng::UIImage>();
    backing.color = kBandColor;
    backing.raycastTarget = false;
    eng::GameObject& rule = UiKit::Rect(band, "TopBandRule", {0.5f, 0.0f}, {0.0f, 0.0f}, {0.0f, kBandRule});
    eng::RectTransform& ruleRect = *rule.GetComponent<eng::RectTransform>();
    ruleRect.anchorMin = {0.0f, 0.0f};
    ruleRect.anchorMax = {1.0f, 0.0f};
    ruleRect.pivot = {0.5f, 0.0f};
    eng::UIImage& line = rule.AddComponent<eng::UIImage>();
    line.color = kBandRuleColor;
    line.raycastTarget = false;
}

/// A side control over one half of the lower screen, with its arrow near the bottom: held for
/// the held steering, tapped for the hold-free one (the controller keeps both).
eng::GameObject& BuildControl(eng::GameObject& safeArea, const std::string& name, const std::string& arrow,
                              float side, GamepadController& pad, bool isLeft) {
    eng::GameObject& area = UiKit::Rect(safeArea, name, {side, 0.0f}, {0.0f, 0.0f}, {540.0f, kControlHeight});
    eng::RectTransform& rect = *area.GetComponent<eng::RectTransform>();
    rect.anchorMin = {isLeft ? 0.0f : 0.5f, 0.0f};
    rect.anchorMax = {isLeft ? 0.5f : 1.0f, 0.0f};
    rect.pivot = {side, 0.0f};
    rect.anchoredPosition = {isLeft ? kControlInset : -kControlInset, kControlInset};
    rect.sizeDelta = {-(kControlInset + 0.5f * kControlGap), kControlHeight - kControlInset};
    area.AddComponent<eng::UIImage>().color = eng::Color{1.0f, 1.0f, 1.0f, 0.0f};
    eng::UIImage& icon =
        UiKit::Image(area, name + "Arrow", arrow, {0.5f, 0.0f},
                     {isLeft ? -kArrowOffset.x : kArrowOffset.x, kArrowOffset.y - kControlInset},
                     {kArrowSize, kArrowSize});
    icon.preserveAspect = true;
    icon.color = eng::Color{1.0f, 1.0f, 1.0f, 0.5f};
    icon.raycastTarget = false;
    HoldButton& hold = area.AddComponent<HoldButton>();
    eng::Ref<GamepadController> padRef(&pad);
    hold.onHeld.AddListener([padRef, isLeft](bool held) {
        if (GamepadController* target = padRef.Get()) {
            target->PressSide(isLeft, held);
        }
    });
    return area;
}

/// The one-switch mode's control: the whole safe area, behind everything else, so that a tap
/// anywhere but on a button turns the drift.
eng::GameObject& BuildSwitchControl(eng::GameObject& safeArea, GamepadController& pad) {
    eng::GameObject& area = UiKit::Fill(safeArea, "SwitchControl");
    area.AddComponent<eng::UIImage>().color = eng::Color{1.0f, 1.0f, 1.0f, 0.0f};
    eng::UIText& hint =
        UiKit::Text(area, "SwitchHint", eng::Tr("Tap anywhere to turn"), {0.5f, 0.0f}, {0.0f, 120.0f},
                    {800.0f, 70.0f}, UiKit::TextSize::kSmall, eng::Color{1.0f, 1.0f, 1.0f, 0.6f});
    hint.raycastTarget = false;
    HoldButton& tap = area.AddComponent<HoldButton>();
    tap.onHeld.AddListener([padRef = eng::Ref<GamepadController>(&pad)](bool pressed) {
        if (GamepadController* target = padRef.Get(); target && pressed) {
            target->Switch();
        }
    });
    area.SetActive(false);
    return area;
}

void BuildPlayButton(eng::GameObject& safeArea, GUIManager& gui) {
    eng::UIButton& button = UiKit::IconButton(safeArea, "PlayButton", ArtNames::kBtnPlay, {0.5f, 0.5f},
                                              {0.0f, 0.0f}, kPlayButtonSize);
    button.isMainButton = true;
    eng::Ref<eng::GameObject> object(&button.Owner());
    button.onClick.AddListener([object] {
        if (GameManager* run = GameManager::Ins()) {
            run->PlayGame();
        }
        if (eng::GameObject* shown = object.Get()) {
            shown->SetActive(false);
        }
    });
    button.Owner().SetActive(false);
    gui.playBtn = &button.Owner();
}

} // namespace

void HudBuilder::Build(eng::World& world, GUIManager& gui, GamepadController& pad) {
    eng::GameObject& safeArea = UiKit::Canvas(world, "HUD", kHudOrder);
    // The controls first: everything laid out later sits in front of them and takes its taps.
    SteeringControls& controls = safeArea.AddComponent<SteeringControls>();
    controls.switchControl = &BuildSwitchControl(safeArea, pad);
    controls.leftControl = &BuildControl(safeArea, "LeftControl", ArtNames::kBtnArrowLeft, 0.0f, pad, true);
    controls.rightControl =
        &BuildControl(safeArea, "RightControl", ArtNames::kBtnArrowRight, 1.0f, pad, false);

    BuildTopBand(safeArea);
    HighContrastHud& look = safeArea.AddComponent<HighContrastHud>();
    Plate(safeArea, look, "Coin", {0.0f, 1.0f}, {160.0f, kTopRow}, kCounterSize);
    gui.coinTxt = &Counter(safeArea, "Coin", ArtNames::kCoin, {0.0f, 1.0f}, 160.0f);
    Plate(safeArea, look, "Score", {1.0f, 1.0f}, {-290.0f, kTopRow}, kCounterSize);
    gui.scoreTxt = &Counter(safeArea, "Score", "", {1.0f, 1.0f}, -290.0f);
    // The stars' marks stand a little above and below the meter's frame.
    Plate(safeArea, look, "GoalMeter", {0.5f, 1.0f}, {0.0f, kMeterRow}, {kMeterFrameSize.x, kStarMarkSize});
    BuildMeter(safeArea, gui);
    look.texts = {gui.coinTxt, gui.scoreTxt, gui.heightTxt};

    // Laid out before the pop, so it is drawn under it.
    eng::UIImage& plate = UiKit::Image(safeArea, "ScorePopPlate", ArtNames::kPanelCounter, {0.5f, 1.0f},
                                       {0.0f, kScorePopY}, kScorePopPlateSize);
    plate.raycastTarget = false;
    plate.Owner().SetActive(false);
    gui.scoreAnimPlate = &plate.Owner();
    eng::UIText& pop = UiKit::Text(safeArea, "ScorePop", "+000", {0.5f, 1.0f}, {0.0f, kScorePopY},
                                   {400.0f, 110.0f}, UiKit::TextSize::kTitle, eng::Color::White());
    pop.Owner().SetActive(false);
    gui.scoreAnimTxt = &pop;
    BuildZoneBanner(safeArea, gui);

    Plate(safeArea, look, "PauseButton", {1.0f, 1.0f}, {-90.0f, kTopRow}, {kPauseSize, kPauseSize});
    eng::UIButton& pause = UiKit::IconButton(safeArea, "PauseButton", ArtNames::kBtnPause, {1.0f, 1.0f},
                                             {-90.0f, kTopRow}, kPauseSize);
    pause.Owner().GetComponent<eng::UIImage>()->raycastPadding = (UiKit::kMinTouchTarget - kPauseSize) * 0.5f;
    auto& opener = pause.Owner().AddComponent<Veilbox::OpenDialogBtn>();
    opener.dialogType = Veilbox::DialogType::Pause;
    opener.dialogShow = Veilbox::ShowType::REPLACE_CURRENT;

    BuildPlayButton(safeArea, gui);

    // Last, so it shows over everything; it takes no taps, so the pause button stays in reach.
    eng::UIImage& holder = UiKit::Image(safeArea, "ResumeCountdown", "ui/panel_counter", {0.5f, 0.5f},
                                        {0.0f, 300.0f}, {kCountdownSize, kCountdownSize});
    holder.raycastTarget = false;
    eng::UIText& countdown =
        UiKit::Text(holder.Owner(), "ResumeCountdownText", "3", {0.5f, 0.5f}, {},
                    {kCountdownSize, kCountdownSize}, kCountdownTextSize, UiKit::Palette::Gold());
    countdown.raycastTarget = false;
    holder.Owner().SetActive(false);
    gui.countdownTxt = &countdown;
    gui.countdownObj = &holder.Owner();
}

} // namespace Torvik::Aeloria
