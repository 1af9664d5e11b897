#include "game/camera/ZoneBackdrops.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/camera/Cloud.h"
#include "game/camera/ParallaxFollowCam.h"

#include <algorithm>
#include <cmath>

namespace Torvik::Aeloria {
namespace {

// A backdrop is switched on this much camera climb before its fade begins, so that its layers
// have stepped up to the camera before any of it shows.
constexpr float kWakeAhead = 4.0f;
// Layer steps taken at once when a backdrop wakes: enough for a climb far past any shipped zone.
constexpr int kMostCatchUpSteps = 256;
// How far behind the first zone's pictures the later zones' are drawn while they warm up.
constexpr int kWarmOrderShift = 1000;

/// The part's pictures and those of its copies (a layer's rows and sides are its children).
void CollectSprites(const eng::GameObject& part, std::vector<eng::Ref<eng::SpriteRenderer>>& out) {
    std::vector<eng::SpriteRenderer*> found;
    part.GetComponents(found, true);
    for (eng::SpriteRenderer* sprite : found) {
        out.emplace_back(sprite);
    }
}

void SetSpritesAlpha(const std::vector<eng::Ref<eng::SpriteRenderer>>& sprites, float alpha) {
    for (const eng::Ref<eng::SpriteRenderer>& ref : sprites) {
        if (eng::SpriteRenderer* sprite = ref.Get()) {
            sprite->color.a = alpha;
        }
    }
}

} // namespace

void ZoneBackdrops::SetBackdrop(std::size_t index, eng::GameObject& backdrop) {
    if (m_backdrops.size() <= index) {
        m_backdrops.resize(index + 1);
    }
    Backdrop& entry = m_backdrops[index];
    entry = Backdrop{};
    entry.root = &backdrop;
    bool isFar = true;
    for (eng::Transform* child : backdrop.GetTransform().Children()) {
        eng::GameObject& part = child->Owner();
        if (part.GetComponent<Cloud>()) {
            CollectSprites(part, entry.rest);
            entry.clouds.emplace_back(&part);
            entry.cloudRise.push_back(child->LocalPosition().y);
            continue;
        }
        if (ParallaxFollowCam* layer = part.GetComponent<ParallaxFollowCam>()) {
            entry.layers.emplace_back(layer);
        }
        if (isFar) {
            RememberRows(part, entry);
        }
        CollectSprites(part, isFar ? entry.far : entry.rest);
        isFar = false;
    }
}

void ZoneBackdrops::RememberRows(eng::GameObject& far, Backdrop& backdrop) {
    const auto* picture = far.GetComponent<eng::SpriteRenderer>();
    float pitch = 0.0f;
    for (eng::Transform* copy : far.GetTransform().Children()) {
        backdrop.farRows.emplace_back(&copy->Owner());
        backdrop.farRowY.push_back(copy->LocalPosition().y);
        pitch = std::max(pitch, std::abs(copy->LocalPosition().y));
    }
    // The rows stand a whole number of pitches apart; edge to edge they stand picture heights apart.
    const float height = picture ? picture->Size().y : 0.0f;
    for (const float y : backdrop.farRowY) {
        if (y > 0.0f && std::abs(y) < pitch + 1e-4f) {
            pitch = std::min(pitch, y);
        }
    }
    backdrop.farPitchGain = pitch > 0.0f && height > 0.0f ? height / pitch : 1.0f;
}

void ZoneBackdrops::Abut(Backdrop& backdrop, bool abutted) {
    if (backdrop.abutted == abutted) {
        return;
    }
    backdrop.abutted = abutted;
    for (std::size_t r = 0; r < backdrop.farRows.size(); ++r) {
        if (eng::GameObject* row = backdrop.farRows[r].Get()) {
            eng::Transform& transform = row->GetTransform();
            const float y = backdrop.farRowY[r] * (abutted ? backdrop.farPitchGain : 1.0f);
            transform.SetLocalPosition({transform.LocalPosition().x, y});
        }
    }
}

void ZoneBackdrops::LateUpdate() {
    if (m_warmFramesLeft > 0 && --m_warmFramesLeft == 0) {
        WarmUp(false);
    }
    if (const eng::Camera* camera = eng::Camera::Main()) {
        Show(camera->GetTransform().Position().y);
    }
}

void ZoneBackdrops::Show(float cameraY) {
    if (m_warmFramesLeft > 0) {
        WarmUp(true);
        return;
    }
    const float height = cameraY - baseY;
    for (std::size_t i = 0; i < m_backdrops.size(); ++i) {
        Backdrop& backdrop = m_backdrops[i];
        eng::GameObject* root = backdrop.root.Get();
        if (!root) {
            continue;
        }
        const bool covered = zones.FadeIn(i + 1, height) >= 1.0f;
        const bool awake = !covered && zones.FadeIn(i, height + kWakeAhead) > 0.0f;
        if (awake != root->ActiveSelf()) {
            root->SetActive(awake);
            if (awake) {
                Activate(backdrop, cameraY);
            }
        }
        if (!awake) {
            continue;
        }
        if (backdrop.catchingUp) {
            CatchUp(backdrop, cameraY);
        }
        const float farAlpha = zones.FadeIn(i, height);
        Abut(backdrop, farAlpha < 1.0f);
        SetSpritesAlpha(backdrop.far, farAlpha);
        // The nearer layers and clouds change over at the blend's middle, untinted, while the far
        // layers are half way: sparse pictures over a changing sky, with no edge to show.
        const bool nearest = zones.FadeIn(i, height) >= 0.5f && zones.FadeIn(i + 1, height) < 0.5f;
        SetSpritesAlpha(backdrop.rest, nearest ? 1.0f : 0.0f);
    }
}

void ZoneBackdrops::WarmUp(bool warming) {
    if (warming == m_warming) {
        return;
    }
    m_warming = warming;
    const int shift = warming ? -kWarmOrderShift : kWarmOrderShift;
    for (std::size_t i = 1; i < m_backdrops.size(); ++i) {
        Backdrop& backdrop = m_backdrops[i];
        if (eng::GameObject* root = backdrop.root.Get()) {
            root->SetActive(true);
        }
        for (auto* sprites : {&backdrop.far, &backdrop.rest}) {
            SetSpritesAlpha(*sprites, 1.0f);
            for (const eng::Ref<eng::SpriteRenderer>& ref : *sprites) {
                if (eng::SpriteRenderer* sprite = ref.Get()) {
                    sprite->sortingOrder += shift;
                }
            }
        }
    }
}

void ZoneBackdrops::Activate(Backdrop& backdrop, float cameraY) {
    backdrop.catchingUp = true;
    // Clouds drift by the camera in the pattern they had at the start, not where the run began.
    for (std::size_t c = 0; c < backdrop.clouds.size(); ++c) {
        if (eng::GameObject* cloud = backdrop.clouds[c].Get()) {
            eng::Transform& transform = cloud->GetTransform();
            transform.SetPosition({transform.Position().x, cameraY + backdrop.cloudRise[c]});
        }
    }
}

void ZoneBackdrops::CatchUp(Backdrop& backdrop, float cameraY) {
    bool ready = true;
    for (const eng::Ref<ParallaxFollowCam>& ref : backdrop.layers) {
        ParallaxFollowCam* layer = ref.Get();
        // A layer that has not run yet has not measured its picture; it catches up next frame.
        if (!layer || layer->Length() <= 0.0f) {
            ready = ready && !layer;
            continue;
        }
        for (int step = 0; step < kMostCatchUpSteps; ++step) {
            const float before = layer->StartPos();
            layer->Follow(cameraY);
            if (layer->StartPos() == before) {
                break;
            }
        }
    }
    backdrop.catchingUp = !ready;
}

} // namespace Torvik::Aeloria
