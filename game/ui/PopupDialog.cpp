#include "game/ui/PopupDialog.h"

#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "framework/Timer.h"
#include "game/audio/AudioController.h"
#include "game/ui/MainUI.h"

namespace Torvik::Aeloria {

void PopupDialog::Init(float delay, const std::string& hudImage, const std::string& messageText) {
    timeDelay = delay;
    if (eng::UIImage* picture = hud.Get(); picture && !hudImage.empty()) {
        picture->SetImage(hudImage);
    }
    if (eng::UIText* text = message.Get()) {
        text->text = messageText;
    }
}

void PopupDialog::Show() {
    Dialog::Show();
    // Dropped with the popup when the back key or a scene change ends it first.
    Timer::Schedule(*this, timeDelay, [this] { Close(); });
    if (MainUI* menu = MainUI::Ins()) {
        menu->UpdateCoin();
    }
    if (AudioController* audio = AudioController::Ins()) {
        audio->PlaySound(audio->coinReward);
    }
}

} // namespace Torvik::Aeloria
