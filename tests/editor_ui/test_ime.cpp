// Input-method compositions: the text being composed, and a finished result offered as
// WM_IME_COMPOSITION before it is typed.

#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/ime.h"
#include "platform/ui/ui_types.h"
#include "tests/editor_ui/ui_test_util.h"

#include <QCoreApplication>
#include <QInputMethodEvent>

#include <gtest/gtest.h>

#include <string>

namespace {

// The edit's procedure from before SetUp replaced it; CompositionSpy hands on to it whatever it
// does not take itself.
WNDPROC gEditProc = nullptr;
// Chooses the spy's branch: true reads the result and stops there, false lets the edit have it.
bool gTakeResult = false;
std::string gResult;
int gCompositions = 0;

// Takes a finished composition itself, as the Editor's number edits do, when asked to.
LRESULT CompositionSpy(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // lParam flags which strings changed. Messages without a finished result are passed on
  // uncounted.
  if (message == WM_IME_COMPOSITION && (lParam & GCS_RESULTSTR)) {
    ++gCompositions;
    if (gTakeResult) {
      HIMC context = ImmGetContext(window);
      char buffer[64] = {};
      LONG length = ImmGetCompositionStringA(context, GCS_RESULTSTR, buffer, sizeof(buffer));
      // The length is in bytes, and an error comes back negative, which is stored as an empty
      // result.
      gResult.assign(buffer, length > 0 ? static_cast<std::size_t>(length) : 0);
      ImmReleaseContext(window, context);
      // Returning without calling the edit's procedure is what keeps the result from being typed.
      return 0;
    }
  }
  return CallWindowProcA(gEditProc, window, message, wParam, lParam);
}

LRESULT ImeParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

class ImeTest : public testing::Test {
 protected:
  void SetUp() override {
    EnsureUiLayer();
    parent_ = CreateTopWindow("ImeTestParent", ImeParentProc, WS_OVERLAPPED | WS_VISIBLE, 300, 100);
    edit_ = CreateWindowExA(0, kEditClass, "", WS_CHILD | WS_VISIBLE, 4, 4, 200, 24, parent_, nullptr, nullptr,
                            nullptr);
    ASSERT_NE(edit_, nullptr);
    gEditProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(edit_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CompositionSpy)));
    SetFocus(edit_);
    // These globals outlive a test, so each one starts by clearing them.
    gTakeResult = false;
    gResult.clear();
    gCompositions = 0;
  }
  void TearDown() override {
    DestroyWindow(parent_);
    PumpMessages();
  }
  // Plays one input-method step: the text still being composed and the text committed, either of
  // which may be empty. Both empty ends the composition. Messages are pumped before returning, so
  // callers can check the outcome directly.
  void Compose(const char* composing, const char* result) {
    QInputMethodEvent event(QString::fromUtf8(composing), {});
    event.setCommitString(QString::fromUtf8(result));
    QCoreApplication::sendEvent(NativeWidget(edit_), &event);
    PumpMessages();
  }
  std::string Text() const {
    char buffer[64];
    GetWindowTextA(edit_, buffer, sizeof(buffer));
    return buffer;
  }
  HWND parent_ = nullptr;
  HWND edit_ = nullptr;
};

TEST_F(ImeTest, TheTextBeingComposedIsInTheContext) {
  Compose(u8"にほ", "");
  HIMC context = ImmGetContext(edit_);
  ASSERT_NE(context, nullptr);
  // A null buffer of size 0 asks only for the length: two double-byte characters make 4 bytes.
  EXPECT_EQ(ImmGetCompositionStringA(context, GCS_COMPSTR, nullptr, 0), 4);
  char buffer[8] = {};
  // Three of the four bytes end halfway through the second character, so only the first two are
  // compared below.
  EXPECT_EQ(ImmGetCompositionStringA(context, GCS_COMPSTR, buffer, 3), 3);  // cut to the buffer
  EXPECT_EQ(std::string(buffer, 2), std::string("に"));
  EXPECT_EQ(gCompositions, 0);
  Compose("", "");
  EXPECT_EQ(ImmGetCompositionStringA(context, GCS_COMPSTR, nullptr, 0), 0);
  EXPECT_EQ(ImmGetCompositionStringA(context, 0x1234, nullptr, 0), IMM_ERROR_GENERAL);
  EXPECT_TRUE(ImmReleaseContext(edit_, context));
  EXPECT_EQ(ImmGetContext(nullptr), nullptr);
}

TEST_F(ImeTest, AResultTheWindowReadsIsNotTyped) {
  // Must be set before Compose, which delivers the message before it returns.
  gTakeResult = true;
  Compose("", u8"１２");
  EXPECT_EQ(gCompositions, 1);
  EXPECT_EQ(gResult, std::string("１２"));
  EXPECT_EQ(Text(), "");
}

TEST_F(ImeTest, AResultTheWindowLeavesIsTyped) {
  Compose("", u8"日本");
  EXPECT_EQ(gCompositions, 1);
  EXPECT_EQ(Text(), std::string("日本"));
}

}  // namespace
