#include <QApplication>

#include "app/CommandLine.h"
#include "app/OpenRequests.h"
#include "app/RynApp.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setDesktopFileName(QStringLiteral("kelvora"));
  const QStringList arguments = QApplication::arguments().mid(1);

  // One instance per user: a later start hands its day file to the running one and ends.
  kelvora::OpenRequestServer server;
  if (server.Listen() == kelvora::OpenRequestServer::ListenResult::OtherInstance &&
      kelvora::SendToRunningInstance(kelvora::HandOffRequest(kelvora::ParseCommandLine(arguments))))
    return 0;

  kelvora::CRynApp rynApp(arguments, &server);
  if (!rynApp.InitInstance()) return 1;
  return QApplication::exec();
}
