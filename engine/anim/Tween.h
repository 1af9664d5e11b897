#pragma once

namespace eng {

/// The shape of a tween's way from its start to its end.
enum class Ease {
    Linear,
    /// Fast at first, settling gently.
    OutQuad,
    /// Past the end a little, then back to it: a springy settle.
    OutBack,
};

/// The eased position, 0 at `t` 0 and 1 at `t` 1 (`OutBack` goes a little past 1 between).
float EaseValue(Ease ease, float t);

/// A number eased from one value to another over a time, advanced by hand with the frame's time,
/// so it costs nothing while idle and never allocates. Before any `Start` it rests at 0.
class Tween {
public:
    /// Starts from `from` towards `to` over `duration` seconds (at once for 0 or less).
    void Start(float from, float to, float duration, Ease ease = Ease::OutQuad);
    /// Moves on by `deltaTime` seconds; a tween that has arrived stays at its end.
    void Advance(float deltaTime);
    /// Ends at once, at `value`.
    void Stop(float value);

    float Value() const;
    bool IsRunning() const { return m_elapsed < m_duration; }
    /// The share of its time that has passed, 0 to 1 (1 once it has arrived or before any start).
    float Progress() const { return IsRunning() ? m_elapsed / m_duration : 1.0f; }

private:
    float m_from = 0.0f;
    float m_to = 0.0f;
    float m_duration = 0.0f;
    float m_elapsed = 0.0f;
    Ease m_ease = Ease::Linear;
};

} // namespace eng
