#pragma once
// Qt key codes and virtual-key codes, both ways (0 where there is none).

int VirtualKeyFromQt(int qtKey);
int QtKeyFromVirtualKey(int virtualKey);

// The key of "=" and "+" beside the digits (Qt's Key_Equal).
constexpr int VK_OEM_PLUS = 0xBB;
// The Menu key, which asks for the focused window's context menu (Qt's Key_Menu).
constexpr int VK_APPS = 0x5D;
