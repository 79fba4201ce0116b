#pragma once
// Whether a signal (SIGTERM, SIGINT: a script, a session manager, a second start) asked the
// Game to end. Such an end asks nothing: the window closes as after a Yes to the quit question.

bool EndRequestedBySignal();
void SetEndRequestedBySignal(bool requested);
