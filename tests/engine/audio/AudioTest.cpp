#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerAudio.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/LateFiles.h"
#include "synth/OggWriter.h"
#include "synth/Signal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace eng {
namespace {

// The 0.5 s clip used throughout lasts five of these steps.
constexpr double kFrame = 0.1;

/// Writes a silent 16-bit mono PCM WAV of `seconds` at `rate` samples per second.
void WriteWav(const std::filesystem::path& path, double seconds, std::uint32_t rate) {
    // Any part of a sample is dropped. For 0.5 s at 22050 per second this gives 11025 samples, or
    // 22050 bytes of data at two bytes each.
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    const std::uint32_t dataBytes = samples * 2;
    std::ofstream file(path, std::ios::binary);
    // WAV numbers are stored low byte first, so the value is written from its lowest byte upwards
    // whatever the machine's own byte order: 44100, or 0xAC44, goes out as 44 AC.
    const auto put = [&file](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            file.put(static_cast<char>((value >> (8 * i)) & 0xFF));
        }
    };
    file << "RIFF";
    // This size counts what follows the field itself: 36 more header bytes and then the data.
    put(36 + dataBytes, 4);
    file << "WAVEfmt ";
    // The length of the format block, which is the sum of the six fields below: 2 + 2 + 4 + 4 + 2
    // + 2.
    put(16, 4);
    put(1, 2); // PCM
    put(1, 2); // mono
    put(rate, 4);
    // Bytes per second, at two bytes for each mono sample; the next two fields are the bytes per
    // sample frame and the bits per sample.
    put(rate * 2, 4);
    put(2, 2);
    put(16, 2);
    file << "data";
    put(dataBytes, 4);
    for (std::uint32_t i = 0; i < samples; ++i) {
        put(0, 2);
    }
}

/// Writes a real Ogg Vorbis file of `seconds` of silence, 44.1 kHz stereo, as the sound tool does.
void WriteOgg(const std::filesystem::path& path, double seconds) {
    const synth::StereoBuffer silence(synth::FramesFor(seconds));
    const std::vector<std::uint8_t> bytes = synth::EncodeOgg(silence, synth::OggSettings{});
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before anyone loads it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

/// Writes only the two Ogg pages that give a Vorbis stream's length: the first, opening with the
/// identification header (rate), and the last (sample position). Its header reads as 1.5 s at
/// 44.1 kHz, but there is nothing to decode.
void WriteOggHeadersOnly(const std::filesystem::path& path) {
    std::ofstream file(path, std::ios::binary);
    const auto put = [&file](std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            file.put(static_cast<char>((value >> (8 * i)) & 0xFF));
        }
    };
    // Writes a page header with a one-entry segment table. The caller must then write exactly
    // packetBytes bytes of body, and the single entry limits that to less than 255 for a packet
    // that ends on the page.
    const auto page = [&](std::uint64_t granule, std::uint8_t packetBytes) {
        file << "OggS";
        put(0, 1);
        put(0, 1);
        put(granule, 8);
        put(1, 4); // stream serial
        put(0, 4); // page sequence
        put(0, 4); // checksum
        put(1, 1); // one segment
        put(packetBytes, 1);
    };
    page(0, 30);
    file << '\x01' << "vorbis";
    put(0, 4); // version
    put(1, 1); // channels
    put(44100, 4);
    // The header needs 30 bytes and 16 are already written: 1 for the type, 6 for "vorbis", 4 for
    // the version, 1 for the channels and 4 for the rate. The other 14 stay zero.
    file << std::string(30 - 16, '\0'); // the rest of the header
    // The sample position of the last page gives the length: 66150 samples at 44100 per second are
    // 1.5 s.
    page(44100 * 3 / 2, 1);
    put(0, 1);
}

/// A folder of its own for each test, holding a 0.5 s clip "half.wav".
struct TempFolder {
    // Must be built while a test is running, because the folder's name comes from the current
    // test; the process id separates runs made at the same time.
    TempFolder() {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        path = std::filesystem::temp_directory_path() /
               (std::string("aeloria_audio_") + test->name() + "_" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        WriteWav(path / "half.wav", 0.5, 22050);
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

class AudioTest : public testing::Test {
protected:
    AudioSource& MakeSource(const char* name = "source") {
        return world.CreateObject(name).AddComponent<AudioSource>();
    }

    // Member order matters. The folder comes first because the reference below is bound to it, and
    // members are destroyed in reverse, so the world and its audio are gone before the files are
    // deleted.
    TempFolder temp;
    const std::filesystem::path& folder = temp.path;
    World world;
    Audio& audio = world.AddService<Audio>(Audio::Mode::Silent);
};

TEST_F(AudioTest, TheSilentBackEndAcceptsEverythingAndJournalsPlays) {
    ASSERT_TRUE(audio.IsSilent());
    AudioSource& source = MakeSource();
    // Playing without a clip, playing a null clip and stopping an idle source must all do nothing;
    // the journal later holds a single entry, so none of them was recorded.
    source.Play(); // no clip
    source.PlayOneShot(nullptr, 1.0f);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());

    const AudioClipPtr clip = audio.LoadClip((folder / "half.wav").string());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip, audio.LoadClip((folder / "half.wav").string())) << "clips are cached by path";
    EXPECT_EQ(clip->Name(), "half");
    source.SetClip(clip);
    source.SetLoop(true);
    source.SetVolume(0.3f);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    ASSERT_EQ(audio.Journal().size(), 1u);
    EXPECT_EQ(audio.Journal()[0].clip, "half");
    EXPECT_FLOAT_EQ(audio.Journal()[0].volume, 0.3f);
    EXPECT_TRUE(audio.Journal()[0].loop);

    source.Play(); // restarting replaces the playing clip
    // The count stays at 1: a source has one main clip, and a restart does not stack a second copy
    // on it.
    EXPECT_EQ(audio.PlayingCount(), 1u);
}

TEST_F(AudioTest, ABadFileIsReportedOnceNamingItAndGivesNoClip) {
    std::ofstream(folder / "notes.wav") << "not a sound";
    std::filesystem::create_directory(folder / "folder.ogg");
    int errors = 0;
    std::string lastError;
    // The sink captures local variables by reference, so it has to be removed before they go out
    // of scope.
    const int sink = Log::AddSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) {
            ++errors;
            lastError = line;
        }
    });
    // Four loads give three errors. The second attempt at notes.wav again returns no clip but is
    // not reported again.
    for (const char* name : {"missing.ogg", "folder.ogg", "notes.wav", "notes.wav"}) {
        EXPECT_EQ(audio.LoadClip((folder / name).string()), nullptr) << name;
    }
    Log::RemoveSink(sink);
    EXPECT_EQ(errors, 3);
    EXPECT_NE(lastError.find("notes.wav"), std::string::npos) << lastError;
}

TEST_F(AudioTest, AOneShotPlaysAtTheSourceVolumeTimesItsScaleAndStopCutsIt) {
    AudioSource& effects = MakeSource();
    effects.SetVolume(0.5f);
    effects.PlayOneShot(audio.LoadClip((folder / "half.wav").string()), 0.5f);
    ASSERT_EQ(audio.Journal().size(), 1u);
    // Source volume 0.5 times scale 0.5.
    EXPECT_FLOAT_EQ(audio.Journal()[0].volume, 0.25f);
    EXPECT_FALSE(audio.Journal()[0].loop);
    EXPECT_FALSE(effects.IsPlaying()) << "a one-shot is not the source's main clip";
    EXPECT_EQ(audio.PlayingCount(), 1u);

    effects.Stop();
    EXPECT_EQ(audio.PlayingCount(), 0u);
}

TEST_F(AudioTest, AClipPlaysForItsLengthInRealTime) {
    AudioSource& source = MakeSource();
    source.SetClip(audio.LoadClip((folder / "half.wav").string()));
    source.Play();
    world.SetTimeScale(0.0f); // a pause dialog does not stop the sound's clock
    // Four steps reach 0.4 s, still within the 0.5 s clip, and two more reach 0.6 s. Nothing is
    // checked at exactly 0.5 s, where rounding could decide either way.
    for (int frame = 0; frame < 4; ++frame) {
        world.RunFrame(kFrame);
    }
    EXPECT_TRUE(source.IsPlaying());
    world.RunFrame(kFrame);
    world.RunFrame(kFrame);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, ALoopingSourceStopsWhenDisabledOrDestroyed) {
    const AudioClipPtr clip = audio.LoadClip((folder / "half.wav").string());
    AudioSource& music = MakeSource("music");
    AudioSource& ambience = MakeSource("ambience");
    for (AudioSource* source : {&music, &ambience}) {
        source->SetClip(clip);
        source->SetLoop(true);
        source->Play();
    }
    // Three seconds are six times the clip's length, so only looping can keep both sources
    // playing.
    for (int frame = 0; frame < 30; ++frame) {
        world.RunFrame(kFrame);
    }
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_EQ(audio.PlayingCount(), 2u);

    music.Owner().SetActive(false);
    EXPECT_FALSE(music.IsPlaying());
    music.Play();
    EXPECT_FALSE(music.IsPlaying()) << "an inactive source plays nothing";

    world.Destroy(ambience.Owner());
    // The count is read after a further frame, by which time the destroyed object must have let go
    // of its sound.
    world.RunFrame(kFrame);
    EXPECT_EQ(audio.PlayingCount(), 0u);
}

TEST_F(AudioTest, AClipsLengthComesFromItsFile) {
    WriteWav(folder / "long.wav", 1.25, 8000);
    WriteOgg(folder / "tune.ogg", 1.5);
    std::ofstream(folder / "cut.ogg", std::ios::binary) << "OggS";
    WriteOggHeadersOnly(folder / "hollow.ogg");
    EXPECT_NEAR(audio.LoadClip((folder / "long.wav").string())->LengthSeconds(), 1.25, 1e-3);
    EXPECT_NEAR(audio.LoadClip((folder / "half.wav").string())->LengthSeconds(), 0.5, 1e-3);
    EXPECT_NEAR(audio.LoadClip((folder / "tune.ogg").string(), ClipUse::Music)->LengthSeconds(), 1.5, 1e-6);
    EXPECT_EQ(audio.LoadClip((folder / "cut.ogg").string(), ClipUse::Music), nullptr);
}

// Music is decoded at its first play, not at the start: a file whose header looks sound but that
// SDL_mixer cannot decode loads, then is refused at its first play, once, as a window refuses it.
TEST_F(AudioTest, MusicIsOpenedAtItsFirstPlayAndAnUnplayableOneIsRefusedThenOnce) {
    WriteOgg(folder / "tune.ogg", 1.5);
    WriteOggHeadersOnly(folder / "hollow.ogg");
    const AudioClipPtr tune = audio.LoadClip((folder / "tune.ogg").string(), ClipUse::Music);
    const AudioClipPtr hollow = audio.LoadClip((folder / "hollow.ogg").string(), ClipUse::Music);
    ASSERT_NE(tune, nullptr);
    ASSERT_NE(hollow, nullptr);
    EXPECT_TRUE(tune->IsDecodeDeferred());
    std::vector<std::string> errors;
    const int sink = Log::AddSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) {
            errors.emplace_back(line);
        }
    });
    EXPECT_TRUE(audio.Play(*tune, 1.0f, true));
    EXPECT_FALSE(audio.Play(*hollow, 1.0f, true));
    EXPECT_FALSE(audio.Play(*hollow, 1.0f, true));
    Log::RemoveSink(sink);
    EXPECT_FALSE(tune->IsDecodeDeferred());
    EXPECT_TRUE(hollow->IsRefused());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("hollow.ogg cannot be played"), std::string::npos) << errors[0];
}

TEST(AudioDevice, AWavClipLastsAsLongAsInTheSilentBackEnd) {
    const TempFolder temp;
    const std::filesystem::path& folder = temp.path;
    WriteWav(folder / "long.wav", 1.25, 8000);
    World deviceWorld;
    Audio& device = deviceWorld.AddService<Audio>(Audio::Mode::Device);
    // Asking for a device may still end in silent mode on a machine without sound, where this
    // comparison would prove nothing.
    if (device.IsSilent()) {
        GTEST_SKIP() << "no sound device, not even SDL's dummy one";
    }
    // Decoded for the device at 44.1 kHz stereo, the length must not change.
    const AudioClipPtr clip = device.LoadClip((folder / "long.wav").string());
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->LengthSeconds(), 1.25, 1e-3);
    AudioSource& source = deviceWorld.CreateObject("source").AddComponent<AudioSource>();
    source.SetClip(clip);
    source.SetLoop(true);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(device.Journal().size(), 1u);
    // Disabling just the component stops the sound too, while its object stays active.
    source.SetEnabled(false);
    EXPECT_FALSE(source.IsPlaying());
}

// On a device the music streams on the mixer's own music stream, one at a time: a second track
// takes over, and stopping, pausing and the volume reach the track playing.
TEST(AudioDevice, MusicStreamsOneTrackAtATime) {
    const TempFolder temp;
    WriteOgg(temp.path / "menu.ogg", 2.0);
    WriteOgg(temp.path / "run.ogg", 2.0);
    WriteOggHeadersOnly(temp.path / "hollow.ogg");
    World deviceWorld;
    Audio& device = deviceWorld.AddService<Audio>(Audio::Mode::Device);
    if (device.IsSilent()) {
        GTEST_SKIP() << "no sound device, not even SDL's dummy one";
    }
    const AudioClipPtr menu = device.LoadClip((temp.path / "menu.ogg").string(), ClipUse::Music);
    const AudioClipPtr run = device.LoadClip((temp.path / "run.ogg").string(), ClipUse::Music);
    const AudioClipPtr hollow = device.LoadClip((temp.path / "hollow.ogg").string(), ClipUse::Music);
    ASSERT_TRUE(menu && run && hollow);

    const VoiceId first = device.Play(*menu, 0.5f, true);
    ASSERT_TRUE(first);
    EXPECT_TRUE(device.IsPlaying(first));
    EXPECT_EQ(menu->Chunk(), nullptr) << "streamed, not decoded whole";
    device.SetPaused(true);
    EXPECT_TRUE(device.IsPlaying(first)) << "a paused track still holds the stream";
    device.SetPaused(false);

    const VoiceId second = device.Play(*run, 1.0f, true);
    ASSERT_TRUE(second);
    EXPECT_FALSE(device.IsPlaying(first)) << "the second track took over";
    EXPECT_TRUE(device.IsPlaying(second));
    device.Stop(first);
    EXPECT_TRUE(device.IsPlaying(second)) << "stopping a track gone already stops nothing";

    EXPECT_FALSE(device.Play(*hollow, 1.0f, true)) << "a file whose stream cannot begin is refused";
    EXPECT_TRUE(hollow->IsRefused());
    device.Stop(second);
    EXPECT_FALSE(device.IsPlaying(second));
}

// Deferred, an effect loads with its header's length and is decoded a few frames later, or at its
// first play if that comes sooner; a file that cannot be decoded is refused then, once.
TEST(AudioDevice, ADeferredEffectIsDecodedAfterTheFirstFramesOrAtItsFirstPlay) {
    const TempFolder temp;
    WriteWav(temp.path / "long.wav", 1.25, 8000);
    WriteOggHeadersOnly(temp.path / "hollow.ogg");
    World deviceWorld;
    Audio& device = deviceWorld.AddService<Audio>(Audio::Mode::Device);
    if (device.IsSilent()) {
        GTEST_SKIP() << "no sound device, not even SDL's dummy one";
    }
    device.SetEffectDecodingDeferred(true);
    const AudioClipPtr later = device.LoadClip((temp.path / "long.wav").string());
    const AudioClipPtr played = device.LoadClip((temp.path / "half.wav").string());
    const AudioClipPtr hollow = device.LoadClip((temp.path / "hollow.ogg").string());
    ASSERT_TRUE(later && played && hollow);
    EXPECT_NEAR(later->LengthSeconds(), 1.25, 1e-3);
    EXPECT_EQ(later->Chunk(), nullptr);

    EXPECT_TRUE(device.Play(*played, 1.0f, false)) << "decoded at its first play";
    EXPECT_NE(played->Chunk(), nullptr);
    for (int frame = 0; frame < MixerAudio::kFramesBeforeDecoding; ++frame) {
        deviceWorld.RunFrame(kFrame);
    }
    EXPECT_EQ(later->Chunk(), nullptr) << "the first frames decode nothing";
    std::vector<std::string> errors;
    const int sink = Log::AddSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) {
            errors.emplace_back(line);
        }
    });
    deviceWorld.RunFrame(kFrame);
    deviceWorld.RunFrame(kFrame);
    Log::RemoveSink(sink);
    EXPECT_NE(later->Chunk(), nullptr) << "one effect a frame after them";
    EXPECT_TRUE(hollow->IsRefused());
    EXPECT_FALSE(device.Play(*hollow, 1.0f, false));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("hollow.ogg cannot be played"), std::string::npos) << errors[0];
}

// The silent back end defers its decoder's check of an effect as a device defers decoding it:
// the header's length at once, the check a few frames later or at the first play, and a file the
// decoder refuses reported then, once, and silent from then on.
TEST_F(AudioTest, TheSilentBackEndChecksDeferredEffectsAfterTheFirstFramesOrAtTheirFirstPlay) {
    WriteOgg(folder / "tune.ogg", 0.75);
    WriteOggHeadersOnly(folder / "hollow.ogg");
    WriteOggHeadersOnly(folder / "hollow2.ogg");
    audio.SetEffectDecodingDeferred(true);
    const AudioClipPtr tune = audio.LoadClip((folder / "tune.ogg").string());
    const AudioClipPtr hollow = audio.LoadClip((folder / "hollow.ogg").string());
    const AudioClipPtr played = audio.LoadClip((folder / "hollow2.ogg").string());
    ASSERT_TRUE(tune && hollow && played) << "a file the decoder refuses loads while its check waits";
    EXPECT_NEAR(hollow->LengthSeconds(), 1.5, 1e-3);
    std::vector<std::string> errors;
    const int sink = Log::AddSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) {
            errors.emplace_back(line);
        }
    });
    EXPECT_FALSE(audio.Play(*played, 1.0f, false)) << "checked at its first play";
    EXPECT_EQ(errors.size(), 1u);
    for (int frame = 0; frame < NullAudio::kFramesBeforeChecking; ++frame) {
        world.RunFrame(kFrame);
    }
    EXPECT_TRUE(tune->IsDecodeDeferred() && hollow->IsDecodeDeferred()) << "the first frames check nothing";
    world.RunFrame(kFrame);
    EXPECT_FALSE(tune->IsDecodeDeferred() || tune->IsRefused()) << "one effect a frame after them";
    EXPECT_TRUE(hollow->IsDecodeDeferred());
    world.RunFrame(kFrame);
    Log::RemoveSink(sink);
    EXPECT_TRUE(hollow->IsRefused());
    EXPECT_FALSE(audio.Play(*hollow, 1.0f, false));
    EXPECT_TRUE(audio.Play(*tune, 1.0f, false));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("hollow2.ogg cannot be played"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("hollow.ogg cannot be played"), std::string::npos) << errors[1];
}

// A music whose file is still on its way loads and plays silently in the silent back end, as it
// does on a device; a missing file that nothing announced is still refused.
TEST_F(AudioTest, AMusicFileStillToComeLoadsAndPlaysWhileAMissingOneIsRefused) {
    const std::string coming = (folder / "coming.ogg").string();
    LateFiles::Expect(coming);
    const AudioClipPtr clip = audio.LoadClip(coming, ClipUse::Music);
    EXPECT_EQ(audio.LoadClip((folder / "missing.ogg").string(), ClipUse::Music), nullptr);
    LateFiles::ForgetExpected();
    ASSERT_NE(clip, nullptr);
    LateFiles::Expect(coming);
    EXPECT_TRUE(audio.Play(*clip, 1.0f, true));
    EXPECT_TRUE(clip->IsDecodeDeferred()) << "checked only once its file has come";
    LateFiles::ForgetExpected();
}

// On a device, a music whose file is still to come takes over at once and starts when the file
// arrives, under the voice the game was given; one stopped or replaced meanwhile never starts.
TEST(AudioDevice, AMusicStillToComeStartsWhenItsFileArrivesUnlessStoppedOrReplaced) {
    const TempFolder temp;
    World deviceWorld;
    Audio& device = deviceWorld.AddService<Audio>(Audio::Mode::Device);
    if (device.IsSilent()) {
        GTEST_SKIP() << "no sound device, not even SDL's dummy one";
    }
    const std::filesystem::path menuFile = temp.path / "menu.ogg";
    const std::filesystem::path runFile = temp.path / "run.ogg";
    LateFiles::Expect(menuFile.string());
    LateFiles::Expect(runFile.string());
    const AudioClipPtr menu = device.LoadClip(menuFile.string(), ClipUse::Music);
    const AudioClipPtr run = device.LoadClip(runFile.string(), ClipUse::Music);
    ASSERT_TRUE(menu && run);

    const VoiceId waiting = device.Play(*menu, 0.5f, true);
    ASSERT_TRUE(waiting);
    deviceWorld.RunFrame(kFrame);
    EXPECT_TRUE(device.IsPlaying(waiting)) << "waiting for its file counts as playing";
    WriteOgg(menuFile, 2.0);
    deviceWorld.RunFrame(kFrame);
    EXPECT_TRUE(menu->Stream()) << "started once its file arrived";
    EXPECT_TRUE(device.IsPlaying(waiting));
    device.Stop(waiting);
    EXPECT_FALSE(device.IsPlaying(waiting));

    const VoiceId stopped = device.Play(*run, 1.0f, true);
    device.Stop(stopped);
    const VoiceId replaced = device.Play(*run, 1.0f, true);
    const VoiceId current = device.Play(*menu, 1.0f, true);
    EXPECT_FALSE(device.IsPlaying(replaced)) << "the menu's music took over";
    WriteOgg(runFile, 2.0);
    deviceWorld.RunFrame(kFrame);
    EXPECT_EQ(run->Stream(), nullptr) << "neither the stopped nor the replaced play started";
    EXPECT_FALSE(device.IsPlaying(stopped));
    EXPECT_TRUE(device.IsPlaying(current));
    LateFiles::ForgetExpected();
}

} // namespace
} // namespace eng
