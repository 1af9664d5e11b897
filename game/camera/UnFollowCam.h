#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace Torvik::Aeloria {

/// Keeps an object at the world position it was created at, even when its parent moves.
class UnFollowCam : public eng::Component {
protected:
    void Awake() override { m_startingPos = GetTransform().Position(); }
    void Update() override { GetTransform().SetPosition(m_startingPos); }

private:
    eng::Vec2 m_startingPos;
};

} // namespace Torvik::Aeloria
