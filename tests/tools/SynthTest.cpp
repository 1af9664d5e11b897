/*
 * Checks sound synthesis from notes and envelopes up to the encoded files. The early tests compare
 * WAV headers, envelope levels, parsed patterns and a short loop with figures worked out by hand.
 * The output tests go through the effect catalog, rendering each entry and looking at its edges,
 * its repeatability and what is left of it after Ogg coding. For that last check DecodeOgg turns
 * the encoded bytes back into samples and BestLag looks for a shift in time. The final test writes
 * real files below a temporary folder of its own.
 */
#include "synth/Catalog.h"
#include "synth/ContentWriter.h"
#include "synth/Envelope.h"
#include "synth/Mixer.h"
#include "synth/OggWriter.h"
#include "synth/Pattern.h"
#include "synth/Song.h"
#include "synth/WavWriter.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Puts four bytes together with the lowest first: 44 AC 00 00 in hex gives 0xAC44, which is 44100.
// The top byte is made unsigned before the shift, because a shift by 24 can reach the sign bit of
// an int. The caller makes sure that at + 3 lies inside the bytes.
std::uint32_t ReadU32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::uint16_t ReadU16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// The mono samples an Ogg Vorbis file decodes to, as a player reads them.
synth::Signal DecodeOgg(const std::vector<std::uint8_t>& bytes) {
    struct Reader {
        const std::vector<std::uint8_t>& bytes;
        std::size_t at = 0;
    } reader{bytes};
    // With no seek or tell callback vorbisfile reads the data as a plain stream from front to
    // back. No close callback is needed, as the bytes belong to the caller.
    const ov_callbacks callbacks{
        [](void* into, std::size_t size, std::size_t count, void* source) -> std::size_t {
            auto& r = *static_cast<Reader*>(source);
            // The last read is cut to what is left. After that the callback returns 0, which
            // vorbisfile takes as the end of the data.
            const std::size_t taken = std::min(size * count, r.bytes.size() - r.at);
            std::copy_n(r.bytes.begin() + static_cast<std::ptrdiff_t>(r.at), taken,
                        static_cast<std::uint8_t*>(into));
            r.at += taken;
            return size == 0 ? 0 : taken / size;
        },
        nullptr, nullptr, nullptr};
    OggVorbis_File file;
    synth::Signal samples;
    if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0) {
        return samples;
    }
    float** channels = nullptr;
    int section = 0;
    for (long count; (count = ov_read_float(&file, &channels, 1024, &section)) > 0;) {
        // The channel pointers lead into the decoder's own memory, so the samples are copied out
        // before the next read. The loop ends at 0 for the end of the stream and at a negative
        // count for an error, so a broken stream gives a shorter signal.
        samples.insert(samples.end(), channels[0], channels[0] + count);
    }
    ov_clear(&file);
    return samples;
}

// The shift of `b` against `a`, within ±`reach` samples, at which the two line up best.
long BestLag(const synth::Signal& a, const synth::Signal& b, long reach) {
    // For each shift the products a[i] * b[i + lag] are added up, and the largest sum wins. A peak
    // at 100 in a and at 103 in b gives 3, so a positive result means that b is late. The
    // comparison is strict, so the earliest of equal sums stays; two silent signals therefore give
    // -reach, not 0.
    long best = 0;
    double bestSum = -1e300;
    for (long lag = -reach; lag <= reach; ++lag) {
        double sum = 0.0;
        // Starting at -lag for a negative shift keeps i + lag from falling below 0.
        for (long i = std::max(0L, -lag);
             i < static_cast<long>(a.size()) && i + lag < static_cast<long>(b.size()); ++i) {
            sum += static_cast<double>(a[static_cast<std::size_t>(i)]) * b[static_cast<std::size_t>(i + lag)];
        }
        if (sum > bestSum) {
            bestSum = sum;
            best = lag;
        }
    }
    return best;
}

// Samples follow the 44 header bytes, two bytes each, so index 3 is read from byte 50.
std::int16_t SampleAt(const std::vector<std::uint8_t>& wav, std::size_t index) {
    return static_cast<std::int16_t>(ReadU16(wav, 44 + 2 * index));
}

} // namespace

TEST(SynthWav, HeaderDescribesSixteenBitMonoAt44100) {
    const std::vector<std::uint8_t> wav = synth::EncodeWav({0.0f, 1.0f, -1.0f, 2.0f, 0.5f});
    ASSERT_EQ(wav.size(), 44u + 5 * 2);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    // The RIFF size leaves out the tag and the size field itself: 54 bytes in the file give 46
    // here.
    EXPECT_EQ(ReadU32(wav, 4), wav.size() - 8);
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(ReadU16(wav, 20), 1); // integer PCM
    EXPECT_EQ(ReadU16(wav, 22), 1); // mono
    EXPECT_EQ(ReadU32(wav, 24), 44100u);
    EXPECT_EQ(ReadU32(wav, 28), 44100u * 2);
    EXPECT_EQ(ReadU16(wav, 32), 2);  // bytes per frame
    EXPECT_EQ(ReadU16(wav, 34), 16); // bits per sample
    EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
    EXPECT_EQ(ReadU32(wav, 40), 10u);
    // Full scale maps to ±32767 and anything beyond is clamped rather than wrapped.
    EXPECT_EQ(SampleAt(wav, 0), 0);
    EXPECT_EQ(SampleAt(wav, 1), 32767);
    EXPECT_EQ(SampleAt(wav, 2), -32767);
    EXPECT_EQ(SampleAt(wav, 3), 32767);
    // Half of 32767 is 16383.5, so this value also shows that samples are rounded, not cut off.
    EXPECT_EQ(SampleAt(wav, 4), 16384);
}

TEST(SynthEnvelope, OneShotRisesAndEveryNoteEndsAtExactlyZero) {
    const synth::Adsr drum{0.002, 0.0, 1.0, 0.1};
    EXPECT_EQ(synth::EnvelopeLevel(drum, 0.0, 0.0), 0.0);
    // A hit held for no time still completes its attack instead of staying silent.
    EXPECT_NEAR(synth::EnvelopeLevel(drum, 0.002, 0.0), 1.0, 1e-9);
    // The length is the attack plus the release, 0.002 + 0.1, although the note was held for no
    // time.
    EXPECT_NEAR(synth::EnvelopeLength(drum, 0.0), 0.102, 1e-12);
    EXPECT_EQ(synth::EnvelopeLevel(drum, synth::EnvelopeLength(drum, 0.0), 0.0), 0.0);

    const synth::Adsr pad{0.3, 0.5, 0.6, 0.4};
    // Halfway through the 0.3 s attack the level is 0.5. Attack and decay are over at 0.8 s, so
    // 1.5 s lies on the sustain level of 0.6. The note is let go at 2.0 s and its release of 0.4 s
    // ends at 2.4 s.
    EXPECT_NEAR(synth::EnvelopeLevel(pad, 0.15, 2.0), 0.5, 1e-9);
    EXPECT_NEAR(synth::EnvelopeLevel(pad, 1.5, 2.0), 0.6, 1e-9);
    EXPECT_GT(synth::EnvelopeLevel(pad, 2.39, 2.0), 0.0);
    EXPECT_NEAR(synth::EnvelopeLevel(pad, 2.4, 2.0), 0.0, 1e-12);
    EXPECT_EQ(synth::EnvelopeLevel(pad, 2.41, 2.0), 0.0);
}

TEST(SynthPattern, NoteNamesAndStepsBecomeTimedKeys) {
    struct Case {
        const char* name;
        int key;
    };
    for (const Case& c : {Case{"C4", 60}, Case{"A4", 69}, Case{"F#5", 78}, Case{"Bb3", 58}, Case{"C#6", 85},
                          Case{"H2", -1}, Case{"C", -1}, Case{"x", -1}}) {
        EXPECT_EQ(synth::KeyFromName(c.name), c.key) << c.name;
    }
    EXPECT_NEAR(synth::KeyFrequency(69), 440.0, 1e-9);

    // Each step is half a beat. The dash lengthens C4 to two steps, the dot is a rest, and the bar
    // line takes no time, so E4 is the fourth step and starts at beat 1.5. The x is a hit without
    // a pitch and gets key 0.
    const synth::NoteList notes = synth::ParseSteps("C4 - . | E4 x", 0.5, 0.8f);
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0].key, 60);
    EXPECT_DOUBLE_EQ(notes[0].lengthBeats, 1.0);
    EXPECT_EQ(notes[1].key, 64);
    EXPECT_DOUBLE_EQ(notes[1].startBeat, 1.5);
    EXPECT_EQ(notes[2].key, 0);
    EXPECT_FLOAT_EQ(notes[2].velocity, 0.8f);

    // Close-position chords stay inside one octave; two chords can share a bar.
    const synth::NoteList chords = synth::ChordSteps({"Am", "Dm G"}, "c - 1 3", 1.0, 4);
    // In each bar "c" gives three notes and "1" and "3" give one each, so two bars make ten. The
    // dash holds the chord for two beats.
    ASSERT_EQ(chords.size(), 3u + 1 + 1 + 3 + 1 + 1);
    EXPECT_EQ(chords[0].key, 69);
    EXPECT_EQ(chords[1].key, 60);
    EXPECT_EQ(chords[2].key, 64);
    EXPECT_DOUBLE_EQ(chords[0].lengthBeats, 2.0);
    EXPECT_EQ(chords[4].key, 72); // the third of A minor
    EXPECT_EQ(chords[8].key, 67); // the root of G in the second half of bar two
}

TEST(SynthSong, NotesPastTheEndWrapToTheStartOfTheLoop) {
    synth::Song song;
    song.bpm = 120.0;
    song.bars = 1;
    synth::Track tail;
    tail.notes = {synth::Note{3.5, 1.0, 69, 1.0f}}; // rings one and a half beats past the loop's end
    song.tracks = {tail};
    const synth::StereoBuffer loop = synth::RenderSong(song);
    ASSERT_EQ(loop.Frames(), synth::LoopFrames(song));
    // Four beats at 120 bpm last 2 s, which is 88200 frames at 44100 per second.
    EXPECT_EQ(loop.Frames(), 88200u);
    float startPeak = 0.0f;
    // Nothing is written at the start of this song, so a sound in the first 0.1 s can only be the
    // end of the note carried over.
    for (std::size_t i = 0; i < 4410; ++i) {
        startPeak = std::max(startPeak, std::fabs(loop.left[i]));
    }
    EXPECT_GT(startPeak, 0.1f);
    EXPECT_LE(synth::PeakOf(loop), static_cast<float>(synth::GainFromDb(song.peakDb)) + 1e-6f);
}

TEST(SynthOutput, RendersAndEncodesByteForByteTheSameEveryTime) {
    for (const synth::EffectEntry& effect : synth::EffectCatalog()) {
        // Rendering twice would reveal state left over from the first call, such as a random
        // generator that is not started afresh.
        EXPECT_EQ(synth::EncodeWav(effect.render()), synth::EncodeWav(effect.render())) << effect.name;
    }
    synth::StereoBuffer shortLoop(4410);
    for (std::size_t i = 0; i < shortLoop.Frames(); ++i) {
        shortLoop.left[i] = 0.3f * static_cast<float>(std::sin(i * 0.05));
        shortLoop.right[i] = shortLoop.left[i];
    }
    const synth::OggSettings settings{.serial = 1234, .title = "test"};
    const std::vector<std::uint8_t> first = synth::EncodeOgg(shortLoop, settings);
    ASSERT_GT(first.size(), 28u);
    EXPECT_EQ(std::string(first.begin(), first.begin() + 4), "OggS");
    EXPECT_EQ(ReadU32(first, 14), 1234u); // the stream serial of the first page
    EXPECT_EQ(first, synth::EncodeOgg(shortLoop, settings));
}

// Vorbis overlaps its blocks, so a short effect could come out late, cut short or padded; the files
// must decode to the rendered effect, sample for sample in time, with the coding noise well below it.
TEST(SynthOutput, EveryEffectDecodesToItsRenderOnTime) {
    for (const synth::EffectEntry& effect : synth::EffectCatalog()) {
        const synth::Signal clip = effect.render();
        const synth::Signal decoded = DecodeOgg(synth::EncodeOgg(
            clip, synth::OggSettings{.quality = synth::kEffectOggQuality, .title = effect.name}));
        // The sizes have to agree before the loop below may use one index for both signals.
        ASSERT_EQ(decoded.size(), clip.size()) << effect.name;
        EXPECT_EQ(BestLag(clip, decoded, 512), 0) << effect.name << ": the sound came out shifted";
        // The ratio compares summed squares, so 12 dB means that the signal holds about 16 times
        // the energy of the error.
        double signal = 0.0;
        double noise = 0.0;
        for (std::size_t i = 0; i < clip.size(); ++i) {
            signal += static_cast<double>(clip[i]) * clip[i];
            noise += static_cast<double>(decoded[i] - clip[i]) * (decoded[i] - clip[i]);
        }
        // Noise (the rocket's roar) is coded by its spectrum, not its waveform: 12 dB is plenty.
        EXPECT_GT(10.0 * std::log10(signal / std::max(noise, 1e-12)), 12.0) << effect.name;
    }
}

TEST(SynthOutput, EveryEffectStartsAndEndsSilentBelowFullScale) {
    for (const synth::EffectEntry& effect : synth::EffectCatalog()) {
        const synth::Signal clip = effect.render();
        ASSERT_FALSE(clip.empty()) << effect.name;
        EXPECT_LT(clip.size(), synth::FramesFor(3.0)) << effect.name;
        EXPECT_LT(synth::PeakOf(clip), 1.0f) << effect.name;
        // The first sample may be slightly off zero, but the last has to be exactly zero, so that
        // the sound does not stop with a click.
        EXPECT_LT(std::fabs(clip.front()), 1e-3f) << effect.name;
        EXPECT_EQ(clip.back(), 0.0f) << effect.name;
    }
}

TEST(SynthOutput, AFileIsReplacedWholeOrRefusedNamingWhereItFailed) {
    namespace fs = std::filesystem;
    // The process id keeps test runs that go on side by side out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("aeloria-synth-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    const fs::path clip = folder / "sounds" / "jump.wav";
    // The folder "sounds" does not exist yet, so this first write also has to create it.
    ASSERT_TRUE(synth::WriteFileBytes(clip, "old"));
    const eng::Check replaced = synth::WriteFileBytes(clip, "new");
    ASSERT_TRUE(replaced) << replaced.Message();
    std::stringstream kept;
    kept << std::ifstream(clip).rdbuf();
    EXPECT_EQ(kept.str(), "new");
    EXPECT_FALSE(fs::exists(clip.string() + ".part"));

    // A file where the folder should be: nothing can go under it.
    const eng::Check blocked = synth::WriteFileBytes(clip / "inside.wav", "bytes");
    ASSERT_FALSE(blocked);
    EXPECT_TRUE(blocked.Message().starts_with(clip.string() + ": cannot create the folder: "))
        << blocked.Message();
    fs::remove_all(folder);
}
