#include "framework/dialogs/BtnBase.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"

namespace Torvik::Veilbox {

void BtnBase::Start() {
    eng::UIButton* found = Owner().GetComponent<eng::UIButton>();
    button = found;
    if (!found) {
        return;
    }
    // The button and this component share an object, but either may be removed on its own.
    const eng::Ref<BtnBase> self(this);
    m_clickToken = found->onClick.AddListener([self] {
        if (BtnBase* owner = self.Get()) {
            owner->OnButtonClick();
        }
    });
}

void BtnBase::OnDestroy() {
    if (eng::UIButton* bound = button.Get()) {
        bound->onClick.RemoveListener(m_clickToken);
    }
}

} // namespace Torvik::Veilbox
