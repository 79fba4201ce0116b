#pragma once
// The base of every persistent record. A record lists its fields once, in Exchange, as member
// steps in file order; the mode decides what each step does (clear, copy, compare, read, write,
// tidy after loading), so reading, writing, copying and clearing never disagree about the fields.
// A field added in data version N takes part only when the version argument is at least N; one
// dropped in N only below N, exchanged with a scratch value.

#include "platform/core/win_types.h"
#include "shared/containers/VECTOR_CLASS.h"
#include "shared/files/data_version.h"
#include "shared/records/MapPos.h"

#include <string>

enum ExchangeMode {
  kExchangeClear = 0,
  kExchangeCopy = 1,
  kExchangeCompare = 2,
  kExchangeRead = 3,
  kExchangeWrite = 4,
  kExchangeFixUp = 5,
};

class cSerial {
 public:
  cSerial() = default;
  cSerial(const cSerial&) = default;
  cSerial& operator=(const cSerial&) = default;
  virtual ~cSerial() = default;

  // Answers TRUE without looking at anything; no record overrides it (IsEqual goes through it).
  virtual BOOL Compare(int mode, const cSerial* other, HANDLE file, int version);
  virtual BOOL Reserved(int mode, const cSerial* other, HANDLE file, int version);
  // The field list. `other` is a record of the same class in modes 1 and 2, else null; `file`
  // is open in modes 3 and 4, else INVALID_HANDLE_VALUE; `version` is the file's version when
  // reading and the current one otherwise.
  virtual BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version);
  // Reads the record from an open file with nFileVersion; then, when bStripCR is set, tidies it.
  // Overrides call this first and then apply their upgrades and checks.
  virtual void Load(HANDLE file);
  // Writes the record; answers the result of Exchange.
  virtual BOOL Save(HANDLE file);

  void Clear();
  void CopyFrom(const cSerial& other);
  BOOL IsEqual(const cSerial& other);
  void FixUp();

  // Reads a single-record file. Answers 1 when the file was opened, its version accepted and
  // the whole record read; 0 otherwise. A file that ends early or holds impossible lengths is
  // reported in the report log and leaves the record as it was before the call.
  BOOL LoadFile(const std::string& path);
  // Writes a single-record file; 0 when it cannot be created or written (the old file stays).
  BOOL SaveFile(const std::string& path);
  // The bytes SaveFile writes.
  std::string FileBytes();

  // --- Member steps. Each answers TRUE, except a difference found in mode 2. ---
  static BOOL ExchangeInt(int mode, int& member, const int* other, HANDLE file);
  static BOOL ExchangeDouble(int mode, double& member, const double* other, HANDLE file);
  static BOOL ExchangeShort(int mode, short& member, const short* other, HANDLE file);
  static BOOL ExchangeChar(int mode, char& member, const char* other, HANDLE file);
  static BOOL ExchangeIntArray(int mode, int* first, const int* otherFirst, int count, HANDLE file);
  static BOOL ExchangeString(int mode, std::string& member, const std::string* other, HANDLE file);
  static BOOL ExchangeRecord(int mode, cSerial& member, const cSerial* other, HANDLE file);
  template <class T>
  static BOOL ExchangeRecordArray(int mode, T* first, const T* otherFirst, int count, HANDLE file);
  static BOOL ExchangeIntVector(int mode, VECTOR_CLASS<int>& list, const VECTOR_CLASS<int>* other,
                                HANDLE file);
  static BOOL ExchangeByteVector(int mode, VECTOR_CLASS<BYTE>& list, const VECTOR_CLASS<BYTE>* other,
                                 HANDLE file);
  static BOOL ExchangeCellVector(int mode, VECTOR_CLASS<MapPos>& list,
                                 const VECTOR_CLASS<MapPos>* other, HANDLE file);
  static BOOL ExchangeStringVector(int mode, VECTOR_CLASS<std::string>& list,
                                   const VECTOR_CLASS<std::string>* other, HANDLE file);
  // A list of records of class T, or a list of lists of them.
  template <class T>
  static BOOL ExchangeVector(int mode, VECTOR_CLASS<T>& list, const VECTOR_CLASS<T>* other,
                             HANDLE file);
  template <class T>
  static BOOL ExchangeVector(int mode, VECTOR_CLASS<VECTOR_CLASS<T>>& list,
                             const VECTOR_CLASS<VECTOR_CLASS<T>>* other, HANDLE file);

  // A list of lists whose inner lists are exchanged by `innerStep` (a member step of the inner
  // list's kind): a 32-bit count, then each inner list.
  template <class Inner, class Step>
  static BOOL ExchangeListOfLists(int mode, VECTOR_CLASS<Inner>& list, const VECTOR_CLASS<Inner>* other,
                                  HANDLE file, Step innerStep);

  // A list whose entries are exchanged by `step` (mode, entry, other entry or null, file); a 32-bit
  // count, then each entry, `minBytes` bytes at least per entry in the file. Compare answers
  // false on another size or an entry whose step answers false.
  template <class Entry, class Step>
  static BOOL ExchangeEach(int mode, VECTOR_CLASS<Entry>& list, const VECTOR_CLASS<Entry>* other, HANDLE file,
                           unsigned minBytes, Step step);

  // Reads a list count and checks it against what is left of the file, `minBytes` bytes at
  // least per entry; a negative or impossible count fails the file and answers false.
  static bool ReadCount(HANDLE file, int& count, unsigned minBytes);
  static void WriteCount(HANDLE file, int count);

 protected:
  // The other record as this record's own class, or null (another class, or none given).
  template <class T>
  static const T* SameClass(const cSerial* other) {
    return dynamic_cast<const T*>(other);
  }
};

// One step of a field list inside Exchange: runs `step` on `member` and the other record's
// member (`o`, a pointer to the same class or null), and leaves Exchange with FALSE at the first
// difference found in mode 2.
#define EXCHANGE_MEMBER(step, member) \
  do { \
    if (!step(mode, member, o ? &o->member : nullptr, file)) return FALSE; \
  } while (0)
// The same for a fixed array of `count` entries (ints or records).
#define EXCHANGE_ARRAY(step, member, count) \
  do { \
    if (!step(mode, member, o ? o->member : nullptr, count, file)) return FALSE; \
  } while (0)

// Reads and writes list files of records: the version word, a 32-bit count, the records.
// LoadVectorFile resizes the list to the count (keeping the entries that were there, so their
// fields that the file's version lacks keep their values) and loads every entry. A damaged file
// is reported and leaves the list as it was. Answers as LoadFile and SaveFile.
template <class T>
BOOL LoadVectorFile(VECTOR_CLASS<T>& list, const std::string& path);
template <class T>
BOOL SaveVectorFile(const VECTOR_CLASS<T>& list, const std::string& path);
// Reads a list file one entry at a time, each into the same scratch record reset to a new
// one, and hands each to `visit(index, entry)` before the next is read: for a reader that keeps
// only part of every entry, whose memory then stays that of one entry. A damaged file is
// reported and answers 0; the entries before the damage have been handed over by then.
template <class T, class Visit>
BOOL ReadVectorFileEach(const std::string& path, Visit visit);
// The bytes SaveVectorFile writes.
template <class T>
std::string VectorFileBytes(const VECTOR_CLASS<T>& list);
// Saves the list unless its file holds these bytes already, as this program last read or saved
// it (SameAsKnownContent): a file that another program changed since is then kept as it is.
template <class T>
BOOL SaveVectorFileIfChanged(const VECTOR_CLASS<T>& list, const std::string& path);

// Reports a damaged record file (path and byte offset) in the report log.
void ReportDamagedFile(HANDLE file, const std::string& path);

#include "shared/files/cSerial_templates.h"
