#pragma once

#include <cstddef>
#include <iterator>

namespace Torvik::Aeloria {

/// The sound effects the code plays by name. sounds/sounds.json must list every one: the sound
/// bank refuses a list that lacks one when the content loads, so a missing or misspelt sound
/// stops the game at start instead of playing nothing.
enum class GameSound { Jump, EnemyDead, Dead, BreakablePlat, Win, Lose, Unlocked, CoinReward, BtnClick };

/// The music playlists the code plays: every listed clip whose name starts with the playlist's
/// prefix ("run_1", "run_2" for `Run`). Each must find at least one clip.
enum class GamePlaylist { Run, Menu };

/// The names of the sounds and playlists, each written once: the check at load walks these
/// tables and every lookup goes through them.
class GameSoundNames {
public:
    struct SoundEntry {
        GameSound sound;
        const char* name;
    };
    struct PlaylistEntry {
        GamePlaylist playlist;
        const char* prefix;
    };

    static constexpr SoundEntry kSounds[] = {
        {GameSound::Jump, "jump"},         {GameSound::EnemyDead, "enemyDead"},
        {GameSound::Dead, "dead"},         {GameSound::BreakablePlat, "breakablePlat"},
        {GameSound::Win, "win"},           {GameSound::Lose, "lose"},
        {GameSound::Unlocked, "unlocked"}, {GameSound::CoinReward, "coinReward"},
        {GameSound::BtnClick, "btnClick"},
    };
    static constexpr PlaylistEntry kPlaylists[] = {
        {GamePlaylist::Run, "run_"},
        {GamePlaylist::Menu, "menu_"},
    };

    /// The list's entry name of `sound` ("jump").
    static constexpr const char* NameOf(GameSound sound) {
        return kSounds[static_cast<std::size_t>(sound)].name;
    }
    /// The prefix of `playlist`'s clip names ("run_").
    static constexpr const char* PrefixOf(GamePlaylist playlist) {
        return kPlaylists[static_cast<std::size_t>(playlist)].prefix;
    }

    /// True when entry i of each table names enumerator i, so that the lookups can index them.
    static constexpr bool InEnumOrder() {
        for (std::size_t i = 0; i < std::size(kSounds); ++i) {
            if (static_cast<std::size_t>(kSounds[i].sound) != i) {
                return false;
            }
        }
        for (std::size_t i = 0; i < std::size(kPlaylists); ++i) {
            if (static_cast<std::size_t>(kPlaylists[i].playlist) != i) {
                return false;
            }
        }
        return true;
    }
};

static_assert(GameSoundNames::InEnumOrder(), "the tables follow the enumerations' order");
static_assert(std::size(GameSoundNames::kSounds) == static_cast<std::size_t>(GameSound::BtnClick) + 1,
              "every sound has its name");
static_assert(std::size(GameSoundNames::kPlaylists) == static_cast<std::size_t>(GamePlaylist::Menu) + 1,
              "every playlist has its prefix");

} // namespace Torvik::Aeloria
