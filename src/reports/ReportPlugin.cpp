// The module of printing and graphs, kelvora-reports.so: a Qt plugin whose one object offers
// the program's interface (view/ReportModule.h) under the IID of the program's version.
#include <QObject>

#include "reports/LinkedReports.h"

namespace kelvora {

class ReportPlugin : public QObject, public LinkedReports {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID KV_REPORT_MODULE_IID)
  Q_INTERFACES(kelvora::ReportModule)
};

}  // namespace kelvora

#include "ReportPlugin.moc"
