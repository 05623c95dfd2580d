// The entry of kelvora-reports.so, the module of printing and graphs (tools/ReportParts.h).
// Its code calls the program's own code, which the program exports to it.
#include "tools/ReportParts.h"

extern "C" __attribute__((visibility("default"))) void kelvora_install_report_parts() {
  kelvora::InstallReportParts();
}
