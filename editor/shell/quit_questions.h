#pragma once
// The save questions a quit of the Editor asks of the editors open beside the main window (the
// database sheet, the world map), before the main window asks its own. A quit signal or a close
// of the frame goes through them, so that unsaved work in any open editor is asked about as its
// own close box would. Each editor sets its question while it is open and takes it away when it
// closes.

#include <functional>

enum QuitQuestionSlot { kQuitQuestionWorldMap, kQuitQuestionDatabase, kQuitQuestionCount };

// A question answers false when the designer cancels the quit (or a save it asked for failed).
using QuitQuestion = std::function<bool()>;

// Sets the slot's question; an empty one takes it away.
void SetQuitQuestion(QuitQuestionSlot slot, QuitQuestion question);
// Asks the set questions in slot order; false as soon as one cancels.
bool AskQuitQuestions();
