#pragma once
// A start that fails once the game thread runs: a start-up picture made between the title's
// frames (or before the first other scene) that cannot be loaded. The Game then ends as a start
// that failed does: the window closes without the quit question and without saving its
// placement, the Editor hears that the start failed, the report gets no closing line, and the
// exit status is that of a failed start.

bool StartFailedLate();
void SetStartFailedLate(bool failed);
