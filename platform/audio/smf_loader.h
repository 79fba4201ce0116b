#pragma once
// How the built-in MIDI players read a Standard MIDI File: the shared code installs its reader,
// which turns a file (program path) into a merged one-track image ("MThd", format 0, one
// "MTrk" whose events all carry their status byte). Without a reader no file loads.

#include <functional>
#include <string>

using SmfImageLoader = std::function<bool(const char* fileName, std::string& image)>;

void SetSmfImageLoader(SmfImageLoader loader);
bool LoadSmfImage(const char* fileName, std::string& image);
