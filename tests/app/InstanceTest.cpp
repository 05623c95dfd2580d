// One instance per user: later starts of the real program hand their file to the running
// instance, forged requests are ignored, and whole starts of the program leave their traces
// (the recent-file list, the desktop registration).
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QLocalSocket>
#include <QProcess>
#include <QtTest>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "TestEnvironment.h"
#include "app/MainFrame.h"
#include "app/OpenRequestQueue.h"
#include "app/RynApp.h"
#include "base/FileError.h"
#include "day/RynDoc.h"
#include "shell/OpenRequest.h"
#include "shell/qt/OpenRequestServer.h"

using namespace kelvora;

namespace {

constexpr int kProcessTimeoutMs = 30000;

std::vector<QString> OpenTitles(const CMainFrame& frame) {
  std::vector<QString> titles;
  for (Document* document : frame.Documents()->Documents())
    titles.push_back(QString::fromStdString(document->Title()));
  return titles;
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

ino_t Inode(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : ino_t{0};
}

void Send(const QByteArray& bytes) {
  QLocalSocket socket;
  socket.connectToServer(OpenRequestServerName());
  QVERIFY(socket.waitForConnected(kProcessTimeoutMs));
  socket.write(bytes);
  QVERIFY(socket.waitForBytesWritten(kProcessTimeoutMs));
  socket.disconnectFromServer();
}

// Sends request to the instance over a blocking connection of the system's own, so that it can
// run on a thread of its own while the test's thread runs the event loop.
bool SendRaw(const QByteArray& socketPath, const std::string& request) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, socketPath.constData(),
              static_cast<std::size_t>(socketPath.size()));
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const bool sent =
      fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
      ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) ==
          static_cast<ssize_t>(request.size());
  if (fd >= 0) ::close(fd);
  return sent;
}

}  // namespace

class InstanceTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void cleanupTestCase() { env_.reset(); }
  void init() { QFile::remove(env_->profile.FilePath()); }

  void laterStartHandsItsFileOver_data();
  void laterStartHandsItsFileOver();
  void laterStartWithoutFileRaisesTheInstance();
  void forgedRequestsAreIgnored();
  void secondListenerHandsOver();
  void wholeStartOpensTheDayAndWritesItsSettings();
  void wholeStartWithoutArgumentsAndWithE_data();
  void wholeStartWithoutArgumentsAndWithE();
  void aStartLoadsNeitherPrintingNorGraphs();
  void registrationWrittenOnce();
  void socketLeftBehindIsTakenOver();
  void listenerOfAnotherUserGetsNothing();
  void floodOfFailingRequestsGivesOneMessage();
  void nameThatIsNotTextOpensFromTheCommandLineAndRequests();
  void wholeStartOpensANameThatIsNotText();

 private:
  // Runs the real program in the work folder; its exit code, or -1 when it did not end.
  int Run(const QStringList& args, bool quitAtIdle);
  std::unique_ptr<test::Environment> env_;
};

void InstanceTest::initTestCase() {
  env_ = std::make_unique<test::Environment>();
  QVERIFY(test::WriteFile(env_->Work("mon.kv2"), test::EmptyDayBytes()));
  QVERIFY(test::WriteFile(env_->Work("tue.kv2"), test::EmptyDayBytes()));
}

int InstanceTest::Run(const QStringList& args, bool quitAtIdle) {
  QProcess process;
  process.setWorkingDirectory(env_->Path("work"));
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  if (quitAtIdle) environment.insert("KV_QUIT_AT_IDLE", "1");
  process.setProcessEnvironment(environment);
  process.start(KELVORA_PATH, args);
  if (!process.waitForFinished(kProcessTimeoutMs)) {
    process.kill();
    process.waitForFinished();
    return -1;
  }
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

void InstanceTest::laterStartHandsItsFileOver_data() {
  QTest::addColumn<QStringList>("args");
  QTest::newRow("path") << QStringList{"mon.kv2"};
  QTest::newRow("-e path") << QStringList{"-e", "mon.kv2"};
}

void InstanceTest::laterStartHandsItsFileOver() {
  QFETCH(QStringList, args);
  OpenRequestServer server;
  QCOMPARE(server.Listen({}), OpenRequestServer::ListenResult::Listening);
  CRynApp app({"-e"}, env_->Run(), &server);
  app.SetRegisterShell(false);
  QVERIFY(app.InitInstance());
  QVERIFY(OpenTitles(*app.MainFrame()).empty());

  QProcess later;
  later.setWorkingDirectory(env_->Path("work"));
  later.start(KELVORA_PATH, args);
  // The later start ends by itself once it has handed the file over.
  QTRY_COMPARE_WITH_TIMEOUT(later.state(), QProcess::NotRunning, kProcessTimeoutMs);
  QCOMPARE(later.exitCode(), 0);
  QTRY_COMPARE(OpenTitles(*app.MainFrame()), std::vector<QString>{"mon.kv2"});
  QCOMPARE(DocumentManager::PathOf(*app.MainFrame()->Documents()->ActiveDocument()),
           env_->Work("mon.kv2"));
}

void InstanceTest::laterStartWithoutFileRaisesTheInstance() {
  OpenRequestServer server;
  QCOMPARE(server.Listen({}), OpenRequestServer::ListenResult::Listening);
  QSignalSpy activate(&server, &OpenRequestServer::activateRequested);
  QSignalSpy open(&server, &OpenRequestServer::openRequested);
  QProcess later;
  later.start(KELVORA_PATH, {});
  QTRY_COMPARE_WITH_TIMEOUT(later.state(), QProcess::NotRunning, kProcessTimeoutMs);
  QCOMPARE(later.exitCode(), 0);
  QTRY_COMPARE(activate.count(), 1);
  QCOMPARE(open.count(), 0);
}

void InstanceTest::forgedRequestsAreIgnored() {
  OpenRequestServer server;
  QCOMPARE(server.Listen({}), OpenRequestServer::ListenResult::Listening);
  QSignalSpy open(&server, &OpenRequestServer::openRequested);
  QSignalSpy activate(&server, &OpenRequestServer::activateRequested);
  const QByteArray path = env_->Work("tue.kv2").toUtf8();
  Send("[open(\"" + path + "\")] and more");
  Send("[open(\"tue.kv2\")]");
  Send("[close(\"" + path + "\")]");
  Send("[open(\"" + path + "\")]" + QByteArray(kMaxOpenRequestBytes, ' '));
  Send("[open(\"" + QByteArray(kMaxOpenRequestBytes, 'a') + "\")]");
  // A well-formed request afterwards still arrives, and only it.
  Send("[open(\"" + path + "\")]");
  QTRY_COMPARE(open.count(), 1);
  QCOMPARE(open.first().first().toByteArray(), QFile::encodeName(env_->Work("tue.kv2")));
  QTest::qWait(50);
  QCOMPARE(open.count(), 1);
  QCOMPARE(activate.count(), 0);
}

void InstanceTest::secondListenerHandsOver() {
  OpenRequestServer first;
  QCOMPARE(first.Listen({}), OpenRequestServer::ListenResult::Listening);
  QSignalSpy open(&first, &OpenRequestServer::openRequested);
  QSignalSpy activate(&first, &OpenRequestServer::activateRequested);
  OpenRequestServer second;
  const QByteArray request = QByteArray::fromStdString(
      OpenRequestText(QFile::encodeName(env_->Work("mon.kv2")).toStdString()));
  QCOMPARE(second.Listen(request), OpenRequestServer::ListenResult::HandedOver);
  QVERIFY(!second.IsListening());
  QTRY_COMPARE(open.count(), 1);
  QCOMPARE(open.first().first().toByteArray(), QFile::encodeName(env_->Work("mon.kv2")));
  QCOMPARE(activate.count(), 0);  // asking whether an instance runs is not a request of its own
  // The first still owns the name.
  QCOMPARE(OpenRequestServer().Listen({}), OpenRequestServer::ListenResult::HandedOver);
  QTRY_COMPARE(activate.count(), 1);
}

void InstanceTest::wholeStartOpensTheDayAndWritesItsSettings() {
  QCOMPARE(Run({"mon.kv2"}, true), 0);
  // The day was opened: Exit put it at the head of the recent-file list.
  const QByteArray settings = ReadAll(env_->profile.FilePath());
  QVERIFY2(settings.contains("[Recent File List]") &&
               settings.contains("File1=" + env_->Work("mon.kv2").toUtf8()),
           settings);
  QCOMPARE(Run({"tue.kv2"}, true), 0);
  const QByteArray again = ReadAll(env_->profile.FilePath());
  QVERIFY2(again.contains("File1=" + env_->Work("tue.kv2").toUtf8()) &&
               again.contains("File2=" + env_->Work("mon.kv2").toUtf8()),
           again);
}

void InstanceTest::wholeStartWithoutArgumentsAndWithE_data() {
  QTest::addColumn<QStringList>("args");
  QTest::newRow("no argument") << QStringList{};
  QTest::newRow("-e") << QStringList{"-e"};
}

void InstanceTest::wholeStartWithoutArgumentsAndWithE() {
  QFETCH(QStringList, args);
  // The program ends by itself after its first paint (with KVT1 for an empty command line).
  QCOMPARE(Run(args, true), 0);
  // Nothing was opened from a file.
  QVERIFY(!ReadAll(env_->profile.FilePath()).contains("File1="));
}

// Printing and graphs are loaded at their first use: a start up to its first idle moment
// loads no library of theirs (the dynamic loader names each library it loads).
void InstanceTest::aStartLoadsNeitherPrintingNorGraphs() {
  QProcess process;
  process.setWorkingDirectory(env_->Path("work"));
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  environment.insert("KV_QUIT_AT_IDLE", "1");
  environment.insert("LD_DEBUG", "files");
  process.setProcessEnvironment(environment);
  process.start(KELVORA_PATH, {"-e"});
  QVERIFY(process.waitForFinished(kProcessTimeoutMs));
  QCOMPARE(process.exitCode(), 0);
  const QString loaded = QString::fromLocal8Bit(process.readAllStandardError());
  QVERIFY2(loaded.contains("libQt6Widgets"), "the loader named no libraries");
  for (const char* library :
       {"libQt6Charts", "libQt6PrintSupport", "libQt6OpenGL", "libcups", "kelvora-reports"})
    QVERIFY2(!loaded.contains(QLatin1String(library)), library);
}

void InstanceTest::registrationWrittenOnce() {
  const QString desktop = env_->Path("data/applications/kelvora.desktop");
  const QString mime = env_->Path("data/mime/packages/kelvora.xml");
  QCOMPARE(Run({"-e"}, true), 0);
  const QByteArray entry = ReadAll(desktop);
  QVERIFY2(entry.contains("\nExec=" + QByteArray(KELVORA_PATH) + " -e %f\n"), entry);
  QVERIFY2(ReadAll(mime).contains("<glob pattern=\"*.kv2\"/>"), ReadAll(mime));
  const ino_t desktopInode = Inode(desktop);
  const ino_t mimeInode = Inode(mime);
  QCOMPARE(Run({"-e"}, true), 0);
  QCOMPARE(Inode(desktop), desktopInode);
  QCOMPARE(Inode(mime), mimeInode);
}

void InstanceTest::socketLeftBehindIsTakenOver() {
  // A program that ended without closing its socket leaves the name taken.
  const QString name = OpenRequestServerName();
  QVERIFY(test::WriteFile(name, "left behind"));
  QCOMPARE(Run({"mon.kv2"}, true), 0);
  QVERIFY(ReadAll(env_->profile.FilePath()).contains("File1=" + env_->Work("mon.kv2").toUtf8()));
  QVERIFY(!QFile::exists(name));  // the instance removed its socket when it ended
}

void InstanceTest::listenerOfAnotherUserGetsNothing() {
  if (geteuid() != 0) QSKIP("listening as another user needs root");
  QTemporaryDir shared;
  QVERIFY(shared.isValid());
  QVERIFY(::chmod(QFile::encodeName(shared.path()).constData(), 0777) == 0);
  const QByteArray path = QFile::encodeName(shared.filePath("kelvora-name"));
  int report[2];
  QVERIFY(::pipe(report) == 0);
  const pid_t child = ::fork();
  QVERIFY(child >= 0);
  if (child == 0) {
    // Another user listens under the name and reports how many bytes it was sent.
    ::close(report[0]);
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 1) != 0)
      ::_exit(3);
    ::chmod(path.constData(), 0777);
    char ready = 'r';
    if (::write(report[1], &ready, 1) != 1) ::_exit(4);
    const int peer = ::accept(fd, nullptr, nullptr);
    char buffer[256];
    long total = 0;
    for (ssize_t n; peer >= 0 && (n = ::read(peer, buffer, sizeof buffer)) > 0;) total += n;
    if (::write(report[1], &total, sizeof total) != sizeof total) ::_exit(5);
    ::_exit(0);
  }
  ::close(report[1]);
  char ready = 0;
  QCOMPARE(::read(report[0], &ready, 1), ssize_t{1});
  OpenRequestServer server;
  QCOMPARE(server.Listen(QByteArray::fromStdString(OpenRequestText("/home/me/private.kv2")),
                         QString::fromUtf8(path)),
           OpenRequestServer::ListenResult::Failed);
  long received = -1;
  QCOMPARE(::read(report[0], &received, sizeof received), ssize_t{sizeof received});
  QCOMPARE(received, 0L);
  ::close(report[0]);
  int status = 0;
  QCOMPARE(::waitpid(child, &status, 0), child);
  QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Requests for missing files that arrive while the message of an earlier one shows: they wait,
// a bounded number of them, and their failures come in one message once it is closed.
void InstanceTest::floodOfFailingRequestsGivesOneMessage() {
  OpenRequestServer server;
  QCOMPARE(server.Listen({}), OpenRequestServer::ListenResult::Listening);
  QSignalSpy arrived(&server, &OpenRequestServer::openRequested);
  CRynApp app({"-e"}, env_->Run(), &server);
  app.SetRegisterShell(false);
  QVERIFY(app.InitInstance());

  constexpr int kFlood = 4000;
  const QByteArray socketPath = QFile::encodeName(OpenRequestServerName());
  const QByteArray missing = QFile::encodeName(env_->Work("missing"));
  QStringList messages;
  std::atomic<int> sent = 0;
  env_->dialogs.message = [&](const QString& text, MessageButtons, MessageIcon) {
    messages.append(text);
    if (messages.size() == 1) {
      // While the first box shows, the flood comes in through its event loop.
      std::thread flood([&] {
        for (int i = 0; i < kFlood; ++i)
          if (SendRaw(socketPath,
                      OpenRequestText((missing + QByteArray::number(i) + ".kv2").toStdString())))
            ++sent;
      });
      // The count is checked after the box closes.
      (void)QTest::qWaitFor([&] { return arrived.count() >= kFlood + 1; }, kProcessTimeoutMs);
      flood.join();
    }
    return MessageResult::Ok;
  };
  QVERIFY(SendRaw(socketPath, OpenRequestText(missing.toStdString() + "-first.kv2")));
  QTRY_COMPARE_WITH_TIMEOUT(messages.size(), 2, kProcessTimeoutMs);
  QTest::qWait(100);
  // Back to the answers of the environment.
  env_->AnswerDialogs();
  QCOMPARE(sent.load(), kFlood);
  QCOMPARE(messages.size(), 2);
  QVERIFY2(messages[0].startsWith(env_->Work("missing-first.kv2") + "\nCannot find this file."),
           qPrintable(messages[0]));
  // One message for the requests that waited, of which there were no more than may wait.
  const QString more =
      QString("\n\nand %1 more.").arg(kMaxWaitingOpenRequests - kNamedOpenFailures);
  QVERIFY2(messages[1].startsWith(env_->Work("missing0.kv2") + "\nCannot find this file.") &&
               messages[1].endsWith(more),
           qPrintable(messages[1]));
  QVERIFY(OpenTitles(*app.MainFrame()).empty());
}

// A name whose bytes are not valid UTF-8 opens from the command line and from an open request,
// and saving writes the same file, not one under a name made from the text shown.
void InstanceTest::nameThatIsNotTextOpensFromTheCommandLineAndRequests() {
  const QByteArray work = QFile::encodeName(env_->Path("work"));
  const QByteArray bad = "bad\xff\xfe.kv2";
  const QByteArray other = "other\xe9.kv2";
  std::ofstream((work + "/" + bad).constData()) << std::string(12, '\0');
  std::ofstream((work + "/" + other).constData()) << std::string(12, '\0');
  env_->messages.clear();

  OpenRequestServer server;
  QCOMPARE(server.Listen({}), OpenRequestServer::ListenResult::Listening);
  CRynApp app(ParseCommandLine(QList<QByteArray>{bad}), env_->Run(), &server);
  app.SetRegisterShell(false);
  QVERIFY(app.InitInstance());
  DocumentManager* documents = app.MainFrame()->Documents();
  QCOMPARE(env_->messages, QStringList());
  QCOMPARE(documents->Documents().size(), std::size_t{1});
  Document* day = documents->Documents().front();
  QCOMPARE(QByteArray::fromStdString(day->Path().native()), work + "/" + bad);

  auto* doc = static_cast<CRynDoc*>(day);
  doc->Day().Eat(0, 34);
  doc->SetModified(true);
  QVERIFY(documents->Save(doc));
  QCOMPARE(test::Names(env_->Path("work")),
           (std::set<std::string>{"mon.kv2", "tue.kv2", bad.toStdString(), other.toStdString()}));
  std::ifstream saved((work + "/" + bad).constData(), std::ios::binary);
  QCOMPARE(std::string(std::istreambuf_iterator<char>(saved), {}).size(), std::size_t{37 - 8});

  QVERIFY(SendRaw(QFile::encodeName(OpenRequestServerName()),
                  OpenRequestText((work + "/" + other).toStdString())));
  QTRY_COMPARE(documents->Documents().size(), std::size_t{2});
  QCOMPARE(QByteArray::fromStdString(documents->ActiveDocument()->Path().native()),
           work + "/" + other);
  // The same name asked again is the day already open; the other is another day.
  QVERIFY(SendRaw(QFile::encodeName(OpenRequestServerName()),
                  OpenRequestText((work + "/" + bad).toStdString())));
  QTRY_COMPARE(documents->ActiveDocument(), day);
  QCOMPARE(documents->Documents().size(), std::size_t{2});
  QCOMPARE(env_->messages, QStringList());
  ::unlink((work + "/" + bad).constData());
  ::unlink((work + "/" + other).constData());
}

void InstanceTest::wholeStartOpensANameThatIsNotText() {
  const QByteArray work = QFile::encodeName(env_->Path("work"));
  const QByteArray bad = "bad\xff\xfe.kv2";
  std::ofstream((work + "/" + bad).constData()) << std::string(12, '\0');
  // The program ends by itself once the day's window has painted; a message about the file
  // would keep it waiting.
  QProcess process;
  process.setWorkingDirectory(env_->Path("work"));
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  environment.insert("KV_QUIT_AT_IDLE", "1");
  std::vector<std::string> variables;
  for (const QString& variable : environment.toStringList())
    variables.push_back(QFile::encodeName(variable).toStdString());
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);
  std::string program = KELVORA_PATH;
  std::string argument = bad.toStdString();
  char* argv[] = {program.data(), argument.data(), nullptr};
  // The argument as a shell hands it over: its bytes, which QProcess would take for text.
  process.setChildProcessModifier([&] {
    ::execve(argv[0], argv, envp.data());
    ::_exit(127);
  });
  process.start(KELVORA_PATH, {});
  const bool ended = process.waitForFinished(10000);
  if (!ended) process.kill();
  process.waitForFinished();
  ::unlink((work + "/" + bad).constData());
  QVERIFY(ended);
  QCOMPARE(process.exitCode(), 0);
}

QTEST_MAIN(InstanceTest)
#include "InstanceTest.moc"
