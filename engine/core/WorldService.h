#pragma once

namespace eng {

class World;

/// A platform service that takes part in the frame: physics, input, drawing, sound.
/// The world calls these hooks in the order the services were added (see `World::RunFrame`).
class WorldService {
public:
    virtual ~WorldService() = default;

    /// Start of a frame, before any physics step: read input and window events.
    virtual void OnFrameBegin(World& world) { (void)world; }
    /// One physics step, after every component's `FixedUpdate`.
    virtual void OnFixedStep(World& world) { (void)world; }
    /// End of a frame, after deferred destruction: draw.
    virtual void OnFrameEnd(World& world) { (void)world; }
    /// Just before the world destroys all its objects.
    virtual void OnWorldShutdown(World& world) { (void)world; }
};

} // namespace eng
