#pragma once

namespace eng {

class Renderer;
class World;

/// Something the renderer draws after the world's sprites, in the order passes were added (the
/// UI is one).
class RenderPass {
public:
    virtual ~RenderPass() = default;
    /// Draws with the renderer's primitives; called once a frame, only while drawing is on.
    virtual void Draw(World& world, Renderer& renderer) = 0;
};

} // namespace eng
