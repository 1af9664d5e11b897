/*
 * Drives the audio controller against an audio service in silent mode and reads the service's
 * journal to see what was started, at which volume and whether it loops. The fixture wires the
 * music and effect sources by hand, so the tests cover the controller's own decisions, from the
 * volume it computes to calls it must ignore.
 */
#include "game/audio/AudioController.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace Torvik::Aeloria {
namespace {

struct AudioControllerTest : ::testing::Test {
    eng::World world;
    eng::Audio& audio = world.AddService<eng::Audio>(eng::Audio::Mode::Silent);
    AudioController& controller = world.CreateObject("AudioController").AddComponent<AudioController>();
    eng::AudioClipPtr jump = eng::AudioClip::MakeSilent("jump", 0.2);
    eng::AudioClipPtr song = eng::AudioClip::MakeSilent("song", 30.0);

    AudioControllerTest() {
        // Both sources sit on one object, so destroying "sources" takes both away from the
        // controller at once.
        eng::GameObject& sources = world.CreateObject("sources");
        controller.musicAus = sources.AddComponent<eng::AudioSource>();
        controller.sfxAus = sources.AddComponent<eng::AudioSource>();
    }
};

TEST_F(AudioControllerTest, EffectsSoundAtTheSquareOfTheEffectVolume) {
    controller.SetSoundVolume(0.5f);
    controller.PlaySound(jump);
    ASSERT_EQ(audio.Journal().size(), 1u);
    // The set volume counts twice, 0.5 * 0.5 = 0.25; a linear volume would give 0.5 here.
    EXPECT_FLOAT_EQ(audio.Journal().back().volume, 0.25f);
    EXPECT_FALSE(audio.Journal().back().loop);
}

TEST_F(AudioControllerTest, NothingPlaysWithoutAClipOrALiveSource) {
    controller.PlaySound(eng::AudioClipPtr{});
    controller.PlaySound(AudioController::Clips{});
    controller.PlayMusic(AudioController::Clips{});
    world.Destroy(*world.FindObject("sources"));
    world.RunFrame(0.016);
    controller.PlaySound(jump);
    controller.PlayMusic(song, true);
    controller.StopPlayMusic();
    EXPECT_TRUE(audio.Journal().empty());
}

TEST_F(AudioControllerTest, APlaylistOfOneRestartsThatClipLoopingAtTheMusicVolume) {
    controller.PlayMusic(AudioController::Clips{song}, true);
    // No frame runs between the calls, so the 30-second song cannot have ended; the second call
    // must still start it anew.
    controller.PlayMusic(AudioController::Clips{song}, true);
    ASSERT_EQ(audio.Journal().size(), 2u);
    EXPECT_EQ(audio.Journal().back().clip, "song");
    EXPECT_TRUE(audio.Journal().back().loop);
    EXPECT_FLOAT_EQ(audio.Journal().back().volume, 0.3f);
    EXPECT_TRUE(controller.musicAus->IsPlaying());
    controller.StopPlayMusic();
    EXPECT_FALSE(controller.musicAus->IsPlaying());
}

} // namespace
} // namespace Torvik::Aeloria
