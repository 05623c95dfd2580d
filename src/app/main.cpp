#include <QApplication>
#include <QThreadPool>

#include "app/CommandLine.h"
#include "app/RynApp.h"
#include "framework/Dialogs.h"
#include "framework/Profile.h"
#include "framework/Texts.h"
#include "shell/qt/OpenRequestServer.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // Qt's painting hands every long line and large fill to this pool in parts and waits for
  // them. For our windows one helper thread is several times faster than one per processor,
  // which have to be started and woken on other processors for a few hundred pixels.
  QThreadPool::globalInstance()->setMaxThreadCount(1);
  QApplication::setDesktopFileName(QStringLiteral("kelvora"));
  kelvora::TranslateQtTexts();
  // The arguments Qt has left, as the system gave them: a file's name need not be valid text.
  QList<QByteArray> arguments;
  for (int i = 1; i < argc; ++i) arguments.append(QByteArray(argv[i]));
  const kelvora::CommandLine line = kelvora::ParseCommandLine(arguments);

  // One instance per user: a later start hands its day file to the running one and ends.
  // When the socket cannot be made the program runs on its own.
  kelvora::OpenRequestServer server;
  const QByteArray request = kelvora::HandOffRequest(line);
  if (server.Listen(request) == kelvora::OpenRequestServer::ListenResult::HandedOver) return 0;

  // The run's settings file and the boxes and dialogs that ask the user.
  kelvora::Profile profile(kelvora::Profile::DefaultPath());
  kelvora::ScreenDialogs dialogs;
  kelvora::CRynApp rynApp(line, {profile, dialogs}, &server);
  if (!rynApp.InitInstance()) return 1;
  // A signal during the start has ended the program already.
  if (rynApp.HasEnded()) return 0;
  return QApplication::exec();
}
