#pragma once

#include "engine/haptics/HapticsBackend.h"

#include <memory>

namespace eng {

/// The phone's vibrator through the browser's `navigator.vibrate` (SDL has no haptics in a
/// browser). The browser has no strength, only a length: a pulse of any strength vibrates.
class BrowserVibration final : public HapticsBackend {
public:
    /// Null outside a browser and in one without vibration (Safari, desktops).
    static std::unique_ptr<BrowserVibration> Open();

    void Rumble(float strength, int milliseconds) override;

private:
    BrowserVibration() = default;
};

} // namespace eng
