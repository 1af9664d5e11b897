#pragma once

#include "Signal.h"
#include "Song.h"

#include <functional>
#include <string>
#include <vector>

namespace synth {

/// One sound effect: the name the game loads it by and how it is made.
struct EffectEntry {
    std::string name;
    std::function<Signal()> render;
};

/// One music loop: the name the game loads it by and its song.
struct MusicEntry {
    std::string name;
    std::function<Song()> compose;
};

/// Every effect the game plays, in manifest order.
const std::vector<EffectEntry>& EffectCatalog();

/// Every music loop the game plays, in manifest order.
const std::vector<MusicEntry>& MusicCatalog();

} // namespace synth
