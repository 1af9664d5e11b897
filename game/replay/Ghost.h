#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/replay/GhostTrack.h"

#include <cstddef>

namespace eng {
class Animator;
class SpriteRenderer;
} // namespace eng

namespace Torvik::Aeloria {

/// A translucent copy of the run's character that retraces an earlier run: from the first
/// physics step the current run plays, it stands after each step where the recorded character
/// stood after the same step, so both race in step. It wears the current character's look,
/// rising or falling as its track does. It has no body and no collider, and only reads the run,
/// so the run goes exactly as it would without it. When its track ends it fades out. It walks
/// unseen while the player has hidden it (`GameData::ghostShown`), so that showing it again
/// mid-run puts it where it belongs.
///
/// The object needs a `SpriteRenderer` and an `Animator`; add an `Interpolated` to have it drawn
/// between its step poses as the character is.
class Ghost : public eng::Component {
public:
    /// How much of the character shows through: the ghost's alpha.
    static constexpr float kAlpha = 0.45f;
    /// Game seconds the ghost takes to fade out once its track ends.
    static constexpr float kFadeSeconds = 0.6f;

    explicit Ghost(GhostTrack track) : m_track(std::move(track)) {}

    /// Steps the ghost has walked since the run began playing (0 before).
    std::size_t StepsWalked() const { return m_step; }
    /// Whether it is drawn at all this frame (it wears the character's look and is not hidden or
    /// faded out).
    bool IsSeen() const;
    const GhostTrack& Track() const { return m_track; }

protected:
    void Awake() override;
    void FixedUpdate() override;
    void Update() override;

private:
    void PutOnTheCharactersLook();
    void Walk();
    void SetAlpha(float alpha);

    GhostTrack m_track;
    eng::Ref<eng::SpriteRenderer> m_sprite;
    eng::Ref<eng::Animator> m_animator;
    bool m_dressed = false;
    bool m_walking = false;
    std::size_t m_step = 0;
    float m_fadeLeft = kFadeSeconds;
};

} // namespace Torvik::Aeloria
