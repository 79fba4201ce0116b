#pragma once
// One texture stage of the renderer's drawing: the colour and alpha operations and their
// arguments, as the device takes them. DD_BLEND pairs a vertex colour with a stage for
// DDBltColor.

#include "platform/gfx/d3d_types.h"

struct DD_STAGE {
  DWORD dwColorArg1;
  DWORD dwColorArg2;
  DWORD dwColorOp;
  DWORD dwAlphaOp;
  DWORD dwAlphaArg1;
  DWORD dwAlphaArg2;

  bool operator==(const DD_STAGE& o) const {
    return dwColorArg1 == o.dwColorArg1 && dwColorArg2 == o.dwColorArg2 &&
           dwColorOp == o.dwColorOp && dwAlphaOp == o.dwAlphaOp &&
           dwAlphaArg1 == o.dwAlphaArg1 && dwAlphaArg2 == o.dwAlphaArg2;
  }
  bool operator!=(const DD_STAGE& o) const { return !(*this == o); }
};

// Colour = texture x vertex colour, alpha = texture alpha.
constexpr DD_STAGE kDefaultStage = {D3DTA_TEXTURE,     D3DTA_DIFFUSE, D3DTOP_MODULATE,
                                    D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE};

struct DD_BLEND {
  D3DCOLOR dwColor;
  DD_STAGE stage;
};
