#pragma once
// Creation of image descriptors: empty (work surfaces) or from a PNG or BMP file, the
// transparent colour, the texture-size rules and the restore registry.

#include "game/render/DD_SURFACE.h"

#include <string>
#include <vector>

// Results of DDCreateSurfaceFromFile besides 0 (success) and negative device results.
constexpr int CREATEMIRROR_ERR = 1;
constexpr int LOADIMAGE_ERR = 8;

bool DDCreateSurface(DD_SURFACE* sd, int width, int height, int colorKey, int kind,
                     int memoryType, int sizeOnly, int recreate);
int DDCreateSurfaceFromFile(DD_SURFACE* sd, const std::string& fileName, int colorKey, int bits,
                            int kind, int memoryType, int sizeOnly, int palette, int frameWidth,
                            int frameHeight, int recreate);
// False for LOADIMAGE_ERR and for a texture that could not be created (negative results).
bool DDSurfaceResult(int result);
// The file DDCreateSurfaceFromFile will read for `fileName` ("x.*": the PNG when it exists, else
// the BMP).
std::string ImageFileToLoad(const std::string& fileName);
// The first step of DDCreateSurfaceFromFile alone: true when the file is there and its header
// reads; otherwise its messages ("LoadImage Err" and the reader's) and false.
bool DDImageFileReadable(const std::string& fileName);

void DDSetTransmit(int red, int green, int blue);

void FitTextureSize(int& width, int& height);
int NextPow2(int n);
bool CheckTextureSize(int width, int height);

// Descriptors with a texture, in creation order; the device restore walks it.
std::vector<DD_SURFACE*>& RestoreRegistry();
