/*
 * Runs a blink from two sides that share `m_isFlashing` and `m_flashingTime`: the routine switches
 * the colours, while `Update` spends the time and raises `OnCompleted`. `StopFlash` and
 * `OnDisable` clear the flag and stop the routine without raising the event.
 */
#include "game/world/FlashVfx.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/data/ReducedMotion.h"

namespace Torvik::Aeloria {

void FlashVfx::Flash(float time) {
    // A call while blinking must not take the handle of the running sequence, or `StopFlash`
    // could no longer stop it.
    if (Owner().ActiveInHierarchy() && !m_isFlashing) {
        m_flash = StartRoutine(FlashRoutine(time));
    }
}

eng::Routine FlashVfx::FlashRoutine(float time) {
    if (m_isFlashing) {
        co_await eng::NextFrame();
        co_return;
    }
    m_isFlashing = true;
    m_flashingTime = time;
    // The time is tested only after a whole flash-normal-flash-normal cycle.
    while (m_flashingTime > 0.0f) {
        SetColor(BlinkColor());
        co_await eng::WaitSeconds(flashRate);
        SetColor(normalColor);
        co_await eng::WaitSeconds(flashRate);
        SetColor(BlinkColor());
        co_await eng::WaitSeconds(flashRate);
        // No wait follows, so a further pass replaces this colour at once. With `flashRate` 0.1 a
        // pass waits about 0.3 seconds: a `time` of 0.5 takes two passes, and the images settle
        // near 0.6.
        SetColor(normalColor);
    }
    m_isFlashing = false;
    co_await eng::NextFrame();
}

void FlashVfx::Update() {
    if (m_flashingTime > 0.0f && m_isFlashing) {
        m_flashingTime -= GetTime().deltaTime;
        if (m_flashingTime <= 0.0f) {
            OnCompleted.Invoke();
            m_isFlashing = false;
        }
    }
}

void FlashVfx::StopFlash() {
    m_isFlashing = false;
    StopRoutineIfStarted();
}

void FlashVfx::OnDisable() {
    // Restored here because an object disabled in mid-blink would otherwise come back in the blink
    // colour.
    SetColor(normalColor);
    m_isFlashing = false;
    StopRoutineIfStarted();
}

void FlashVfx::StopRoutineIfStarted() {
    if (m_flash) {
        StopRoutine(*m_flash);
        m_flash.reset();
    }
}

void FlashVfx::SetColor(eng::Color color) {
    for (const eng::Ref<eng::SpriteRenderer>& ref : spriteRenderers) {
        if (eng::SpriteRenderer* image = ref.Get()) {
            image->color = color;
        }
    }
}

eng::Color FlashVfx::BlinkColor() const {
    return ReducedMotion::IsOn() ? normalColor : flashColor;
}

} // namespace Torvik::Aeloria
