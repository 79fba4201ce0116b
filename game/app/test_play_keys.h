#pragma once
// The test-play keys F1 to F8 of the game window: cheats that help the designer try the game
// (levels, money, the scout counter, acting again, recovery, HP 1, every skill).
// Handled only in test play and never on the title screen; the worker threads stand still
// while a key acts.

// Acts on the virtual-key code; keys other than F1 .. F8 do nothing. Answers true when the key
// was one of them and was acted on.
bool HandleTestPlayKey(int virtualKey);
