/*
 * Shows brief feedback for play events: puffs, sparks and rising "+N" labels. Event methods such
 * as `Landed` describe a `ParticleKind` and pass it to `Emit`, which reuses a particle from that
 * kind's ring; `Update` then moves, fades and hides it. Numbers go through `ShowPop` to the UI
 * labels in `pops`, with their running state in `m_pops` at the same index. `Awake` has to make
 * the sprites first, since `Emit` shows nothing for a particle without one. Reduced motion lowers
 * the counts and stops spin, label rise and the camera kick.
 */
#include "game/world/WorldEffects.h"

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Interpolated.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "game/camera/CamShake.h"
#include "game/data/ReducedMotion.h"

#include <charconv>
#include <cmath>

namespace Torvik::Aeloria {
namespace {

constexpr float kTau = 6.2831853f;

/// A label rises this far, world units, over its life, easing out.
constexpr float kPopRise = 1.1f;
// In seconds. With `kPopHold` at 0.5 a label shows fully for 0.4 s and fades over the other 0.4 s.
constexpr float kPopLife = 0.8f;
/// The share of its life a label shows fully before it fades.
constexpr float kPopHold = 0.5f;
/// A label's shadow is this much fainter than its text.
constexpr float kShadowAlpha = 0.85f;
/// The stomp's kick of the camera: seconds and radius in world units.
constexpr float kStompShakeTime = 0.18f;
constexpr float kStompShakeRadius = 0.12f;

} // namespace

void WorldEffects::Awake() {
    s_ins = this;
    for (std::size_t i = 0; i < m_particles.size(); ++i) {
        eng::GameObject& object = GetWorld().CreateObject("Particle");
        object.GetTransform().SetParent(&GetTransform(), false);
        m_particles[i].sprite = &object.AddComponent<eng::SpriteRenderer>();
        // Made once, switched off: an idle particle costs nothing per frame.
        object.SetActive(false);
    }
}

void WorldEffects::OnDestroy() {
    // Another instance may have taken over `s_ins` in its own `Awake`; that one has to stay
    // registered.
    if (s_ins.Get() == this) {
        s_ins = nullptr;
    }
}

WorldEffects::Particle& WorldEffects::NextParticle(Ring& ring) {
    // In turn: when every particle of the ring shows, the oldest gives way.
    Particle& particle = m_particles[ring.first + ring.next];
    // `next` counts within the ring: with `first` 10 and `count` 4 the slots are 10 to 13, then 10
    // again. `count` must not be zero.
    ring.next = (ring.next + 1) % ring.count;
    return particle;
}

void WorldEffects::Emit(const ParticleKind& kind, eng::Vec2 at, eng::Vec2 velocity, float gravity,
                        float spin) {
    // An empty picture path turns the kind off, and returning here leaves the ring's turn unused.
    if (kind.art->empty()) {
        return;
    }
    Particle& particle = NextParticle(*kind.ring);
    eng::SpriteRenderer* sprite = particle.sprite.Get();
    if (!sprite) {
        return;
    }
    // The slot may still hold a particle in flight, so each value that `UpdateParticle` reads is
    // set anew.
    particle.position = at;
    particle.velocity = velocity;
    particle.gravity = gravity;
    // Reduced motion stops the turning, but the start angle below goes by the passed `spin`, so a
    // spark still starts at a random angle.
    particle.spin = ReducedMotion::IsOn() ? 0.0f : spin;
    particle.age = 0.0f;
    particle.life = kind.life;
    particle.startAlpha = kind.color.a;
    particle.live = true;
    if (sprite->Image() != *kind.art) {
        sprite->SetImage(*kind.art);
    }
    sprite->SetSize(kind.size);
    sprite->sortingOrder = kind.order;
    sprite->color = kind.color;
    eng::Transform& transform = sprite->GetTransform();
    transform.SetPosition(at);
    // Only what spins starts turned: puffs keep their cloud shape upright.
    transform.SetRotation(spin != 0.0f ? m_random.Range(0.0f, 360.0f) : 0.0f);
    // Switched on last, so the object appears with its new place, size and colour.
    sprite->Owner().SetActive(true);
}

void WorldEffects::Landed(eng::Vec2 feet) {
    // The values are, in order: ring, picture, sorting order, size, colour and life in seconds.
    const ParticleKind dust{&m_dust, &dustArt, dustOrder, {0.5f, 0.34f}, {1.0f, 1.0f, 1.0f, 0.9f}, 0.45f};
    // Puffs rolling out to both sides along the platform, slowing as they go.
    const int pairs = ReducedMotion::IsOn() ? 1 : 3;
    // Both puffs of a pair share one speed and lift, so they mirror each other. That makes six
    // puffs, or two under reduced motion.
    for (int i = 0; i < pairs; ++i) {
        const float speed = m_random.Range(1.4f, 3.0f);
        const float lift = m_random.Range(0.2f, 0.8f);
        const eng::Vec2 start = feet + eng::Vec2{0.0f, 0.08f};
        Emit(dust, start + eng::Vec2{-0.18f, 0.0f}, {-speed, lift}, 0.0f, 0.0f);
        Emit(dust, start + eng::Vec2{0.18f, 0.0f}, {speed, lift}, 0.0f, 0.0f);
    }
}

void WorldEffects::Stomped(eng::Vec2 at) {
    const ParticleKind spark{&m_sparks, &sparkArt, sparkOrder, {0.34f, 0.34f}, eng::Color::White(), 0.5f};
    const int count = ReducedMotion::IsOn() ? 4 : 8;
    const float turn = m_random.Range(0.0f, kTau);
    for (int i = 0; i < count; ++i) {
        // Spaces the sparks evenly round a circle, 45 degrees apart for eight and 90 for four.
        // `turn` rotates the whole circle, so two stomps don't look alike.
        const float angle = turn + kTau * static_cast<float>(i) / static_cast<float>(count);
        const float speed = m_random.Range(4.0f, 5.5f);
        Emit(spark, at, eng::Vec2{std::cos(angle), std::sin(angle)} * speed, -6.0f, 360.0f);
    }
    if (CamShake* shake = CamShake::ins(); shake && !ReducedMotion::IsOn()) {
        shake->Kick(kStompShakeTime, kStompShakeRadius);
    }
}

void WorldEffects::CoinTaken(eng::Vec2 at, int coins) {
    const ParticleKind spark{&m_sparks, &sparkArt, sparkOrder, {0.2f, 0.2f}, eng::Color::White(), 0.4f};
    const int count = ReducedMotion::IsOn() ? 2 : 4;
    for (int i = 0; i < count; ++i) {
        // Each spark gets an angle of its own, so they scatter instead of forming the even circle
        // of a stomp.
        const float angle = m_random.Range(0.0f, kTau);
        Emit(spark, at, eng::Vec2{std::cos(angle), std::sin(angle)} * m_random.Range(1.0f, 2.0f), 0.0f,
             180.0f);
    }
    ShowPop(at + eng::Vec2{0.0f, 0.3f}, coins, eng::Color::FromBytes(255, 214, 92));
}

void WorldEffects::PlatformScored(eng::Vec2 at, int score) {
    ShowPop(at + eng::Vec2{0.0f, 0.5f}, score, eng::Color::White());
}

void WorldEffects::TrailPuff(eng::Vec2 at) {
    const ParticleKind puff{&m_trail, &trailArt, trailOrder, {0.46f, 0.3f}, {1.0f, 0.9f, 0.7f, 0.95f}, 0.32f};
    // The vertical part is below zero throughout its range, so a puff sinks while it drifts to
    // either side.
    const eng::Vec2 drift{m_random.Range(-0.6f, 0.6f), m_random.Range(-0.8f, -0.3f)};
    Emit(puff, at + eng::Vec2{m_random.Range(-0.08f, 0.08f), 0.0f}, drift, 0.0f, 0.0f);
}

void WorldEffects::ShowPop(eng::Vec2 at, int amount, eng::Color color) {
    // The platform a run starts on is worth nothing: a "+0" over it tells the player nothing.
    if (pops.empty() || amount <= 0) {
        return;
    }
    // `m_pops` is sized at the first label shown, and the two lists must match because one index
    // serves both.
    if (m_pops.size() != pops.size()) {
        m_pops.resize(pops.size());
    }
    // Labels are used in turn, so when all of them show, the one shown longest ago is taken over.
    const std::size_t index = m_nextPop;
    m_nextPop = (m_nextPop + 1) % pops.size();
    Pop& pop = m_pops[index];
    pop.position = at;
    pop.age = 0.0f;
    pop.life = kPopLife;
    pop.serial = ++m_popSerial;
    pop.live = true;
    pop.rises = !ReducedMotion::IsOn();

    // "+N" written into a buffer, so a label that changes builds no string on the heap.
    char buffer[16] = {'+'};
    // A 32-bit amount has at most 10 digits, so it fits in the buffer with its plus sign.
    // `to_chars` writes no closing zero, hence the length taken from `written.ptr`: 25 gives "+25"
    // and length 3.
    const auto written = std::to_chars(buffer + 1, buffer + sizeof(buffer), amount);
    const std::string_view shown(buffer, static_cast<std::size_t>(written.ptr - buffer));
    const PopLabel& label = pops[index];
    if (eng::UIText* text = label.text.Get()) {
        text->text.assign(shown);
        text->color = color;
    }
    if (eng::UIText* shadow = label.shadow.Get()) {
        shadow->text.assign(shown);
    }
    // Placed before the holder is switched on, so the label doesn't flash at its last position. It
    // must also follow the colour set above, because it overwrites that colour's alpha.
    PlacePop(index, pop, 1.0f);
    if (eng::GameObject* holder = label.holder.Get()) {
        holder->SetActive(true);
    }
}

void WorldEffects::Update() {
    const float deltaTime = GetTime().deltaTime;
    for (Particle& particle : m_particles) {
        if (particle.live) {
            UpdateParticle(particle, deltaTime);
        }
    }
    UpdatePops(deltaTime);
}

void WorldEffects::UpdateParticle(Particle& particle, float deltaTime) {
    eng::SpriteRenderer* sprite = particle.sprite.Get();
    particle.age += deltaTime;
    // A particle whose sprite is gone is retired as well, so it no longer counts as live.
    if (!sprite || particle.age >= particle.life) {
        particle.live = false;
        if (sprite) {
            sprite->Owner().SetActive(false);
        }
        return;
    }
    // Slows to a drift as it fades.
    const float drag = 1.0f - std::min(1.0f, 4.0f * deltaTime);
    // Drag takes about 6.7% of the speed in a step of 1/60 s. The cap in `drag` means a step of
    // 0.25 s or more stops the old motion instead of reversing it. Gravity is added after the
    // drag.
    particle.velocity = particle.velocity * drag + eng::Vec2{0.0f, particle.gravity * deltaTime};
    particle.position += particle.velocity * deltaTime;
    eng::Transform& transform = sprite->GetTransform();
    transform.SetPosition(particle.position);
    transform.SetRotation(transform.Rotation() + particle.spin * deltaTime);
    const float left = 1.0f - particle.age / particle.life;
    // Squaring makes the fade quick at first: at half its life a particle has a quarter of its
    // starting alpha. `startAlpha` is kept apart because the sprite's own alpha is overwritten
    // here.
    sprite->color.a = particle.startAlpha * left * left;
}

void WorldEffects::UpdatePops(float deltaTime) {
    for (std::size_t i = 0; i < m_pops.size(); ++i) {
        Pop& pop = m_pops[i];
        if (!pop.live) {
            continue;
        }
        pop.age += deltaTime;
        if (pop.age >= pop.life) {
            pop.live = false;
            HidePop(i);
            continue;
        }
        const float t = pop.age / pop.life;
        // Maps the rest of the life after the hold to a fall from 1 to 0: at `t` 0.75 the alpha is
        // 0.5. `kPopHold` has to stay below 1, or this divides by zero.
        const float alpha = t < kPopHold ? 1.0f : 1.0f - (t - kPopHold) / (1.0f - kPopHold);
        PlacePop(i, pop, alpha);
    }
}

// Turns the label's world position into a screen position. This runs in each update while the
// label lives, because the label is part of the UI and would otherwise move along with the camera.
void WorldEffects::PlacePop(std::size_t index, const Pop& pop, float alpha) {
    const eng::Camera* camera = eng::Camera::Main();
    const PopLabel& label = pops[index];
    eng::GameObject* holder = label.holder.Get();
    if (!camera || !holder) {
        return;
    }
    // Where the drawing shows the camera this frame, so the label keeps to the world it rose from.
    const eng::Transform& view = camera->GetTransform();
    const eng::Vec2 centre =
        view.Position() + eng::Interpolated::DrawOffsetOf(view, GetTime().interpolationAlpha);
    // Easing out puts most of the rise early: halfway through its life a label has climbed 0.825
    // of its 1.1 units.
    const float rise = pop.rises ? kPopRise * eng::EaseValue(eng::Ease::OutQuad, pop.age / pop.life) : 0.0f;
    const eng::Vec2 offset = (pop.position + eng::Vec2{0.0f, rise} - centre) * camera->PixelsPerUnit();
    if (eng::RectTransform* rect = holder->GetComponent<eng::RectTransform>()) {
        // The offset is in pixels from the middle of the view, so a label at the camera's centre
        // gets half the screen's width and height.
        rect->anchoredPosition = {eng::Screen::kWidth * 0.5f + offset.x,
                                  eng::Screen::Height() * 0.5f + offset.y};
    }
    if (eng::UIText* text = label.text.Get()) {
        text->color.a = alpha;
    }
    if (eng::UIText* shadow = label.shadow.Get()) {
        shadow->color.a = alpha * kShadowAlpha;
    }
}

void WorldEffects::HidePop(std::size_t index) {
    if (eng::GameObject* holder = pops[index].holder.Get()) {
        holder->SetActive(false);
    }
}

int WorldEffects::LiveParticles() const {
    int live = 0;
    for (const Particle& particle : m_particles) {
        live += particle.live ? 1 : 0;
    }
    return live;
}

int WorldEffects::LivePops() const {
    int live = 0;
    for (const Pop& pop : m_pops) {
        live += pop.live ? 1 : 0;
    }
    return live;
}

std::string WorldEffects::NewestPopText() const {
    // `ShowPop` raises the serial before storing it, so a live label's serial is above this start
    // value. With no live label the text stays empty.
    std::uint64_t newest = 0;
    std::string text;
    for (std::size_t i = 0; i < m_pops.size(); ++i) {
        const eng::UIText* label = pops[i].text.Get();
        if (m_pops[i].live && m_pops[i].serial > newest && label) {
            newest = m_pops[i].serial;
            text = label->text;
        }
    }
    return text;
}

} // namespace Torvik::Aeloria
