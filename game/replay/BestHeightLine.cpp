#include "game/replay/BestHeightLine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Interpolated.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "game/audio/AudioController.h"
#include "game/player/Player.h"
#include "game/run/GameManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Torvik::Aeloria {
namespace {

constexpr eng::Color kLineColor{1.0f, 1.0f, 1.0f, 0.8f};
constexpr eng::Color kLabelColor = eng::Color::White();
constexpr eng::Color kCheerColor = eng::Color::FromBytes(255, 196, 61);

} // namespace

void BestHeightLine::Awake() {
    m_line = Owner().GetComponent<eng::SpriteRenderer>();
    if (eng::SpriteRenderer* line = m_line.Get()) {
        line->color = kLineColor;
    }
}

void BestHeightLine::Start() {
    GetTransform().SetPosition({0.0f, height});
    const eng::Camera* camera = eng::Camera::Main();
    if (eng::SpriteRenderer* line = m_line.Get(); line && camera) {
        // Wider than the view, so that no screen's edge shows where it stops.
        line->SetSize({camera->ViewSize().x * 2.0f, kThickness});
    }
    if (eng::UIText* text = label.Get()) {
        text->text = LabelText(score);
        text->color = kLabelColor;
    }
}

void BestHeightLine::LateUpdate() {
    WatchTheClimb();
    Pop();
    PlaceTag();
}

void BestHeightLine::WatchTheClimb() {
    const GameManager* run = GameManager::Ins();
    const Player* player = run ? run->GetPlayer() : nullptr;
    if (m_cheered || !player || run->state != GameState::Playing) {
        return;
    }
    // Only a climb past the line cheers: a best run that never rose above the start does not.
    const bool above = player->GetTransform().Position().y > height;
    if (above && m_wasBelow) {
        Cheer();
    }
    m_wasBelow = m_wasBelow || !above;
}

void BestHeightLine::Cheer() {
    m_cheered = true;
    m_popLeft = kPopSeconds;
    AudioController* audio = AudioController::Ins();
    eng::AudioSource* source = audio ? audio->sfxAus.Get() : nullptr;
    if (source && audio->unlocked) {
        // Straight to the source: the controller's `PlaySound` picks its clip with the run's random
        // source, and the cheer must leave the run's draws as they are.
        source->PlayOneShot(audio->unlocked, audio->sfxVolume);
    }
}

void BestHeightLine::Pop() {
    if (m_popLeft <= 0.0f) {
        return;
    }
    m_popLeft = std::max(m_popLeft - GetTime().deltaTime, 0.0f);
    const float progress = 1.0f - m_popLeft / kPopSeconds;
    const float swell = std::sin(progress * std::numbers::pi_v<float>);
    const bool popping = m_popLeft > 0.0f;
    if (eng::RectTransform* plate = tag.Get()) {
        plate->GetTransform().SetLocalScale(eng::Vec2::One() * (1.0f + kPopGrowth * swell));
    }
    if (eng::UIText* text = label.Get()) {
        text->color = popping ? kCheerColor : kLabelColor;
    }
    if (eng::SpriteRenderer* line = m_line.Get()) {
        line->color = popping ? kCheerColor : kLineColor;
        GetTransform().SetLocalScale({1.0f, 1.0f + 2.0f * swell});
    }
}

void BestHeightLine::PlaceTag() const {
    eng::RectTransform* rect = tag.Get();
    const eng::Camera* camera = eng::Camera::Main();
    if (!rect || !camera) {
        return;
    }
    // Where the drawing shows the camera this frame, between its step poses, so that the tag
    // moves with the line it names.
    const eng::Transform& view = camera->GetTransform();
    const float alpha = GetTime().interpolationAlpha;
    const float viewY = view.Position().y + eng::Interpolated::DrawOffsetOf(view, alpha).y;
    const float screenY = eng::Screen::Height() * 0.5f + (height - viewY) * camera->PixelsPerUnit();
    const eng::Transform* parent = rect->GetTransform().Parent();
    eng::Vec2 parentScale;
    const float parentBottom =
        parent ? eng::RectTransform::ScreenRectOf(parent->Owner(), parentScale).y : 0.0f;
    rect->anchoredPosition.y = screenY - parentBottom + kLabelGap;
}

} // namespace Torvik::Aeloria
