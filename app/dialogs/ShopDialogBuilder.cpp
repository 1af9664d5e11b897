/*
 * Lays out the character shop as a template: a framed panel with sideways-scrolling pages, a dot
 * row, a coin balance and three buttons. CharacterShop first makes a page template and a dot
 * template, then a dialog template whose lambda builds the object tree in the world it is given.
 * No page or dot is created in that tree; the page template goes to ChacShopDialog and the dot
 * template to SnapScrollRect. The helpers store the widgets they make in the components' fields,
 * so a widget that is added or renamed here has to stay in step with those components.
 */
#include "app/dialogs/DialogTemplates.h"

#include "app/content/ArtNames.h"
#include "app/ui/DialogKit.h"
#include "app/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tr.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIText.h"
#include "game/ui/ChacShopDialog.h"
#include "game/ui/ChacShopItemUI.h"
#include "game/ui/Indicator.h"
#include "game/ui/SnapScrollRect.h"

namespace Torvik::Aeloria {
namespace {

constexpr eng::Vec2 kPanelSize{960.0f, 1360.0f};
// Shared by the scroll view, the page and the dialog's pageWidth. The three must stay equal for
// one page to fill the view exactly.
constexpr eng::Vec2 kViewSize{840.0f, 900.0f};

/// One character page: its picture on a card, and the buy / select button with the price or
/// state word and its icon.
eng::TemplatePtr PageTemplate() {
    return eng::MakeTemplate("ShopItem", [](eng::World& world) -> eng::GameObject& {
        eng::GameObject& page = world.CreateObject("ShopItem");
        page.SetLayer(5);
        eng::RectTransform::Place(page.AddComponent<eng::RectTransform>(), {0.0f, 0.5f}, {}, kViewSize);
        ChacShopItemUI& ui = page.AddComponent<ChacShopItemUI>();
        UiKit::Image(page, "Card", ArtNames::kPanelRow, {0.5f, 0.5f}, {0.0f, 90.0f}, {640.0f, 640.0f});
        eng::UIImage& preview =
            UiKit::Image(page, "Preview", ArtNames::kLock, {0.5f, 0.5f}, {0.0f, 50.0f}, {480.0f, 480.0f});
        // Character pictures of other proportions fit inside the 480 square instead of being
        // stretched to it.
        preview.preserveAspect = true;
        ui.imgPreview = preview;
        ui.nameTxt = UiKit::Text(page, "ShopName", "", {0.5f, 0.5f}, {0.0f, 350.0f}, {600.0f, 80.0f},
                                 UiKit::TextSize::kLarge, UiKit::Palette::Ink());
        eng::UIImage& button = UiKit::Image(page, "ShopBuy", ArtNames::kBtnPrimary, {0.5f, 0.5f},
                                            {0.0f, -330.0f}, {460.0f, 150.0f});
        // The button sits on the same object as its background image, and the icon and price below
        // are children of that object, so they move and hide with it.
        eng::UIButton& unlock = button.Owner().AddComponent<eng::UIButton>();
        DialogKit::AddClickSound(unlock);
        ui.unlockBtn = unlock;
        eng::UIImage& icon = UiKit::Image(button.Owner(), "Icon", ArtNames::kCoin, {0.0f, 0.5f},
                                          {80.0f, 6.0f}, {72.0f, 72.0f});
        icon.preserveAspect = true;
        ui.icon = icon;
        // Shifted right to leave room for the icon. With centred pivots on the 460 wide button,
        // the icon covers 44 to 116 from the left edge and the price 120 to 420.
        ui.priceTxt = UiKit::Text(button.Owner(), "Price", "", {0.5f, 0.5f}, {40.0f, 6.0f}, {300.0f, 110.0f},
                                  UiKit::TextSize::kBody, UiKit::Palette::Light());
        // Art for the looks the button and its icon can take. coinIconSp and buyBtnSp name the
        // same art the two images are built with above, so change both places together.
        ui.checkMarkSp = UiKit::ArtPath(ArtNames::kCheck);
        ui.coinIconSp = UiKit::ArtPath(ArtNames::kCoin);
        ui.buyBtnSp = UiKit::ArtPath(ArtNames::kBtnPrimary);
        ui.shortBtnSp = UiKit::ArtPath(ArtNames::kBtnDisabled);
        ui.priceColor = UiKit::Palette::Light();
        ui.shortPriceColor = UiKit::Palette::Ink();
        eng::UIText& missing = UiKit::Text(page, "ShopMissing", "", {0.5f, 0.5f}, {0.0f, -432.0f},
                                           {640.0f, 56.0f}, UiKit::TextSize::kSmall);
        // The object is switched off rather than the text left out, so ui.missingTxt has a target
        // from the start.
        missing.Owner().SetActive(false);
        ui.missingTxt = missing;
        return page;
    });
}

/// One page dot.
eng::TemplatePtr DotTemplate() {
    return eng::MakeTemplate("ShopDot", [](eng::World& world) -> eng::GameObject& {
        eng::GameObject& dot = world.CreateObject("ShopDot");
        dot.SetLayer(5);
        eng::RectTransform::Place(dot.AddComponent<eng::RectTransform>(), {0.5f, 0.5f}, {}, {36.0f, 36.0f});
        Indicator& indicator = dot.AddComponent<Indicator>();
        indicator.activeSp = UiKit::ArtPath(ArtNames::kDotOn);
        indicator.deactiveSp = UiKit::ArtPath(ArtNames::kDotOff);
        // Built from deactiveSp, which therefore has to be set first; a new dot shows the "off"
        // art.
        indicator.imgCmp = dot.AddComponent<eng::UIImage>(indicator.deactiveSp);
        return dot;
    });
}

/// The paged view: a horizontal scroll view whose content is a row of pages, with its paging
/// add-on and the dot row under it.
SnapScrollRect& MakePager(eng::GameObject& panel, ChacShopDialog& dialog, const eng::TemplatePtr& dot) {
    eng::GameObject& view = UiKit::Rect(panel, "ShopScroll", {0.5f, 0.5f}, {0.0f, 40.0f}, kViewSize);
    // Invisible, but it catches the drags between the buttons.
    view.AddComponent<eng::UIImage>().color = eng::Color{1.0f, 1.0f, 1.0f, 0.0f};
    eng::GameObject& content = UiKit::Rect(view, "ShopPages", {0.0f, 0.5f}, {}, kViewSize);
    eng::RectTransform* contentRect = content.GetComponent<eng::RectTransform>();
    // Puts the row's left edge on the view's left edge, so widening the row extends it to the
    // right only. With a centred pivot the 840 wide row would begin 420 to the left of the view.
    // Three pages side by side need 3 * 840 = 2520.
    contentRect->pivot = {0.0f, 0.5f};
    eng::UIScrollView& scroll = view.AddComponent<eng::UIScrollView>();
    scroll.content = contentRect;
    scroll.vertical = false;
    // With the snapping speed of 10, 0.6 brings the page in over about a quarter of a second.
    scroll.elasticity = 0.6f;
    SnapScrollRect& pager = view.AddComponent<SnapScrollRect>();
    // A child of the panel and not of the view, so the dots stay put while the pages scroll. The
    // view's bottom edge is at 40 - 450 = -410 and the dot row's top at -470 + 20 = -450, which
    // leaves a gap of 40.
    pager.indicatorRoot = UiKit::Rect(panel, "ShopDots", {0.5f, 0.5f}, {0.0f, -470.0f}, {600.0f, 40.0f});
    pager.indicatorPb = dot;
    // Pages belong under the scrolled row, not under the view itself, or dragging would not move
    // them.
    dialog.gridRoot = content;
    dialog.pageWidth = kViewSize.x;
    return pager;
}

/// The balance under the title ribbon, so the prices can be weighed against it.
eng::UIText& MakeCoinCounter(eng::GameObject& panel) {
    // Owner() gives the object behind the plate's image, so the icon and the number become its
    // children and are placed relative to the plate.
    eng::GameObject& counter = UiKit::Image(panel, "ShopCoins", ArtNames::kPanelCounter, {0.5f, 1.0f},
                                            {0.0f, -170.0f}, {320.0f, 96.0f})
                                   .Owner();
    UiKit::Image(counter, "Icon", ArtNames::kCoin, {0.0f, 0.5f}, {56.0f, 0.0f}, {64.0f, 64.0f})
        .preserveAspect = true;
    // Offset by 30 to clear the coin: on the 320 wide plate the number covers 90 to 290, and the
    // icon ends at 56 + 32 = 88.
    return UiKit::Text(counter, "Count", "0", {0.5f, 0.5f}, {30.0f, 4.0f}, {200.0f, 80.0f},
                       UiKit::TextSize::kBody, UiKit::Palette::Light());
}

} // namespace

eng::TemplatePtr ShopDialogBuilder::CharacterShop(AppContext&) {
    const eng::TemplatePtr page = PageTemplate();
    const eng::TemplatePtr dot = DotTemplate();
    // The lambda captures both template pointers by value, because the locals are gone once this
    // function returns. Copies of the dialog all share the same two templates.
    return eng::MakeTemplate("CharacterShop", [page, dot](eng::World& world) -> eng::GameObject& {
        const DialogKit::Frame frame =
            DialogKit::Make(world, "CharacterShop", eng::Tr("Characters"), kPanelSize);
        ChacShopDialog& dialog = frame.root.AddComponent<ChacShopDialog>();
        dialog.itemUIPb = page;
        // The dialog component must exist by now, as MakePager also writes its gridRoot and
        // pageWidth.
        dialog.snapScroll = MakePager(frame.panel, dialog, dot);
        dialog.coinTxt = MakeCoinCounter(frame.panel);

        // The height of 40 matches the centre of the scroll view, so both arrows are level with
        // the pages. They are made after the view and so lie in front of it, taking the taps where
        // they overlap it.
        DialogKit::Bind(UiKit::IconButton(frame.panel, "ShopPrevious", ArtNames::kBtnArrowLeft, {0.0f, 0.5f},
                                          {20.0f, 40.0f}, UiKit::kMinTouchTarget),
                        dialog, &ChacShopDialog::PreviewPage);
        DialogKit::Bind(UiKit::IconButton(frame.panel, "ShopNext", ArtNames::kBtnArrowRight, {1.0f, 0.5f},
                                          {-20.0f, 40.0f}, UiKit::kMinTouchTarget),
                        dialog, &ChacShopDialog::NextPage);
        DialogKit::Bind(UiKit::IconButton(frame.panel, "ShopClose", ArtNames::kBtnClose, {1.0f, 1.0f},
                                          {-20.0f, -20.0f}, UiKit::kMinTouchTarget),
                        dialog, &ChacShopDialog::Close);
        return frame.root;
    });
}

} // namespace Torvik::Aeloria
