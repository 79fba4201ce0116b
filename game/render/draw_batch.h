#pragma once
// The sprite batch and the fill batch: while a batch is on, blits (or fills) onto render
// targets are collected and drawn at its end, one vertex and index buffer per run of entries
// with equal state, always in call order.

#include "game/render/DD_SURFACE.h"
#include "platform/gfx/d3d_types.h"

void DDBatchBegin(int sort);
int DDBatchEnd();
void DDFillBatchBegin();
void DDFillBatchEnd();

bool SpriteBatchOn();
bool FillBatchOn();
// Entries as DDBlt and DDFillRect append them (already clipped; current colour and stage).
void AppendSprite(DD_SURFACE* target, int x, int y, int w, int h, DD_SURFACE* source, int sx,
                  int sy, int sw, int sh, int keyFlags);
void AppendFill(DD_SURFACE* target, int x, int y, int w, int h, D3DCOLOR color);
