#pragma once
// What the file writers and the save sets share inside platform/fs: the temporary file names of
// writers, the removal of temporaries no running save owns, and the hand-over of closed writers
// to an open save set. Not for use outside platform/fs.

#include <string>
#include <vector>

// A writer closed while a save set is open on its thread: its temporary is whole, flushed and
// synced, and still open (and locked) through `fd` until the set commits or gives up.
struct DeferredCommit {
  std::string programPath;
  std::string tempPath;  // host paths
  std::string hostPath;
  int fd = -1;
};

// Writers closed on this thread from now on go into `list` instead of replacing their targets;
// null ends that.
void DeferCommits(std::vector<DeferredCommit>* list);

// A writer's temporary is the target's name, the mark ".dravenfold-", eight lower-case hex
// digits and ".tmp": the mark tells the programs' own temporaries from a person's files.
constexpr const char* kTempMark = ".dravenfold-";
constexpr std::size_t kTempSuffixLength = 12 + 8 + 4;
bool IsTemporaryOf(const std::string& name, const std::string& targetName);
bool IsWriterTemporaryName(const std::string& name);
// Removes the temporary at `hostPath` when no running save owns it (a writer holds a lock on
// its temporary for as long as it lives); answers whether it was removed.
bool RemoveIfStale(const std::string& hostPath);

// Keeps `hostPath`'s stamp as the program's own version of the file (after a commit).
void KeepWrittenStamp(const std::string& hostPath, int fd);

// Before a file is written: finishes a set that a killed program left half put in place, so that
// its temporaries are not taken for stale ones and its files land before the new one.
void CompletePendingSaveSet();

// Fsyncs a folder, so that renames and removals in it are durable.
void SyncFolder(const std::string& folder);
std::string ParentOf(const std::string& hostPath);
