#include "engine/audio/SoundDecoder.h"

#include "engine/audio/MixerAudio.h"
#include "engine/system/FileReader.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

namespace eng {
namespace {

/// The silent driver sleeps one buffer between mixes and two more when it is closed, and a closed
/// device is waited for: a small buffer keeps the close short. The samples are decoded at the
/// device's rate, format and channels, so this changes nothing of what is refused or how long a
/// clip lasts. 64 frames is about 1.5 ms: any shorter and the driver's whole-millisecond sleep
/// rounds down to none, and its thread would spin.
constexpr int kCheckBufferFrames = 64;

/// Starts SDL's sound on its "dummy" driver unless sound is already started; the driver setting
/// the user may have chosen is put back afterwards, for a device opened later.
Check StartSilentSound() {
#ifdef SDL_HINT_AUDIODRIVER
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        const char* chosen = SDL_GetHint(SDL_HINT_AUDIODRIVER);
        const std::string kept = chosen ? chosen : "";
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (chosen) {
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, kept.c_str(), SDL_HINT_OVERRIDE);
        } else {
#if SDL_VERSION_ATLEAST(2, 24, 0)
            SDL_ResetHint(SDL_HINT_AUDIODRIVER);
#endif
        }
        if (!started) {
            return Error(SDL_GetError());
        }
        return {};
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return Error(SDL_GetError());
    }
    return {};
#else
    return Error("this SDL cannot be told to use its silent sound driver");
#endif
}

} // namespace

Result<std::unique_ptr<SoundDecoder>> SoundDecoder::Open() {
    if (Check started = StartSilentSound(); !started) {
        return started.TakeError();
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MixerAudio::kFrequency, MIX_DEFAULT_FORMAT, MixerAudio::kChannels,
                      kCheckBufferFrames) != 0) {
        const Error reason(Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return reason;
    }
    std::unique_ptr<SoundDecoder> decoder(new SoundDecoder());
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&decoder->m_frequency, &format, &channels);
    decoder->m_bytesPerFrame = channels * (SDL_AUDIO_BITSIZE(format) / 8);
    return decoder;
}

SoundDecoder::~SoundDecoder() {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Result<double> SoundDecoder::Decode(const std::string& path) const {
    // Through the bounded reader: a pipe or a device named as a sound must not block the start.
    const FileReader::Result read = FileReader::Read(path);
    if (!read.Ok()) {
        return Error(read.reason);
    }
    SDL_RWops* const file = SDL_RWFromConstMem(read.text.data(), static_cast<int>(read.text.size()));
    if (!file) {
        return Error(SDL_GetError());
    }
    // The file is closed here rather than by the mixer, which forgets to on some refusals.
    Mix_Chunk* const chunk = Mix_LoadWAV_RW(file, 0);
    SDL_RWclose(file);
    if (!chunk) {
        return Error(Mix_GetError());
    }
    const double bytesPerSecond = static_cast<double>(m_frequency) * m_bytesPerFrame;
    const double seconds = bytesPerSecond > 0.0 ? chunk->alen / bytesPerSecond : 0.0;
    Mix_FreeChunk(chunk);
    return seconds;
}

} // namespace eng
