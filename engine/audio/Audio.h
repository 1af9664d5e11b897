#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioJournal.h"
#include "engine/core/Result.h"
#include "engine/core/WorldService.h"

#include <future>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

class MixerAudio;

/// The sound service: loads clips, plays them on the sound device or, when there is none or
/// silence is asked for, on the silent back end (`NullAudio`), which behaves the same without a
/// sound. Components play through `AudioSource`; tests ask `Journal()` what was played.
class Audio : public WorldService {
public:
    enum class Mode {
        Device, ///< the default sound device, or silence when it cannot be opened
        Silent, ///< never opens a device (headless runs, CI)
    };
    /// Plays kept in the journal; older ones are dropped.
    static constexpr std::size_t kJournalCapacity = 1024;

    /// The sound device being opened on a thread of its own (`OpenDeviceAhead`).
    using DeviceOpening = std::future<Result<std::unique_ptr<MixerAudio>>>;

    explicit Audio(Mode mode = Mode::Device);
    /// Plays on the device `opening` opens, waiting for it, or silently when it cannot be opened.
    explicit Audio(DeviceOpening opening);
    /// Starts opening the sound device on a thread of its own, so that a start makes its window
    /// meanwhile: without a device, SDL takes a tenth of a second to give up. Call it after
    /// SDL_Init and its hints.
    [[nodiscard]] static DeviceOpening OpenDeviceAhead();
    /// Stops every sound and closes the device; clips still held elsewhere fall silent.
    ~Audio() override;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    /// True when sound goes nowhere (asked for, or no device).
    bool IsSilent() const { return m_silent; }

    /// The clip at `path` (WAV or Ogg Vorbis) for `use`, loaded once and then cached. A
    /// missing or unreadable file is reported once, naming the file and the reason, and gives null.
    AudioClipPtr LoadClip(const std::string& path, ClipUse use = ClipUse::Effect);

    /// Starts `clip` at `volume` (0…1, scaled by the master volume), looping until stopped or
    /// playing once, and journals it. The id is empty when nothing could start.
    VoiceId Play(const AudioClip& clip, float volume, bool loop);
    /// Stops one voice; stopped and unknown ids are ignored.
    void Stop(VoiceId voice);
    void StopAll();
    bool IsPlaying(VoiceId voice) const;
    /// Voices playing now, of every source.
    std::size_t PlayingCount() const;
    /// Changes the volume (0…1) of a voice that plays.
    void SetVolume(VoiceId voice, float volume);

    /// Holds every voice where it is while the application is away (true), and lets them play
    /// on (false). Voices started meanwhile play.
    void SetPaused(bool paused);
    bool IsPaused() const { return m_paused; }

    /// Scales every voice, now and later (0 mutes, 1 is full).
    void SetMasterVolume(float volume);
    float MasterVolume() const { return m_masterVolume; }

    /// Effects loaded from now on wait until the first frames are drawn to be decoded (a slow
    /// phone's start waits for nothing it does not show); their lengths come from their headers.
    void SetEffectDecodingDeferred(bool deferred) { m_backend->SetEffectDecodingDeferred(deferred); }

    /// The latest plays, oldest first, in either back end.
    const AudioJournal& Journal() const { return m_journal; }
    void ClearJournal() { m_journal.clear(); }

    /// Lets the silent back end's voices run out in real time.
    void OnFrameBegin(World& world) override;
    void OnWorldShutdown(World& world) override;

private:
    /// Plays on `device`, or silently (said once) when it could not be opened.
    void UseDevice(Result<std::unique_ptr<MixerAudio>> device);

    void ForgetFinishedVoices();

    std::unique_ptr<AudioBackend> m_backend;
    bool m_silent = true;
    float m_masterVolume = 1.0f;
    bool m_paused = false;
    /// Clips by path; a failed path maps to null so that it is reported once.
    /// By path and use: one file may be both an effect and music, decoded whole and streamed.
    std::map<std::pair<std::string, ClipUse>, std::shared_ptr<AudioClip>> m_clips;
    /// The volume asked for each voice that may still play, to re-apply master changes: a few at
    /// a time, so a list that keeps its room.
    std::vector<std::pair<std::uint64_t, float>> m_voiceVolumes;
    AudioJournal m_journal{kJournalCapacity};
};

} // namespace eng
