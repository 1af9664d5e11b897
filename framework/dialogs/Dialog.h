#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/dialogs/DialogType.h"

namespace eng {
class UIText;
}

namespace Torvik::Veilbox {

class DialogAnim;

/// Base of every dialog. A dialog on screen is a fresh copy of its kind's template, made by
/// `DialogDB::GetDialog` and shown through `DialogDB::Show`; it is shown (active, `IsShowing`),
/// hidden (inactive, still on the manager's stack) or closed (destroyed at the end of the frame).
/// While it shows, the back key closes whichever dialog is in front, unless `enableEscape` is off.
/// Dialog templates are overlay canvases (drawn over the screens); each still gets the scene's main
/// camera on its first frame, so a camera-space template would draw with the right camera.
class Dialog : public eng::Component {
public:
    /// The title text, filled in the template; nothing writes it.
    eng::Ref<eng::UIText> title;
    /// The message text; callers write it before showing the dialog (reward texts).
    eng::Ref<eng::UIText> message;
    /// Raised by `Show` with this dialog.
    eng::Event<Dialog&> onDialogOpened;
    /// Raised by `Close` after the dialog's destruction was asked for; the manager listens.
    eng::Event<Dialog&> onDialogClosed;
    /// Raised by `Close` once, just before the dialog is destroyed. Callers add one-shot work to
    /// it, such as loading a scene once the dialog is gone.
    eng::Event<> onDialogCompleteClosed;
    /// The kind of this copy; `DialogDB::GetDialog` writes it into the template and the copy.
    DialogType dialogType = DialogType::LevelSelection;
    /// Whether the back key closes the dialog in front while this one shows.
    bool enableEscape = true;

    /// Activates the dialog's object, marks it showing and raises `onDialogOpened`. Game dialogs
    /// override it to refresh their content and call the base first.
    virtual void Show();
    /// Closes the dialog for good: raises `onDialogCompleteClosed`, asks for the object's
    /// destruction and raises `onDialogClosed`. Ignored unless the dialog is showing, so a button
    /// and the back key in the same frame cannot close it twice.
    virtual void Close();
    /// Deactivates the dialog's object and marks it not showing; the copy stays alive.
    virtual void Hide();
    /// The back key while this dialog is in front: closes it. A dialog that must never leave the
    /// player without a way on (a run's result) does what one of its buttons does instead.
    virtual void OnBackKey() { Close(); }

    bool IsShowing() const { return isShowing; }
    /// The `DialogAnim` on the dialog's own object, or null.
    DialogAnim* Anim() const { return m_anim.Get(); }

protected:
    /// Looks up the animation slot and subscribes `OnDialogCompleteClosed`. Overrides call the base.
    void Awake() override;
    /// Gives the dialog's canvas the scene's main camera. Overrides call the base first.
    void Start() override;
    /// The back key check.
    void Update() override;
    /// Runs from `onDialogCompleteClosed`, once; the base removes itself from the event.
    /// Overrides call the base, then add the work that must follow the dialog's end.
    virtual void OnDialogCompleteClosed();

    /// True from `Show` until `Close` or `Hide`.
    bool isShowing = false;

private:
    bool BackKeyWentDown() const;

    eng::Ref<DialogAnim> m_anim;
    eng::Event<>::Token m_completeClosedToken = 0;
};

} // namespace Torvik::Veilbox
