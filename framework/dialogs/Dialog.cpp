/*
 * Runs one dialog's life: showing, hiding, closing and passing the back key on. Show and Close
 * raise events that a manager can follow, while Hide raises none, so a hidden dialog stays on the
 * manager's stack. The back key goes to the manager instead of closing this dialog directly,
 * because another one may be in front.
 */
#include "framework/dialogs/Dialog.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "framework/dialogs/DialogAnim.h"
#include "framework/dialogs/DialogDB.h"

namespace Torvik::Veilbox {

void Dialog::Awake() {
    m_anim = Owner().GetComponent<DialogAnim>();
    // Subscribed here rather than on the first frame: a dialog can be shown and closed before its
    // first frame, and its own end-of-life work must still run.
    m_completeClosedToken = onDialogCompleteClosed.AddListener([this] { OnDialogCompleteClosed(); });
}

void Dialog::Start() {
    if (eng::Canvas* canvas = Owner().GetComponent<eng::Canvas>()) {
        canvas->worldCamera = eng::Camera::Main();
    }
}

void Dialog::Update() {
    if (!enableEscape || !isShowing || !BackKeyWentDown()) {
        return;
    }
    if (DialogDB* manager = DialogDB::Ins()) {
        manager->CloseCurrentOnBackKey();
    }
}

bool Dialog::BackKeyWentDown() const {
    const eng::Input* input = GetWorld().FindService<eng::Input>();
    return input && input->GetKeyDown(eng::Key::Back);
}

void Dialog::Show() {
    Owner().SetActive(true);
    isShowing = true;
    onDialogOpened.Invoke(*this);
}

void Dialog::Close() {
    if (!isShowing) {
        return;
    }
    // Cleared before any event, so a listener that calls Close again returns at the check above.
    isShowing = false;
    onDialogCompleteClosed.Invoke();
    GetWorld().Destroy(Owner());
    // The object lasts until the end of the frame, so listeners can still use this reference.
    onDialogClosed.Invoke(*this);
}

void Dialog::Hide() {
    Owner().SetActive(false);
    isShowing = false;
}

void Dialog::OnDialogCompleteClosed() {
    // Removes only the base's own listener; work that callers added to the event is unaffected.
    onDialogCompleteClosed.RemoveListener(m_completeClosedToken);
}

} // namespace Torvik::Veilbox
