#pragma once
// Template members of cSerial and the list-file functions; included by cSerial.h only.

#include "platform/sys/memory_hint.h"
#include "shared/files/record_file.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

template <class T>
BOOL cSerial::ExchangeRecordArray(int mode, T* first, const T* otherFirst, int count, HANDLE file) {
  for (int i = 0; i < count; ++i) {
    if (!ExchangeRecord(mode, first[i], otherFirst ? &otherFirst[i] : nullptr, file)) return FALSE;
  }
  return TRUE;
}

template <class Entry, class Step>
BOOL cSerial::ExchangeEach(int mode, VECTOR_CLASS<Entry>& list, const VECTOR_CLASS<Entry>* other, HANDLE file,
                           unsigned minBytes, Step step) {
  const Entry* none = nullptr;
  switch (mode) {
    case kExchangeClear:
      list.clear();
      return TRUE;
    case kExchangeCopy:
      if (other) list = *other;
      return TRUE;
    case kExchangeCompare:
      if (!other) return TRUE;
      if (other->size() != list.size()) return FALSE;
      for (std::size_t i = 0; i < list.size(); ++i)
        if (!step(mode, list[i], &(*other)[i], file)) return FALSE;
      return TRUE;
    case kExchangeRead: {
      int count = 0;
      if (!ReadCount(file, count, minBytes)) return TRUE;
      list.clear();
      // Room for the stated count at once, but never for more entries than the file's bytes would
      // fill as objects: memory follows the file, not the count it states.
      list.reserve(std::min(static_cast<std::size_t>(count), FileRemaining(file) / sizeof(Entry)));
      if (count == 0) return TRUE;
      // Each entry starts as a copy of one new entry: the same defaults for the fields an older
      // file lacks, without building them again for every entry.
      const Entry blank;
      for (int i = 0; i < count && !FileFailed(file); ++i) {
        list.push_back(blank);
        step(mode, list.back(), none, file);
      }
      return TRUE;
    }
    case kExchangeWrite:
      WriteCount(file, list.count());
      for (auto& entry : list) step(mode, entry, none, file);
      return TRUE;
    case kExchangeFixUp:
      for (auto& entry : list) step(mode, entry, none, file);
      return TRUE;
  }
  return TRUE;
}

template <class T>
BOOL cSerial::ExchangeVector(int mode, VECTOR_CLASS<T>& list, const VECTOR_CLASS<T>* other,
                             HANDLE file) {
  return ExchangeEach(mode, list, other, file, 1, [](int m, T& entry, const T* o, HANDLE f) -> BOOL {
    switch (m) {
      case kExchangeCompare: return entry.IsEqual(*o) ? TRUE : FALSE;
      case kExchangeRead: entry.Load(f); break;
      case kExchangeWrite: entry.Save(f); break;
      case kExchangeFixUp: entry.FixUp(); break;
    }
    return TRUE;
  });
}

template <class Inner, class Step>
BOOL cSerial::ExchangeListOfLists(int mode, VECTOR_CLASS<Inner>& list, const VECTOR_CLASS<Inner>* other,
                                  HANDLE file, Step innerStep) {
  return ExchangeEach(mode, list, other, file, 4, innerStep);
}

template <class T>
BOOL cSerial::ExchangeVector(int mode, VECTOR_CLASS<VECTOR_CLASS<T>>& list,
                             const VECTOR_CLASS<VECTOR_CLASS<T>>* other, HANDLE file) {
  return ExchangeListOfLists(mode, list, other, file,
                             [](int m, VECTOR_CLASS<T>& inner, const VECTOR_CLASS<T>* o, HANDLE f) {
                               return ExchangeVector(m, inner, o, f);
                             });
}

template <class T>
BOOL LoadVectorFile(VECTOR_CLASS<T>& list, const std::string& path) {
  HANDLE file = OpenDataFile(path);
  if (file == INVALID_HANDLE_VALUE) return 0;
  VECTOR_CLASS<T> loaded = list;  // read over a copy: the list changes only when the read is whole
  int count = 0;
  if (cSerial::ReadCount(file, count, 1)) {
    // Entries beyond the list's own are added as they are read, never for the whole count up
    // front: a damaged count costs only what the file really holds.
    std::size_t kept = std::min(loaded.size(), static_cast<std::size_t>(count));
    loaded.resize(kept);
    // Room for the stated count at once, but never for more records than the file's bytes would
    // fill as objects: a damaged count costs no more memory than the file's size. The part not
    // yet touched is offered huge pages.
    const std::size_t room = std::max(kept, std::min(static_cast<std::size_t>(count), FileRemaining(file) / sizeof(T)));
    if (loaded.capacity() < room) {
      loaded.reserve(room);
      AdviseHugePages(loaded.data() + kept, (room - kept) * sizeof(T));
    }
    for (int i = 0; i < count && !FileFailed(file); ++i) {
      if (static_cast<std::size_t>(i) >= loaded.size()) loaded.emplace_back();
      loaded[static_cast<std::size_t>(i)].Load(file);
    }
    if (bStripCR)
      for (auto& entry : loaded) entry.FixUp();
  }
  CheckNothingLeft(file, path);
  if (FileFailed(file)) {
    ReportDamagedFile(file, path);
    CloseDataFile(file);
    return 0;
  }
  CloseDataFile(file);
  list.swap(loaded);
  return 1;
}

template <class T, class Visit>
BOOL ReadVectorFileEach(const std::string& path, Visit visit) {
  HANDLE file = OpenDataFile(path);
  if (file == INVALID_HANDLE_VALUE) return 0;
  int count = 0;
  if (cSerial::ReadCount(file, count, 1)) {
    const T blank;
    T scratch;  // assigned, not built again: its lists and texts keep their room between entries
    for (int i = 0; i < count && !FileFailed(file); ++i) {
      scratch = blank;
      scratch.Load(file);
      if (FileFailed(file)) break;
      visit(i, static_cast<const T&>(scratch));
    }
  }
  CheckNothingLeft(file, path);
  const bool failed = FileFailed(file);
  if (failed) ReportDamagedFile(file, path);
  CloseDataFile(file);
  return failed ? 0 : 1;
}

template <class T>
std::string VectorFileBytes(const VECTOR_CLASS<T>& list) {
  HANDLE file = MemoryCreateWrite();
  const std::uint32_t version = static_cast<std::uint32_t>(nDataVersion);
  FileWrite(file, &version, sizeof version);
  cSerial::WriteCount(file, list.count());
  for (const T& entry : list) const_cast<T&>(entry).Save(file);
  std::string bytes = MemoryBytes(file);
  FileClose(file);
  return bytes;
}

template <class T>
BOOL SaveVectorFileIfChanged(const VECTOR_CLASS<T>& list, const std::string& path) {
  const std::string bytes = VectorFileBytes(list);
  if (SameAsKnownContent(path, bytes)) return 1;
  return SaveRecordFileBytes(path, bytes) ? 1 : 0;
}

template <class T>
BOOL SaveVectorFile(const VECTOR_CLASS<T>& list, const std::string& path) {
  HANDLE file = INVALID_HANDLE_VALUE;
  if (!CreateDataFile(file, path)) return 0;
  cSerial::WriteCount(file, list.count());
  for (const T& entry : list) const_cast<T&>(entry).Save(file);
  return CloseDataFile(file);
}
