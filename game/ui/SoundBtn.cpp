/*
 * Finds the button when the object wakes and subscribes to its clicks on start; the audio
 * controller is looked up at each click, so a missing one just means silence.
 */
#include "game/ui/SoundBtn.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "game/audio/AudioController.h"

namespace Torvik::Aeloria {

void SoundBtn::Awake() {
    m_btn = Owner().GetComponent<eng::UIButton>();
}

void SoundBtn::Start() {
    if (eng::UIButton* button = m_btn.Get()) {
        button->onClick.AddListener([] {
            if (AudioController* audio = AudioController::Ins()) {
                audio->PlaySound(audio->btnClick);
            }
        });
    }
}

} // namespace Torvik::Aeloria
