#pragma once

#include <memory>
#include <string>

struct Mix_Chunk;

namespace eng {

class MusicStream;

/// How a clip plays: an effect is decoded whole when it loads, for the mixer's channels; music
/// streams from its file, opened at its first play, as seconds of sound that most starts never play.
enum class ClipUse { Effect, Music };

/// A sound loaded once and shared by everything that plays it. The `Audio` service loads and
/// caches clips by path; a clip stays valid as long as someone holds it, but it falls silent
/// once its `Audio` service is gone.
class AudioClip : public std::enable_shared_from_this<AudioClip> {
public:
    /// A clip with no sound, for tests and stand-ins: it plays for `lengthSeconds` in the
    /// journal and in the silent back end, and not at all on a device.
    static std::shared_ptr<AudioClip> MakeSilent(std::string name, double lengthSeconds);

    /// Made by the `Audio` back ends; `chunk` (owned from now on) may be null.
    AudioClip(std::string name, std::string path, double lengthSeconds, Mix_Chunk* chunk);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// The file name without folder and extension ("jump" for "content/sound/jump.ogg").
    const std::string& Name() const { return m_name; }
    /// The path it was loaded from; empty for a clip made in code.
    const std::string& Path() const { return m_path; }
    /// Playing time of one pass, in seconds.
    double LengthSeconds() const { return m_lengthSeconds; }

    /// The decoded sound for the mixer; null when the clip is silent or not decoded yet.
    Mix_Chunk* Chunk() const { return m_chunk; }
    /// True for a clip whose decoding waits for its first play (`SetDecodeDeferred`): music is
    /// seconds of sound that most starts never play.
    bool IsDecodeDeferred() const { return m_decoding == Decoding::Deferred; }
    void SetDecodeDeferred() { m_decoding = Decoding::Deferred; }
    /// True once its deferred decoding failed: the clip stays silent.
    bool IsRefused() const { return m_decoding == Decoding::Refused; }
    /// The first play has decoded it (`decoded`) or failed to; `chunk` (owned from now on) is
    /// the decoded sound, or null for a back end that keeps no samples.
    void FinishDeferredDecode(Mix_Chunk* chunk, bool decoded) const;
    /// The stream a back end that plays music as it decodes opened at the first play; null
    /// before, and for clips decoded whole.
    const MusicStream* Stream() const { return m_stream.get(); }
    /// The first play has opened the clip's stream, or failed to (null).
    void FinishDeferredStream(std::unique_ptr<MusicStream> stream) const;
    /// Frees the decoded sound and the stream (the mixer is closing); the clip keeps its name and
    /// length.
    void ReleaseChunk();

private:
    std::string m_name;
    std::string m_path;
    double m_lengthSeconds = 0.0;
    enum class Decoding : unsigned char { Ready, Deferred, Refused };

    // Set once, by the first play of a clip whose decoding was deferred.
    mutable Mix_Chunk* m_chunk = nullptr;
    mutable std::unique_ptr<MusicStream> m_stream;
    mutable Decoding m_decoding = Decoding::Ready;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace eng
