#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"

#include <optional>
#include <vector>

namespace Torvik::Aeloria {

/// Blinks a set of images between two colours for a while (a hit, a pickup). Nothing calls it by
/// itself: the scene wires `Flash`, `StopFlash` and `OnCompleted` to other objects' events.
/// With reduced motion the images keep their resting colour.
class FlashVfx : public eng::Component {
public:
    /// The images that blink; absent entries are skipped.
    std::vector<eng::Ref<eng::SpriteRenderer>> spriteRenderers;
    /// Seconds each colour is held, 0 to 0.15.
    float flashRate = 0.1f;
    /// The resting colour, and the blink colour (each sets all four channels).
    eng::Color normalColor = eng::Color::White();
    eng::Color flashColor = eng::Color::White();
    /// Raised once when the blinking time has run out.
    eng::Event<> OnCompleted;

    /// Blinks for `time` seconds of game time; only while the object is active, and not again
    /// while a sequence runs.
    void Flash(float time);
    /// Stops blinking where it is: the images keep their current colour.
    void StopFlash();
    bool IsFlashing() const { return m_isFlashing; }

protected:
    /// Counts the blinking time down and raises `OnCompleted` when it runs out.
    void Update() override;
    /// Back to the resting colour, not blinking.
    void OnDisable() override;

private:
    eng::Routine FlashRoutine(float time);
    void SetColor(eng::Color color);
    /// The blink colour; the resting one with reduced motion, so the sequence keeps its time and
    /// its `OnCompleted` without flashing.
    eng::Color BlinkColor() const;
    void StopRoutineIfStarted();

    bool m_isFlashing = false;
    float m_flashingTime = 0.0f;
    std::optional<eng::RoutineId> m_flash;
};

} // namespace Torvik::Aeloria
