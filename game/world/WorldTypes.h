#pragma once

// The shared enumerations of the world objects now live in game/GameEnums.h.
#include "game/GameEnums.h"
