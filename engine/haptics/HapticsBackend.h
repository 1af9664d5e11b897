#pragma once

namespace eng {

/// Where the `Haptics` service sends its vibrations: the device's vibrator (`SdlHaptics`, and on
/// the web the browser's vibration) or nowhere.
class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    /// Vibrates at `strength` (0…1) for `milliseconds`; a newer call replaces one under way.
    virtual void Rumble(float strength, int milliseconds) = 0;
};

} // namespace eng
