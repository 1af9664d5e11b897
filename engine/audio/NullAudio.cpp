#include "engine/audio/NullAudio.h"

#include "engine/audio/MusicStream.h"
#include "engine/audio/SoundDecoder.h"
#include "engine/audio/SoundFileLength.h"
#include "engine/core/Log.h"
#include "engine/platform/LateFiles.h"

#include <algorithm>
#include <filesystem>

namespace eng {

NullAudio::NullAudio() = default;
NullAudio::~NullAudio() = default;

Result<std::shared_ptr<AudioClip>> NullAudio::LoadClip(const std::string& path, ClipUse use) {
    // The decoder has the last word on what plays: a file it refuses would be silent on a device.
    // Music is checked at its first play, as a device decodes it then.
    const bool deferred = use == ClipUse::Music;
    if (!deferred && m_deferEffects) {
        // Only a length from the header can wait: without one, the decoder's is needed now.
        if (const Result<double> length = SoundFileLength(path); length) {
            auto clip = std::make_shared<AudioClip>(std::filesystem::path(path).stem().string(), path,
                                                    *length, nullptr);
            clip->SetDecodeDeferred();
            m_effectsToCheck.push_back(clip);
            return clip;
        }
    }
    std::optional<double> decoded;
    if (const SoundDecoder* decoder = deferred ? nullptr : Decoder()) {
        const Result<double> decoding = decoder->Decode(path);
        if (!decoding) {
            return decoding.TakeError();
        }
        decoded = *decoding;
    }
    // The header's length is exact at any device rate; formats it does not know take the decoder's.
    // A music file still to come has no length to tell yet; music loops, so none is asked for.
    const Result<double> length = SoundFileLength(path);
    if (!length && !decoded && !(deferred && LateFiles::IsComing(path))) {
        return length.TakeError();
    }
    auto clip = std::make_shared<AudioClip>(std::filesystem::path(path).stem().string(), path,
                                            length ? *length : decoded.value_or(0.0), nullptr);
    if (deferred) {
        clip->SetDecodeDeferred();
    }
    return clip;
}

void NullAudio::CheckWaitingEffect(const AudioClip& clip) {
    if (!clip.IsDecodeDeferred() || m_effectsToCheck.empty()) {
        return;
    }
    const auto waiting = std::find_if(m_effectsToCheck.begin(), m_effectsToCheck.end(),
                                      [&clip](const auto& effect) { return effect.lock().get() == &clip; });
    if (waiting != m_effectsToCheck.end()) {
        m_effectsToCheck.erase(waiting);
        CheckEffect(clip);
    }
}

void NullAudio::CheckEffect(const AudioClip& clip) {
    const SoundDecoder* decoder = Decoder();
    const Result<double> decoding = decoder ? decoder->Decode(clip.Path()) : Result<double>(0.0);
    if (!decoding) {
        Log::Error("Audio: " + clip.Path() + " cannot be played: " + decoding.Message());
    }
    clip.FinishDeferredDecode(nullptr, decoding.Ok());
}

bool NullAudio::DecodeOnFirstPlay(const AudioClip& clip) {
    CheckWaitingEffect(clip);
    if (clip.IsDecodeDeferred() && LateFiles::IsComing(clip.Path())) {
        // Plays silently here whether or not its file has come; it is checked once it has.
        return true;
    }
    if (clip.IsDecodeDeferred()) {
        // Opened as the device opens it, as a stream: a file the device would refuse is refused.
        const Result<std::unique_ptr<MusicStream>> stream =
            Decoder() ? MusicStream::Open(clip.Path()) : Result<std::unique_ptr<MusicStream>>(nullptr);
        if (!stream) {
            Log::Error("Audio: " + clip.Path() + " cannot be played: " + stream.Message());
        }
        clip.FinishDeferredDecode(nullptr, stream.Ok());
    }
    return !clip.IsRefused();
}

const SoundDecoder* NullAudio::Decoder() {
    if (!m_decoderTried) {
        m_decoderTried = true;
        if (Result<std::unique_ptr<SoundDecoder>> decoder = SoundDecoder::Open(); decoder) {
            m_decoder = std::move(decoder).Value();
        } else {
            Log::Info("Audio: sound files are checked by their headers only (" + decoder.Message() + ")");
        }
    }
    return m_decoder.get();
}

VoiceId NullAudio::Start(const AudioClip& clip, float volume, bool loop) {
    (void)volume;
    if (!DecodeOnFirstPlay(clip) || (!loop && clip.LengthSeconds() <= 0.0)) {
        return {};
    }
    const VoiceId voice{++m_lastVoice};
    m_voices.push_back({voice.value, clip.LengthSeconds(), loop});
    return voice;
}

void NullAudio::Stop(VoiceId voice) {
    std::erase_if(m_voices, [voice](const Voice& playing) { return playing.id == voice.value; });
}

bool NullAudio::IsPlaying(VoiceId voice) const {
    return std::any_of(m_voices.begin(), m_voices.end(),
                       [voice](const Voice& playing) { return playing.id == voice.value; });
}

void NullAudio::Advance(double realSeconds) {
    if (!m_effectsToCheck.empty() && ++m_framesSeen > kFramesBeforeChecking) {
        const std::shared_ptr<const AudioClip> effect = m_effectsToCheck.front().lock();
        m_effectsToCheck.erase(m_effectsToCheck.begin());
        if (effect) {
            CheckEffect(*effect);
        }
    }
    if (m_paused) {
        return;
    }
    for (Voice& voice : m_voices) {
        voice.remainingSeconds -= realSeconds;
    }
    std::erase_if(m_voices, [](const Voice& voice) { return !voice.loop && voice.remainingSeconds <= 0.0; });
}

} // namespace eng
