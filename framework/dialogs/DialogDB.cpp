/*
 * Creates dialogs from templates and tracks which one is in front. A request flows from GetDialog
 * to Show, which applies the mode, and then to PushAndShow, which subscribes to the dialog's close
 * event and stacks it. When the front dialog closes, OnDialogClosed pops it and shows the one
 * beneath again. The current handle and the last stack entry are meant to name the same dialog, so
 * code that changes one must keep the other in step.
 */
#include "framework/dialogs/DialogDB.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/trace/Trace.h"

#include <cassert>
#include <string>

namespace Torvik::Veilbox {

Dialog* DialogDB::GetDialog(DialogType type) {
    const eng::Template* tmpl = UsableTemplate(type);
    if (!tmpl) {
        return nullptr;
    }
    WriteKindIntoTemplate(type, baseDialogs[static_cast<std::size_t>(type)]);
    eng::World& world = GetWorld();
    eng::GameObject& copy =
        world.Instantiate(*tmpl, GetTransform().Position(), GetTransform().Rotation(), nullptr);
    Dialog* dialog = copy.GetComponent<Dialog>();
    if (!dialog) {
        // The copy already exists in the world at this point, so it has to be destroyed before
        // giving up.
        ReportMisuse("DialogDB: the template \"" + tmpl->Name() + "\" for dialog kind " +
                     DescribeDialogType(type) + " has no Dialog on its root object");
        world.Destroy(copy);
        return nullptr;
    }
    dialog->dialogType = type;
    return dialog;
}

const eng::Template* DialogDB::UsableTemplate(DialogType type) const {
    const auto index = static_cast<std::int32_t>(type);
    // The sign is tested before the cast to an unsigned index, where a negative value would become
    // huge. With five slots, kinds 0 to 4 pass.
    if (index < 0 || static_cast<std::size_t>(index) >= baseDialogs.size()) {
        ReportMisuse("DialogDB: dialog kind " + DescribeDialogType(type) + " is outside the " +
                     std::to_string(baseDialogs.size()) + " template slots");
        return nullptr;
    }
    const eng::Template* tmpl = baseDialogs[static_cast<std::size_t>(index)].get();
    if (!tmpl) {
        ReportMisuse("DialogDB: no template for dialog kind " + DescribeDialogType(type));
    }
    return tmpl;
}

void DialogDB::WriteKindIntoTemplate(DialogType type, const eng::TemplatePtr& tmpl) {
    const auto index = static_cast<std::size_t>(type);
    if (m_kindWritten.size() <= index) {
        m_kindWritten.resize(index + 1);
    }
    // Compares the template itself, so a different one placed in the slot later gets its own
    // modifier. An expired entry locks to null and never matches, as the caller has ruled out a
    // null template.
    if (m_kindWritten[index].lock() == tmpl) {
        return;
    }
    tmpl->AddModifier([type](eng::GameObject& root) {
        if (Dialog* dialog = root.GetComponent<Dialog>()) {
            dialog->dialogType = type;
        }
    });
    m_kindWritten[index] = tmpl;
}

void DialogDB::ReportMisuse(std::string_view message) {
    // Logged before the assert, so the message is written even when the program stops there.
    eng::Log::Error(message);
    assert(!s_assertOnMisuse && "DialogDB: a dialog kind without a usable template was asked for");
}

void DialogDB::Show(DialogType type, ShowType option) {
    // The copy is made before the mode is looked at, so a refused request still creates and
    // destroys one.
    Show(GetDialog(type), option);
}

void DialogDB::Show(Dialog* dialog, ShowType option) {
    if (!dialog) {
        return;
    }
    if (Dialog* front = current.Get()) {
        switch (option) {
        case ShowType::STACK:
            // With A in front, stacking B hides A and leaves the stack as A, B. Closing B pops it
            // and shows A again.
            front->Hide();
            current = dialog;
            PushAndShow(*dialog);
            return;
        case ShowType::REPLACE_CURRENT:
            // Closing may bring back the dialog under the replaced one; the new one goes over it.
            front->Close();
            current = dialog;
            PushAndShow(*dialog);
            return;
        case ShowType::NOT_SHOW_WHEN_OTHER_ACTIVE:
            // This copy was never pushed or subscribed, so destroying it directly leaves the stack
            // and current untouched.
            GetWorld().Destroy(dialog->Owner());
            return;
        case ShowType::SHOW_PREVIOUS:
        // The front dialog stays visible, and the new one is pushed above it below.
        case ShowType::OVER_CURRENT:
            break;
        }
    }
    current = dialog;
    if (option == ShowType::SHOW_PREVIOUS) {
        // Already on the stack and subscribed: show it again only.
        dialog->Show();
        onDialogsOpened.Invoke();
        return;
    }
    PushAndShow(*dialog);
}

void DialogDB::PushAndShow(Dialog& dialog) {
    const eng::Ref<DialogDB> self(this);
    dialog.onDialogClosed.AddListener([self](Dialog& closed) {
        if (DialogDB* manager = self.Get()) {
            manager->OnDialogClosed(closed);
        }
    });
    // Pushed before Show, so a dialog that closes itself while being shown is the entry that
    // OnDialogClosed pops.
    dialogs.emplace_back(&dialog);
    dialog.Show();
    eng::Trace::Emit("dialog_shown", {{"kind", DescribeDialogType(dialog.dialogType)}});
    onDialogsOpened.Invoke();
}

void DialogDB::OnDialogClosed(Dialog& closed) {
    eng::Trace::Emit("dialog_closed", {{"kind", DescribeDialogType(closed.dialogType)}});
    Dialog* front = current.Get();
    // Reached when nothing is current, for example after ForgetAll: the event is still raised, but
    // the stack is left alone.
    if (!front) {
        onDialogsClosed.Invoke();
        return;
    }
    if (front != &closed) {
        return;
    }
    // Cleared before the event, so listeners find no current dialog even when an older one is
    // about to return.
    current = nullptr;
    if (!dialogs.empty()) {
        dialogs.pop_back();
    }
    onDialogsClosed.Invoke();
    if (!dialogs.empty()) {
        Show(dialogs.back().Get(), ShowType::SHOW_PREVIOUS);
    }
}

void DialogDB::CloseCurrent() {
    if (Dialog* front = current.Get()) {
        front->Close();
    }
}

void DialogDB::Close(DialogType type) {
    if (IsShowing(type)) {
        current->Close();
    }
}

bool DialogDB::IsShowing(DialogType type) const {
    const Dialog* front = current.Get();
    return front && front->dialogType == type;
}

void DialogDB::CloseCurrentOnBackKey() {
    if (BackKeyClosedThisFrame() || !IsShowing()) {
        return;
    }
    // Claimed before the call, because closing can bring another dialog to the front whose own
    // Update may see the same key press this frame.
    ClaimBackKey();
    current->OnBackKey();
}

void DialogDB::ClaimBackKey() {
    m_backKeyFrame = GetTime().frameCount;
    m_backKeyUsed = true;
}

bool DialogDB::BackKeyClosedThisFrame() const {
    // The flag is needed because the stored frame starts at 0; without it, frame 0 would count as
    // claimed before any key was used.
    return m_backKeyUsed && m_backKeyFrame == GetTime().frameCount;
}

// Destroys nothing and raises no events, so listeners that count opens and closes are not told.
void DialogDB::ForgetAll() {
    current = nullptr;
    dialogs.clear();
}

} // namespace Torvik::Veilbox
