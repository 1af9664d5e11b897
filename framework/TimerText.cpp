/*
 * Keeps two values: timeValue, which the Counting routine steps once per second and the label
 * shows, and m_curTime, which Update lowers each frame. isRunning links them: Update and the
 * routine both read it, and clearing it makes the routine finish at its next pass. Awake finds the
 * label before Start first refreshes it.
 */
#include "framework/TimerText.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/UIText.h"
#include "framework/CExtension.h"

#include <algorithm>
#include <cmath>

namespace Torvik {

void TimerText::Awake() {
    m_text = Owner().GetComponent<eng::UIText>();
}

void TimerText::Start() {
    RefreshText();
    if (runOnStart) {
        Run();
    }
}

void TimerText::Update() {
    if (isRunning) {
        m_curTime -= static_cast<float>(GetTime().deltaTime);
    }
}

void TimerText::Run() {
    if (isRunning) {
        return;
    }
    Resume();
}

void TimerText::Resume() {
    // Set before the routine starts, because a pass of Counting that finds it false ends the run
    // and raises the completion event.
    isRunning = true;
    m_routine = StartRoutine(Counting());
}

void TimerText::Stop() {
    isRunning = false;
    if (m_routine.IsValid()) {
        m_curTime = timeValue;
        StopRoutine(m_routine);
        m_routine = {};
    }
}

void TimerText::SetTime(float value) {
    timeValue = std::max(value, 0.0f);
    // Both values restart together here, whereas AddTime changes only timeValue.
    m_curTime = timeValue;
    RefreshText();
}

void TimerText::AddTime(int value) {
    timeValue += static_cast<float>(value);
    RefreshText();
}

eng::Routine TimerText::Counting() {
    while (true) {
        if (!isRunning) {
            Stop();
            OnCountDownComplete.Invoke();
            co_return;
        }
        RefreshText();
        co_await eng::WaitSeconds(1.0);
        if (countUp) {
            timeValue += 1.0f;
        } else if (timeValue == 0.0f) {
            // Leaves the ending to the next pass: from 2 the label shows 2, 1 and 0 for a second
            // each, then the event fires, three seconds after the start.
            isRunning = false;
        } else {
            OnCounting.Invoke();
            timeValue -= 1.0f;
        }
    }
}

std::string TimerText::FormatTime() const {
    // A value below zero (a fractional countdown running on) reads as zero.
    const long long total = std::max(0LL, static_cast<long long>(std::trunc(timeValue)));
    // Each part wraps on its own: 90061 seconds is 25 hours, 1 minute and 1 second, and reads
    // 01:01:01.
    const std::string hours = CExtension::Padded(total / 3600 % 24, 2);
    const std::string minutes = CExtension::Padded(total / 60 % 60, 2);
    const std::string seconds = CExtension::Padded(total % 60, 2);
    if (showHour) {
        if (showMinute && showSecond) {
            return hours + ":" + minutes + ":" + seconds;
        }
        return showMinute ? hours + ":" + minutes : seconds;
    }
    return showMinute ? minutes + ":" + seconds : seconds;
}

void TimerText::RefreshText() {
    eng::UIText* text = m_text.Get();
    if (!text) {
        return;
    }
    text->text = FormatTime();
    // Compares the untruncated value: with a notice of 5, 5.5 reads as 05 but keeps the normal
    // colour.
    text->color = timeValue > static_cast<float>(timeOutNotice) ? normal : timeOut;
}

} // namespace Torvik
