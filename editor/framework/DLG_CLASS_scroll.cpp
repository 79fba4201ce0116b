// Automatic scrolling of a dialog's two bars while the mouse is dragged past the view's edges.

#include "editor/framework/DLG_CLASS.h"

namespace {

// Shared by every dialog: left, right, top, bottom.
int gEdgeCounters[4] = {0, 0, 0, 0};

constexpr int kNearDistance = 32;
constexpr int kNearCalls = 8;

// One edge: counts the call and answers whether the bar moves now.
bool EdgeStep(int& counter, int distance) {
  ++counter;
  if (distance <= kNearDistance && counter < kNearCalls) return false;
  counter = 0;
  return true;
}

}  // namespace

void DLG_CLASS::ResetEdgeCounters() {
  for (int& counter : gEdgeCounters) counter = 0;
}

void DLG_CLASS::EdgeScroll(int& x, int& y) {
  UpdateMouse(1, 0);
  int mouseX = m_Mouse.x, mouseY = m_Mouse.y;
  if (mouseX < 0 && EdgeStep(gEdgeCounters[0], -mouseX)) x = m_HScroll.AddPos(-1);
  if (mouseX >= m_nViewW && EdgeStep(gEdgeCounters[1], mouseX - m_nViewW)) x = m_HScroll.AddPos(1);
  if (mouseY < 0 && EdgeStep(gEdgeCounters[2], -mouseY)) y = m_VScroll.AddPos(-1);
  if (mouseY >= m_nViewH && EdgeStep(gEdgeCounters[3], mouseY - m_nViewH)) y = m_VScroll.AddPos(1);
}
