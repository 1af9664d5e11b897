/*
 * Pairs the name of each effect and song with the function listed for it, in two tables that
 * callers reach by reference.
 */
#include "Catalog.h"

#include "Effects.h"
#include "Music.h"

namespace synth {

const std::vector<EffectEntry>& EffectCatalog() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls share the same table.
    static const std::vector<EffectEntry> effects = {
        {"jump", JumpSound},
        {"enemyDead", EnemyDeadSound},
        {"dead", DeadSound},
        {"breakablePlat", BreakablePlatSound},
        {"win", WinSound},
        {"lose", LoseSound},
        {"unlocked", UnlockedSound},
        {"coinReward", CoinRewardSound},
        {"btnClick", ButtonClickSound},
        {"rocket", RocketSound},
        {"spring", SpringSound},
        {"coin", CoinSound},
        {"bonus", BonusSound},
    };
    return effects;
}

const std::vector<MusicEntry>& MusicCatalog() {
    static const std::vector<MusicEntry> music = {
        {"menu_1", MenuSong1},
        {"menu_2", MenuSong2},
        {"run_1", RunSong1},
        {"run_2", RunSong2},
    };
    return music;
}

} // namespace synth
