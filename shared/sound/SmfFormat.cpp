#include "shared/sound/SmfFormat.h"

#include "platform/audio/smf_loader.h"
#include "platform/fs/file_io.h"
#include "shared/log/report_log.h"

#include <memory>
#include <vector>

namespace {

struct EventNode {
  DWORD time = 0;
  BYTE status = 0;
  std::string bytes;  // what follows the status byte
};

// A bounded reader over the file's bytes.
struct Cursor {
  const BYTE* data;
  std::size_t size;
  std::size_t at;
  bool Byte(BYTE& value) {
    if (at >= size) return false;
    value = data[at++];
    return true;
  }
  bool Number(DWORD& value) {
    BYTE padded[4] = {0, 0, 0, 0};
    for (std::size_t i = 0; i < 4 && at + i < size; ++i) padded[i] = data[at + i];
    int n = ReadVarLen(padded, value);
    if (n == 0 || at + static_cast<std::size_t>(n) > size) return false;
    at += static_cast<std::size_t>(n);
    return true;
  }
  bool Take(std::size_t n, std::string& out) {
    if (n > size - at) return false;
    out.append(reinterpret_cast<const char*>(data + at), n);
    at += n;
    return true;
  }
};

// One event after its delta time; false when it is cut off or has no status to stand on.
bool ParseEvent(Cursor& c, BYTE& running, EventNode& node, bool& trackEnd) {
  BYTE first;
  if (!c.Byte(first)) return false;
  BYTE status = first;
  if (!(first & 0x80)) {
    if (running == 0) return false;  // a data byte with no status before it
    status = running;
    --c.at;
  }
  running = status;
  node.status = status;
  trackEnd = false;
  DWORD length;
  std::size_t start = c.at;
  if (status == 0xFF) {
    BYTE type;
    if (!c.Byte(type) || !c.Number(length)) return false;
    if (type == 0x2F && length == 0) {
      trackEnd = true;
      return true;
    }
  } else if (status == 0xF0 || status == 0xF7) {
    if (!c.Number(length)) return false;
  } else {
    return c.Take(status >= 0xC0 && status <= 0xDF ? 1 : 2, node.bytes);
  }
  if (length > c.size - c.at) return false;
  std::size_t end = c.at + length;
  c.at = start;
  return c.Take(end - start, node.bytes);
}

void PutBe32(std::string& image, std::size_t at, DWORD value) {
  for (int i = 0; i < 4; ++i) image[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (24 - 8 * i));
}

}  // namespace

int ReadVarLen(const BYTE* bytes, DWORD& value) {
  value = 0;
  for (int i = 0; i < 4; ++i) {
    value += bytes[i] & 0x7F;
    if (!(bytes[i] & 0x80)) return i + 1;
    value <<= 7;
  }
  return 0;
}

int WriteVarLen(BYTE* out, DWORD value) {
  int count;
  if (value < 0x80) count = 1;
  else if (value < 0x4000) count = 2;
  else if (value < 0x200000) count = 3;
  else if (value <= 0x0FFFFFFF) count = 4;
  else return 0;
  for (int i = 0; i < count; ++i) {
    BYTE group = static_cast<BYTE>((value >> (7 * (count - 1 - i))) & 0x7F);
    out[i] = static_cast<BYTE>(group | (i < count - 1 ? 0x80 : 0));
  }
  return count;
}

SmfFormat::SmfFormat(const char* fileName) { Load(fileName); }

SmfFormat::~SmfFormat() = default;

void SmfFormat::Load(const char* fileName) {
  m_strFileName = fileName ? fileName : "";
  m_image.clear();
  HANDLE file = FileOpenRead(m_strFileName);
  if (file == INVALID_HANDLE_VALUE) {
    WriteReportEC("Midi %s Create ファイルが開けません", m_strFileName.c_str());
    return;
  }
  std::string bytes(FileRemaining(file), '\0');
  bool read = bytes.empty() || FileRead(file, bytes.data(), bytes.size());
  FileClose(file);
  if (!read) {
    WriteReportEC("Midi %s Create ファイルが開けません", m_strFileName.c_str());
    return;
  }
  m_image = Init(bytes);
}

// Bytes beyond the end of the file read as zero, so a short file fails the check it reaches.
std::string SmfFormat::Init(const std::string& bytes) {
  auto at = [&](std::size_t i) -> BYTE { return i < bytes.size() ? static_cast<BYTE>(bytes[i]) : 0; };
  auto tagIs = [&](std::size_t i, const char* tag) {
    return bytes.size() >= i + 4 && bytes.compare(i, 4, tag) == 0;
  };
  const char* name = m_strFileName.c_str();
  if (!tagIs(0, "MThd")) {
    WriteReportEC("Midi %s Init 標準MIDIでない(4)", name);
    return std::string();
  }
  if (at(4) != 0 || at(5) != 0 || at(6) != 0 || at(7) != 6) {
    WriteReportEC("Midi %s Init 標準MIDIでない(6)", name);
    return std::string();
  }
  int format = (at(8) << 8) | at(9);
  if (format == 2) {
    WriteReportEC("Midi %s Init 対応フォーマットが2でない", name);
    return std::string();
  }
  if (format > 2) {
    WriteReportEC("Midi %s Init 対応フォーマットが0または1でない", name);
    return std::string();
  }
  if (!tagIs(14, "MTrk")) {
    WriteReportEC("Midi %s Init 標準MIDIでない(4)", name);
    return std::string();
  }
  return Convert(bytes);
}

namespace {

using Tracks = std::vector<std::vector<EventNode>>;

// Reads every track up to its end-of-track event and appends the one end-of-track node at the
// latest end. False with the offset where reading stopped.
bool ParseTracks(const std::string& bytes, Tracks& tracks, std::size_t& nodeCount, std::size_t& failAt) {
  const BYTE* data = reinterpret_cast<const BYTE*>(bytes.data());
  std::size_t count = static_cast<std::size_t>((data[10] << 8) | data[11]);
  Cursor c{data, bytes.size(), 14};
  DWORD lastEnd = 0;
  nodeCount = 0;
  tracks.clear();
  // Tracks are added as they are read, so a count the file cannot hold costs nothing.
  while (tracks.size() < count) {
    tracks.emplace_back();
    auto& track = tracks.back();
    c.at += 8;  // "MTrk" and the length, unread
    DWORD time = 0;
    BYTE running = 0;
    for (bool trackEnd = false; !trackEnd;) {
      DWORD delta;
      EventNode node;
      if (c.at > c.size || !c.Number(delta) || !ParseEvent(c, running, node, trackEnd) ||
          time + delta < time) {  // a time beyond 32 bits would break the order of the merge
        failAt = c.at;
        return false;
      }
      time += delta;
      node.time = time;
      if (!trackEnd) track.push_back(std::move(node));
    }
    if (time > lastEnd) lastEnd = time;
    nodeCount += track.size();
  }
  failAt = 0;
  if (tracks.empty()) return false;
  EventNode end;
  end.time = lastEnd;
  end.status = 0xFF;
  end.bytes = std::string("\x2F\x00", 2);
  tracks.back().push_back(end);
  ++nodeCount;
  return true;
}

// Writes the nodes in time order (equal times in track order) after the 22-byte header. False
// with the node's number when a gap between two events cannot be written.
bool BuildImage(Tracks& tracks, std::size_t nodeCount, std::string& image, std::size_t& failAt) {
  std::vector<std::size_t> cursor(tracks.size(), 0);
  DWORD previous = 0;
  for (std::size_t n = 0; n < nodeCount; ++n) {
    std::size_t best = tracks.size();
    for (std::size_t t = 0; t < tracks.size(); ++t) {
      if (cursor[t] >= tracks[t].size()) continue;
      if (best == tracks.size() || tracks[t][cursor[t]].time < tracks[best][cursor[best]].time) best = t;
    }
    const EventNode& node = tracks[best][cursor[best]++];
    BYTE delta[4];
    int length = WriteVarLen(delta, node.time - previous);
    if (length == 0) {
      failAt = n;
      return false;
    }
    previous = node.time;
    image.append(reinterpret_cast<const char*>(delta), static_cast<std::size_t>(length));
    image += static_cast<char>(node.status);
    image += node.bytes;
  }
  PutBe32(image, 18, static_cast<DWORD>(image.size() - kSmfFirstEvent));
  return true;
}

}  // namespace

// The header (up to the track count and the division) must be there; Init has checked the rest.
std::string SmfFormat::Convert(const std::string& bytes) {
  Tracks tracks;
  std::size_t nodeCount = 0, failAt = 0;
  if (bytes.size() < 14) {
    WriteReportEC("Midi %s Init 標準MIDIでない(%d)", m_strFileName.c_str(), static_cast<int>(bytes.size()));
    return std::string();
  }
  std::string image("MThd\0\0\0\x06\0\0\0\x01", 12);
  image += bytes.substr(12, 2);
  image += std::string("MTrk\0\0\0\0", 8);
  if (!ParseTracks(bytes, tracks, nodeCount, failAt) || !BuildImage(tracks, nodeCount, image, failAt)) {
    WriteReportEC("Midi %s Init 標準MIDIでない(%d)", m_strFileName.c_str(), static_cast<int>(failAt));
    return std::string();
  }
  return image;
}

void UseSmfFormatForBuiltinPlayers() {
  SetSmfImageLoader([](const char* fileName, std::string& image) {
    SmfFormat smf(fileName);
    if (!smf.HasImage()) return false;
    image = smf.Image();
    return true;
  });
}
