// The message action (kind 1) and the picture action (kind 2) of the event engine: set-up with
// IDs that replace or erase earlier windows, then the wait for the advance key or a time.

#include "game/windows/EVENT_WINDOWS.h"

#include "game/scenes/SCENE_MANAGER.h"
#include "game/windows/message_text.h"
#include "shared/records/cEventAct.h"
#include "shared/rules/unit_math.h"

namespace {

// Parameter `index` of the action; 0 for one the action does not have.
int Param(const cEventAct& act, int index) {
  return index >= 0 && index < act.m_Params.count() ? act.m_Params[static_cast<std::size_t>(index)]
                                                      : 0;
}

std::string Text(const cEventAct& act) { return act.m_Texts.empty() ? std::string() : act.m_Texts[0]; }

constexpr int kSeMessage = 13;

// The first element with its ID in use and equal to `id`, or null.
template <class List>
auto FindById(List& list, int id) -> decltype(&*list.begin()) {
  for (auto& e : list)
    if (e.m_bIdUse && e.m_nId == id) return &e;
  return nullptr;
}

// One frame of a shown window's duration. kWaiting: it stays up (a map frame was drawn); kEnded:
// its time ran out or the decide key ended it, and the caller erases it; kKept: it stays for the
// rest of the stage (or its duration is unknown) and the action ends.
enum class DurationStep { kWaiting, kEnded, kKept };

DurationStep StepDuration(int duration, int* remaining, EventWindowHost& host) {
  switch (duration) {
    case kForATime:
      if (remaining && --*remaining >= 0) {
        host.DrawMapFrame();
        return DurationStep::kWaiting;
      }
      return DurationStep::kEnded;
    case kUntilKey:
      if (!host.DecidePressed()) {
        host.DrawMapFrame();
        return DurationStep::kWaiting;
      }
      host.PostWorkItem(1, kSeMessage, 0);
      return DurationStep::kEnded;
    default:
      host.DrawMapFrame();
      return DurationStep::kKept;
  }
}

}  // namespace

int BeginMessage(EVENT_WINDOWS& windows, const cEventAct& act, EventWindowHost& host) {
  auto p = [&act](int i) { return Param(act, i); };
  const std::string text = Text(act);
  const MessageTextSource& source = host.TextSource();
  MessageWindow* reused = nullptr;
  int position = -1;
  if (p(13)) {
    MessageWindow* found = FindById(windows.MessageList, p(14));
    if (!found) {
      if (p(15)) return 0;
    } else {
      if (found->m_pPicture) windows.ErasePicture(found->m_pPicture);
      position = windows.IndexOf(found);
      if (p(15)) {
        windows.EraseMessage(found);
        return 0;
      }
      // Sized with the new window's own size setting, so a window kept in place always has a
      // surface of its size.
      std::string expanded = text;
      ExpandMessageText(expanded, source);
      int w = 0, h = 0;
      MessageWindow::CalcSize(p(11), p(10), expanded, w, h);
      if (w == found->m_nWidth && h == found->m_nHeight && found->HasSurface())
        reused = found;
      else
        windows.EraseMessage(found);
    }
  } else if (p(15)) {
    return 0;
  }

  int frames = TruncToInt(p(8) * 6 / SceneManager().m_dStep);
  if (reused) {
    reused->Reset(text, p(0), p(1), p(2), p(3), p(4), p(6), p(7), frames, p(9), p(12), p(10),
                  p(11), p(13), p(14), source);
  } else {
    MessageWindow& window = windows.InsertMessage(position);
    window.Setup(text, p(0), p(1), p(2), p(3), p(4), p(6), p(7), frames, p(9), p(12), p(10),
                 p(11), p(13), p(14), 0, source);
    reused = &window;
  }
  if (p(7) == kUntilKey) host.PostWorkItem(1, kSeMessage, 0);
  windows.CurrentMessage = windows.IndexOf(reused);

  if (p(16)) {
    EventPicture& picture = windows.InsertPicture(-1);
    picture.Setup(p(17), 0, 0, 0, p(19), p(20), 1, 1, p(25), p(21), p(22), p(23) & 0xFF, p(7),
                  p(8), p(9), 0, 0, reused, p(18), host.View());
    reused->m_pPicture = &picture;
    windows.CurrentPicture = windows.PictureList.count() - 1;
  }
  return 1;
}

int ActMessage(EVENT_WINDOWS& windows, const cEventAct& act, int& actionStep,
               EventWindowHost& host) {
  if (actionStep == 0) {
    if (!BeginMessage(windows, act, host)) return 1;
    actionStep = 1;
  }
  MessageWindow* window = windows.MessageAt(windows.CurrentMessage);
  DurationStep step = StepDuration(Param(act, 7), window ? &window->m_nRemaining : nullptr, host);
  if (step == DurationStep::kWaiting) return 0;
  if (step == DurationStep::kKept) return 1;
  if (window) {
    if (Param(act, 16) && window->m_pPicture) windows.ErasePicture(window->m_pPicture);
    windows.EraseMessage(window);
  }
  windows.CurrentMessage = windows.CurrentPicture = -1;
  return 1;
}

int BeginPicture(EVENT_WINDOWS& windows, const cEventAct& act, EventWindowHost& host) {
  auto p = [&act](int i) { return Param(act, i); };
  int position = -1;
  if (p(1)) {
    EventPicture* found = FindById(windows.PictureList, p(2));
    if (found) {
      position = windows.IndexOf(found);
      windows.ErasePicture(found);
    }
  }
  if (p(3)) return 0;
  EventPicture& picture = windows.InsertPicture(position);
  picture.Setup(p(0) & 0xFFFF, p(4), p(5), p(6), p(7), p(8), p(12), p(13), p(14), p(9), p(10),
                p(11) & 0xFF, p(15), p(16), p(17), p(1), p(2), nullptr, 0, host.View());
  if (p(15) == kUntilKey) host.PostWorkItem(1, kSeMessage, 0);
  windows.CurrentPicture = windows.IndexOf(&picture);
  return 1;
}

int ActPicture(EVENT_WINDOWS& windows, const cEventAct& act, int& actionStep,
               EventWindowHost& host) {
  if (actionStep == 0) {
    if (!BeginPicture(windows, act, host)) return 1;
    actionStep = 1;
  }
  EventPicture* picture = windows.PictureAt(windows.CurrentPicture);
  DurationStep step = StepDuration(Param(act, 15), picture ? &picture->m_nRemaining : nullptr, host);
  if (step == DurationStep::kWaiting) return 0;
  if (step == DurationStep::kKept) return 1;
  if (picture) windows.ErasePicture(picture);
  windows.CurrentPicture = -1;
  return 1;
}
