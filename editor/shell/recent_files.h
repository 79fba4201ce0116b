#pragma once
// The projects and stages the person opened last, most recent first, at most eight, kept in the
// state folder beside the last project folder. Each entry is an absolute host path: a project's
// folder or a stage's file. The file is read as outside input: a damaged or over-long line is
// skipped, a duplicate kept once.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

enum class RecentKind { Project, Stage };

struct RecentEntry {
  RecentKind kind = RecentKind::Project;
  std::string path;
  bool operator==(const RecentEntry& other) const { return kind == other.kind && path == other.path; }
};

constexpr std::size_t kRecentLimit = 8;

// The entries the text holds, in order; damaged lines skipped, duplicates after the first and
// entries past the limit left out.
std::vector<RecentEntry> ParseRecentList(std::string_view text);
std::string FormatRecentList(const std::vector<RecentEntry>& list);
// `list` with `entry` first and no other copy of it, cut to the limit.
std::vector<RecentEntry> WithRecent(std::vector<RecentEntry> list, const RecentEntry& entry);

// The list in the state folder; empty when there is none or it cannot be read.
std::vector<RecentEntry> ReadRecentList();
// Puts `entry` (its path made absolute and plain) first; false when the list cannot be written.
bool AddRecent(RecentKind kind, const std::string& hostPath);
// Takes `entry` out of the list; false when the list cannot be written.
bool RemoveRecent(const RecentEntry& entry);
