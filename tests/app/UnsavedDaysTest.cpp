// Nothing lost: the unsaved days of a run that was killed or signalled come back at the next
// start, their records go when they are saved, closed or not to be saved, and a day changed
// on disk by kvtool is read again or asked about. The ended runs are child processes, forked
// while this program has no other thread.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QMdiSubWindow>
#include <QProcess>
#include <QThreadPool>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <filesystem>
#include <vector>

#include "TestEnvironment.h"
#include "app/MainFrame.h"
#include "app/RynApp.h"
#include "day/DayArchive.h"
#include "day/RecoveryJournal.h"
#include "framework/DialogTemplate.h"
#include "framework/Texts.h"
#include "ids/CommandIds.h"
#include "ids/ControlIds.h"
#include "ids/StringIds.h"
#include "view/FoodListBox.h"
#include "view/RynView.h"

using namespace kelvora;

namespace {

namespace fs = std::filesystem;

constexpr int kChildTimeoutMs = 20000;
constexpr int kKvtoolFood = 35;

fs::path Fs(const QString& path) { return fs::path(QFile::encodeName(path).toStdString()); }

CRynView* ViewOf(CRynApp& app, Document* day) {
  return static_cast<CRynView*>(app.MainFrame()->Documents()->ViewOf(day));
}

// Eats the foods on the given lines of the food list into meal.
void EatInto(CRynView* view, int meal, std::initializer_list<int> lines) {
  view->ShowPart(meal);
  auto* foods = FindControl<CFoodListBox>(view, ids::kCtlFoodList);
  for (int line : lines) {
    foods->SetSelection(line);
    view->Eat();
  }
}

const DayModel& DayOf(Document* day) { return static_cast<CRynDoc*>(day)->Day(); }
Meals MealsOf(Document* day) { return DayOf(day).AllMeals(); }

Meals MealsOnDisk(const QString& path) {
  Meals meals;
  ReadDayFile(Fs(path), meals);
  return meals;
}

bool HasFood(const CMeal& meal, FoodCode code) {
  for (const CFood& entry : meal)
    if (entry.code == code) return true;
  return false;
}

std::size_t EntryCount(const Meals& meals) {
  std::size_t count = 0;
  for (const CMeal& meal : meals) count += meal.size();
  return count;
}

int Kvtool(const QStringList& args) { return QProcess::execute(KVTOOL_PATH, args); }

// The status of child once it has ended; a child that does not end in time is killed.
int WaitFor(pid_t child) {
  QElapsedTimer waited;
  waited.start();
  int status = 0;
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (waited.elapsed() > kChildTimeoutMs) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      return -1;
    }
    ::usleep(10000);
  }
  return status;
}

// Waits until fd has a byte to read.
bool Ready(int fd) {
  pollfd wait{fd, POLLIN, 0};
  char mark = 0;
  return ::poll(&wait, 1, kChildTimeoutMs) == 1 && ::read(fd, &mark, 1) == 1;
}

}  // namespace

class UnsavedDaysTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void init();
  void cleanup();
  void anEndedRunsDaysComeBack_data();
  void anEndedRunsDaysComeBack();
  void theOtherAnswerDiscardsTheDays();
  void aSignalDuringTheQuestionKeepsTheDays();
  void theQuestionComesBeforeTheFileOfMinusE();
  void recordsGoAfterSaveAndAfterNo();
  void logoutAsksOrKeepsTheRecords_data();
  void logoutAsksOrKeepsTheRecords();
  void anUnmodifiedDayReadsItsFileAgain();
  void aModifiedDayChangedOnDiskAsks_data();
  void aModifiedDayChangedOnDiskAsks();
  void aRestoredDayWhoseFileChangedAsksFirst();
  void whatCannotBeOfferedIsNamed();

 private:
  std::unique_ptr<CRynApp> Start(const QStringList& args);
  // A run of the program in a child process that opens mon.kv2, eats two foods into LUNCH,
  // makes a new day KVT1 with one food in BREAKFAST, and is ended by signal. Before a kill
  // it waits until both records are on disk; before the others it shows DINNER, which only
  // the records the signal makes can know. Gives the day it left unsaved.
  Meals EndRunWithUnsavedDays(int signal);
  QStringList RecordFiles() const;
  // The records in the journal as they are now (a record being written is not one yet).
  std::vector<RecoveryRecord> Records() const;
  QString Journal() const { return env_->Path("state/kelvora/recovery"); }
  QString ChangedQuestion() const;
  // The days in the journal as the next run finds them.
  std::vector<OrphanedDay> Orphans() const {
    RecoveryJournal next(Fs(Journal()));
    if (next.Open() != JournalFault::None) return {};
    return next.Orphans();
  }

  std::unique_ptr<test::Environment> env_;
  QString day_;
};

void UnsavedDaysTest::initTestCase() {
  env_ = std::make_unique<test::Environment>();
  day_ = env_->Work("mon.kv2");
}

void UnsavedDaysTest::init() {
  env_->messages.clear();
  env_->answers.clear();
  env_->chosenPaths.clear();
  QVERIFY(test::WriteFile(day_, test::EmptyDayBytes()));
  QFile::remove(env_->Work("other.kv2"));
  QDir(Journal()).removeRecursively();
}

void UnsavedDaysTest::cleanup() { env_->AnswerDialogs(); }

std::unique_ptr<CRynApp> UnsavedDaysTest::Start(const QStringList& args) {
  auto app = std::make_unique<CRynApp>(args, env_->Run());
  app->SetRegisterShell(false);
  if (!app->InitInstance()) return nullptr;
  return app;
}

QStringList UnsavedDaysTest::RecordFiles() const {
  return QDir(Journal()).entryList({"*.kvr"}, QDir::Files | QDir::Hidden);
}

std::vector<RecoveryRecord> UnsavedDaysTest::Records() const {
  std::vector<RecoveryRecord> records;
  for (const QString& name : RecordFiles()) {
    QFile file(QDir(Journal()).filePath(name));
    if (!file.open(QIODevice::ReadOnly)) continue;
    const QByteArray bytes = file.readAll();
    if (auto record = DecodeRecovery(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())))
      records.push_back(std::move(*record));
  }
  return records;
}

Meals UnsavedDaysTest::EndRunWithUnsavedDays(int signal) {
  int ready[2];
  if (::pipe(ready) != 0) return {};
  // The painting helpers of earlier tests are threads that a child would wait for in vain.
  QThreadPool::globalInstance()->waitForDone();
  const pid_t child = ::fork();
  if (child < 0) return {};
  if (child == 0) {
    ::close(ready[0]);
    CRynApp app({day_}, env_->Run());
    app.SetRegisterShell(false);
    if (!app.InitInstance()) ::_exit(3);
    DocumentManager* docs = app.MainFrame()->Documents();
    Document* mon = docs->ActiveDocument();
    if (mon == nullptr) ::_exit(4);
    // The last step undone: the record is of the day as the undo left it.
    EatInto(ViewOf(app, mon), 2, {5, 7, 9});
    ViewOf(app, mon)->OnCommand(ids::kCmdEditUndo);
    EatInto(ViewOf(app, docs->NewDocument()), 0, {3});
    // The day it leaves unsaved, as a day file's bytes.
    std::vector<std::uint8_t> left;
    WriteDay(MealsOf(mon), left);
    if (signal == SIGKILL) {
      // The records the edits wrote, without any help from the end.
      const auto written = [&] {
        const std::vector<RecoveryRecord> records = Records();
        return records.size() == 2 &&
               std::any_of(records.begin(), records.end(),
                           [&](const RecoveryRecord& record) { return record.day == left; });
      };
      QElapsedTimer waited;
      waited.start();
      while (!written() && waited.elapsed() < kChildTimeoutMs) QTest::qWait(10);
    } else {
      ViewOf(app, mon)->ShowPart(4);
    }
    const auto size = static_cast<std::uint32_t>(left.size());
    if (::write(ready[1], &size, sizeof size) != sizeof size ||
        ::write(ready[1], left.data(), size) != static_cast<ssize_t>(size))
      ::_exit(5);
    ::close(ready[1]);
    if (signal == SIGKILL) ::pause();
    QCoreApplication::exec();
    ::_exit(app.HasEnded() ? 0 : 6);
  }
  ::close(ready[1]);
  pollfd wait{ready[0], POLLIN, 0};
  std::uint32_t size = 0;
  std::vector<std::uint8_t> bytes;
  bool isReady = ::poll(&wait, 1, kChildTimeoutMs) == 1 &&
                 ::read(ready[0], &size, sizeof size) == sizeof size && size < (1u << 20);
  if (isReady) {
    bytes.resize(size);
    std::size_t have = 0;
    while (have < size) {
      const ssize_t got = ::read(ready[0], bytes.data() + have, size - have);
      if (got <= 0) break;
      have += static_cast<std::size_t>(got);
    }
    isReady = have == size;
  }
  ::close(ready[0]);
  ::kill(child, signal);
  const int status = WaitFor(child);
  [&] {
    QVERIFY2(isReady, "the child did not get ready");
    if (signal == SIGKILL) {
      QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    } else {
      QVERIFY2(WIFEXITED(status), qPrintable(QString("ended by signal %1").arg(WTERMSIG(status))));
      QCOMPARE(WEXITSTATUS(status), 0);
    }
  }();
  Meals left;
  ReadDay(bytes, left);
  return left;
}

void UnsavedDaysTest::anEndedRunsDaysComeBack_data() {
  QTest::addColumn<int>("signal");
  QTest::addColumn<int>("mealShown");
  QTest::newRow("kill -9") << int(SIGKILL) << 2;
  QTest::newRow("SIGTERM") << int(SIGTERM) << 4;
  QTest::newRow("SIGHUP") << int(SIGHUP) << 4;
  QTest::newRow("SIGINT") << int(SIGINT) << 4;
}

// The question names both days; Enter (Yes) brings each back in its window, modified, named
// as before and showing its meal, and the records are now this run's.
void UnsavedDaysTest::anEndedRunsDaysComeBack() {
  QFETCH(int, signal);
  QFETCH(int, mealShown);
  const Meals left = EndRunWithUnsavedDays(signal);
  if (QTest::currentTestFailed()) return;
  QCOMPARE(EntryCount(left), 2u);
  QCOMPARE(MealsOnDisk(day_), Meals{});  // nothing was saved
  QCOMPARE(RecordFiles().size(), 2);

  env_->messages.clear();
  env_->answers = {MessageResult::Yes};
  std::unique_ptr<CRynApp> app = Start({});
  QVERIFY(app);
  QCOMPARE(env_->messages.value(0),
           "Kelvora Vantreel was closed while these days had unsaved changes:\n\n" +
               ShortenedPath(day_) + "\nKVT1\n\nRestore them?");
  DocumentManager* docs = app->MainFrame()->Documents();
  const std::vector<Document*> days = docs->Documents();
  QCOMPARE(days.size(), 2u);  // and no new empty day
  QCOMPARE(QString::fromStdString(days[0]->Title()), QString("mon.kv2"));
  QCOMPARE(DocumentManager::PathOf(*days[0]), day_);
  QCOMPARE(MealsOf(days[0]), left);
  QCOMPARE(ViewOf(*app, days[0])->CurrentMeal(), mealShown);
  QCOMPARE(QString::fromStdString(days[1]->Title()), QString("KVT1"));
  QVERIFY(days[1]->Path().empty());
  QCOMPARE(EntryCount(MealsOf(days[1])), 1u);
  QCOMPARE(MealsOf(days[1])[0].size(), 1u);
  for (Document* day : days) QVERIFY(day->IsModified());
  QCOMPARE(docs->WindowOf(days[0])->windowTitle(), QString("mon.kv2"));
  // A new day after them is not a second KVT1.
  QCOMPARE(QString::fromStdString(docs->NewDocument()->Title()), QString("KVT2"));
  QTRY_COMPARE(RecordFiles().size(), 2);
  QVERIFY(Orphans().empty());

  // Edited and undone, a restored day is still unsaved: its record follows the edit, then
  // stays, of the day as the undo left it.
  const auto recordOfKvt1Is = [&](const Meals& meals) {
    std::vector<std::uint8_t> bytes;
    WriteDay(meals, bytes);
    for (const RecoveryRecord& record : Records())
      if (record.title == "KVT1") return record.day == bytes;
    return false;
  };
  const Meals restored = MealsOf(days[1]);
  EatInto(ViewOf(*app, days[1]), 3, {0});
  QTRY_VERIFY(recordOfKvt1Is(MealsOf(days[1])));
  ViewOf(*app, days[1])->OnCommand(ids::kCmdEditUndo);
  QCOMPARE(MealsOf(days[1]), restored);
  QVERIFY(days[1]->IsModified());
  QTRY_VERIFY(recordOfKvt1Is(restored));
  QCOMPARE(RecordFiles().size(), 2);

  // Ready to save: Save writes the restored entries to mon.kv2 and its record goes.
  QVERIFY(docs->Save(days[0]));
  QTRY_COMPARE(RecordFiles().size(), 1);
  QCOMPARE(MealsOnDisk(day_), left);
  // No for KVT1 at Exit: its record goes too, and the next start asks nothing.
  env_->answers = {MessageResult::No};
  QVERIFY(docs->CloseAll());
  app.reset();
  QCOMPARE(RecordFiles(), QStringList());
  env_->messages.clear();
  app = Start({});
  QCOMPARE(env_->messages, QStringList());
}

void UnsavedDaysTest::theOtherAnswerDiscardsTheDays() {
  EndRunWithUnsavedDays(SIGKILL);
  if (QTest::currentTestFailed()) return;
  env_->messages.clear();
  env_->answers = {MessageResult::No};
  std::unique_ptr<CRynApp> app = Start({});
  QCOMPARE(env_->messages.size(), 1);
  const std::vector<Document*> days = app->MainFrame()->Documents()->Documents();
  QCOMPARE(days.size(), 1u);
  QCOMPARE(QString::fromStdString(days[0]->Title()), QString("KVT1"));
  QVERIFY(!days[0]->IsModified());
  QCOMPARE(RecordFiles(), QStringList());
}

// The program is ended while its question waits for an answer: it ends, and the days wait
// for the next start.
void UnsavedDaysTest::aSignalDuringTheQuestionKeepsTheDays() {
  EndRunWithUnsavedDays(SIGKILL);
  if (QTest::currentTestFailed()) return;
  int asking[2];
  QCOMPARE(::pipe(asking), 0);
  QThreadPool::globalInstance()->waitForDone();
  const pid_t child = ::fork();
  QVERIFY(child >= 0);
  if (child == 0) {
    ::close(asking[0]);
    env_->ShowRealDialogs();
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      if (QApplication::activeModalWidget() == nullptr) return;
      watch.stop();
      if (::write(asking[1], "!", 1) != 1) ::_exit(5);
    });
    watch.start(10);
    CRynApp app(QStringList{}, env_->Run());
    app.SetRegisterShell(false);
    const bool started = app.InitInstance();
    ::_exit(started && app.HasEnded() ? 0 : 6);
  }
  ::close(asking[1]);
  const bool isAsking = Ready(asking[0]);
  ::close(asking[0]);
  ::kill(child, SIGTERM);
  const int status = WaitFor(child);
  QVERIFY2(isAsking, "no question");
  QVERIFY2(WIFEXITED(status), "did not end by itself");
  QCOMPARE(WEXITSTATUS(status), 0);
  QCOMPARE(Orphans().size(), 2u);
}

// With -e FILE the question comes before the file opens; a restored day of that file is the
// one it opens.
void UnsavedDaysTest::theQuestionComesBeforeTheFileOfMinusE() {
  EndRunWithUnsavedDays(SIGTERM);
  if (QTest::currentTestFailed()) return;
  int windowsWhenAsked = -1;
  env_->dialogs.message = [&](const QString&, MessageButtons, MessageIcon) {
    windowsWhenAsked = 0;
    for (QWidget* widget : QApplication::allWidgets())
      if (qobject_cast<QMdiSubWindow*>(widget) != nullptr) ++windowsWhenAsked;
    return MessageResult::Yes;
  };
  std::unique_ptr<CRynApp> app = Start({"-e", day_});
  QCOMPARE(windowsWhenAsked, 0);
  DocumentManager* docs = app->MainFrame()->Documents();
  QCOMPARE(docs->Documents().size(), 2u);
  QCOMPARE(DocumentManager::PathOf(*docs->ActiveDocument()), day_);
  QVERIFY(docs->ActiveDocument()->IsModified());
}

void UnsavedDaysTest::recordsGoAfterSaveAndAfterNo() {
  std::unique_ptr<CRynApp> app = Start({day_});
  DocumentManager* docs = app->MainFrame()->Documents();
  Document* mon = docs->ActiveDocument();
  EatInto(ViewOf(*app, mon), 1, {2});
  QTRY_COMPARE(RecordFiles().size(), 1);
  app->MainFrame()->OnCommand(ids::kCmdFileSave);
  QTRY_COMPARE(RecordFiles().size(), 0);

  EatInto(ViewOf(*app, mon), 1, {3});
  QTRY_COMPARE(RecordFiles().size(), 1);
  env_->answers = {MessageResult::No};
  app->MainFrame()->OnCommand(ids::kCmdFileClose);
  QVERIFY(docs->Documents().empty());
  QTRY_COMPARE(RecordFiles().size(), 0);
  QCOMPARE(MealsOnDisk(day_)[1].size(), 1u);  // the first food, saved; not the second

  // A day closed unchanged never had a record.
  docs->NewDocument();
  app->MainFrame()->OnCommand(ids::kCmdFileClose);
  app.reset();
  QCOMPARE(RecordFiles(), QStringList());
}

void UnsavedDaysTest::logoutAsksOrKeepsTheRecords_data() {
  QTest::addColumn<bool>("mayAsk");
  QTest::addColumn<QList<MessageResult>>("answers");
  QTest::addColumn<bool>("goesOn");
  QTest::addColumn<int>("records");
  QTest::newRow("no question allowed") << false << QList<MessageResult>{} << true << 1;
  QTest::newRow("asked, No") << true << QList<MessageResult>{MessageResult::No} << true << 0;
  QTest::newRow("asked, Cancel") << true << QList<MessageResult>{MessageResult::Cancel} << false
                                 << 1;
}

void UnsavedDaysTest::logoutAsksOrKeepsTheRecords() {
  QFETCH(bool, mayAsk);
  QFETCH(QList<MessageResult>, answers);
  QFETCH(bool, goesOn);
  QFETCH(int, records);
  std::unique_ptr<CRynApp> app = Start({day_});
  Document* mon = app->MainFrame()->Documents()->ActiveDocument();
  EatInto(ViewOf(*app, mon), 1, {2});
  ViewOf(*app, mon)->ShowPart(5);
  env_->messages.clear();
  env_->answers = answers;
  QCOMPARE(app->CommitData(mayAsk), goesOn);
  QCOMPARE(env_->messages.size(), mayAsk ? 1 : 0);
  QTRY_COMPARE(RecordFiles().size(), records);
  // Written as the day is now, not as the last edit left it.
  if (!mayAsk) QCOMPARE(Records().at(0).meal, 5);
  QCOMPARE(app->MainFrame()->Documents()->Documents().size(), (mayAsk && goesOn) ? 0u : 1u);
  if (mon = app->MainFrame()->Documents()->ActiveDocument(); mon != nullptr)
    mon->SetModified(false);
}

// The issue's own steps with an unmodified day: kvtool adds to the open day, which shows it
// at once where it was; eating and saving then keeps both.
void UnsavedDaysTest::anUnmodifiedDayReadsItsFileAgain() {
  QCOMPARE(Kvtool({"add", day_, "lunch", "3"}), 0);
  QCOMPARE(Kvtool({"add", day_, "lunch", "4"}), 0);
  std::unique_ptr<CRynApp> app = Start({day_});
  Document* mon = app->MainFrame()->Documents()->ActiveDocument();
  CRynView* view = ViewOf(*app, mon);
  view->ShowPart(2);
  auto* entries = FindControl<CFoodListBox>(view, ids::kCtlMealList);
  entries->SetSelection(1);
  view->ShowEntry();

  QCOMPARE(Kvtool({"add", day_, "lunch", QString::number(kKvtoolFood)}), 0);
  QTRY_COMPARE(MealsOf(mon)[2].size(), 3u);
  QVERIFY(!mon->IsModified());
  QCOMPARE(view->CurrentMeal(), 2);
  QCOMPARE(entries->Count(), 3);
  QCOMPARE(entries->Selection(), 1);
  QCOMPARE(DayOf(mon).DayTotal(), DayTotal(DayOf(mon).Foods(), MealsOf(mon)));

  EatInto(view, 2, {6});
  app->MainFrame()->OnCommand(ids::kCmdFileSave);
  QCOMPARE(env_->messages, QStringList());
  const Meals saved = MealsOnDisk(day_);
  QCOMPARE(saved[2].size(), 4u);
  QVERIFY(HasFood(saved[2], kKvtoolFood));
}

void UnsavedDaysTest::aModifiedDayChangedOnDiskAsks_data() {
  QTest::addColumn<MessageResult>("answer");
  QTest::addColumn<bool>("oursOverIt");
  QTest::addColumn<bool>("takesTheirs");
  QTest::newRow("Keep My Version") << MessageResult::Yes << true << false;
  QTest::newRow("Take Version on Disk") << MessageResult::No << false << true;
  QTest::newRow("Cancel") << MessageResult::Cancel << false << false;
}

// Eat in the window, kvtool adds to the file: the question comes at once, once; kvtool's entry
// survives unless the answer keeps the window's version; a later change asks again.
void UnsavedDaysTest::aModifiedDayChangedOnDiskAsks() {
  QFETCH(MessageResult, answer);
  QFETCH(bool, oursOverIt);
  QFETCH(bool, takesTheirs);
  std::unique_ptr<CRynApp> app = Start({day_});
  DocumentManager* docs = app->MainFrame()->Documents();
  Document* mon = docs->ActiveDocument();
  EatInto(ViewOf(*app, mon), 0, {6});
  const Meals ours = MealsOf(mon);
  env_->answers = {answer};

  QCOMPARE(Kvtool({"add", day_, "0", QString::number(kKvtoolFood)}), 0);
  QTRY_COMPARE(env_->messages, QStringList{ChangedQuestion()});
  QCOMPARE(MealsOnDisk(day_) == ours, oursOverIt);
  QCOMPARE(HasFood(MealsOnDisk(day_)[0], kKvtoolFood), !oursOverIt);
  QCOMPARE(HasFood(MealsOf(mon)[0], kKvtoolFood), takesTheirs);
  QCOMPARE(mon->IsModified(), !oursOverIt && !takesTheirs);
  QTRY_COMPARE(RecordFiles().size(), mon->IsModified() ? 1 : 0);

  // Changed again, by kvtool or in the window: the next change asks again, and Cancel keeps
  // kvtool's.
  EatInto(ViewOf(*app, mon), 0, {7});
  env_->answers = {MessageResult::Cancel};
  QCOMPARE(Kvtool({"add", day_, "0", "1"}), 0);
  QTRY_COMPARE(env_->messages, (QStringList{ChangedQuestion(), ChangedQuestion()}));
  QVERIFY(HasFood(MealsOnDisk(day_)[0], 1));
  QVERIFY(mon->IsModified());
  env_->answers = {MessageResult::Cancel};
  app->MainFrame()->OnCommand(ids::kCmdFileSave);
  QCOMPARE(env_->messages.size(), 3);
  QVERIFY(HasFood(MealsOnDisk(day_)[0], 1));
  mon->SetModified(false);
}

// The steps: a day eaten into and killed, kvtool adds to its file, the next start
// restores it: the question comes before anything is written, and Save then asks again.
void UnsavedDaysTest::aRestoredDayWhoseFileChangedAsksFirst() {
  const Meals left = EndRunWithUnsavedDays(SIGKILL);
  if (QTest::currentTestFailed()) return;
  QCOMPARE(Kvtool({"add", day_, "0", "7"}), 0);
  const Meals theirs = MealsOnDisk(day_);
  Meals diskWhenAsked;
  env_->answers = {MessageResult::Yes, MessageResult::Cancel};
  env_->dialogs.message = [&](const QString& text, MessageButtons, MessageIcon) {
    env_->messages.append(text);
    if (text == ChangedQuestion()) diskWhenAsked = MealsOnDisk(day_);
    return env_->answers.isEmpty() ? MessageResult::Ok : env_->answers.takeFirst();
  };
  std::unique_ptr<CRynApp> app = Start({});
  QCOMPARE(env_->messages.size(), 2);
  QCOMPARE(env_->messages[1], ChangedQuestion());
  QCOMPARE(diskWhenAsked, theirs);
  QCOMPARE(MealsOnDisk(day_), theirs);
  DocumentManager* docs = app->MainFrame()->Documents();
  Document* mon = docs->Documents().at(0);
  QCOMPARE(MealsOf(mon), left);
  QVERIFY(mon->IsModified());

  env_->answers = {MessageResult::Cancel};
  QVERIFY(!docs->Save(mon));
  QCOMPARE(env_->messages.size(), 3);
  QCOMPARE(MealsOnDisk(day_), theirs);
  env_->answers = {MessageResult::Yes};
  QVERIFY(docs->Save(mon));
  QCOMPARE(MealsOnDisk(day_), left);
  for (Document* day : docs->Documents()) day->SetModified(false);
}

// What cannot be offered is named: records cut short or of garbage at start, which go aside,
// and another user's, which stay and are never offered.
void UnsavedDaysTest::whatCannotBeOfferedIsNamed() {
  QVERIFY(QDir().mkpath(Journal()));
  QVERIFY(QFile::setPermissions(Journal(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  const QString cut = QDir(Journal()).filePath("run-77-abcdefgh.1.kvr");
  const QString garbage = QDir(Journal()).filePath("run-77-abcdefgh.2.kvr");
  QVERIFY(test::WriteFile(cut, "KVRECOVERY 2\nfile 5\n/x/y"));
  QVERIFY(test::WriteFile(garbage, "garbage"));
  std::unique_ptr<CRynApp> app = Start({});
  const QString aside = QDir(Journal()).filePath("unreadable");
  QCOMPARE(env_->messages,
           QStringList{"These records of unsaved days could not be read and were moved to " +
                       ShortenedPath(aside) + ":\n\nrun-77-abcdefgh.1.kvr\nrun-77-abcdefgh.2.kvr"});
  QCOMPARE(QDir(aside).entryList(QDir::Files),
           (QStringList{"run-77-abcdefgh.1.kvr", "run-77-abcdefgh.2.kvr"}));
  QCOMPARE(RecordFiles(), QStringList());
  app.reset();
  env_->messages.clear();
  app = Start({});
  QCOMPARE(env_->messages, QStringList());  // named once
}

QString UnsavedDaysTest::ChangedQuestion() const {
  return ShortenedPath(day_) +
         " has been changed by another program since it was opened or saved here.\nKeep your "
         "version and save it over the file, or take the version on disk and lose your unsaved "
         "changes?";
}

QTEST_MAIN(UnsavedDaysTest)
#include "UnsavedDaysTest.moc"
