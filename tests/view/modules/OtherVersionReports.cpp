// A module of printing and graphs as another release of the program would build it: the same
// interface name with another version. The program must refuse it without loading it.
#include <QObject>

class OtherVersionReports : public QObject {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID "org.kelvora.Vantreel.ReportModule/1.0")
};

#include "OtherVersionReports.moc"
