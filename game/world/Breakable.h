#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

#include <string>

namespace Torvik::Aeloria {

/// Gives way when the player lands on it and comes back `kShowDelay` seconds later. While broken
/// its image is hidden and the object sits on `invisiblelLayer`, which the player neither lands
/// on nor probes.
class Breakable : public eng::Component {
public:
    /// Seconds of game time from the break to the return.
    static constexpr double kShowDelay = 1.5;

    /// The layer while whole, and while broken.
    int normalLayer = 0;
    int invisiblelLayer = 0;
    /// Pool key of the effect placed when it breaks and when it comes back.
    std::string vfxPool;
    /// The image hidden while broken; may be absent.
    eng::Ref<eng::SpriteRenderer> sp;

    /// Breaks it unless it is broken already: hides it, moves it to `invisiblelLayer`, schedules
    /// `Show`, places the effect and plays the break sound.
    void Break();
    /// Brings it back: visible, on `normalLayer`, with the effect again (no sound).
    void Show();
    bool IsBroken() const { return m_hitted; }

protected:
    /// A pooled object handed out again is whole at once.
    void OnEnable() override;

private:
    void SetWhole(bool whole);
    void PlaceEffect();

    bool m_hitted = false;
};

} // namespace Torvik::Aeloria
