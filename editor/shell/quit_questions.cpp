#include "editor/shell/quit_questions.h"

namespace {

QuitQuestion gQuestions[kQuitQuestionCount];

}  // namespace

void SetQuitQuestion(QuitQuestionSlot slot, QuitQuestion question) { gQuestions[slot] = std::move(question); }

bool AskQuitQuestions() {
  for (int slot = 0; slot < kQuitQuestionCount; ++slot) {
    // A copy: the question may close its editor, which takes the question away.
    QuitQuestion question = gQuestions[slot];
    if (question && !question()) return false;
  }
  return true;
}
