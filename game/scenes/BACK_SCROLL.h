#pragma once
// A scrolling 640 x 480 background of a scene: tiled map chips, a tiled image or a colour, as a
// background record describes it. One per scene that shows one; the offsets persist between
// frames.

class cEdBack;
struct DD_SURFACE;

class BACK_SCROLL {
 public:
  int m_bStarted = 0;
  double m_dX = 0.0;  // horizontal offset, pixels
  double m_dY = 0.0;  // vertical offset, pixels

  // `image` is the background's picture (display type 1); `chip` the terrain whose map chip
  // is tiled (display type 0).
  void DrawWithChip(DD_SURFACE* target, DD_SURFACE* image, const cEdBack& back, int chip);
  void Draw(DD_SURFACE* target, DD_SURFACE* image, const cEdBack& back) {
    DrawWithChip(target, image, back, 0);
  }

 private:
  void DrawImage(DD_SURFACE* target, DD_SURFACE* image, const cEdBack& back, double factor);
  void DrawChips(DD_SURFACE* target, const cEdBack& back, int chip, double factor);
};

// value := value + add; below low it becomes high, above high it becomes low. Answers it.
double AddWrap(double& value, double add, double low, double high);
