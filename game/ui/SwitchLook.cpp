/*
 * Writes one state to the picture, the texts and their colours, skipping whichever is unset; it
 * changes no setting, so callers pass the state in after each change.
 */
#include "game/ui/SwitchLook.h"

#include "engine/core/Tr.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace Torvik::Aeloria {

void SwitchLook::Show(bool on) {
    m_on = on;
    if (eng::UIImage* image = picture.Get()) {
        image->SetImage(on ? onSp : offSp);
    }
    if (eng::UIText* state = stateTxt.Get()) {
        state->text = on ? eng::Tr("On") : eng::Tr("Off");
        state->color = on ? onColor : offColor;
    }
    if (eng::UIText* name = nameTxt.Get()) {
        name->color = on ? onColor : offColor;
    }
}

} // namespace Torvik::Aeloria
