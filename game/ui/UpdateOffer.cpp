/*
 * Polls the shell every frame and acts only when its readiness changes.
 */
#include "game/ui/UpdateOffer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/AppShell.h"
#include "engine/trace/Trace.h"

namespace Torvik::Aeloria {

void UpdateOffer::Update() {
    const eng::AppShell* shell = GetWorld().FindService<eng::AppShell>();
    const bool ready = shell && shell->IsUpdateReady();
    // `m_shown` starts false, so nothing is touched before an update is ready; `offer` therefore
    // has to start out inactive in the scene.
    if (ready == m_shown) {
        return;
    }
    m_shown = ready;
    if (eng::GameObject* shown = offer.Get()) {
        shown->SetActive(ready);
    }
    eng::Trace::Emit("update_offered", {});
}

void UpdateOffer::Apply() {
    if (eng::AppShell* shell = GetWorld().FindService<eng::AppShell>()) {
        shell->ApplyUpdate();
    }
}

} // namespace Torvik::Aeloria
