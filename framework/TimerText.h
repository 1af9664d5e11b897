#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <string>

namespace eng {
class UIText;
}

namespace Torvik {

/// A label that shows a number of seconds as a clock on the `UIText` of its own object and can
/// count it down (or up) once per second of game time. A countdown from n shows n … 0 and raises
/// `OnCountDownComplete` one second after 0 shows; a value with a fraction never lands on 0 and
/// goes on counting below it.
class TimerText : public eng::Component {
public:
    eng::Color normal = eng::Color::White();  ///< colour while the value is above `timeOutNotice`
    eng::Color timeOut = eng::Color::White(); ///< colour at or below `timeOutNotice`
    bool countUp = true;                      ///< count up instead of down
    bool runOnStart = false;                  ///< start counting on the first frame
    float timeValue = 0.0f;                   ///< the shown value, seconds
    int timeOutNotice = 5;                    ///< seconds at or below which `timeOut` is used
    bool showHour = false;
    bool showMinute = true;
    bool showSecond = true;
    bool isRunning = false; ///< counting is active

    /// Raised when a run of the counting routine ends.
    eng::Event<> OnCountDownComplete;
    /// Raised at each downward step, before the value drops.
    eng::Event<> OnCounting;

    /// A smooth copy of the value, lowered every frame by the game time while running.
    float CurTime() const { return m_curTime; }
    /// The text the label shows for `timeValue`.
    std::string FormatTime() const;

    /// Starts counting; nothing when already running.
    void Run();
    /// Shows max(`value`, 0) and makes it the smooth copy too.
    void SetTime(float value);
    /// Changes the value without refreshing the text.
    void UpdateTime(float value) { timeValue = value; }
    /// Adds `value` seconds and refreshes the text.
    void AddTime(int value);
    /// Ends counting; the smooth copy takes the value.
    void Stop();
    /// Starts another counting routine, even while one runs (the value then changes faster).
    void Resume();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void RefreshText();
    eng::Routine Counting();

    eng::Ref<eng::UIText> m_text;
    float m_curTime = 0.0f;
    eng::RoutineId m_routine{};
};

} // namespace Torvik
