#include "shared/app/program_start.h"

#include "platform/fs/file_system.h"
#include "platform/fs/host_path.h"
#include "shared/files/data_version.h"
#include "shared/log/report_log.h"
#include "shared/util/path_util.h"

#include <cstdio>

bool StartProgram(int argc, char** argv, const ProgramStartInfo& info) {
  if (argc > 1 && !SetCurrentFolder(FromHostPath(argv[1]))) {
    std::fprintf(stderr, "cannot enter the project folder %s\n", argv[1]);
    return false;
  }
  InitDataVersionState(info.stripCR);
  SetECFile(0, info.ecFile);
  std::string report = info.reportFile;
  if (info.absoluteReport) MakeAbsolutePath(report);
  if (!CreateReportFile(report)) {
    std::fprintf(stderr, "cannot create %s\n", info.reportFile);
    return false;
  }
  WriteReport("App : ver %s", "240");
  WriteSystemInfo();
  return true;
}
