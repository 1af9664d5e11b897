/*
 * Puts one front on the back end chosen at construction. LoadClip fills a cache shared by every
 * caller, Play journals the request and hands it on, and OnFrameBegin passes real time to the back
 * end. The back end only gets final levels, so the volume asked for each voice is kept here and
 * multiplied by the master volume whenever either changes.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/MixerAudio.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"

#include <SDL2/SDL_thread.h>

#include <algorithm>

namespace eng {

Audio::Audio(Mode mode) {
    if (mode == Mode::Device) {
        UseDevice(MixerAudio::Open());
    } else {
        m_backend = std::make_unique<NullAudio>();
    }
}

Audio::Audio(DeviceOpening opening) {
    // A future without a shared state must not be asked for its result, so an invalid opening
    // opens the device here, on the calling thread.
    UseDevice(opening.valid() ? opening.get() : MixerAudio::Open());
}

Audio::DeviceOpening Audio::OpenDeviceAhead() {
    return std::async(std::launch::async, [] {
        Result<std::unique_ptr<MixerAudio>> device = MixerAudio::Open();
        // SDL keeps per-thread data (its error text) that it frees only for threads it made.
        SDL_TLSCleanup();
        return device;
    });
}

// m_silent starts out true, so only success has to change it. Either way m_backend is set, and the
// other methods use it without a check.
void Audio::UseDevice(Result<std::unique_ptr<MixerAudio>> device) {
    if (device) {
        m_backend = std::move(device).Value();
        m_silent = false;
        return;
    }
    Log::Info("Audio: no sound device (" + device.Message() + "); playing silently");
    m_backend = std::make_unique<NullAudio>();
}

Audio::~Audio() {
    // Voices stop before the loop frees the sound they play from. The back end itself goes after
    // this body, with the members.
    m_backend->StopAll();
    // The mixer frees chunks only while it is open, and components may hold clips longer.
    for (auto& [key, clip] : m_clips) {
        if (clip) {
            clip->ReleaseChunk();
        }
    }
}

AudioClipPtr Audio::LoadClip(const std::string& path, ClipUse use) {
    if (const auto found = m_clips.find({path, use}); found != m_clips.end()) {
        return found->second;
    }
    Result<std::shared_ptr<AudioClip>> loaded = m_backend->LoadClip(path, use);
    if (!loaded) {
        Log::Error("Audio: cannot load sound '" + path + "': " + loaded.Message());
    }
    std::shared_ptr<AudioClip> clip = std::move(loaded).ValueOr(nullptr);
    // A failed load is stored as null too, so the file is not tried again even if it turns up
    // later.
    m_clips.emplace(std::make_pair(path, use), clip);
    return clip;
}

// The journal gets the request before the back end does, so a play that cannot start is journaled
// too. With volume 0.5 and master volume 0.5, the journal holds 0.5 and the back end gets 0.25.
VoiceId Audio::Play(const AudioClip& clip, float volume, bool loop) {
    volume = Clamp01(volume);
    m_journal.Add(clip.Name(), volume, loop);
    ForgetFinishedVoices();
    const VoiceId voice = m_backend->Start(clip, volume * m_masterVolume, loop);
    if (voice) {
        m_voiceVolumes.emplace_back(voice.value, volume);
    }
    return voice;
}

void Audio::Stop(VoiceId voice) {
    m_backend->Stop(voice);
    std::erase_if(m_voiceVolumes, [voice](const auto& entry) { return entry.first == voice.value; });
}

void Audio::SetPaused(bool paused) {
    m_paused = paused;
    m_backend->SetPaused(paused);
}

void Audio::StopAll() {
    m_backend->StopAll();
    m_voiceVolumes.clear();
}

bool Audio::IsPlaying(VoiceId voice) const {
    return voice && m_backend->IsPlaying(voice);
}

// Voices that ran out stay in the list until the next Play, so the back end is asked about each
// one.
std::size_t Audio::PlayingCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_voiceVolumes.begin(), m_voiceVolumes.end(),
                      [this](const auto& entry) { return m_backend->IsPlaying(VoiceId{entry.first}); }));
}

void Audio::SetVolume(VoiceId voice, float volume) {
    const auto found = std::find_if(m_voiceVolumes.begin(), m_voiceVolumes.end(),
                                    [voice](const auto& entry) { return entry.first == voice.value; });
    if (found != m_voiceVolumes.end()) {
        // The volume is stored without the master factor, or later master changes would compound.
        found->second = Clamp01(volume);
        m_backend->SetVolume(voice, found->second * m_masterVolume);
    }
}

void Audio::SetMasterVolume(float volume) {
    m_masterVolume = Clamp01(volume);
    // A voice at 0.8 goes to 0 when the master volume is 0, and returns to 0.8 when it is 1 again.
    for (const auto& [value, voiceVolume] : m_voiceVolumes) {
        m_backend->SetVolume(VoiceId{value}, voiceVolume * m_masterVolume);
    }
}

void Audio::OnFrameBegin(World& world) {
    m_backend->Advance(world.GetTime().unscaledDeltaTime);
}

void Audio::OnWorldShutdown(World& world) {
    (void)world;
    StopAll();
}

void Audio::ForgetFinishedVoices() {
    std::erase_if(m_voiceVolumes,
                  [this](const auto& entry) { return !m_backend->IsPlaying(VoiceId{entry.first}); });
}

} // namespace eng
