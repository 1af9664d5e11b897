/*
 * Resets the marks at once, then hands the earned ones to a routine that lights them from the
 * front, raising `m_lit` with each.
 */
#include "game/ui/StarFill.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIImage.h"
#include "game/audio/AudioController.h"

#include <algorithm>

namespace Torvik::Aeloria {

void StarFill::Fill(int stars) {
    m_lit = 0;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        Light(i, false);
    }
    // With three marks, 5 becomes 3 and -1 becomes 0. Zero stars or an inactive object starts no
    // routine, so the marks stay missing.
    const int earned = std::clamp(stars, 0, static_cast<int>(marks.size()));
    if (earned > 0 && Owner().ActiveInHierarchy()) {
        StartRoutine(FillMarks(earned));
    }
}

eng::Routine StarFill::FillMarks(int stars) {
    for (int i = 0; i < stars; ++i) {
        co_await eng::WaitRealSeconds(kInterval);
        Light(static_cast<std::size_t>(i), true);
        ++m_lit;
        if (AudioController* audio = AudioController::Ins()) {
            audio->PlaySound(audio->coinReward);
        }
    }
}

void StarFill::Light(std::size_t index, bool earned) {
    if (eng::UIImage* mark = marks[index].Get()) {
        mark->SetImage(earned ? activeSp : inactiveSp);
    }
}

} // namespace Torvik::Aeloria
