#pragma once

#include "engine/core/Component.h"

namespace Torvik::Aeloria {

/// The trigger area near the top of the view: when the newest platform enters it, the run places
/// the next one, so the chain of platforms grows as the view climbs. The scene holds one.
class SpawnChecking : public eng::Component {
protected:
    void OnTriggerEnter2D(eng::Collider2D& other) override;
};

} // namespace Torvik::Aeloria
