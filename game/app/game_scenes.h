#pragma once
// Tells the scene manager how to make the Game's scenes: the title (where the Game starts), the
// options and the world map. The scenes of the stage map, the battle and the formation register
// with their own code.

void RegisterGameScenes();
