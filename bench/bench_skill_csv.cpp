// Export and import of a skill group of 10,000 skills as a CSV file, on disk and in memory.

#include "editor/database/skill_csv.h"
#include "shared/boxes/message_box.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Times the skill CSV code in four parts: export to a file, import from one, formatting and
// parsing in memory. All four start from the records of MakeSkills, which vary by index so that
// the text holds signs, fractions and quoted fields. The disk benchmarks call Folder first,
// because their file name is relative and must land in the temporary folder.
constexpr int kSkills = 10000;

// Every box a benchmark would show; a clean file shows none.
class CountingBoxes : public MessageBoxBackend {
 public:
  int shown = 0;
  // Answers OK at once, so a message cannot stop the run; the count tells the import benchmark
  // that one came up.
  int Show(HWND, const std::string&, const std::string&, UINT) override {
    ++shown;
    return IDOK;
  }
};

// The benchmarks' own folder, made the current one for the process and removed at exit.
class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dravenfold_bench_csv_XXXXXX").string();
    // mkdtemp writes the final name over the X's in place, so the pattern must be a writable
    // string.
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    m_path = pattern;
    m_previous = std::filesystem::current_path();
    std::filesystem::current_path(m_path);
  }
  ~BenchFolder() {
    // Steps out of the folder before deleting it.
    std::filesystem::current_path(m_previous);
    std::filesystem::remove_all(m_path);
  }

 private:
  std::filesystem::path m_path, m_previous;
};

BenchFolder& Folder() {
  static BenchFolder folder;
  return folder;
}

// The object lives as long as the process, so its count carries over from one call to the next.
CountingBoxes& Boxes() {
  static CountingBoxes boxes;
  SetMessageBoxBackend(&boxes);
  return boxes;
}

VECTOR_CLASS<cSkill> MakeSkills() {
  // Skills are numbered from 1; entry 0 keeps its defaults, hence the extra place.
  VECTOR_CLASS<cSkill> skills(kSkills + 1);
  for (int i = 1; i <= kSkills; ++i) {
    cSkill& s = skills[i];
    s.m_strName = "技" + std::to_string(i);
    // Every third help text holds a comma and quotes, which makes the CSV code quote the field and
    // double the quotes.
    s.m_strHelp = i % 3 == 0 ? "炎の追加効果, 威力は\"中\"" : "敵一体に炎のダメージを与える";
    s.m_nPrice = i * 7 % 999999;
    s.m_nSPCost = i % 999;
    s.m_dLearnRateSense = (i % 1000) / 10.0;
    s.m_dSortNumber = (i % 99999) / 100.0;
    // Odd skills get negative values, even ones positive: 1 gives -13 and 2 gives 26.
    s.m_nEffectValue = (i % 2 ? -1 : 1) * (i * 13 % 999999);
    for (int k = 0; k < 9; ++k) {
      // Goes below zero for small remainders: i = 1 and k = 8 give -7.
      s.m_nSubEffectA[k] = i % 100 - k;
      s.m_nSubEffectB[k] = k * i % 1000;
    }
    s.m_nAlpha = static_cast<BYTE>(i % 256);
  }
  return skills;
}

void BM_ExportSkillCsvToFile10k(benchmark::State& state) {
  Folder();
  VECTOR_CLASS<cSkill> skills = MakeSkills();
  for (auto _ : state) {
    CsvRows rows;
    ExportSkillCsv(rows, skills, SkillCsvColumns(), "スキル01");
    benchmark::DoNotOptimize(WriteCsvFile("Skill01.csv", rows));
  }
}
BENCHMARK(BM_ExportSkillCsvToFile10k)->Unit(benchmark::kMillisecond);

void BM_ImportSkillCsvFromFile10k(benchmark::State& state) {
  Folder();
  CountingBoxes& boxes = Boxes();
  VECTOR_CLASS<cSkill> original = MakeSkills();
  CsvRows written;
  ExportSkillCsv(written, original, SkillCsvColumns(), "スキル01");
  WriteCsvFile("Skill01.csv", written);
  // Kept across iterations, so from the second pass on the import writes over records already
  // filled.
  VECTOR_CLASS<cSkill> skills(kSkills + 1);
  for (auto _ : state) {
    CsvRows rows;
    CsvTextError error;
    bool read = ReadCsvFile("Skill01.csv", rows, error) == CsvReadResult::Ok;
    // A failed read skips the import and leaves the target blank, which the name check after the
    // loop catches.
    benchmark::DoNotOptimize(read && ImportSkillCsv(skills, rows, SkillCsvColumns(), "スキル01"));
  }
  if (boxes.shown != 0 || skills[kSkills].m_strName != original[kSkills].m_strName) state.SkipWithError("import changed");
}
BENCHMARK(BM_ImportSkillCsvFromFile10k)->Unit(benchmark::kMillisecond);

void BM_FormatSkillCsvText10k(benchmark::State& state) {
  VECTOR_CLASS<cSkill> skills = MakeSkills();
  for (auto _ : state) {
    CsvRows rows;
    ExportSkillCsv(rows, skills, SkillCsvColumns(), "スキル01");
    benchmark::DoNotOptimize(FormatCsvText(rows));
  }
}
BENCHMARK(BM_FormatSkillCsvText10k)->Unit(benchmark::kMillisecond);

void BM_ParseSkillCsvText10k(benchmark::State& state) {
  CsvRows written;
  ExportSkillCsv(written, MakeSkills(), SkillCsvColumns(), "スキル01");
  // Made once outside the loop, so parsing alone is timed and the byte rate rests on this text's
  // size.
  std::string text = FormatCsvText(written);
  state.SetBytesProcessed(0);
  for (auto _ : state) {
    CsvRows rows;
    CsvTextError error;
    benchmark::DoNotOptimize(ParseCsvText(text, rows, error));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseSkillCsvText10k)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
