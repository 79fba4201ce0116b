#pragma once
// A Standard MIDI File of format 0 or 1 turned into one self-contained format-0 image with a
// single track: the events of all tracks merged in time order, every event with its status
// byte, one end-of-track event at the latest end of all tracks. The own MIDI player derives
// from it and streams that track. Reading never passes the end of the file's bytes: a damaged
// file gives no image.

#include "platform/core/win_types.h"

#include <string>

class SmfFormat {
 public:
  explicit SmfFormat(const char* fileName);
  virtual ~SmfFormat();
  SmfFormat(const SmfFormat&) = delete;
  SmfFormat& operator=(const SmfFormat&) = delete;

  // Reads the whole file and builds the image; the reasons for failing go to the report.
  void Load(const char* fileName);
  // Checks the header and converts; an empty answer is no image.
  std::string Init(const std::string& bytes);
  // Parses, merges and builds; empty when a track is damaged.
  std::string Convert(const std::string& bytes);

  bool HasImage() const { return !m_image.empty(); }
  const std::string& Image() const { return m_image; }
  const std::string& FileName() const { return m_strFileName; }

 protected:
  std::string m_image;        // empty = none
  std::string m_strFileName;  // named in every message
};

// The first event of the image's one track.
constexpr int kSmfFirstEvent = 22;

// Reads a variable-length number of at most 4 bytes; answers the bytes read, or 0 when all four
// have the top bit set.
int ReadVarLen(const BYTE* bytes, DWORD& value);
// Writes one; answers the bytes written (1 to 4), or 0 for a value above 0x0FFFFFFF.
int WriteVarLen(BYTE* out, DWORD value);

// Lets the built-in MIDI library and the media-control sequencer read files with this reader.
void UseSmfFormatForBuiltinPlayers();
