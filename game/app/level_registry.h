// Which scene starts each mini-game level (0 to 4); a level with no scene starts nothing.
#pragma once

#include "game/frame/scene_flow.h"

// The factory of a level's mini-game, or null for a level outside 0..4 or not built.
SceneFactory miniGameFactory(int level);
