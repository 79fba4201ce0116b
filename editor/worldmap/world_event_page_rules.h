#pragma once
// What the world-event editor decides about one page, apart from the window: which controls a
// page's kind and choices enable, the road and wall rule on the stage number, the preview's
// source cell and the graphic choices of the world-event picture.

class cWorldEventPage;

struct WorldEventPageEnables {
  bool bCondValue = false;      // value and comparison of the common-variable condition
  bool bStageFields = false;    // stage number, stage name, stage file, variation check
  bool bVariation = false;      // variable and value of the variation
  bool bStageOptions = false;   // passable, replay and after-clear choices
};

constexpr int kWorldEventStage = 0;

WorldEventPageEnables WorldEventPageEnablesFor(const cWorldEventPage& page);
// Roads and walls carry no stage: their stage number becomes 0.
void ApplyWorldEventKindRule(cWorldEventPage& page);
// Source x of the preview in the world-event picture: 32 (the cleared look) for stage number 0.
int WorldEventPreviewColumn(int stageNumber);
// Number of graphics a world-event picture of `pictureHeight` pixels offers (rows of 32).
int WorldEventGraphicCount(int pictureHeight);
