#include <QApplication>

#include "app/CommandLine.h"
#include "app/OpenRequests.h"
#include "app/RynApp.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setDesktopFileName(QStringLiteral("kelvora"));
  const QStringList arguments = QApplication::arguments().mid(1);

  // One instance per user: a later start hands its day file to the running one and ends.
  // When the socket cannot be made the program runs on its own.
  kelvora::OpenRequestServer server;
  const QByteArray request = kelvora::HandOffRequest(kelvora::ParseCommandLine(arguments));
  if (server.Listen(request) == kelvora::OpenRequestServer::ListenResult::HandedOver) return 0;

  kelvora::CRynApp rynApp(arguments, &server);
  if (!rynApp.InitInstance()) return 1;
  return QApplication::exec();
}
