/*
 * Builds the shared dialog pieces out of UiKit rectangles, pictures and texts, and hands back
 * references to the parts a dialog has to drive. Make gives the root and the panel; StarRow,
 * VolumeSlider and Control add their pieces under whatever parent they are given. They set up
 * looks and touch areas only: the slider's value, the check marks and the click actions are left
 * to the dialog.
 */
#include "app/ui/DialogKit.h"

#include "app/content/ArtNames.h"
#include "app/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tr.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISlider.h"
#include "game/ui/SoundBtn.h"

namespace Torvik::Aeloria {
namespace {

constexpr float kSliderWidth = 560.0f;
constexpr float kSliderHeight = 44.0f;
constexpr float kSliderIcon = 112.0f;
constexpr float kHandleSize = 76.0f;
constexpr float kChoiceSize = 260.0f;
constexpr float kCheckSize = 88.0f;

// Makes one choice: a nine-sliced panel of 260 by 300 with an icon above a label and a check mark
// at the top right corner. The button goes out through `button`, which is set on every call; the
// return value is the check mark's object.
eng::GameObject& ControlButton(eng::GameObject& parent, const std::string& name, const std::string& label,
                               const std::string& art, eng::Vec2 anchor, eng::Vec2 position,
                               eng::UIButton*& button) {
    eng::UIImage& face =
        UiKit::Image(parent, name, ArtNames::kPanelRow, anchor, position, {kChoiceSize, kChoiceSize + 40.0f});
    eng::GameObject& object = face.Owner();
    UiKit::Image(object, "Icon", art, {0.5f, 0.5f}, {0.0f, 40.0f}, {150.0f, 150.0f}).preserveAspect = true;
    UiKit::Text(object, "Label", label, {0.5f, 0.0f}, {0.0f, 56.0f}, {kChoiceSize - 20.0f, 70.0f},
                UiKit::TextSize::kBody);
    button = &object.AddComponent<eng::UIButton>();
    eng::UIImage& check = UiKit::Image(object, "Check", ArtNames::kCheck, {1.0f, 1.0f}, {-20.0f, -20.0f},
                                       {kCheckSize, kCheckSize});
    check.raycastTarget = false;
    return check.Owner();
}

} // namespace

DialogKit::Frame DialogKit::Make(eng::World& world, const std::string& name, const std::string& title,
                                 eng::Vec2 panelSize) {
    eng::GameObject& safeArea = UiKit::Canvas(world, name, kSortingOrder);
    // Canvas returns the safe area, not the canvas it hangs from, so the root is fetched as its
    // parent.
    eng::GameObject& root = safeArea.GetTransform().Parent()->Owner();
    eng::GameObject& panel = UiKit::DialogFrame(safeArea, title, panelSize);
    return {root, panel};
}

// Bind already calls this; use it alone for a button whose click is wired some other way.
void DialogKit::AddClickSound(eng::UIButton& button) {
    button.Owner().AddComponent<SoundBtn>();
}

std::vector<eng::Ref<eng::UIImage>> DialogKit::StarRow(eng::GameObject& parent, const std::string& name,
                                                       eng::Vec2 anchor, eng::Vec2 position, int count,
                                                       float size, float spacing, const std::string& art) {
    const float pitch = size + spacing;
    const float width = static_cast<float>(count) * pitch - spacing;
    eng::GameObject& row = UiKit::Rect(parent, name, anchor, position, {width, size});
    std::vector<eng::Ref<eng::UIImage>> stars;
    for (int i = 0; i < count; ++i) {
        // Centre of star i, measured from the row's middle. Three stars of 100 with spacing 20
        // have a pitch of 120 and a width of 340, so x starts at -170 + 50 = -120, then comes 0,
        // then 120.
        const float x = -width * 0.5f + size * 0.5f + static_cast<float>(i) * pitch;
        eng::UIImage& star =
            UiKit::Image(row, "Star" + std::to_string(i + 1), art, {0.5f, 0.5f}, {x, 0.0f}, {size, size});
        star.preserveAspect = true;
        star.raycastTarget = false;
        stars.emplace_back(star);
    }
    return stars;
}

eng::UISlider& DialogKit::VolumeSlider(eng::GameObject& parent, const std::string& name,
                                       const std::string& iconArt, eng::Vec2 anchor, eng::Vec2 position) {
    // 112 + 40 + 560 = 712: the icon sits flush left and the slider flush right, with the 40 px
    // gap between them.
    const float rowWidth = kSliderIcon + 40.0f + kSliderWidth;
    eng::GameObject& row = UiKit::Rect(parent, name + "Row", anchor, position, {rowWidth, kSliderIcon});
    eng::UIImage& icon = UiKit::Image(row, "Icon", iconArt, {0.0f, 0.5f}, {kSliderIcon * 0.5f, 0.0f},
                                      {kSliderIcon, kSliderIcon});
    icon.preserveAspect = true;
    icon.raycastTarget = false;

    // The slider's own rectangle takes the touches: a thumb's height, taller than the bar and the
    // handle drawn in it, so a touch a little above or below the bar still moves it.
    eng::GameObject& slider = UiKit::Rect(row, name, {1.0f, 0.5f}, {-kSliderWidth * 0.5f, 0.0f},
                                          {kSliderWidth, UiKit::kMinTouchTarget});
    // Fully transparent, there to give the slider's rectangle something to touch; the bar, fill
    // and handle turn raycastTarget off and leave the touches to it.
    slider.AddComponent<eng::UIImage>().color = eng::Color{1.0f, 1.0f, 1.0f, 0.0f};
    UiKit::Image(slider, "Bar", ArtNames::kSliderBar, {0.5f, 0.5f}, {}, {kSliderWidth, kSliderHeight})
        .raycastTarget = false;
    eng::GameObject& fillArea =
        UiKit::Rect(slider, "FillArea", {0.5f, 0.5f}, {}, {kSliderWidth, kSliderHeight});
    eng::UIImage& fill =
        UiKit::Image(fillArea, "Fill", ArtNames::kSliderFill, {0.0f, 0.5f}, {}, {0.0f, kSliderHeight});
    fill.raycastTarget = false;
    // UiKit::Rect adds a RectTransform to what it makes, so the pointer is not null. The stretched
    // anchors and zero sizeDelta replace the zero width given above: the fill now takes its extent
    // from FillArea through its anchors alone.
    eng::RectTransform& fillRect = *fill.Owner().GetComponent<eng::RectTransform>();
    fillRect.anchorMin = {0.0f, 0.0f};
    fillRect.anchorMax = {1.0f, 1.0f};
    fillRect.pivot = {0.0f, 0.5f};
    fillRect.sizeDelta = {0.0f, 0.0f};
    eng::UIImage& handle =
        UiKit::Image(slider, "Handle", ArtNames::kSliderHandle, {0.0f, 0.5f}, {}, {kHandleSize, kHandleSize});
    handle.raycastTarget = false;

    eng::UISlider& control = slider.AddComponent<eng::UISlider>();
    control.fillRect = fillRect;
    control.handleRect = *handle.Owner().GetComponent<eng::RectTransform>();
    return control;
}

DialogKit::ControlChoice DialogKit::Control(eng::GameObject& parent, const std::string& prefix,
                                            eng::Vec2 anchor, eng::Vec2 position) {
    // Half a button plus 30: the centres stand 160 px either side of `position`, which leaves 60
    // px between two buttons 260 wide.
    const float offset = kChoiceSize * 0.5f + 30.0f;
    eng::UIButton* tilt = nullptr;
    eng::UIButton* touch = nullptr;
    eng::GameObject& tiltMark = ControlButton(parent, prefix + "Tilt", eng::Tr("Tilt"), ArtNames::kBtnTilt,
                                              anchor, {position.x - offset, position.y}, tilt);
    eng::GameObject& touchMark =
        ControlButton(parent, prefix + "Touch", eng::Tr("Touch"), ArtNames::kBtnTouch, anchor,
                      {position.x + offset, position.y}, touch);
    // ControlButton has set both pointers. Nothing here hides either mark, so the dialog must
    // switch both to show the current choice.
    return {*tilt, *touch, tiltMark, touchMark};
}

} // namespace Torvik::Aeloria
