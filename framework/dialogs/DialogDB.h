#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "framework/Singleton.h"
#include "framework/dialogs/Dialog.h"
#include "framework/dialogs/DialogType.h"
#include "framework/dialogs/ShowType.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Torvik::Veilbox {

/// The dialog manager, one for the whole application (it persists across scene loads). It holds
/// one template per dialog kind, makes a fresh copy for every dialog wanted, shows it under one of
/// the `ShowType` modes and keeps the open dialogs on a stack, the front one on top. Closing the
/// front dialog destroys it and shows the one under it again.
///
/// Asking for a kind without a usable template is a programming error: debug builds stop at an
/// assert; release builds log it and show nothing, and every call returns safely.
class DialogDB : public Singleton<DialogDB> {
public:
    /// The dialog in front, or none. Read by code that closes whichever dialog is in front.
    eng::Ref<Dialog> current;
    /// One template per kind, indexed by the `DialogType` value; empty slots are allowed for
    /// kinds the game never asks for. Filled when the scene is built.
    std::vector<eng::TemplatePtr> baseDialogs;
    /// Raised after every show.
    eng::Event<> onDialogsOpened;
    /// Raised when the current dialog reports that it closed.
    eng::Event<> onDialogsClosed;
    /// The dialogs opened and not yet closed, oldest first; the front one is last.
    std::vector<eng::Ref<Dialog>> dialogs;

    /// A new, not yet shown copy of the kind's template at the manager's world position and
    /// rotation, without parent. Writes the kind into the template (so every later copy carries
    /// it) and into the copy. Null, after the error is reported, when the kind has no usable
    /// template. The pointer is for this frame: show it or keep an `eng::Ref`.
    Dialog* GetDialog(DialogType type);
    /// `Show(GetDialog(type), option)`; nothing happens when the kind has no template.
    void Show(DialogType type, ShowType option = ShowType::NOT_SHOW_WHEN_OTHER_ACTIVE);
    /// Shows a copy from `GetDialog` (which the caller may have filled) under `option`. A refused
    /// copy is destroyed. Null is ignored.
    void Show(Dialog* dialog, ShowType option);
    /// Closes the current dialog, if any.
    void CloseCurrent();
    /// Closes the current dialog if it is of kind `type`; otherwise does nothing.
    void Close(DialogType type);
    /// Whether a dialog is current.
    bool IsShowing() const { return current.IsAlive(); }
    /// Whether the current dialog is of kind `type`.
    bool IsShowing(DialogType type) const;

    /// The back key of a showing dialog: the current dialog's `OnBackKey` (most dialogs close),
    /// at most once per frame, so one press never reaches the dialog that came in front in the
    /// same frame.
    void CloseCurrentOnBackKey();
    /// Takes this frame's back key for another user (the run's pause), so no dialog shown in the
    /// same frame takes the same press.
    void ClaimBackKey();
    /// True in a frame in which the back key closed a dialog or was claimed; other back-key users
    /// (the menu's quit prompt) leave that press alone.
    bool BackKeyClosedThisFrame() const;
    /// Forgets every open dialog without closing any (their scene is gone); for scene loads.
    void ForgetAll();

    /// Whether a programming error (a kind without a usable template) stops at an assert in
    /// debug builds; on by default. Tests of the release behaviour switch it off.
    static void SetAssertOnMisuse(bool assertOnMisuse) { s_assertOnMisuse = assertOnMisuse; }

private:
    const eng::Template* UsableTemplate(DialogType type) const;
    void WriteKindIntoTemplate(DialogType type, const eng::TemplatePtr& tmpl);
    void PushAndShow(Dialog& dialog);
    void OnDialogClosed(Dialog& closed);
    static void ReportMisuse(std::string_view message);

    /// Per kind, the template that already carries the kind, so each template gets one modifier.
    std::vector<std::weak_ptr<eng::Template>> m_kindWritten;
    std::uint64_t m_backKeyFrame = 0;
    bool m_backKeyUsed = false;

    inline static bool s_assertOnMisuse = true;
};

} // namespace Torvik::Veilbox
