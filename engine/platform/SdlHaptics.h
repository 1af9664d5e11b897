#pragma once

#include "engine/haptics/HapticsBackend.h"

#include <SDL2/SDL.h>

#include <memory>

namespace eng {

/// The device's vibrator through SDL's haptic subsystem (a phone's vibrator, a game pad's rumble).
class SdlHaptics final : public HapticsBackend {
public:
    /// The first haptic device that can rumble, or null (no device, or SDL cannot reach one).
    static std::unique_ptr<SdlHaptics> Open();
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    void Rumble(float strength, int milliseconds) override;

private:
    explicit SdlHaptics(SDL_Haptic* device) : m_device(device) {}

    SDL_Haptic* m_device;
};

} // namespace eng
