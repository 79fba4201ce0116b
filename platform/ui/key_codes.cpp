/*
 * Maps letters, digits and F1 to F12 by their distance from the first of the range, and the other
 * keys through one table that serves both directions. A code found in neither gives 0.
 */
#include "platform/ui/key_codes.h"

#include "platform/core/win_types.h"

#include <Qt>

namespace {

struct KeyPair {
  int qt;
  int virtualKey;
};

// The order matters where two Qt keys share a virtual key, since the search takes the first match:
// VK_TAB gives Key_Tab back, not Key_Backtab, and VK_RETURN gives Key_Return, not Key_Enter.
constexpr KeyPair kKeys[] = {
    {Qt::Key_Backspace, VK_BACK},  {Qt::Key_Tab, VK_TAB},        {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},   {Qt::Key_Enter, VK_RETURN},   {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},       {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_Escape, VK_ESCAPE},   {Qt::Key_Space, VK_SPACE},    {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},   {Qt::Key_End, VK_END},        {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},       {Qt::Key_Up, VK_UP},          {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},       {Qt::Key_Insert, VK_INSERT},  {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Plus, VK_ADD},     {Qt::Key_Minus, VK_SUBTRACT},
    {Qt::Key_Period, VK_DECIMAL},  {Qt::Key_Slash, VK_DIVIDE},  {Qt::Key_Equal, VK_OEM_PLUS},
    {Qt::Key_Menu, VK_APPS},
};

}  // namespace

int VirtualKeyFromQt(int qtKey) {
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return '0' + (qtKey - Qt::Key_0);
  // F5 lies 4 past F1 in both numberings, so it becomes VK_F1 + 4.
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return VK_F1 + (qtKey - Qt::Key_F1);
  for (const KeyPair& pair : kKeys)
    if (pair.qt == qtKey) return pair.virtualKey;
  return 0;
}

// Not an exact inverse: Key_Enter goes to VK_RETURN and comes back as Key_Return.
int QtKeyFromVirtualKey(int virtualKey) {
  if (virtualKey >= 'A' && virtualKey <= 'Z') return Qt::Key_A + (virtualKey - 'A');
  if (virtualKey >= '0' && virtualKey <= '9') return Qt::Key_0 + (virtualKey - '0');
  if (virtualKey >= VK_F1 && virtualKey <= VK_F12) return Qt::Key_F1 + (virtualKey - VK_F1);
  for (const KeyPair& pair : kKeys)
    if (pair.virtualKey == virtualKey) return pair.qt;
  return 0;
}
