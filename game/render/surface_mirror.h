#pragma once
// Mirror descriptors: a descriptor with a mirror source stands for that source with each frame
// flipped; drawing maps its rectangles into the source and reads them backwards.

#include "game/render/DD_SURFACE.h"

void ResolveMirror(DD_SURFACE*& sd);
// Maps a source rectangle given in the mirror's coordinates into its source.
void MirrorSourceRect(const DD_SURFACE* sd, int& x, int& y, int& w, int& h);
bool MirrorFrames(DD_SURFACE* target, DD_SURFACE* source, int frameWidth, int frameHeight);
