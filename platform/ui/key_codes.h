#pragma once
// Qt key codes and virtual-key codes, both ways (0 where there is none).

int VirtualKeyFromQt(int qtKey);
int QtKeyFromVirtualKey(int virtualKey);

// The key of "=" and "+" beside the digits (Qt's Key_Equal).
constexpr int VK_OEM_PLUS = 0xBB;
