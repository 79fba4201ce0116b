// The program heap on huge pages: each check runs in a fresh start of this program, since the
// hint changes the allocator for good and holds only when given before any thread has run.

#include "platform/sys/memory_hint.h"

#include "tests/support/program_run.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

// The mapping holding `at` in /proc/self/smaps: its name ("[heap]", a path or "") and its flags.
struct Mapping {
  bool found = false;
  std::string name;
  std::string flags;
};

Mapping MappingOf(const void* at) {
  const auto address = reinterpret_cast<std::uintptr_t>(at);
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  Mapping mapping;
  bool inside = false;
  while (std::getline(smaps, line)) {
    std::uintptr_t from = 0, to = 0;
    char dash = 0;
    std::istringstream head(line);
    if (line.find("VmFlags:") == 0) {
      if (inside) {
        mapping.flags = line.substr(8);
        return mapping;
      }
      continue;
    }
    if ((head >> std::hex >> from >> dash >> to) && dash == '-' && line.find(':') > line.find(' ')) {
      inside = address >= from && address < to;
      if (inside) {
        mapping.found = true;
        std::string perms, offset, device, inode;
        head >> perms >> offset >> device >> inode;
        std::getline(head >> std::ws, mapping.name);
      }
    }
  }
  return mapping;
}

bool HasFlag(const std::string& flags, const std::string& flag) {
  std::istringstream in(flags);
  std::string each;
  while (in >> each)
    if (each == flag) return true;
  return false;
}

int LargeBlocksComeFromTheHugePageHeap() {
  KeepProgramHeapOnHugePages(std::size_t{64} << 20);
  // Large blocks, one from another thread, lie in the heap; past its first 2 MiB boundary the
  // heap is marked for huge pages.
  constexpr std::size_t kBlock = std::size_t{8} << 20;
  auto middle = [](void* block) { return static_cast<char*>(block) + kBlock / 2; };
  void* frame = std::malloc(kBlock);
  Mapping mapping = MappingOf(middle(frame));
  if (!mapping.found || mapping.name != "[heap]") return 1;
  if (!HasFlag(mapping.flags, "hg")) return 2;
  void* fromThread = nullptr;
  std::thread([&] { fromThread = std::malloc(kBlock); }).join();
  mapping = MappingOf(middle(fromThread));
  if (!mapping.found || mapping.name != "[heap]" || !HasFlag(mapping.flags, "hg")) return 3;
  // A freed block is kept for the next one of its size rather than handed back.
  std::free(frame);
  void* again = std::malloc(kBlock);
  if (MappingOf(middle(again)).name != "[heap]") return 4;
  std::free(again);
  std::free(fromThread);
  return 0;
}

// The heap's end before the call lies in a 2 MiB region already touched, which can never become a
// huge page: blocks of every size made after the call come from the advised part after it.
int BlocksAfterTheCallStartAtTheAdvisedPart() {
  KeepProgramHeapOnHugePages(std::size_t{32} << 20);
  for (std::size_t size : {std::size_t{100} << 10, std::size_t{3} << 20}) {
    void* block = std::malloc(size);
    const Mapping mapping = MappingOf(block);
    const bool advised = mapping.found && mapping.name == "[heap]" && HasFlag(mapping.flags, "hg");
    std::free(block);
    if (!advised) return size < (std::size_t{1} << 20) ? 1 : 2;
  }
  return 0;
}

// Without the call, a block this large is a mapping of its own: the check above can fail.
int LargeBlocksAreMappedApartByDefault() {
  void* frame = std::malloc(std::size_t{8} << 20);
  Mapping mapping = MappingOf(frame);
  std::free(frame);
  return mapping.found && mapping.name != "[heap]" ? 0 : 1;
}

struct Check {
  const char* name;
  int (*run)();
};
constexpr Check kChecks[] = {{"default", LargeBlocksAreMappedApartByDefault},
                             {"every-thread", LargeBlocksComeFromTheHugePageHeap},
                             {"after-the-call", BlocksAfterTheCallStartAtTheAdvisedPart}};
constexpr char kCheckVariable[] = "DRAVENFOLD_MEMORY_HINT_CHECK";

// This program started again with a check's name runs that check as its start does, before main
// (and before any test has made threads or freed blocks), and ends with its answer.
const bool kCheckRunAtStart = [] {
  const char* name = std::getenv(kCheckVariable);
  if (!name) return false;
  for (const Check& check : kChecks)
    if (std::string(name) == check.name) _exit(check.run());
  _exit(100);
}();

// The exit code of the named check in a fresh start of this program: 0 means it held, another
// names the step that failed, -1 or -2 a start that crashed or hung.
int InFreshProgram(const char* name) {
  return RunProgram("/proc/self/exe", {"--gtest_filter=-*"}, {std::string(kCheckVariable) + "=" + name}).exitCode;
}

TEST(MemoryHint, LargeBlocksComeFromTheHugePageHeapOfEveryThread) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's allocator replaces the one the hint tunes";
#endif
  EXPECT_EQ(InFreshProgram("default"), 0);
  EXPECT_EQ(InFreshProgram("every-thread"), 0)
      << "1: not in the heap, 2: heap not offered huge pages, 3: another thread's block, 4: freed block not kept";
  EXPECT_EQ(InFreshProgram("after-the-call"), 0)
      << "1: a small block, 2: a large block outside the part offered huge pages";
}

}  // namespace
