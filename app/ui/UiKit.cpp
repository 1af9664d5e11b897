/*
 * Makes the UI objects of the screens in code. Canvas starts a tree with a root and its safe area;
 * Rect places a child by anchor, position and size, Image and Text add their component to such a
 * child, and the buttons and DialogFrame are put together from those. Child copies the parent's
 * layer, so the layer Canvas gives the root runs down the tree. Image turns an art name into a
 * path through ArtPath and looks the same name up in SlicedArt for nine-slice borders.
 */
#include "app/ui/UiKit.h"

#include "app/content/ArtNames.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

#include <cassert>
#include <map>

namespace Torvik::Aeloria {
namespace {

// Nine-slice borders of the stretchable pictures, in the art's own px.
const std::map<std::string, eng::SliceBorder>& SlicedArt() {
    // Built on the first call and kept. A picture missing from the table keeps UIImage's default
    // type, so new stretchable art needs its row here.
    static const std::map<std::string, eng::SliceBorder> slices{
        {ArtNames::kBtnPrimary, {52, 48, 52, 48}},      {ArtNames::kBtnSecondary, {52, 48, 52, 48}},
        {ArtNames::kBtnAccent, {52, 48, 52, 48}},       {ArtNames::kBtnDisabled, {52, 48, 52, 48}},
        {ArtNames::kBtnPrimarySmall, {40, 36, 40, 36}}, {ArtNames::kBtnSecondarySmall, {40, 36, 40, 36}},
        {ArtNames::kBtnAccentSmall, {40, 36, 40, 36}},  {ArtNames::kBtnDisabledSmall, {40, 36, 40, 36}},
        {ArtNames::kPanelCounter, {48, 44, 48, 44}},    {ArtNames::kPanelDialog, {72, 72, 72, 72}},
        {ArtNames::kPanelRow, {44, 44, 44, 44}},
    };
    return slices;
}

// The layer is copied once, at creation, so a parent's layer has to be set before its children are
// added.
eng::GameObject& Child(eng::GameObject& parent, const std::string& name) {
    eng::GameObject& child = parent.GetWorld().CreateObject(name);
    child.SetLayer(parent.Layer());
    child.GetTransform().SetParent(&parent.GetTransform(), false);
    return child;
}

} // namespace

// The assert drops out of builds with NDEBUG, where an unlisted name still gets a path.
std::string UiKit::ArtPath(const std::string& art) {
    // Only listed pictures are checked against the content at load.
    assert(ArtNames::IsScreenPicture(art) && "screen pictures are named in ArtNames");
    return "art/" + art + ".svg";
}

eng::GameObject& UiKit::Canvas(eng::World& world, const std::string& name, int sortingOrder) {
    eng::GameObject& root = world.CreateObject(name);
    root.SetLayer(5);
    root.AddComponent<eng::Canvas>().sortingOrder = sortingOrder;
    eng::GameObject& safeArea = Child(root, "SafeArea");
    eng::RectTransform& rect = safeArea.AddComponent<eng::RectTransform>();
    // Stretched over the canvas less the insets, so that the safe area follows the screen's height
    // when it changes after the build (a browser page learns its size after the first scene).
    const eng::SafeAreaInsets insets = eng::Screen::SafeAreaInsetsPx();
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    // With the pivot in the bottom left corner, anchoredPosition is that corner's offset, and
    // sizeDelta is what the stretched size loses. Insets of 90 at the top and 60 at the bottom on
    // a 1080 by 1920 canvas give (0, 60) and (0, -150): a safe area 1770 high, from y 60 to 1830.
    rect.pivot = {0.0f, 0.0f};
    rect.anchoredPosition = {insets.left, insets.bottom};
    rect.sizeDelta = {-(insets.left + insets.right), -(insets.top + insets.bottom)};
    return safeArea;
}

eng::GameObject& UiKit::Rect(eng::GameObject& parent, const std::string& name, eng::Vec2 anchor,
                             eng::Vec2 position, eng::Vec2 size) {
    eng::GameObject& object = Child(parent, name);
    eng::RectTransform::Place(object.AddComponent<eng::RectTransform>(), anchor, position, size);
    return object;
}

eng::GameObject& UiKit::Fill(eng::GameObject& parent, const std::string& name, float inset) {
    eng::GameObject& object = Child(parent, name);
    object.AddComponent<eng::RectTransform>().Stretch(inset);
    return object;
}

eng::UIImage& UiKit::Image(eng::GameObject& parent, const std::string& name, const std::string& art,
                           eng::Vec2 anchor, eng::Vec2 position, eng::Vec2 size) {
    eng::UIImage& image = Rect(parent, name, anchor, position, size).AddComponent<eng::UIImage>(ArtPath(art));
    if (const auto sliced = SlicedArt().find(art); sliced != SlicedArt().end()) {
        image.type = eng::UIImage::Type::Sliced;
        image.slice = sliced->second;
    }
    return image;
}

eng::UIText& UiKit::Text(eng::GameObject& parent, const std::string& name, const std::string& text,
                         eng::Vec2 anchor, eng::Vec2 position, eng::Vec2 size, float fontSize,
                         eng::Color color) {
    eng::UIText& label = Rect(parent, name, anchor, position, size).AddComponent<eng::UIText>(text);
    label.fontSize = fontSize;
    label.color = color;
    return label;
}

eng::UIButton& UiKit::LabelButton(eng::GameObject& parent, const std::string& name, const std::string& label,
                                  eng::Vec2 anchor, eng::Vec2 position, eng::Vec2 size,
                                  const std::string& art) {
    eng::UIImage& image = Image(parent, name, art, anchor, position, size);
    eng::GameObject& button = image.Owner();
    // The text box stays smaller than the button: the default 420 by 144 leaves it 380 by 120, set
    // 6 px above the centre.
    Text(button, "Label", label, {0.5f, 0.5f}, {0.0f, 6.0f}, {size.x - 40.0f, size.y - 24.0f},
         TextSize::kBody, Palette::Light());
    return button.AddComponent<eng::UIButton>();
}

eng::UIButton& UiKit::IconButton(eng::GameObject& parent, const std::string& name, const std::string& art,
                                 eng::Vec2 anchor, eng::Vec2 position, float size) {
    eng::UIImage& image = Image(parent, name, art, anchor, position, {size, size});
    // A picture that is not square keeps its proportions inside the square. A size below
    // kMinTouchTarget is not raised to it.
    image.preserveAspect = true;
    return image.Owner().AddComponent<eng::UIButton>();
}

eng::GameObject& UiKit::DialogFrame(eng::GameObject& safeArea, const std::string& title, eng::Vec2 size,
                                    eng::UIText** titleText) {
    eng::UIImage& panel =
        Image(safeArea, "Panel", ArtNames::kPanelDialog, {0.5f, 0.5f}, {0.0f, -20.0f}, size);
    // A child of the panel, so it moves along with it. Its centre is 10 px above the panel's top
    // edge, so 74 of its 168 px lie over the panel: start the content below that.
    eng::GameObject& ribbon =
        Image(panel.Owner(), "Ribbon", ArtNames::kRibbon, {0.5f, 1.0f}, {0.0f, 10.0f}, {720.0f, 168.0f})
            .Owner();
    eng::UIText& label = Text(ribbon, "Title", title, {0.5f, 0.5f}, {0.0f, 14.0f}, {560.0f, 110.0f},
                              TextSize::kLarge, Palette::Light());
    // Optional, for a caller that changes the title later; DialogKit::Make leaves it out.
    if (titleText) {
        *titleText = &label;
    }
    return panel.Owner();
}

} // namespace Torvik::Aeloria
