#pragma once
// Qt key codes and virtual-key codes, both ways (0 where there is none).

int VirtualKeyFromQt(int qtKey);
int QtKeyFromVirtualKey(int virtualKey);
