// The program under a file size limit, in a child process forked while this test program is
// still a single thread (forking a program with threads of its own is not safe).
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QtTest>
#include <filesystem>
#include <set>

#include "TestEnvironment.h"
#include "app/MainFrame.h"
#include "app/RynApp.h"
#include "day/RynDoc.h"

using namespace kelvora;

class FileSizeLimitTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { env_ = std::make_unique<test::Environment>(); }
  void cleanupTestCase() { env_.reset(); }
  void saveBeyondTheFileSizeLimitIsADiskFull();

 private:
  std::unique_ptr<test::Environment> env_;
};

// Under a file size limit a save fails as on a full disk and the program goes on; the day on
// disk stays as it was and nothing is left beside it.
void FileSizeLimitTest::saveBeyondTheFileSizeLimitIsADiskFull() {
  const QString day = env_->Work("big.kv2");
  QByteArray bytes(12, '\0');
  QVERIFY(test::WriteFile(day, bytes));
  const std::set<std::string> before = test::Names(env_->Path("work"));
  const pid_t child = ::fork();
  QVERIFY(child >= 0);
  if (child == 0) {
    // The limit as a shell's ulimit -f leaves it, with SIGXFSZ at its default.
    ::signal(SIGXFSZ, SIG_DFL);
    const rlimit limit{200, 200};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(2);
    CRynApp app({day}, env_->Run());
    app.SetRegisterShell(false);
    if (!app.InitInstance()) ::_exit(3);
    auto* doc = static_cast<CRynDoc*>(app.MainFrame()->Documents()->ActiveDocument());
    if (doc == nullptr) ::_exit(4);
    for (int i = 0; i < 30; ++i) doc->Day().Eat(0, 161);
    doc->SetModified(true);
    env_->messages.clear();
    const bool saved = app.MainFrame()->Documents()->Save(doc);
    const bool told = env_->messages == QStringList{"Destination disk drive is full."};
    ::_exit(!saved && told && doc->IsModified() ? 0 : 5);
  }
  int status = 0;
  QCOMPARE(::waitpid(child, &status, 0), child);
  QVERIFY2(WIFEXITED(status), qPrintable(QString("ended by signal %1").arg(WTERMSIG(status))));
  QCOMPARE(WEXITSTATUS(status), 0);
  QFile file(day);
  QVERIFY(file.open(QIODevice::ReadOnly));
  QCOMPARE(file.readAll(), bytes);
  QCOMPARE(test::Names(env_->Path("work")), before);
  QFile::remove(day);
}

QTEST_MAIN(FileSizeLimitTest)
#include "FileSizeLimitTest.moc"
