/*
 * Routes each request for music to the Ogg player or to one of two MIDI back ends. SetFile stores
 * name and volume in the caller's tables and notes the row's kind in m_SoundKinds. Play chooses
 * the back end from that kind and notes in m_ChannelKinds what the channel got, which is what
 * Resume goes by later. m_nCurrent holds the number last asked for, so that a repeated request can
 * be dropped. Init must run first: until it sets m_bEnabled, the other public calls return without
 * doing anything.
 */
#include "shared/sound/BGM_MANAGER.h"

#include "shared/boxes/message_box.h"
#include "shared/util/path_util.h"

#include <cstring>
#include <string>

namespace {

// Copies at most 259 bytes, so the closing zero always fits; a name of 300 bytes loses its last
// 41.
void CopyName(char (&row)[260], const std::string& name) {
  std::size_t n = name.size() < 259 ? name.size() : 259;
  std::memcpy(row, name.data(), n);
  row[n] = '\0';
}

}  // namespace

int BGM_MANAGER::Init(int channelCount, OggRow* oggTable, MidiRow* midiTable, int soundCount) {
  m_bEnabled = 1;
  // Must be decided before SetChannelCount, which makes MIDI slots only when the external library
  // is not in use. m_bEnabled must be set by then too, or that call would return at once.
  m_bExternalMidi = m_Ggs4.Init();
  if (!m_bExternalMidi) m_MidiSlots.Clear();
  int result = m_Ogg.Init();
  SetChannelCount(channelCount);
  m_pOggTable = oggTable;
  m_pMidiTable = midiTable;
  m_SoundKinds.assign(static_cast<std::size_t>(soundCount > 0 ? soundCount : 0), kNone);
  return result;
}

int BGM_MANAGER::SetChannelCount(int count) {
  if (!m_bEnabled) return 1;
  if (count < 0) count = 0;
  if (!m_bExternalMidi) m_MidiSlots.SetCount(count);
  m_Ogg.SetChannelCount(count);
  m_ChannelKinds.assign(static_cast<std::size_t>(count), kNone);
  return 1;
}

// A bad sound number is reported by the kind list, and row 0 is used instead, as the list does.
int BGM_MANAGER::RowIndex(int number) {
  if (number >= 0 && number < m_SoundKinds.count()) return number;
  m_SoundKinds.at(number);
  return 0;
}

int BGM_MANAGER::SetFile(int number, const char* fileName, int volume) {
  if (!m_bEnabled) return 1;
  if (!m_pOggTable || !m_pMidiTable || m_SoundKinds.empty()) return 0;
  int row = RowIndex(number);
  std::string name = fileName ? fileName : "";
  std::string extension;
  if (!GetExtension(extension, name)) {
    name.clear();
    volume = 0;
  }
  if (extension == "mid" || extension == "MID") {
    std::string lower;
    // Both MIDI players accept only the lower-case extension, so "SONG.MID" is stored as
    // "SONG.mid".
    ChangeExtension(lower, name, "mid");
    CopyName(m_pMidiTable[row].szFile, lower);
    m_pMidiTable[row].nVolume = volume;
    m_SoundKinds[row] = kMidi;
    return 1;
  }
  if (extension == "ogg" || extension == "OGG") {
    CopyName(m_pOggTable[row].szFile, name);
    m_pOggTable[row].nVolume = volume;
    m_SoundKinds[row] = kOgg;
    return 1;
  }
  // The kind is unknown here, so the name goes into both tables and Play tries it first as Ogg,
  // then as MIDI. The answer is 0 although the row has been written.
  CopyName(m_pMidiTable[row].szFile, name);
  CopyName(m_pOggTable[row].szFile, name);
  m_pMidiTable[row].nVolume = volume;
  m_pOggTable[row].nVolume = volume;
  m_SoundKinds[row] = kNone;
  return 0;
}

int BGM_MANAGER::PlayOgg(int channel, int number, int loop) {
  const OggRow& row = m_pOggTable[number];
  return m_Ogg.Play(channel, &row, loop, row.nVolume);
}

int BGM_MANAGER::PlayMidi(int channel, int number, int loop) {
  const MidiRow& row = m_pMidiTable[number];
  if (m_bExternalMidi) return m_Ggs4.Play(channel, row.szFile, loop, row.nVolume);
  return m_MidiSlots.Play(channel, row.szFile, loop);
}

void BGM_MANAGER::StopMidi(int pause) {
  if (m_bExternalMidi) m_Ggs4.Stop(pause);
  else m_MidiSlots.StopAll(pause);
}

int BGM_MANAGER::Play(int channel, int number, int loop, int pauseOther, int force) {
  if (!m_bEnabled) return 1;
  if (number == m_nCurrent && !force) return 1;
  if (!m_pOggTable || !m_pMidiTable || m_SoundKinds.empty() || m_ChannelKinds.empty()) return 0;
  // Keeps the number as asked, not the row, because the repeat check above compares it with the
  // caller's next number.
  m_nCurrent = number;
  int row = RowIndex(number);
  int& channelKind = m_ChannelKinds.at(channel);
  int kind = m_SoundKinds[row];
  if (kind == kNone) {
    if (PlayOgg(channel, row, loop)) {
      channelKind = kOgg;
      StopMidi(pauseOther);
      return 1;
    }
    if (PlayMidi(channel, row, loop)) {
      channelKind = kMidi;
      m_Ogg.Stop();
      return 1;
    }
  } else if (kind == kOgg) {
    if (PlayOgg(channel, row, loop)) {
      channelKind = kOgg;
      StopMidi(0);
      return 1;
    }
  } else if (PlayMidi(channel, row, loop)) {
    channelKind = kMidi;
    m_Ogg.Stop();
    return 1;
  }
  // Nothing started: both sides are silenced and the number is forgotten, so that asking for the
  // same number again makes a new attempt.
  channelKind = kNone;
  m_nCurrent = -1;
  m_Ogg.Stop();
  StopMidi(0);
  return 0;
}

int BGM_MANAGER::Resume(int channel, int number, int loop, int pauseOther, int force, int mode) {
  if (!m_bEnabled) return 1;
  if (number == m_nCurrent && !force) return 1;
  if (m_ChannelKinds.empty()) return 0;
  m_nCurrent = number;
  int kind = m_ChannelKinds.at(channel);
  if (kind == kOgg) {
    // Modes 0 and 1 pass through; with any other mode pauseOther itself becomes the start mode, so
    // mode 2 with pauseOther 1 continues the music.
    int startMode = mode == 0 ? 0 : mode == 1 ? 1 : pauseOther;
    m_Ogg.Resume(channel, startMode, loop);
    if (m_bExternalMidi) m_Ggs4.Stop(pauseOther);
    else m_MidiSlots.StopAll(0);
    return 1;
  }
  if (kind == kMidi) {
    if (m_bExternalMidi) {
      m_Ggs4.Resume(channel, mode == 0 ? 0 : mode == 1 ? 1 : pauseOther, loop);
    } else {
      ECMSP("MIDI(smfplay)のリスタートは非対応！");
    }
    m_Ogg.Stop();
    return 1;
  }
  // The channel has no kind, so there is nothing to continue; the other music is still stopped and
  // the answer is 1.
  m_nCurrent = -1;
  m_Ogg.Stop();
  StopMidi(pauseOther);
  return 1;
}

void BGM_MANAGER::Stop() {
  if (!m_bEnabled) return;
  StopMidi(0);
  m_Ogg.Stop();
}

void BGM_MANAGER::UnInit() {
  if (!m_bEnabled) return;
  m_Ogg.UnInit();
  if (m_bExternalMidi) UnloadGuruGuruSMF4();
  else m_MidiSlots.DeleteAll();
  m_bEnabled = 0;
}
