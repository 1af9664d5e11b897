#pragma once

#include "Signal.h"

namespace synth {

/// The game's sound effects, each rendered as a mono clip, mastered and ready to write.

/// "jump": a quick upward "bwip" (~0.15 s).
Signal JumpSound();
/// "spring": the bouncer's wobbling boing over a soft thump (~0.5 s).
Signal SpringSound();
/// "rocket": ignition burst and a rising whoosh, fading in and out so it can repeat (~1.5 s).
Signal RocketSound();
/// "coin": the classic two-note coin chime (~0.4 s).
Signal CoinSound();
/// "bonus": a fast sparkling bell arpeggio (~1 s).
Signal BonusSound();
/// "enemyDead": a squashy falling pop with a thud (~0.25 s).
Signal EnemyDeadSound();
/// "dead": a falling, wobbling whistle after a bump (~0.9 s).
Signal DeadSound();
/// "breakablePlat": a wooden crack with crumbs falling away (~0.35 s).
Signal BreakablePlatSound();

/// "win": a bright fanfare with a bell sparkle (~2 s).
Signal WinSound();
/// "lose": a soft, friendly "wah wah wah waah" (~2.4 s).
Signal LoseSound();
/// "unlocked": a magical rising arpeggio into a shimmering chord (~1.5 s).
Signal UnlockedSound();
/// "coinReward": a cascade of coins ending on a bell (~1.4 s).
Signal CoinRewardSound();
/// "btnClick": a short soft tick (~35 ms).
Signal ButtonClickSound();

} // namespace synth
