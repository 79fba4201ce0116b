#pragma once
// The zoom of each map view, kept across starts in "e_data\ViewZoom.txt" beside the Editor's
// window placements: one line "name=percent" per view. A missing, damaged or oversized file
// gives 100 % for every view.

#include <string>

constexpr const char* kZoomSettingsPath = "e_data\\ViewZoom.txt";
constexpr const char* kStageViewZoom = "stage";
constexpr const char* kWorldMapViewZoom = "worldmap";

// The stored zoom of `view`, one of the zoom steps; 100 when none is stored.
int LoadViewZoom(const std::string& view);
// Stores the zoom of `view` with the others' kept; false when the file cannot be written (the
// previous file stays).
bool SaveViewZoom(const std::string& view, int percent);
