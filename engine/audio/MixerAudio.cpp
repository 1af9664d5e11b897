/*
 * Plays through SDL_mixer along two paths: effects as decoded chunks on channels, music as a
 * single stream. Start first settles a clip's deferred decoding, then takes the path that fits.
 * Advance, called once a frame, decodes waiting effects and starts music whose file has arrived.
 * Voice ids carry a serial from one shared counter, so an old id finds nothing once its channel or
 * the music stream has gone to a later play.
 */
#include "engine/audio/MixerAudio.h"

#include "engine/audio/MusicStream.h"
#include "engine/audio/SoundFileLength.h"
#include "engine/core/Log.h"
#include "engine/platform/LateFiles.h"
#include "engine/system/FileReader.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

namespace eng {

namespace {

constexpr int kFirstMixerChannels = 32;
constexpr int kMaxMixerChannels = 256;
// A voice id holds its channel in the low byte and its serial above it.
constexpr int kChannelBits = 8;
// 256 channels are numbered 0 to 255, which just fits the 8 bits.
static_assert(kMaxMixerChannels <= 1 << kChannelBits);
// The music plays on the mixer's one music stream, beside the channels: its voices carry this bit.
constexpr std::uint64_t kMusicVoiceBit = std::uint64_t{1} << 63;

// Volumes outside 0…1 are clamped, then scaled to the mixer's whole steps: 0.5 of 128 gives 64.
int MixerLevel(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

Result<std::unique_ptr<MixerAudio>> MixerAudio::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return Error(SDL_GetError());
    }
    Mix_Init(MIX_INIT_OGG); // without it Ogg clips fail to load, with a message then
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kBufferFrames) != 0) {
        // The error text is copied before the subsystem closes, as later SDL calls may replace it.
        const Error reason(Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return reason;
    }
    std::unique_ptr<MixerAudio> audio(new MixerAudio());
    Uint16 format = 0;
    int channels = 0;
    // The device may run at another rate or channel count than asked for, and chunks are converted
    // to what it runs at, so lengths are worked out from the real values. 16-bit stereo gives 2 *
    // (16 / 8) = 4 bytes a frame.
    Mix_QuerySpec(&audio->m_frequency, &format, &channels);
    audio->m_bytesPerFrame = channels * (SDL_AUDIO_BITSIZE(format) / 8);
    // Sized by what the mixer really allocated. Serials start at 1, so a slot holding 0 matches no
    // voice.
    audio->m_channelSerial.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstMixerChannels)), 0);
    return audio;
}

// Undoes Open in reverse order. A failed Open returns before an object exists, so the audio
// subsystem is not released twice.
MixerAudio::~MixerAudio() {
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Result<std::shared_ptr<AudioClip>> MixerAudio::LoadClip(const std::string& path, ClipUse use) {
    const std::string name = std::filesystem::path(path).stem().string();
    if (use == ClipUse::Music) {
        // Music: its header now, its stream at its first play (if ever). A file still to come
        // has no length to tell yet; music loops, so none is asked for.
        const Result<double> length = SoundFileLength(path);
        if (!length && !LateFiles::IsComing(path)) {
            return length.TakeError();
        }
        auto clip = std::make_shared<AudioClip>(name, path, length.ValueOr(0.0), nullptr);
        clip->SetDecodeDeferred();
        return clip;
    }
    if (m_deferEffects) {
        // The header's length now, exact at any rate; the samples a few frames later.
        const Result<double> length = SoundFileLength(path);
        if (!length) {
            return length.TakeError();
        }
        auto clip = std::make_shared<AudioClip>(name, path, *length, nullptr);
        clip->SetDecodeDeferred();
        // The queue holds weak references, so waiting does not keep a clip alive that everyone
        // else has dropped.
        m_effectsToDecode.push_back(clip);
        return clip;
    }
    const Result<Mix_Chunk*> chunk = DecodeChunk(path);
    if (!chunk) {
        return chunk.TakeError();
    }
    return std::make_shared<AudioClip>(name, path, ChunkSeconds((*chunk)->alen), *chunk);
}

void MixerAudio::DecodeDeferred(const AudioClip& clip) {
    Result<Mix_Chunk*> chunk = DecodeChunk(clip.Path());
    if (!chunk) {
        Log::Error("Audio: " + clip.Path() + " cannot be played: " + chunk.Message());
    }
    // On failure the clip becomes refused, so the error is logged once and later plays stay
    // silent.
    clip.FinishDeferredDecode(chunk.ValueOr(nullptr), chunk.Ok());
}

// Lets a first play jump the queue. Deferred music is not in the queue, so it passes through
// unchanged and stays deferred for Start.
void MixerAudio::DecodeWaitingEffect(const AudioClip& clip) {
    if (!clip.IsDecodeDeferred() || m_effectsToDecode.empty()) {
        return;
    }
    const auto waiting = std::find_if(m_effectsToDecode.begin(), m_effectsToDecode.end(),
                                      [&clip](const auto& effect) { return effect.lock().get() == &clip; });
    if (waiting != m_effectsToDecode.end()) {
        m_effectsToDecode.erase(waiting);
        DecodeDeferred(clip);
    }
}

Result<Mix_Chunk*> MixerAudio::DecodeChunk(const std::string& path) {
    const FileReader::Result read = FileReader::Read(path);
    if (!read.Ok()) {
        return Error(read.reason);
    }
    // The final 1 has the mixer close the memory reader. The chunk holds its own decoded samples,
    // so the file's bytes may go when this returns.
    Mix_Chunk* const chunk =
        Mix_LoadWAV_RW(SDL_RWFromConstMem(read.text.data(), static_cast<int>(read.text.size())), 1);
    if (!chunk) {
        return Error(Mix_GetError());
    }
    return chunk;
}

// Start calls this after DecodeWaitingEffect, so a clip still deferred here is music.
void MixerAudio::OpenOnFirstPlay(const AudioClip& clip) {
    if (!clip.IsDecodeDeferred()) {
        return;
    }
    Result<std::unique_ptr<MusicStream>> stream = MusicStream::Open(clip.Path());
    if (!stream) {
        Log::Error("Audio: " + clip.Path() + " cannot be played: " + stream.Message());
    }
    clip.FinishDeferredStream(std::move(stream).ValueOr(nullptr));
}

// At 48000 frames a second of 4 bytes each, 96000 bytes last 96000 / 192000 = 0.5 seconds.
double MixerAudio::ChunkSeconds(std::uint32_t byteCount) const {
    const double bytesPerSecond = static_cast<double>(m_frequency) * m_bytesPerFrame;
    return bytesPerSecond > 0.0 ? byteCount / bytesPerSecond : 0.0;
}

VoiceId MixerAudio::Start(const AudioClip& clip, float volume, bool loop) {
    DecodeWaitingEffect(clip);
    if (clip.IsDecodeDeferred() && LateFiles::IsComing(clip.Path())) {
        return WaitForMusic(clip, volume, loop);
    }
    OpenOnFirstPlay(clip);
    if (const MusicStream* stream = clip.Stream()) {
        return StartMusic(*stream, volume, loop);
    }
    // A silent or refused clip has no chunk, so it takes no channel and gives an empty id.
    const int channel = clip.Chunk() ? FindFreeChannel() : -1;
    if (channel < 0) {
        return {};
    }
    // The level is set before the chunk starts, so no sample is mixed at the channel's old level.
    Mix_Volume(channel, MixerLevel(volume));
    // Here the count is of repeats, so 0 plays once; Mix_PlayMusic counts passes, so there 1 plays
    // once.
    if (Mix_PlayChannel(channel, clip.Chunk(), loop ? -1 : 0) != channel) {
        return {};
    }
    const std::uint64_t serial = ++m_lastSerial;
    m_channelSerial[static_cast<std::size_t>(channel)] = serial;
    // Serial 5 on channel 3 gives 5 * 256 + 3 = 1283, which ChannelOf takes apart again.
    return VoiceId{serial << kChannelBits | static_cast<std::uint64_t>(channel)};
}

VoiceId MixerAudio::StartMusic(const MusicStream& stream, float volume, bool loop) {
    // One music at a time: a new one takes the stream from the one before, as the mixer does.
    m_waitingMusic.reset();
    Mix_VolumeMusic(MixerLevel(volume));
    if (Mix_PlayMusic(stream.Music(), loop ? -1 : 1) != 0) {
        return {};
    }
    m_musicSerial = ++m_lastSerial;
    // A music starts unpaused in the mixer, so one started while sound is held is paused at once
    // and plays on after SetPaused(false).
    if (m_paused) {
        Mix_PauseMusic();
    }
    return VoiceId{kMusicVoiceBit | m_musicSerial};
}

// Gives out a voice before there is anything to play. The id can be stopped or change volume
// meanwhile, and StartArrivedMusic starts the music under the same id.
VoiceId MixerAudio::WaitForMusic(const AudioClip& clip, float volume, bool loop) {
    // It takes over from the music before at once, as a music that starts does.
    Mix_HaltMusic();
    LateFiles::Hurry(clip.Path());
    m_waitingMusic = WaitingMusic{clip.weak_from_this(), volume, loop};
    m_musicSerial = ++m_lastSerial;
    return VoiceId{kMusicVoiceBit | m_musicSerial};
}

void MixerAudio::Advance(double realSeconds) {
    (void)realSeconds;
    // Frames count only while effects wait. One entry leaves the queue each frame, even if its
    // clip is already gone, which spreads the decoding out.
    if (!m_effectsToDecode.empty() && ++m_framesSeen > kFramesBeforeDecoding) {
        const std::shared_ptr<const AudioClip> effect = m_effectsToDecode.front().lock();
        m_effectsToDecode.erase(m_effectsToDecode.begin());
        if (effect && effect->IsDecodeDeferred()) {
            DecodeDeferred(*effect);
        }
    }
    StartArrivedMusic();
}

void MixerAudio::StartArrivedMusic() {
    if (!m_waitingMusic) {
        return;
    }
    const std::shared_ptr<const AudioClip> clip = m_waitingMusic->clip.lock();
    if (!clip) {
        m_waitingMusic.reset();
        return;
    }
    if (LateFiles::IsComing(clip->Path())) {
        return;
    }
    // Both are copied first, because StartMusic clears m_waitingMusic and gives m_musicSerial a
    // new value.
    const WaitingMusic waiting = *m_waitingMusic;
    const std::uint64_t serial = m_musicSerial;
    OpenOnFirstPlay(*clip);
    const MusicStream* stream = clip->Stream();
    if (!stream || !StartMusic(*stream, waiting.volume, waiting.loop)) {
        m_waitingMusic.reset();
        return;
    }
    // Still the voice the game was given for it.
    m_musicSerial = serial;
    Log::Info("Audio: " + clip->Name() + " has arrived and plays");
}

bool MixerAudio::IsCurrentMusic(VoiceId voice) const {
    return (voice.value & kMusicVoiceBit) != 0 && (voice.value & ~kMusicVoiceBit) == m_musicSerial;
}

// Takes the lowest idle channel. When all are busy the count doubles, so with 32 playing it
// becomes 64 and channel 32, the first new one, is returned. If the mixer grants no more, the
// result is -1.
int MixerAudio::FindFreeChannel() {
    const int count = static_cast<int>(m_channelSerial.size());
    for (int channel = 0; channel < count; ++channel) {
        if (!Mix_Playing(channel)) {
            return channel;
        }
    }
    if (count >= kMaxMixerChannels) {
        return -1; // a burst this large drops its newest sounds rather than cut older ones
    }
    m_channelSerial.resize(static_cast<std::size_t>(Mix_AllocateChannels(count * 2)), 0);
    return static_cast<int>(m_channelSerial.size()) > count ? count : -1;
}

// Gives -1 for music, empty ids and voices whose channel was reused. Id 1283 means channel 3 with
// serial 5; if that channel now holds serial 9, the voice is over.
int MixerAudio::ChannelOf(VoiceId voice) const {
    if ((voice.value & kMusicVoiceBit) != 0) {
        return -1;
    }
    const auto channel = static_cast<std::size_t>(voice.value & ((1u << kChannelBits) - 1));
    const bool current =
        channel < m_channelSerial.size() && m_channelSerial[channel] == voice.value >> kChannelBits;
    return voice && current ? static_cast<int>(channel) : -1;
}

void MixerAudio::Stop(VoiceId voice) {
    if (IsCurrentMusic(voice)) {
        m_waitingMusic.reset();
        Mix_HaltMusic();
    } else if (const int channel = ChannelOf(voice); channel >= 0) {
        Mix_HaltChannel(channel);
    }
}

void MixerAudio::StopAll() {
    m_waitingMusic.reset();
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
}

void MixerAudio::SetPaused(bool paused) {
    m_paused = paused;
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

bool MixerAudio::IsPlaying(VoiceId voice) const {
    if (IsCurrentMusic(voice)) {
        // Waiting music counts as playing, which keeps Audio from forgetting its volume before it
        // starts. Paused voices count too, as the mixer reports them as playing.
        return m_waitingMusic || Mix_PlayingMusic() != 0;
    }
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel);
}

void MixerAudio::SetVolume(VoiceId voice, float volume) {
    if (IsCurrentMusic(voice)) {
        // The stored volume is what StartMusic applies when the file arrives, so it has to follow
        // the change.
        if (m_waitingMusic) {
            m_waitingMusic->volume = volume;
        }
        Mix_VolumeMusic(MixerLevel(volume));
    } else if (const int channel = ChannelOf(voice); channel >= 0) {
        Mix_Volume(channel, MixerLevel(volume));
    }
}

} // namespace eng
