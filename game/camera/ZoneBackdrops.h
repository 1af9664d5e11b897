#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/EndlessZones.h"

#include <vector>

namespace eng {
class GameObject;
class SpriteRenderer;
} // namespace eng

namespace Torvik::Aeloria {

class ParallaxFollowCam;

/// Cross-fades the endless climb's zone backdrops by the camera's height: each zone's far layer
/// fades in smoothly over the one below it across the zones' blend; the nearer layers and
/// clouds change over at its middle. A backdrop no part of the screen shows is switched off, so
/// outside a blend only one backdrop is drawn. The whole picture fades at once, so the change has
/// no edge on any screen shape.
class ZoneBackdrops : public eng::Component {
public:
    /// The zones' heights and blend.
    EndlessZones zones;
    /// World y of height 0 (the first platform).
    float baseY = 0.0f;

    /// Takes zone `index`'s backdrop object (its children are the layers, far first, and clouds).
    void SetBackdrop(std::size_t index, eng::GameObject& backdrop);
    /// Shows the backdrops as they stand with the camera at world y `cameraY`.
    void Show(float cameraY);

protected:
    void LateUpdate() override;

private:
    struct Backdrop {
        eng::Ref<eng::GameObject> root;
        /// The far layer and its copies, which stay opaque while the zone above fades in over
        /// them, so the screen never shows through both.
        std::vector<eng::Ref<eng::SpriteRenderer>> far;
        /// The nearer layers and the clouds, shown while the zone is the nearest to the camera.
        std::vector<eng::Ref<eng::SpriteRenderer>> rest;
        std::vector<eng::Ref<ParallaxFollowCam>> layers;
        /// The far layer's rows of copies and their heights in the layer, overlapping a little
        /// so that opaque rows meet without a line.
        std::vector<eng::Ref<eng::GameObject>> farRows;
        std::vector<float> farRowY;
        float farPitchGain = 1.0f;
        bool abutted = false;
        /// The clouds' own objects and their heights above the camera when the run began.
        std::vector<eng::Ref<eng::GameObject>> clouds;
        std::vector<float> cloudRise;
        bool catchingUp = false;
    };

    void Activate(Backdrop& backdrop, float cameraY);
    static void CatchUp(Backdrop& backdrop, float cameraY);
    /// A see-through row drawn over the overlap of the one below would darken it in a line:
    /// while the far layer fades, its rows meet edge to edge instead.
    static void Abut(Backdrop& backdrop, bool abutted);
    /// Draws every later zone's pictures behind the first zone's opaque far layer, so that they
    /// are read while the run sets up rather than when their zone comes into view.
    void WarmUp(bool warming);
    static void RememberRows(eng::GameObject& far, Backdrop& backdrop);

    std::vector<Backdrop> m_backdrops;
    /// Frames left drawing the later zones out of sight; the first `Show` starts them.
    int m_warmFramesLeft = 2;
    bool m_warming = false;
};

} // namespace Torvik::Aeloria
