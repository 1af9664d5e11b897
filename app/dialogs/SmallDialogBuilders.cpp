/*
 * Builds the templates of the small dialogs: rating, quitting, free gift, reward, plain message
 * and too few coins. MakeFrame creates the common part, a canvas with the dialog component on its
 * root and a titled panel with a message. YesNoTemplate and OkTemplate add buttons to it and
 * connect them to the dialog's methods, while OpenGift and Reward call MakeFrame themselves
 * because their contents differ. The lambdas all return the object that owns the dialog component,
 * which is the canvas root. Texts are translated inside the lambdas, so the English originals have
 * to remain valid as long as the template does.
 */
#include "app/dialogs/DialogTemplates.h"

#include "app/content/ArtNames.h"
#include "app/ui/UiKit.h"
#include "engine/core/Tr.h"
#include "engine/core/World.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/ui/OpenGiftDialog.h"
#include "game/ui/OutOfCoinDialog.h"
#include "game/ui/PopupDialog.h"
#include "game/ui/QuitGameDialog.h"
#include "game/ui/RateDialog.h"

#include <string>
#include <string_view>

namespace Torvik::Aeloria {
namespace {

// Above the HUD's canvas at 10 and below the save banner's at 150. The banner's static_assert
// compares against DialogKit's order and not this one, so keep this value under 150 by hand.
constexpr int kDialogSortingOrder = 100;
constexpr eng::Vec2 kPanelSize{860.0f, 620.0f};
constexpr eng::Vec2 kCentre{0.5f, 0.5f};
constexpr float kPopupSeconds = 1.6f;

/// The parts every small dialog has: its canvas root with the dialog component, the frame with
/// its title and a message in the middle of the panel.
template <class D> struct Frame {
    // Both members refer into the copy being built, and the Frame itself is a local of the
    // building lambda. Click handlers must therefore capture a pointer to the dialog, never the
    // Frame.
    D& dialog;
    eng::GameObject& panel;
};

// D can be any component with `title` and `message` members that accept these texts; the button
// helpers further require the methods they call.
template <class D>
Frame<D> MakeFrame(eng::World& world, const std::string& name, const std::string& titleText,
                   const std::string& messageText) {
    eng::GameObject& safeArea = UiKit::Canvas(world, name, kDialogSortingOrder);
    // Canvas returns the safe area, a child of the canvas root. The dialog goes on the root, so
    // that its Owner() covers the whole canvas and not just the inset part.
    eng::GameObject& root = safeArea.GetTransform().Parent()->Owner();
    D& dialog = root.AddComponent<D>();
    // Filled in by DialogFrame through the pointer passed as its last argument.
    eng::UIText* title = nullptr;
    eng::GameObject& panel = UiKit::DialogFrame(safeArea, titleText, kPanelSize, &title);
    dialog.title = title;
    dialog.message = UiKit::Text(panel, "Message", messageText, kCentre, {0.0f, 40.0f}, {740.0f, 240.0f},
                                 UiKit::TextSize::kBody);
    return {dialog, panel};
}

/// One wide button along the panel's bottom; `offsetX` moves it sideways.
eng::UIButton& BottomButton(eng::GameObject& panel, const std::string& name, const std::string& label,
                            float offsetX, const std::string& art = ArtNames::kBtnPrimary) {
    return UiKit::LabelButton(panel, name, label, {0.5f, 0.0f}, {offsetX, 130.0f}, {340.0f, 144.0f}, art);
}

/// `titleText` and `messageText` are English (`eng::TrLater`): each copy of the dialog reads them in
/// the language spoken when it is made.
template <class D>
eng::TemplatePtr YesNoTemplate(const std::string& name, std::string_view titleText,
                               std::string_view messageText, const std::string& buttonPrefix) {
    // `name` and `buttonPrefix` are captured as string copies, but the two texts only as views.
    // Their characters must outlive the template, which string literals do; a view of a temporary
    // string would dangle.
    return eng::MakeTemplate(name, [=](eng::World& world) -> eng::GameObject& {
        Frame<D> frame = MakeFrame<D>(world, name, eng::Tr(titleText), eng::Tr(messageText));
        D* dialog = &frame.dialog;
        // Buttons and dialog live and die together with the template's copy.
        BottomButton(frame.panel, buttonPrefix + "Yes", eng::Tr("Yes"), -190.0f)
            .onClick.AddListener([dialog] { dialog->OnYesClick(); });
        // At 190 either side of the middle, the 340 wide buttons cover -360 to -20 and 20 to 360.
        // That leaves 40 between them and 70 to each edge of the 860 wide panel.
        BottomButton(frame.panel, buttonPrefix + "No", eng::Tr("No"), 190.0f, ArtNames::kBtnSecondary)
            .onClick.AddListener([dialog] { dialog->OnNoClick(); });
        return dialog->Owner();
    });
}

/// The same with one button, "OK".
template <class D>
eng::TemplatePtr OkTemplate(const std::string& name, std::string_view titleText, std::string_view messageText,
                            const std::string& buttonName) {
    return eng::MakeTemplate(name, [=](eng::World& world) -> eng::GameObject& {
        // An empty message skips the translation lookup and stays empty, which is how
        // MessageDialog uses this.
        Frame<D> frame = MakeFrame<D>(world, name, eng::Tr(titleText),
                                      messageText.empty() ? std::string() : eng::Tr(messageText));
        D* dialog = &frame.dialog;
        eng::UIButton& ok = BottomButton(frame.panel, buttonName, eng::Tr("OK"), 0.0f);
        ok.isMainButton = true;
        ok.onClick.AddListener([dialog] { dialog->Close(); });
        return dialog->Owner();
    });
}

} // namespace

// The prefix "Rate" gives the buttons the object names RateYes and RateNo.
eng::TemplatePtr SmallDialogBuilders::RateUs(AppContext&) {
    return YesNoTemplate<RateDialog>("RateDialog", eng::TrLater("Rate Us"),
                                     eng::TrLater("Enjoying Aeloria? Give us a rating in the store!"),
                                     "Rate");
}

eng::TemplatePtr SmallDialogBuilders::QuitGame(AppContext&) {
    return YesNoTemplate<QuitGameDialog>("QuitGameDialog", eng::TrLater("Quit"),
                                         eng::TrLater("Do you really want to quit?"), "Quit");
}

eng::TemplatePtr SmallDialogBuilders::OpenGift(AppContext&) {
    // Not a YesNoTemplate, since its buttons call OpenGift and Close instead of OnYesClick and
    // OnNoClick. The Watch handler only calls OpenGift, so any closing after it is up to that
    // method.
    return eng::MakeTemplate("OpenGiftDialog", [](eng::World& world) -> eng::GameObject& {
        Frame<OpenGiftDialog> frame = MakeFrame<OpenGiftDialog>(world, "OpenGiftDialog", eng::Tr("Free Gift"),
                                                                eng::Tr("Watch a video to get a gift!"));
        OpenGiftDialog* dialog = &frame.dialog;
        BottomButton(frame.panel, "GiftWatch", eng::Tr("Watch"), -190.0f, ArtNames::kBtnAccent)
            .onClick.AddListener([dialog] { dialog->OpenGift(); });
        BottomButton(frame.panel, "GiftClose", eng::Tr("Close"), 190.0f, ArtNames::kBtnSecondary)
            .onClick.AddListener([dialog] { dialog->Close(); });
        return dialog->Owner();
    });
}

eng::TemplatePtr SmallDialogBuilders::Reward(AppContext&) {
    // Has no buttons; the dialog gets a time in timeDelay instead. The message starts empty and
    // must be set on the copy that is shown.
    return eng::MakeTemplate("PopupDialog", [](eng::World& world) -> eng::GameObject& {
        Frame<PopupDialog> frame = MakeFrame<PopupDialog>(world, "PopupDialog", eng::Tr("Reward"), "");
        frame.dialog.timeDelay = kPopupSeconds;
        // Takes the room other dialogs give their buttons. The coin reaches down to -110 - 72 =
        // -182, and a button would be centred at -310 + 130 = -180.
        eng::UIImage& coin = UiKit::Image(frame.panel, "RewardIcon", ArtNames::kCoin, kCentre,
                                          {0.0f, -110.0f}, {144.0f, 144.0f});
        coin.preserveAspect = true;
        frame.dialog.hud = coin;
        // `message` is a reference that can be empty, hence the check. MakeFrame gives messages
        // the body size, so the larger reward text is set afterwards.
        if (eng::UIText* text = frame.dialog.message.Get()) {
            text->fontSize = UiKit::TextSize::kTitle;
            text->color = UiKit::Palette::Ink();
        }
        return frame.dialog.Owner();
    });
}

eng::TemplatePtr SmallDialogBuilders::Message(AppContext&) {
    // Uses the framework's base Dialog directly, with a title and an OK button that closes it.
    // Without a message set on the copy, the panel's middle stays blank.
    return OkTemplate<Veilbox::Dialog>("MessageDialog", eng::TrLater("Message"), "", "MessageOk");
}

eng::TemplatePtr SmallDialogBuilders::OutOfCoin(AppContext&) {
    return OkTemplate<OutOfCoinDialog>(
        "OutOfCoinDialog", eng::TrLater("Not Enough Coins"),
        eng::TrLater("You need more coins for this. Play a level to collect some!"), "OutOfCoinOk");
}

} // namespace Torvik::Aeloria
