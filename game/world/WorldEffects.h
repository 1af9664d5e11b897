#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class GameObject;
class SpriteRenderer;
class UIText;
} // namespace eng

namespace Torvik::Aeloria {

/// The run's effects that stay out of the rules: dust where the character bounces, a burst and a
/// small camera shake where an enemy is stomped, a "+N" rising where a coin is taken or a platform
/// scores, a trail behind a flight. One per gameplay scene; the game's events call it when it is
/// there, as they call the audio controller.
///
/// Particles are a fixed set of sprites made when the object is created and handed out in turn,
/// the "+N" labels a fixed set the scene gives it, so a steady frame allocates nothing. It draws
/// from its own random source, so the game's draws, and with them the run, stay as they are.
/// With reduced motion there is no shake, fewer particles that do not spin, and labels that fade
/// where they are instead of rising.
class WorldEffects : public eng::Component {
public:
    static WorldEffects* Ins() { return s_ins.Get(); }

    /// How many particles of each picture can show at once; the oldest of its picture gives way
    /// to a new one. Each particle keeps its picture, so handing it out again changes no path.
    static constexpr int kDustCount = 12;
    static constexpr int kSparkCount = 16;
    static constexpr int kTrailCount = 28;
    static constexpr int kParticleCount = kDustCount + kSparkCount + kTrailCount;

    /// One "+N" label on the effects' screen canvas: `holder`, a UI rectangle placed and shown by
    /// the effects, holds the text and its optional shadow, drawn under it.
    struct PopLabel {
        eng::Ref<eng::GameObject> holder;
        eng::Ref<eng::UIText> text;
        eng::Ref<eng::UIText> shadow;
    };

    /// Pictures (content paths) of a dust puff, a spark and a trail puff; an empty one leaves its
    /// effect out.
    std::string dustArt;
    std::string sparkArt;
    std::string trailArt;
    /// The "+N" labels, handed out in turn; hidden while unused.
    std::vector<PopLabel> pops;
    /// Drawing orders: dust in front of the platforms, the trail behind the character, sparks in
    /// front of everything in the world.
    int dustOrder = 5;
    int trailOrder = 8;
    int sparkOrder = 20;

    /// The character bounced with its feet at `feet`.
    void Landed(eng::Vec2 feet);
    /// An enemy was stomped at `at`: sparks fly and the camera shakes a little.
    void Stomped(eng::Vec2 at);
    /// `coins` coins were taken at `at`.
    void CoinTaken(eng::Vec2 at, int coins);
    /// A platform at `at` scored `score` points.
    void PlatformScored(eng::Vec2 at, int score);
    /// One puff of a flight's trail at `at`.
    void TrailPuff(eng::Vec2 at);

    /// Particles and labels showing now.
    int LiveParticles() const;
    int LivePops() const;
    /// The text of the newest label that shows, or empty.
    std::string NewestPopText() const;

protected:
    void Awake() override;
    void OnDestroy() override;
    /// Moves and fades what shows, on game time: a paused run's effects wait with it.
    void Update() override;

private:
    struct Particle {
        eng::Ref<eng::SpriteRenderer> sprite;
        eng::Vec2 position;
        eng::Vec2 velocity;
        float gravity = 0.0f;
        float spin = 0.0f;
        float age = 0.0f;
        float life = 0.0f;
        float startAlpha = 1.0f;
        bool live = false;
    };
    struct Pop {
        eng::Vec2 position;
        float age = 0.0f;
        float life = 0.0f;
        std::uint64_t serial = 0;
        bool live = false;
        bool rises = true;
    };
    /// The particles of one picture: `count` of them from `first`, handed out in turn.
    struct Ring {
        std::size_t first = 0;
        std::size_t count = 0;
        std::size_t next = 0;
    };
    /// What one particle looks like and how it moves.
    struct ParticleKind {
        Ring* ring;
        const std::string* art;
        int order;
        eng::Vec2 size;
        eng::Color color;
        float life;
    };

    Particle& NextParticle(Ring& ring);
    void Emit(const ParticleKind& kind, eng::Vec2 at, eng::Vec2 velocity, float gravity, float spin);
    void ShowPop(eng::Vec2 at, int amount, eng::Color color);
    void UpdateParticle(Particle& particle, float deltaTime);
    void UpdatePops(float deltaTime);
    void PlacePop(std::size_t index, const Pop& pop, float alpha);
    void HidePop(std::size_t index);

    std::array<Particle, kParticleCount> m_particles;
    Ring m_dust{0, kDustCount};
    Ring m_sparks{kDustCount, kSparkCount};
    Ring m_trail{kDustCount + kSparkCount, kTrailCount};
    std::vector<Pop> m_pops;
    std::size_t m_nextPop = 0;
    std::uint64_t m_popSerial = 0;
    eng::Random m_random{0x5EED'F00Du};
    inline static eng::Ref<WorldEffects> s_ins;
};

} // namespace Torvik::Aeloria
