#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Torvik {

/// Base of every manager component: `Ins()` finds the one registered instance of T.
/// The first instance registers in its creation step; a later copy, created while the first is
/// alive, destroys its whole scene object (at the end of the frame, so the rest of its creation
/// step still runs). With `MakeSingleton(true)` the instance persists across scene loads.
template <class T> class Singleton : public eng::Component {
public:
    /// The registered instance, or null when none was registered or its object has been
    /// destroyed (a scene-local manager after its scene was unloaded).
    static T* Ins() { return s_instance.Get(); }

protected:
    /// The creation step: registers as a persisting instance. Managers that live with their
    /// scene override it and call `MakeSingleton(false)`.
    void Awake() override { MakeSingleton(true); }

    /// When the application goes to the background (true) or comes back (false); does nothing.
    void OnApplicationPause(bool paused) override { (void)paused; }

    void MakeSingleton(bool destroyOnLoad) {
        if (T* registered = s_instance.Get(); registered && registered != this) {
            GetWorld().Destroy(Owner());
            return;
        }
        s_instance = static_cast<T*>(this);
        if (destroyOnLoad) {
            // Persisting a child means persisting its whole hierarchy.
            GetWorld().DontDestroyOnLoad(Owner());
        }
    }

private:
    inline static eng::Ref<T> s_instance;
};

} // namespace Torvik
