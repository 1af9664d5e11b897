/*
 * Finds an SDL device that can rumble and plays effects on it. A successful `Open` hands its hold
 * on the haptic subsystem, along with the open device, to the returned object, whose destructor
 * gives both back.
 */
#include "engine/platform/SdlHaptics.h"

#include "engine/core/Log.h"

#include <string>

namespace eng {

std::unique_ptr<SdlHaptics> SdlHaptics::Open() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        Log::Info(std::string("Haptics: none (") + SDL_GetError() + ")");
        return nullptr;
    }
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* device = SDL_HapticOpen(i);
        if (device && SDL_HapticRumbleSupported(device) == SDL_TRUE && SDL_HapticRumbleInit(device) == 0) {
            return std::unique_ptr<SdlHaptics>(new SdlHaptics(device));
        }
        if (device) {
            SDL_HapticClose(device);
        }
    }
    // No object was made to release the subsystem later, so the hold taken above ends here.
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    return nullptr;
}

SdlHaptics::~SdlHaptics() {
    SDL_HapticClose(m_device);
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlHaptics::Rumble(float strength, int milliseconds) {
    SDL_HapticRumblePlay(m_device, strength, static_cast<Uint32>(milliseconds));
}

} // namespace eng
