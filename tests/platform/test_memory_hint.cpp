// The program heap on huge pages: run in a child process, since it changes the allocator for good.

#include "platform/sys/memory_hint.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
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

// Runs `check` in a child; its exit code 0 means it held, any other names the check that failed.
int InChild(int (*check)()) {
  std::fflush(nullptr);
  pid_t child = fork();
  if (child == 0) _exit(check());
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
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

TEST(MemoryHint, LargeBlocksComeFromTheHugePageHeapOfEveryThread) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's allocator replaces the one the hint tunes";
#endif
  EXPECT_EQ(InChild(LargeBlocksAreMappedApartByDefault), 0);
  EXPECT_EQ(InChild(LargeBlocksComeFromTheHugePageHeap), 0)
      << "1: not in the heap, 2: heap not offered huge pages, 3: another thread's block, 4: freed block not kept";
  EXPECT_EQ(InChild(BlocksAfterTheCallStartAtTheAdvisedPart), 0)
      << "1: a small block, 2: a large block outside the part offered huge pages";
}

}  // namespace
