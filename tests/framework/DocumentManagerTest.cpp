// The document life cycle: new, open, save, save as, close prompts, failures, recent files;
// files changed on disk, and the recovery records of changed days.
#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <deque>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <thread>

#include "day/DayArchive.h"
#include "day/RecoveryJournal.h"
#include "day/RynDoc.h"
#include "framework/DocumentManager.h"
#include "framework/FileDialogs.h"
#include "framework/MessageBox.h"
#include "framework/Profile.h"
#include "framework/ScriptedDialogs.h"
#include "framework/Texts.h"

using namespace kelvora;

namespace {

// The leading newline makes the first field, the window title, empty; the other six follow, one a
// line. The filter and the extension come back in the tests of the save and open dialogs.
const char* const kTemplateText =
    "\nKVT\nKVT Document\nKelvora (*.kv2)\n.kv2\nKelvora2x\nKelvora 2.x File";

// Tests put the shortened path in place of %1. QString::replace changes the string it is called
// on, so each use copies this constant first.
const QString kNotFound =
    "%1\nCannot find this file.\nPlease verify that the correct path and file name are given.";

// How the fake documents behave, and what they saw.
struct FakeWorld {
  // When set, Load gives this error before it touches any file, so a test can have an error that
  // is hard to bring about on a real disk. None lets the fake read the file.
  FileError loadError = FileError::None;
  FileError saveError = FileError::None;
  // Counts the fakes that exist now: up in the constructor, down in the destructor. cleanup()
  // expects 0, so a document left behind by any test with fakes makes that test fail.
  int alive = 0;
  // The addresses are only looked up, never followed, so a view may ask about a document that is
  // already destroyed.
  std::set<const Document*> living;
  bool viewOutlivedDocument = false;
};

// Stores one line of text; fails Load or Save with whatever the test asks for.
class FakeDocument : public Document {
 public:
  // The world is not owned and is written to again in the destructor, so it has to outlive every
  // fake made with it.
  explicit FakeDocument(FakeWorld* world) : world_(world) {
    ++world_->alive;
    world_->living.insert(this);
  }
  // This runs before the destructor of the Document base, so a view destroyed from the base's
  // destructor or later no longer finds its document in living.
  ~FakeDocument() override {
    --world_->alive;
    world_->living.erase(this);
  }
  // A new day holds this until a test or Load changes it, which is why saving an untouched new day
  // leaves the file "empty\n".
  std::string text = "empty";

  // Only the first line is kept, without its line break: a file of "stored\n" gives "stored". An
  // error the test asked for, or a file that does not open, leaves text as it was.
  FileError Load(const std::filesystem::path& path) override {
    if (world_->loadError != FileError::None) return world_->loadError;
    std::ifstream in(path);
    if (!in) return FileError::NotFound;
    std::getline(in, text);
    return FileError::None;
  }
  // The order matters: first the error the test asked for, then the check that the file is still
  // the one known, and only then the open that empties the file. With a null unchangedSince the
  // file is written over unchecked, and a null written means the caller does not want the new
  // identity.
  FileError Save(const std::filesystem::path& path, const FileIdentity* unchangedSince,
                 FileIdentity* written) const override {
    if (world_->saveError != FileError::None) return world_->saveError;
    if (unchangedSince != nullptr)
      if (const FileError error = CheckUnchanged(path, *unchangedSince); error != FileError::None)
        return error;
    // One string serves both the write and the identity, so the identity handed back is that of
    // the very bytes sent to the file, line break included.
    const std::string line = text + '\n';
    std::ofstream out(path, std::ios::trunc);
    out << line;
    if (!out) return FileError::SystemError;
    if (written != nullptr)
      *written = IdentityOfBytes({reinterpret_cast<const std::uint8_t*>(line.data()), line.size()});
    return FileError::None;
  }

 private:
  FakeWorld* world_;
};

// A view that checks on its way out that its document is still there.
class CheckingView : public DocumentView {
 public:
  CheckingView(FakeWorld* world, const Document* document) : world_(world), document_(document) {}
  // The document is looked up by address, since it may be gone by now. A failure is only noted
  // here, because a check macro in a destructor could do no more than leave it; cleanup() turns
  // the note into a test failure.
  ~CheckingView() override {
    if (world_->living.count(document_) == 0) world_->viewOutlivedDocument = true;
  }

 private:
  FakeWorld* world_;
  const Document* document_;
};

// A view laid out for a fixed client size, whose window opens maximised the first time, as
// the day view's does.
class LaidOutView : public DocumentView {
 public:
  // The window tests size the area around this: 1000x800 holds it easily, 600x450 leaves room for
  // a few cascade steps, and 300x200 is too small for it.
  static constexpr QSize kLayout{400, 300};
  QSize LayoutSize() const override { return kLayout; }
  // True until the first view has had its initial update, then false for all later ones. A later
  // window that still opens maximised therefore does so because of the active window, not because
  // its view asked.
  bool OpensMaximised() const override { return !maximisedOnce; }
  void OnInitialUpdate() override { maximisedOnce = true; }
  // Shared by all views of this type and kept from one test to the next, so a test that counts on
  // the first window opening maximised sets it back to false before it makes a day.
  static inline bool maximisedOnce = false;
};

// A view that shows one part of its document and counts the times it was told of a reload.
class PartView : public DocumentView {
 public:
  // Tests write part directly, as if the user had turned to that meal. The same number is then
  // expected as the meal of the recovery record, and it has to survive a reload.
  int ShownPart() const override { return part; }
  void ShowPart(int p) override { part = p; }
  // Goes up only when the manager loads the file's content into an open day. Tests use it to tell
  // a reload from a save of the day's own, which must leave it alone.
  void OnReloaded() override { ++reloads; }
  int part = 0;
  int reloads = 0;
};

// encodeName gives the bytes Qt itself uses for file names, so the std::filesystem calls and the
// Qt calls of a test reach the same file.
std::filesystem::path Fs(const QString& path) {
  return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// One message box as the manager asked for it. shown_ keeps them in order, so shown_[0] is the
// first of the test, and its size tells that nothing more was asked.
struct Shown {
  QString text;
  MessageButtons buttons;
  MessageIcon icon;
};

// A file that cannot be opened gives "<missing>", so a comparison with an empty text does not pass
// by mistake when the file is not there.
QString ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString("<missing>");
}

// Used only for the message of a failed check, so that the log shows where the window lay, as "x,y
// widthxheight".
QString Text(const QRect& r) {
  return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The bytes have reached the file when this returns, as the QFile closes on leaving. A failed open
// marks the test as failed but returns from this helper only, so the caller still runs on.
void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

}  // namespace

// File1 takes the most recent path. The recent-file tests read these entries straight from the
// profile, so section and key names here and there have to agree.
constexpr SettingInfo kRecentPlaces[] = {
    {"Recent File List", "File1", SettingType::Text, 0, 0, 0, RangeRule::AsRead},
    {"Recent File List", "File2", SettingType::Text, 0, 0, 0, RangeRule::AsRead},
    {"Recent File List", "File3", SettingType::Text, 0, 0, 0, RangeRule::AsRead},
    {"Recent File List", "File4", SettingType::Text, 0, 0, 0, RangeRule::AsRead},
};

// Every test, and every data row, gets a fresh folder, area and manager from init(). Nobody
// clicks: the message and file dialogs take their answers from queues filled by the test and note
// what was asked, so a test checks both the effect and the questions.
class DocumentManagerTest : public QObject {
  Q_OBJECT

  QTemporaryDir home_;
  // The folder of the running test or data row, set in init(); files left there by another test
  // cannot be mistaken for its own.
  QString days_;
  // The fakes hold its address, so init() resets it by assignment and it stays the same object for
  // the whole run.
  FakeWorld world_;
  std::unique_ptr<QMdiArea> area_;
  // Declared after area_, so it is destroyed before the area it puts its windows in; cleanup()
  // keeps the same order by hand.
  std::unique_ptr<DocumentManager> docs_;
  std::vector<Shown> shown_;
  // Answers for coming questions, first in, first out. A test queues them before the step that
  // asks, as the dialog is answered within that step.
  std::deque<MessageResult> answers_;
  std::vector<FileDialogRequest> requests_;
  // Paths the file dialog will give, in order. An empty queue stands for a user who cancels the
  // dialog.
  std::deque<QString> chosenPaths_;
  // Empty until initTestCase(), because the path of the settings file must be asked for only after
  // the environment points into the temporary folder.
  std::optional<Profile> profile_;
  ScriptedDialogs dialogs_;

  // Returns the manager rather than storing it, so a test can have a second one on the same area
  // and profile, as the next run of the program. With realDays the days are CRynDoc read from real
  // files and the views are PartView; without it both are the fakes tied to world_.
  std::unique_ptr<DocumentManager> MakeManager(bool realDays = false) {
    DocumentManager::DocumentFactory makeDoc;
    if (realDays) {
      makeDoc = [] { return std::make_unique<CRynDoc>(BuiltInFoods()); };
    } else {
      makeDoc = [this] { return std::make_unique<FakeDocument>(&world_); };
    }
    return std::make_unique<DocumentManager>(
        area_.get(), *profile_, dialogs_, DocumentTemplate::Parse(kTemplateText), makeDoc,
        [this, realDays](Document& d) -> DocumentView* {
          if (realDays) return new PartView;
          return new CheckingView(&world_, &d);
        },
        kRecentPlaces);
  }

  // Real days with a recovery journal in the test's folder.
  void UseJournal() {
    // The new manager replaces the one from init(), so documents taken from docs_ before this call
    // are gone. The journal is opened here first, so that a fault fails the test by its own value
    // and not as a bare false from the manager.
    docs_ = MakeManager(true);
    auto journal = std::make_unique<RecoveryJournal>(Fs(JournalFolder()));
    QCOMPARE(journal->Open(), JournalFault::None);
    QVERIFY(docs_->SetRecoveryJournal(std::move(journal)));
  }
  // Reads the open days' files as the watch does after a change, and waits until what they
  // hold has been acted on.
  void CheckFiles() {
    // Connected before the round is started, so its end cannot be missed. The number lets an older
    // round that ends in between pass by: when the call gives 5, the end of round 4 does not stop
    // the wait, while 5 or a later one does.
    quint64 done = 0;
    const QMetaObject::Connection seen =
        connect(docs_.get(), &DocumentManager::filesChecked,
                [&](quint64 round) { done = std::max(done, round); });
    const quint64 round = docs_->CheckFiles();
    QTRY_VERIFY(done >= round);
    disconnect(seen);
  }
  // The same question is expected from all three ways to find a changed file: a save, the watch on
  // an open day, and the restoring of a record.
  static QString Question(const QString& path) {
    return ShortenedPath(path) +
           " has been changed by another program since it was opened or saved here.\nKeep your "
           "version and save it over the file, or take the version on disk and lose your unsaved "
           "changes?";
  }
  QString JournalFolder() const { return QDir(days_).filePath("recovery"); }
  // Counts the record files themselves, not what the manager believes. A folder that does not
  // exist yet counts as 0.
  int Records() const { return int(QDir(JournalFolder()).entryList({"*.kvr"}).size()); }
  // The days in the journal as the next run finds them.
  std::vector<OrphanedDay> Orphans() const {
    // Called once docs_ is gone, as the next run would. A journal that does not open gives an
    // empty list, so the callers check the size before they look at left[0].
    RecoveryJournal next(Fs(JournalFolder()));
    if (next.Open() != JournalFault::None) return {};
    return next.Orphans();
  }
  // The cast is unchecked: it holds only for managers made with realDays, whose views are
  // PartView. With the fakes the view is a CheckingView and this must not be called.
  PartView* View(Document* d) const { return static_cast<PartView*>(docs_->ViewOf(d)); }

  // Puts the entry behind the last one of the meal. Marking the day modified and sending
  // documentEdited are left to the test, since several tests need the one without the other.
  static void Add(CRynDoc* day, int meal, CFood entry) {
    day->Day().Insert(meal, day->Day().Entries(meal).size(), entry);
  }
  // Writes past the manager, so for an open day it counts as a save by another program.
  static void SaveDay(const QString& path, const Meals& meals) {
    QCOMPARE(SaveDayFile(Fs(path), meals), FileError::None);
  }

  // Gives back the full path, ready for OpenDocument. The default text is for the fakes, which
  // read any line; a real day needs SaveDay instead.
  QString Day(const QString& name, const QByteArray& text = "stored\n") {
    const QString path = QDir(days_).filePath(name);
    WriteAll(path, text);
    return path;
  }

  // Null for a day that is not a fake, so use it only while docs_ comes from MakeManager() without
  // real days.
  static FakeDocument* Fake(Document* d) { return dynamic_cast<FakeDocument*>(d); }

  // A real day opened from name, which holds saved, with an entry of its own eaten since.
  CRynDoc* OpenEditedDay(const QString& name, const Meals& saved = {}) {
    // The open day ends up with one entry more than its file, in meal 0, and is marked modified.
    // Null means that it did not open; callers check this themselves, because the check macros
    // cannot return from a function that gives a value.
    docs_ = MakeManager(true);
    const QString path = QDir(days_).filePath(name);
    SaveDay(path, saved);
    auto* day = dynamic_cast<CRynDoc*>(docs_->OpenDocument(path));
    if (day == nullptr) return nullptr;
    Add(day, 0, {161, 2.0f});
    day->SetModified(true);
    return day;
  }
  // The result of the read is dropped. A test that has to tell a missing file from a day without
  // entries calls ReadDayFile itself, as aRestoredDayWhoseFileChangedAsksFirst does.
  static Meals OnDisk(const QString& path) {
    Meals meals;
    ReadDayFile(Fs(path), meals);
    return meals;
  }

 private slots:
  // The variables have to be set before DefaultPath is called, so that the settings are looked for
  // in the temporary folder and not among those of whoever runs the tests.
  void initTestCase() {
    QVERIFY(home_.isValid());
    qputenv("HOME", home_.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home_.filePath("config").toUtf8());
    qputenv("XDG_DATA_HOME", home_.filePath("data").toUtf8());
    profile_.emplace(Profile::DefaultPath());
  }

  void init() {
    // The question is noted before it is answered. Without a queued answer a plain notice gets Ok
    // and a real question gets Cancel, so a question the test did not expect changes nothing and
    // shows up in shown_. Set anew each time, since one test puts its own handler here.
    dialogs_.message = [this](const QString& text, MessageButtons buttons, MessageIcon icon) {
      shown_.push_back({text, buttons, icon});
      if (answers_.empty())
        return buttons == MessageButtons::Ok ? MessageResult::Ok : MessageResult::Cancel;
      const MessageResult answer = answers_.front();
      answers_.pop_front();
      return answer;
    };
    // An empty path is how a cancelled dialog answers. The request is kept in that case too, so a
    // test can count how often it was asked for a name.
    dialogs_.file = [this](const FileDialogRequest& request) {
      requests_.push_back(request);
      if (chosenPaths_.empty()) return QString();
      const QString path = chosenPaths_.front();
      chosenPaths_.pop_front();
      return path;
    };
    world_ = FakeWorld{};
    shown_.clear();
    answers_.clear();
    requests_.clear();
    chosenPaths_.clear();
    // The data tag keeps the rows of one test apart: the row "yes" of closingAChangedDayAsks works
    // in "days-closingAChangedDayAsks-yes". Without it a row would find the files of the row
    // before.
    days_ = home_.filePath(
        QString("days-%1").arg(QTest::currentTestFunction()) +
        (QTest::currentDataTag() ? QString("-") + QTest::currentDataTag() : QString()));
    QDir().mkpath(days_);
    // Recent files saved by an earlier test would otherwise be there for this one to load.
    QFile::remove(profile_->FilePath());
    area_ = std::make_unique<QMdiArea>();
    // Shown for real, since windows in a hidden area are not visible and the tests ask about
    // visibility and sizes.
    area_->show();
    docs_ = MakeManager();
  }

  void cleanup() {
    // The manager goes first, while its area still exists. Only when both are gone can alive be 0
    // and every view have had its chance to report a missing document. Qt runs this after a failed
    // test as well.
    docs_.reset();
    area_.reset();
    QCOMPARE(world_.alive, 0);
    QVERIFY(!world_.viewOutlivedDocument);
  }

  void templateTextHasSevenFields() {
    const DocumentTemplate t = DocumentTemplate::Parse(kTemplateText);
    QCOMPARE(t.windowTitle, QString());
    QCOMPARE(t.docName, QString("KVT"));
    QCOMPARE(t.fileNewName, QString("KVT Document"));
    QCOMPARE(t.filterName, QString("Kelvora (*.kv2)"));
    QCOMPARE(t.extension, QString(".kv2"));
    QCOMPARE(t.fileTypeId, QString("Kelvora2x"));
    QCOMPARE(t.fileTypeName, QString("Kelvora 2.x File"));
    // A text with fewer fields leaves the rest empty: "\nABC" has an empty first and one more, so
    // there is no extension.
    QCOMPARE(DocumentTemplate::Parse("\nABC").extension, QString());
  }

  void newDaysAreNumberedAndNumbersAreNotReused() {
    QSignalSpy active(docs_.get(), &DocumentManager::activeDocumentChanged);
    Document* first = docs_->NewDocument();
    Document* second = docs_->NewDocument();
    QVERIFY(first && second);
    QCOMPARE(first->Title(), std::string("KVT1"));
    QCOMPARE(second->Title(), std::string("KVT2"));
    QVERIFY(first->Path().empty() && !first->IsModified());
    QCOMPARE(docs_->WindowOf(second)->windowTitle(), QString("KVT2"));
    QCOMPARE(area_->subWindowList().size(), 2);
    QCOMPARE(docs_->ActiveDocument(), second);
    QCOMPARE(active.last().at(0).value<Document*>(), second);
    // Closing KVT2 makes KVT1 active again, but its number is spent: the next new day is KVT3,
    // though only one day is open.
    QVERIFY(docs_->Close(second));
    QCOMPARE(docs_->ActiveDocument(), first);
    QCOMPARE(docs_->NewDocument()->Title(), std::string("KVT3"));
    QVERIFY(shown_.empty());
  }

  void openFailuresShowTheirMessageAndOpenNothing_data() {
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("message");
    QTest::newRow("not found") << int(FileError::NotFound) << kNotFound;
    QTest::newRow("access denied")
        << int(FileError::AccessDenied)
        << QString("Unable to read from %1, it is opened by someone else.");
    QTest::newRow("disk full") << int(FileError::DiskFull)
                               << QString("Destination disk drive is full.");
    QTest::newRow("system error") << int(FileError::SystemError)
                                  << QString("An unexpected error occured while reading %1.");
    QTest::newRow("end of file") << int(FileError::EndOfFile) << QString("Unexpected file format.");
    QTest::newRow("bad index") << int(FileError::BadIndex) << QString("Unexpected file format.");
    QTest::newRow("bad class") << int(FileError::BadClass) << QString("Unexpected file format.");
    QTest::newRow("bad schema") << int(FileError::BadSchema) << QString("Unexpected file format.");
    QTest::newRow("out of memory")
        << int(FileError::OutOfMemory) << QString("Failed to open document.");
    QTest::newRow("other") << int(FileError::Other) << QString("Failed to open document.");
  }
  void openFailuresShowTheirMessageAndOpenNothing() {
    QFETCH(int, error);
    QFETCH(QString, message);
    const QString path = Day("broken.kv2");
    // The file exists and could be read, so the failure comes from this setting alone, not from
    // the disk.
    world_.loadError = FileError(error);
    QSignalSpy recent(docs_.get(), &DocumentManager::recentFilesChanged);
    QVERIFY(docs_->OpenDocument(path) == nullptr);
    QCOMPARE(int(shown_.size()), 1);
    // The path as the recent-file list would show it: these temporary ones are long.
    QCOMPARE(shown_[0].text, QString(message).replace("%1", ShortenedPath(path)));
    QCOMPARE(shown_[0].buttons, MessageButtons::Ok);
    QCOMPARE(shown_[0].icon, MessageIcon::Exclamation);
    QVERIFY(docs_->Documents().empty());
    QVERIFY(area_->subWindowList().isEmpty());
    // The document made for the attempt must be destroyed again, not just left without a window.
    QCOMPARE(world_.alive, 0);
    QVERIFY(docs_->RecentFiles().isEmpty());
    QCOMPARE(recent.count(), 0);
  }

  void realDaysThatCannotBeReadShowTheirMessage() {
    docs_ = MakeManager(true);
    // The folder is missing too, not only the file; the message is the same as for a missing file.
    const QString missing = QDir(days_).filePath("nowhere/none.kv2");
    QVERIFY(docs_->OpenDocument(missing) == nullptr);
    // Five zero bytes are too short for a day and give the format message, whereas the twelve zero
    // bytes in realDayIntoAReadOnlyFolder do open as one.
    const QString cut = Day("cut.kv2", QByteArray(5, '\0'));
    QVERIFY(docs_->OpenDocument(cut) == nullptr);
    QCOMPARE(int(shown_.size()), 2);
    QCOMPARE(shown_[0].text, QString(kNotFound).replace("%1", ShortenedPath(missing)));
    QCOMPARE(shown_[1].text, QString("Unexpected file format."));
    QVERIFY(area_->subWindowList().isEmpty());
  }

  void openingAnOpenDayActivatesIt() {
    const QString a = Day("a.kv2");
    const QString b = Day("b.kv2");
    Document* da = docs_->OpenDocument(a);
    Document* db = docs_->OpenDocument(b);
    QVERIFY(da && db);
    QCOMPARE(da->Title(), std::string("a.kv2"));
    QCOMPARE(Fake(da)->text, std::string("stored"));
    QCOMPARE(docs_->ActiveDocument(), db);
    // The link has another name for the same file, and the path below goes through a folder that
    // does not exist. Both have to lead to the day that is already open, or two documents would
    // write to one file.
    QVERIFY(QFile::link(a, QDir(days_).filePath("link.kv2")));
    QCOMPARE(docs_->OpenDocument(QDir(days_).filePath("./sub/../a.kv2")), da);
    QCOMPARE(docs_->OpenDocument(QDir(days_).filePath("link.kv2")), da);
    QCOMPARE(docs_->ActiveDocument(), da);
    QCOMPARE(int(docs_->Documents().size()), 2);
    // A relative path is taken from the current folder and kept absolute.
    const QString before = QDir::currentPath();
    // Put back right after the call, as the current folder belongs to the whole process and later
    // tests would inherit it.
    QDir::setCurrent(days_);
    QCOMPARE(docs_->OpenDocument("b.kv2"), db);
    QDir::setCurrent(before);
    QCOMPARE(DocumentManager::PathOf(*db), b);
  }

  void saveGoesToSaveAsForANewDayAndAddsTheExtension() {
    Document* day = docs_->NewDocument();
    day->SetModified(true);
    QSignalSpy titles(docs_.get(), &DocumentManager::documentTitleChanged);
    // Chosen without an extension: the template's is added, so the day lands in monday.kv2, and
    // that full name is also what the title, the window and the recent files show.
    chosenPaths_.push_back(QDir(days_).filePath("monday"));
    QVERIFY(docs_->Save(day));
    QCOMPARE(int(requests_.size()), 1);
    QCOMPARE(requests_[0].mode, FileDialogMode::Save);
    QCOMPARE(requests_[0].filter, QString("Kelvora (*.kv2)"));
    QCOMPARE(requests_[0].initialPath, QString("KVT1.kv2"));
    const QString saved = QDir(days_).filePath("monday.kv2");
    QCOMPARE(ReadAll(saved), QString("empty\n"));
    QCOMPARE(DocumentManager::PathOf(*day), saved);
    QCOMPARE(day->Title(), std::string("monday.kv2"));
    QCOMPARE(docs_->WindowOf(day)->windowTitle(), QString("monday.kv2"));
    QCOMPARE(titles.count(), 1);
    QVERIFY(!day->IsModified());
    QCOMPARE(docs_->RecentFiles(), QStringList{saved});

    // Save of a saved day writes in place without asking; a name with an extension keeps it.
    Fake(day)->text = "changed";
    // The day was not marked modified after the change of its text; Save writes it all the same.
    // The count of requests stays at 1, which shows that no name was asked for.
    QVERIFY(docs_->Save(day));
    QCOMPARE(int(requests_.size()), 1);
    QCOMPARE(ReadAll(saved), QString("changed\n"));
    chosenPaths_.push_back(QDir(days_).filePath("tuesday.day"));
    QVERIFY(docs_->SaveAs(day));
    // Index 1 is only the second dialog of the test, since the plain Save before it opened none.
    // For a day with a file the dialog starts at that file.
    QCOMPARE(requests_[1].initialPath, saved);
    QCOMPARE(day->Title(), std::string("tuesday.day"));

    // Cancelling the dialog saves nothing.
    day->SetModified(true);
    // The queue of paths is used up by now, so the dialog answers as cancelled.
    QVERIFY(!docs_->SaveAs(day));
    QVERIFY(day->IsModified());
    QCOMPARE(day->Title(), std::string("tuesday.day"));
    QVERIFY(shown_.empty());
  }

  void saveFailuresShowTheirMessageAndKeepTheDayAsItWas_data() {
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("message");
    QTest::newRow("not found") << int(FileError::NotFound) << kNotFound;
    QTest::newRow("access denied")
        << int(FileError::AccessDenied)
        << QString("Unable to write to %1, it is read-only or opened by someone else.");
    QTest::newRow("disk full") << int(FileError::DiskFull)
                               << QString("Destination disk drive is full.");
    QTest::newRow("system error") << int(FileError::SystemError)
                                  << QString("An unexpected error occured while writing %1.");
    QTest::newRow("invalid name") << int(FileError::InvalidName) << QString("Invalid filename.");
    QTest::newRow("bad index") << int(FileError::BadIndex) << QString("Unexpected file format.");
    QTest::newRow("other") << int(FileError::Other) << QString("Failed to save document.");
  }
  void saveFailuresShowTheirMessageAndKeepTheDayAsItWas() {
    QFETCH(int, error);
    QFETCH(QString, message);
    const QString path = Day("kept.kv2", "old\n");
    Document* day = docs_->OpenDocument(path);
    QVERIFY(day);
    Fake(day)->text = "new";
    day->SetModified(true);
    // Stays set for both saves below: one over the day's own file, one under a new name. Neither
    // may change the day's path, title or modified state, so the user can try again.
    world_.saveError = FileError(error);
    QVERIFY(!docs_->Save(day));
    chosenPaths_.push_back(QDir(days_).filePath("other.kv2"));
    QVERIFY(!docs_->SaveAs(day));
    QCOMPARE(int(shown_.size()), 2);
    QCOMPARE(shown_[0].text, QString(message).replace("%1", ShortenedPath(path)));
    QCOMPARE(shown_[1].text,
             QString(message).replace("%1", ShortenedPath(QDir(days_).filePath("other.kv2"))));
    QCOMPARE(shown_[0].icon, MessageIcon::Exclamation);
    QVERIFY(day->IsModified());
    QCOMPARE(DocumentManager::PathOf(*day), path);
    QCOMPARE(day->Title(), std::string("kept.kv2"));
    QCOMPARE(ReadAll(path), QString("old\n"));
    QVERIFY(!QFileInfo::exists(QDir(days_).filePath("other.kv2")));
  }

  void realDaySavesOpensAndKeepsOldFilesOnFailure() {
    docs_ = MakeManager(true);
    auto* day = dynamic_cast<CRynDoc*>(docs_->NewDocument());
    QVERIFY(day);
    day->Day().Insert(0, day->Day().Entries(0).size(), CFood{34, 1.0f});
    day->Day().Insert(0, day->Day().Entries(0).size(), CFood{161, 2.5f});
    day->Day().Insert(4, day->Day().Entries(4).size(), CFood{1003, 0.5f});
    day->SetModified(true);
    const QString path = QDir(days_).filePath("real.kv2");
    chosenPaths_.push_back(path);
    QVERIFY(docs_->Save(day));
    // Taken before Close, which destroys the day; the content and the bytes are what the reopened
    // day and the failed saves are compared with.
    const Meals saved = day->Day().AllMeals();
    const QString savedBytes = ReadAll(path);
    QVERIFY(docs_->Close(day));

    auto* again = dynamic_cast<CRynDoc*>(docs_->OpenDocument(path));
    QVERIFY(again);
    QVERIFY(again->Day().AllMeals() == saved);
    QVERIFY(!again->IsModified());

    // A full disk: the process may not write more than a few bytes to any file.
    again->Day().Insert(2, again->Day().Entries(2).size(), CFood{5, 3.0f});
    again->SetModified(true);
    // By default this signal ends the process when a write passes the size limit. Ignored, the
    // write fails with an error instead, which the save can report.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit tiny = old;
    // Only the soft limit is lowered. The hard one stays, so an ordinary user may raise the limit
    // again afterwards.
    tiny.rlim_cur = 16;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    // Kept in a variable and checked only after the limit is back: a failed check returns at once
    // and would leave the whole test run unable to write files.
    const bool savedWhileFull = docs_->Save(again);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &old), 0);
    QVERIFY(!savedWhileFull);
    QCOMPARE(shown_.back().text, QString("Destination disk drive is full."));
    QVERIFY(again->IsModified());
    QCOMPARE(ReadAll(path), savedBytes);

    // A read-only file is not replaced, whoever runs the program.
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    // The folder itself is still writable here, so it is the file's own permission that has to
    // stop the save.
    QVERIFY(!docs_->Save(again));
    QCOMPARE(shown_.back().text,
             QString("Unable to write to %1, it is read-only or opened by someone else.")
                 .arg(ShortenedPath(path)));
    QVERIFY(again->IsModified());
    QCOMPARE(ReadAll(path), savedBytes);
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QCOMPARE(int(shown_.size()), 2);
  }

  // A folder the user may not write, holding a day the user may: the message says so and the
  // day stays modified. Root runs the save as another user, as root may write anywhere.
  void realDayIntoAReadOnlyFolder() {
    constexpr uid_t kNobody = 65534;
    const bool asRoot = geteuid() == 0;
    docs_ = MakeManager(true);
    const QString folder = QDir(days_).filePath("locked");
    QVERIFY(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath("day.kv2");
    // Twelve zero bytes open as a day. The same bytes must still be there after the refused save.
    WriteAll(path, QByteArray(12, '\0'));
    Document* day = docs_->OpenDocument(path);
    QVERIFY(day);
    dynamic_cast<CRynDoc*>(day)->Day().Eat(1, 7);
    day->SetModified(true);
    // The group as the others: the effective group stays root's.
    const auto reachable = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                           QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    // The temporary folder lets in only its owner, so the other user could not even reach the day.
    // The way to it is opened, and the day itself made writable for all, which leaves the locked
    // folder as the one obstacle.
    if (asRoot) {
      for (const QString& on : {home_.path(), days_})
        QVERIFY(QFile::setPermissions(on, reachable | QFileDevice::WriteOwner));
      QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                              QFileDevice::ReadOther | QFileDevice::WriteOther));
    }
    QVERIFY(QFile::setPermissions(folder, reachable));
    // Only the effective user changes and only for the save. The real one stays root, which is
    // what allows the switch back right after.
    if (asRoot) QCOMPARE(seteuid(kNobody), 0);
    const bool saved = docs_->Save(day);
    if (asRoot) QCOMPARE(seteuid(0), 0);
    // Given back before any check can leave the test, since the files in a folder without write
    // permission could not be removed at the end.
    QFile::setPermissions(folder, reachable | QFileDevice::WriteOwner);
    QVERIFY(!saved);
    QCOMPARE(shown_.back().text,
             QString("Cannot save %1: saving needs permission to create files in its folder.")
                 .arg(ShortenedPath(path)));
    QVERIFY(day->IsModified());
    QCOMPARE(ReadAll(path), QString(QByteArray(12, '\0')));
  }

  void closingAChangedDayAsks_data() {
    QTest::addColumn<bool>("saved");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saveFails");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("fileAfter");
    QTest::newRow("yes") << true << int(MessageResult::Yes) << false << true << "new\n";
    // A save that fails counts as no answer to close on: the day stays open and modified, and the
    // old file stays whole.
    QTest::newRow("yes, save fails") << true << int(MessageResult::Yes) << true << false << "old\n";
    QTest::newRow("no") << true << int(MessageResult::No) << false << true << "old\n";
    QTest::newRow("cancel") << true << int(MessageResult::Cancel) << false << false << "old\n";
    // No path is queued, so Yes leads to a name dialog that is cancelled, and the close is called
    // off with it.
    QTest::newRow("untitled, yes, dialog cancelled")
        << false << int(MessageResult::Yes) << false << false << "";
    QTest::newRow("untitled, no") << false << int(MessageResult::No) << false << true << "";
  }
  void closingAChangedDayAsks() {
    QFETCH(bool, saved);
    QFETCH(int, answer);
    QFETCH(bool, saveFails);
    QFETCH(bool, closed);
    QFETCH(QString, fileAfter);
    const QString path = Day("day.kv2", "old\n");
    Document* day = saved ? docs_->OpenDocument(path) : docs_->NewDocument();
    QVERIFY(day);
    Fake(day)->text = "new";
    day->SetModified(true);
    // Set after the day is open, so only the save that follows a Yes fails.
    if (saveFails) world_.saveError = FileError::DiskFull;
    answers_.push_back(MessageResult(answer));
    QSignalSpy closedSpy(docs_.get(), &DocumentManager::documentClosed);
    QCOMPARE(docs_->Close(day), closed);
    QCOMPARE(shown_[0].text, saved ? QString("Save Changes to %1?").arg(ShortenedPath(path))
                                   : QString("Save Changes to Untitled?"));
    QCOMPARE(shown_[0].buttons, MessageButtons::YesNoCancel);
    // A failed save shows its own message after the question, which makes two.
    QCOMPARE(int(shown_.size()), saveFails ? 2 : 1);
    QCOMPARE(int(docs_->Documents().size()), closed ? 0 : 1);
    QCOMPARE(area_->subWindowList().size(), closed ? 0 : 1);
    QCOMPARE(closedSpy.count(), closed ? 1 : 0);
    // The day is touched only when it is still open; after a close the pointer leads to a
    // destroyed document.
    if (!closed) QVERIFY(day->IsModified());
    if (saved) QCOMPARE(ReadAll(path), fileAfter);
  }

  void anUnchangedDayClosesWithoutAsking() {
    Document* day = docs_->OpenDocument(Day("quiet.kv2"));
    QVERIFY(docs_->Close(day));
    QVERIFY(shown_.empty());
    QVERIFY(docs_->ActiveDocument() == nullptr);
  }

  void theWindowsOwnCloseButtonAsksToo() {
    Document* day = docs_->NewDocument();
    day->SetModified(true);
    QMdiSubWindow* window = docs_->WindowOf(day);
    answers_.push_back(MessageResult::Cancel);
    // This goes through the window's close event and not through docs_->Close, as a click on its
    // button does. The pending events are run before the checks, so a window that was only closed
    // later would show.
    window->close();
    QTRY_COMPARE(int(shown_.size()), 1);
    QCOMPARE(shown_[0].text, QString("Save Changes to Untitled?"));
    QCoreApplication::processEvents();
    QCOMPARE(docs_->WindowOf(day), window);
    QVERIFY(window->isVisible());

    answers_.push_back(MessageResult::No);
    area_->closeActiveSubWindow();
    QTRY_VERIFY(docs_->Documents().empty());
    QCOMPARE(int(shown_.size()), 2);
    QVERIFY(area_->subWindowList().isEmpty());
  }

  void closeAllAsksEachChangedDayAndClosesNothingOnCancel() {
    Document* a = docs_->OpenDocument(Day("a.kv2"));
    Document* b = docs_->NewDocument();
    Document* c = docs_->NewDocument();
    a->SetModified(true);
    c->SetModified(true);
    // The day b is unchanged and is not asked about, so the two answers are for a and c. The No
    // for a closes nothing yet: with the Cancel for c all three days stay open.
    answers_ = {MessageResult::No, MessageResult::Cancel};
    QVERIFY(!docs_->CloseAll());
    QCOMPARE(int(shown_.size()), 2);
    QCOMPARE(int(docs_->Documents().size()), 3);
    // Both are asked about again, which brings the count to 4; the earlier No was not remembered.
    answers_ = {MessageResult::No, MessageResult::No};
    QVERIFY(docs_->CloseAll());
    QCOMPARE(int(shown_.size()), 4);
    QVERIFY(docs_->Documents().empty());
    QVERIFY(area_->subWindowList().isEmpty());
    Q_UNUSED(b);
  }

  void theAreaGoingTakesTheDaysWithIt() {
    docs_->NewDocument();
    docs_->OpenDocument(Day("x.kv2"));
    // The reverse of the order in cleanup(): the windows go while the manager still lives, and it
    // must let go of their documents rather than keep pointers to them.
    area_.reset();
    QVERIFY(docs_->Documents().empty());
    QCOMPARE(world_.alive, 0);
  }

  void recentFilesAreMostRecentFirstAndAtMostFour() {
    QStringList paths;
    for (int i = 1; i <= 5; ++i) paths << Day(QString("d%1.kv2").arg(i));
    for (const QString& p : paths) QVERIFY(docs_->OpenDocument(p));
    // Five days were opened, d1 to d5; the list holds d5, d4, d3, d2, and d1 has dropped out.
    QCOMPARE(docs_->RecentFiles(), (QStringList{paths[4], paths[3], paths[2], paths[1]}));
    docs_->OpenDocument(paths[2]);  // already open: comes first again
    QCOMPARE(docs_->RecentFiles(), (QStringList{paths[2], paths[4], paths[3], paths[1]}));
    QVERIFY(docs_->CloseAll());

    // Through the settings file to another run.
    docs_->SaveRecentFiles();
    const Profile& profile = *profile_;
    QCOMPARE(profile.GetString("Recent File List", "File1"), paths[2]);
    QCOMPARE(profile.GetString("Recent File List", "File4"), paths[1]);
    // A second manager on the same profile stands for the next run; it knows the list only through
    // what SaveRecentFiles wrote.
    auto next = MakeManager();
    next->LoadRecentFiles();
    QCOMPARE(next->RecentFiles(), docs_->RecentFiles());

    // A day that no longer opens shows why and leaves the list, also in the file.
    QFile::remove(paths[4]);
    // The index counts from 0, so 1 is the second in the list, paths[4], whose file was just
    // removed.
    next->OpenRecentFile(1);
    QCOMPARE(int(shown_.size()), 1);
    QCOMPARE(shown_[0].text, QString(kNotFound).replace("%1", ShortenedPath(paths[4])));
    QCOMPARE(next->RecentFiles(), (QStringList{paths[2], paths[3], paths[1]}));
    next->SaveRecentFiles();
    QCOMPARE(profile.GetString("Recent File List", "File3"), paths[1]);
    // The list has three paths now, and the fourth entry must be gone, not left with the old path.
    // The default "none" comes back only when there is no such entry.
    QCOMPARE(profile.GetString("Recent File List", "File4", "none"), QString("none"));
    next->OpenRecentFile(7);  // out of range: nothing
    QCOMPARE(int(shown_.size()), 1);
    QVERIFY(next->Documents().empty());
  }

  void recentFilesFromAnEditedSettingsFile() {
    QVERIFY(QDir().mkpath(QFileInfo(profile_->FilePath()).absolutePath()));
    // Section and keys are in mixed case, File2 is empty, File3 repeats File1, File4 has quotes
    // round a path with a space in it, and File5 lies beyond the four places. Two paths remain.
    WriteAll(profile_->FilePath(),
             "[recent file list]\nfile1=/a.kv2\nFile2=\nFile3=/a.kv2\nFile4=  \"/ "
             "b.kv2\"\nFile5=/e.kv2\n");
    docs_->LoadRecentFiles();
    QCOMPARE(docs_->RecentFiles(), (QStringList{"/a.kv2", "/ b.kv2"}));
  }

  void aFactoryThatFailsShowsTheCreateMessage() {
    // The document factory gives null and there is no factory for views, so the manager has to
    // stop at the missing document.
    DocumentManager docs(area_.get(), *profile_, dialogs_, DocumentTemplate::Parse(kTemplateText),
                         [] { return std::unique_ptr<Document>(); }, {});
    QVERIFY(docs.NewDocument() == nullptr);
    QCOMPARE(shown_.back().text, QString("Failed to create empty document."));
    QVERIFY(area_->subWindowList().isEmpty());
  }

  void dayWindowsStayUsable() {
    area_->resize(1000, 800);
    LaidOutView::maximisedOnce = false;
    // A manager of its own, as the one from init() makes no views with a layout size. Both share
    // the area, but docs_ has no days open here, so every window belongs to this one.
    DocumentManager docs(
        area_.get(), *profile_, dialogs_, DocumentTemplate::Parse(kTemplateText),
        [this] { return std::make_unique<FakeDocument>(&world_); },
        [](Document&) -> DocumentView* { return new LaidOutView; });
    Document* first = docs.NewDocument();
    QMdiSubWindow* firstWindow = docs.WindowOf(first);
    // The first view asks for it; the second one below no longer does and is maximised because the
    // active window is.
    QVERIFY(firstWindow->isMaximized());
    // The restore button gives the layout size.
    firstWindow->showNormal();
    QCOMPARE(firstWindow->widget()->size(), LaidOutView::kLayout);
    firstWindow->showMaximized();
    // A new day opens maximised like the active one.
    Document* second = docs.NewDocument();
    QVERIFY(docs.WindowOf(second)->isMaximized());
    area_->cascadeSubWindows();
    for (QMdiSubWindow* window : area_->subWindowList()) {
      QVERIFY(!window->isMaximized());
      QCOMPARE(window->widget()->size(), LaidOutView::kLayout);
    }
    for (QMdiSubWindow* window : area_->subWindowList()) window->showMaximized();
    // Closing a maximised day leaves the other one maximised.
    QVERIFY(docs.Close(second));
    QVERIFY(docs.WindowOf(first)->isMaximized());
    QVERIFY(docs.Close(first));

    // A layout larger than the area: three quarters of the area, the view at its layout size
    // in it, scrolled.
    area_->resize(300, 200);
    // The layout of 400x300 does not fit an area of 300x200.
    Document* small = docs.NewDocument();
    QMdiSubWindow* smallWindow = docs.WindowOf(small);
    smallWindow->showNormal();
    // The window is cut to the area while the view inside keeps its full size: a viewport of
    // 300x200 would give a window of 225x150 round a view of 400x300.
    QCOMPARE(smallWindow->size(), area_->viewport()->size() * 3 / 4);
    QCOMPARE(docs.ViewOf(small)->size(), LaidOutView::kLayout);
    // The frame grown since, Cascade gives the window its layout size where it has room.
    area_->resize(1000, 800);
    area_->cascadeSubWindows();
    QCOMPARE(smallWindow->widget()->size(), LaidOutView::kLayout);
    QVERIFY(docs.Close(small));
  }

  // After Cascade, each new day goes where Cascade would put it next, and however many come,
  // every one lies wholly inside the area.
  void newDaysGoWhereCascadePutsThemInsideTheArea() {
    // Room for a few steps of a window of the layout size only.
    area_->resize(600, 450);
    LaidOutView::maximisedOnce = false;
    DocumentManager docs(
        area_.get(), *profile_, dialogs_, DocumentTemplate::Parse(kTemplateText),
        [this] { return std::make_unique<FakeDocument>(&world_); },
        [](Document&) -> DocumentView* { return new LaidOutView; });
    const QRect inside = area_->viewport()->rect();
    // The list comes in the order of creation, so the same index means the same window before and
    // after a cascade.
    const auto geometries = [&] {
      QList<QRect> placed;
      for (QMdiSubWindow* window : area_->subWindowList()) placed.append(window->geometry());
      return placed;
    };
    docs.NewDocument();
    // The first window opens maximised; the cascade makes it normal, so the next ones open normal
    // too and have a place to be compared.
    area_->cascadeSubWindows();
    docs.NewDocument();
    docs.NewDocument();
    const QList<QRect> opened = geometries();
    for (const QRect& place : opened) QVERIFY2(inside.contains(place), qPrintable(Text(place)));
    // The step from the first window to the second is the same as from the second to the third.
    // The cascade that follows moves nothing, which shows that the new days already lay where it
    // puts them.
    QCOMPARE(opened[1].topLeft() - opened[0].topLeft(), opened[2].topLeft() - opened[1].topLeft());
    QVERIFY(opened[1].x() > opened[0].x() && opened[1].y() > opened[0].y());
    area_->cascadeSubWindows();
    QCOMPARE(geometries(), opened);

    // Where the next step would leave the area, the steps start again at the corner.
    for (int i = 0; i < 12; ++i) docs.NewDocument();
    for (QMdiSubWindow* window : area_->subWindowList())
      QVERIFY2(inside.contains(window->geometry()), qPrintable(Text(window->geometry())));
    QCOMPARE(area_->subWindowList().back()->size(), opened[0].size());
    for (Document* document : docs.Documents()) QVERIFY(docs.Close(document));
  }

  // Saving over the day's file asks only when other bytes are there now than were read, and
  // does what the answer says.
  void savingOverAChangedFileAsks_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<bool>("saved");        // what Save gives
    QTest::addColumn<QString>("onDisk");    // "ours" or "theirs"
    QTest::addColumn<QString>("dayHolds");  // "ours" or "theirs"
    // With these buttons Yes stands for keeping the day's version and No for taking the one on
    // disk.
    const int keep = int(MessageResult::Yes);
    const int take = int(MessageResult::No);
    const int cancel = int(MessageResult::Cancel);
    // The three rows that must not ask carry Cancel as their answer: if a question came after all,
    // the save would be called off and the row would fail twice over.
    QTest::newRow("touched") << "touch" << cancel << false << true << "ours"
                             << "ours";
    QTest::newRow("rewritten alike") << "same" << cancel << false << true << "ours"
                                     << "ours";
    QTest::newRow("removed") << "remove" << cancel << false << true << "ours"
                             << "ours";
    QTest::newRow("other bytes, keep mine") << "other" << keep << true << true << "ours"
                                            << "ours";
    // Save gives true although nothing of the day was written: the day now holds what the file
    // holds, so nothing is unsaved.
    QTest::newRow("other bytes, take theirs") << "other" << take << true << true << "theirs"
                                              << "theirs";
    QTest::newRow("other bytes, cancel") << "other" << cancel << true << false << "theirs"
                                         << "ours";
  }
  void savingOverAChangedFileAsks() {
    QFETCH(QString, change);
    QFETCH(int, answer);
    QFETCH(bool, asks);
    QFETCH(bool, saved);
    QFETCH(QString, onDisk);
    QFETCH(QString, dayHolds);
    const QString path = QDir(days_).filePath("mon.kv2");
    Meals first;
    first[1].Append({34, 1.0f});
    CRynDoc* day = OpenEditedDay("mon.kv2", first);
    QVERIFY(day);
    const Meals ours = day->Day().AllMeals();
    Meals theirs;
    theirs[0].Append({35, 1.0f});
    if (change == "touch") {
      // Only the time changes, by three seconds, and not a byte. A check by time alone would ask
      // here.
      std::filesystem::last_write_time(
          Fs(path), std::filesystem::last_write_time(Fs(path)) + std::chrono::seconds(3));
    } else if (change == "same") {
      SaveDay(path, first);
    } else if (change == "other") {
      SaveDay(path, theirs);
    } else {
      QVERIFY(QFile::remove(path));
    }
    answers_ = {MessageResult(answer)};
    QCOMPARE(docs_->Save(day), saved);
    QCOMPARE(int(shown_.size()), asks ? 1 : 0);
    if (asks) {
      QCOMPARE(shown_[0].text, Question(path));
      QCOMPARE(shown_[0].buttons, MessageButtons::KeepTakeCancel);
    }
    QVERIFY(OnDisk(path) == (onDisk == "ours" ? ours : theirs));
    QVERIFY(day->Day().AllMeals() == (dayHolds == "ours" ? ours : theirs));
    QCOMPARE(day->IsModified(), !saved);
    // Cancel: Save asks again, as long as the file is not what the day knew.
    if (!saved) {
      // The first answer is used up, so a new Cancel is queued. The second question proves that a
      // cancelled save does not take the file on disk as the one the day knows.
      answers_ = {MessageResult::Cancel};
      QVERIFY(!docs_->Save(day));
      QCOMPARE(int(shown_.size()), 2);
    }
    day->SetModified(false);
  }

  // A writer that holds the day's lock changes the file while the save waits for the lock: the
  // check comes after the wait, and asks.
  void aChangeWhileTheSaveWaitsForTheLockAsks() {
    const QString path = QDir(days_).filePath("mon.kv2");
    CRynDoc* day = OpenEditedDay("mon.kv2");
    QVERIFY(day);
    Meals theirs;
    theirs[2].Append({35, 1.0f});
    // Held through a pointer so that the writer can give it up from its own thread at the right
    // moment. The zero wait is enough, as nobody else has the lock yet.
    auto lock = std::make_unique<FileLock>();
    QCOMPARE(lock->Acquire(Fs(path), std::chrono::milliseconds(0)), FileError::None);
    std::thread writer([&] {
      // Long enough for the save to be waiting for the lock, well within its patience.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      (void)SaveDayFile(Fs(path), theirs, *lock);
      // Released only after the other version is written, so the waiting save goes on with a file
      // that has already changed.
      lock.reset();
    });
    answers_ = {MessageResult::Cancel};
    // The result is kept and the thread joined before any check: a failed check returns, and a
    // std::thread destroyed before it is joined ends the program.
    const bool saved = docs_->Save(day);
    writer.join();
    QVERIFY(!saved);
    QCOMPARE(int(shown_.size()), 1);
    QCOMPARE(shown_[0].text, Question(path));
    QVERIFY(OnDisk(path) == theirs);
    day->SetModified(false);
  }

  // An unmodified day follows its file, where its view was; a file that holds no day leaves
  // the day as it was.
  void anUnmodifiedDayFollowsItsFile() {
    docs_ = MakeManager(true);
    const QString path = QDir(days_).filePath("mon.kv2");
    SaveDay(path, {});
    auto* day = dynamic_cast<CRynDoc*>(docs_->OpenDocument(path));
    // Moved off the first part, so that a reload which put the view back to its start would be
    // noticed.
    View(day)->part = 3;
    Meals other;
    other[3].Append({35, 1.0f});
    SaveDay(path, other);
    // No CheckFiles here: the reload has to come from the watch itself.
    QTRY_COMPARE(View(day)->reloads, 1);
    QVERIFY(day->Day().AllMeals() == other);
    QVERIFY(!day->IsModified());
    QCOMPARE(View(day)->part, 3);
    // Its own save is no change.
    Add(day, 3, {36, 1.0f});
    QVERIFY(docs_->Save(day));
    CheckFiles();
    QCOMPARE(View(day)->reloads, 1);

    WriteAll(path, "no day at all");
    CheckFiles();
    QCOMPARE(View(day)->reloads, 1);
    // The entry 35 from the other program and the 36 added and saved here; the file that holds no
    // day took neither away.
    QCOMPARE(day->Day().Entries(3).size(), 2u);
    QVERIFY(shown_.empty());
  }

  // A modified day asks at once when its file changes; after Cancel the same file asks no
  // more, but the next change does; and after keeping its version (a save), so does the next.
  void aModifiedDayAsksAtEachChangeOfItsFile() {
    const QString path = QDir(days_).filePath("mon.kv2");
    CRynDoc* day = OpenEditedDay("mon.kv2");
    QVERIFY(day);
    // Each call uses another food code, so the bytes differ from every version before and count as
    // a new change.
    const auto change = [&](FoodCode code) {
      Meals theirs;
      theirs[1].Append({code, 1.0f});
      SaveDay(path, theirs);
      return theirs;
    };
    answers_ = {MessageResult::Cancel};
    change(35);
    QTRY_COMPARE(int(shown_.size()), 1);
    QCOMPARE(shown_[0].text, Question(path));
    CheckFiles();
    QCOMPARE(int(shown_.size()), 1);  // the same change

    answers_ = {MessageResult::Yes};  // keep mine: saved over it
    change(36);
    QTRY_COMPARE(int(shown_.size()), 2);
    // Waited for on its own, because the question is noted in shown_ before its answer has been
    // carried out.
    QTRY_VERIFY(!day->IsModified());
    QVERIFY(OnDisk(path) == day->Day().AllMeals());

    // After the save the day is unmodified and would simply follow its file; it needs an edit for
    // the next change to ask.
    Add(day, 0, {162, 1.0f});
    day->SetModified(true);
    answers_ = {MessageResult::No};  // take theirs
    const Meals theirs = change(37);
    QTRY_COMPARE(int(shown_.size()), 3);
    QTRY_VERIFY(day->Day().AllMeals() == theirs);
    QVERIFY(!day->IsModified());
    // Only taking the other version loads the file; the Cancel and the save over it left the count
    // at 0.
    QCOMPARE(View(day)->reloads, 1);
    CheckFiles();
    QCOMPARE(int(shown_.size()), 3);
  }

  // Where the file system tells of no changes (a network or FUSE folder), the files are
  // looked at every few seconds: with no change event at all, a change is still seen.
  void withoutChangeEventsFilesAreLookedAt() {
    docs_ = MakeManager(true);
    // Set before the day is opened, so its file is never counted on to send events.
    docs_->SetChangeEventCheck([](const std::filesystem::path&) { return false; });
    const QString path = QDir(days_).filePath("net.kv2");
    SaveDay(path, {});
    auto* day = dynamic_cast<CRynDoc*>(docs_->OpenDocument(path));
    QVERIFY(day);
    Meals theirs;
    theirs[5].Append({35, 1.0f});
    SaveDay(path, theirs);
    // Longer than the five seconds the plain macro waits, as the change is seen only at the next
    // regular look.
    QTRY_VERIFY_WITH_TIMEOUT(day->Day().AllMeals() == theirs, 10000);
    QCOMPARE(View(day)->reloads, 1);
  }

  // A journal that cannot write says so once, with the reason and the folder, keeps saying so
  // in its status, and says when it writes again; one that cannot be opened says why.
  void aJournalThatCannotWriteSaysSo() {
    UseJournal();
    QStringList statuses;
    connect(docs_.get(), &DocumentManager::recoveryStatusChanged,
            [&](const QString& status) { statuses.append(status); });
    auto* day = dynamic_cast<CRynDoc*>(docs_->NewDocument());
    const QString folder = ShortenedPath(JournalFolder());
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit tiny = old;
    tiny.rlim_cur = 16;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    // Three edits mean three failed writes, yet only one message and one status may come of them.
    for (int edit = 0; edit < 3; ++edit) {
      Add(day, 0, {34, 1.0f});
      day->SetModified(true);
      emit View(day)->documentEdited();
      docs_->WriteRecords();
    }
    QTRY_COMPARE(int(shown_.size()), 1);
    // Raised again only after the message has come, and before the checks, which may return early.
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &old), 0);
    QCOMPARE(shown_[0].text, "Unsaved changes cannot be kept for recovery in " + folder +
                                 ".\nThe disk is full.\nUntil this is fixed, a crash or a kill "
                                 "loses them; saving your days keeps them safe.");
    QCOMPARE(statuses, QStringList{"Unsaved changes are not kept for recovery"});
    QCOMPARE(docs_->RecoveryStatus(), QString("Unsaved changes are not kept for recovery"));
    // Room again: the last record is written without another edit.
    QTRY_COMPARE(int(shown_.size()), 2);
    QCOMPARE(shown_[1].text, "Unsaved changes are kept for recovery in " + folder + " again.");
    QCOMPARE(statuses, (QStringList{"Unsaved changes are not kept for recovery", QString()}));
    QCOMPARE(Records(), 1);
    day->SetModified(false);

    // A folder that is a link: nothing is kept, and the user hears why.
    const QString link = QDir(days_).filePath("link");
    QVERIFY(QDir().mkpath(QDir(days_).filePath("elsewhere")));
    QVERIFY(QFile::link(QDir(days_).filePath("elsewhere"), link));
    // Handed over unopened: the manager has to find the fault itself and explain it. The journal
    // of UseJournal() is no longer in use afterwards either.
    QVERIFY(!docs_->SetRecoveryJournal(std::make_unique<RecoveryJournal>(Fs(link))));
    QCOMPARE(shown_.back().text,
             "Unsaved changes cannot be kept for recovery in " + ShortenedPath(link) +
                 ".\nThe folder, or one on its way, is a link, not a folder, or not yours "
                 "alone.\nUntil this is fixed, a crash or a kill loses them; saving your days "
                 "keeps them safe.");
    QCOMPARE(docs_->Journal(), nullptr);
  }

  // Each edit writes the record of a changed day as it is; it goes when the day is unchanged
  // again or closes, and stays when the program ends without closing it.
  void recordsFollowTheEdits() {
    UseJournal();
    auto* day = dynamic_cast<CRynDoc*>(docs_->NewDocument());
    Add(day, 2, {34, 1.0f});
    day->SetModified(true);
    // Turned to the meal before the edit is announced, so the record can take it up.
    View(day)->part = 2;
    emit View(day)->documentEdited();
    QTRY_COMPARE(Records(), 1);
    day->SetModified(false);
    emit View(day)->documentEdited();
    QTRY_COMPARE(Records(), 0);

    day->SetModified(true);
    emit View(day)->documentEdited();
    QTRY_COMPARE(Records(), 1);
    answers_ = {MessageResult::No};
    QVERIFY(docs_->Close(day));
    QTRY_COMPARE(Records(), 0);

    day = dynamic_cast<CRynDoc*>(docs_->NewDocument());
    Add(day, 5, {161, 2.5f});
    day->SetModified(true);
    View(day)->part = 5;
    emit View(day)->documentEdited();
    const Meals edited = day->Day().AllMeals();
    // Right after the edit, with no wait for the record: what is still unwritten must be written
    // as the manager goes, and the record must stay. The title is KVT2, since the closed day had
    // KVT1.
    docs_.reset();
    const std::vector<OrphanedDay> left = Orphans();
    QCOMPARE(int(left.size()), 1);
    QCOMPARE(left[0].record.title, std::string("KVT2"));
    QCOMPARE(left[0].record.meal, 5);
    Meals meals;
    QCOMPARE(ReadDay(left[0].record.day, meals), FileError::None);
    QVERIFY(meals == edited);
  }

  // After a signal: the records are as the days are now, and nothing asks, closes or removes.
  void keepingTheRecordsToEnd() {
    UseJournal();
    auto* day = dynamic_cast<CRynDoc*>(docs_->NewDocument());
    Add(day, 0, {34, 1.0f});
    day->SetModified(true);
    // No edit is announced after this, so the 4 found in the record later shows that the records
    // are written afresh at the end.
    View(day)->part = 4;  // after the last edit
    docs_->KeepRecordsAndEnd();
    QCOMPARE(Records(), 1);
    // Both closes are refused without a question, although the day is modified: a close would take
    // its record away.
    QVERIFY(!docs_->Close(day));
    QVERIFY(!docs_->CloseAll());
    QVERIFY(shown_.empty());
    docs_.reset();
    const std::vector<OrphanedDay> left = Orphans();
    QCOMPARE(int(left.size()), 1);
    QCOMPARE(left[0].record.meal, 4);
  }

  void restoredDaysKeepTheirNames() {
    UseJournal();
    RecoveryRecord record;
    Meals meals;
    meals[4].Append({161, 2.5f});
    QCOMPARE(WriteDay(meals, record.day), FileError::None);
    // The record names no file, so the day keeps this title and has no path. The number counts as
    // used, and the next new day is KVT4.
    record.title = "KVT3";
    record.meal = 4;
    auto* day = dynamic_cast<CRynDoc*>(docs_->RestoreDocument(record));
    QVERIFY(day);
    QVERIFY(day->Day().AllMeals() == meals);
    QVERIFY(day->IsModified());
    QCOMPARE(day->Title(), std::string("KVT3"));
    QVERIFY(day->Path().empty());
    QCOMPARE(View(day)->part, 4);
    QCOMPARE(docs_->NewDocument()->Title(), std::string("KVT4"));
    QTRY_COMPARE(Records(), 1);

    // With a file the title comes from its name, and the one in the record is ignored.
    record.file = Fs(QDir(days_).filePath("tue.kv2"));
    record.title = "whatever";
    day = dynamic_cast<CRynDoc*>(docs_->RestoreDocument(record));
    QCOMPARE(day->Title(), std::string("tue.kv2"));
    QCOMPARE(day->Path(), record.file);
    // Three bytes that are no day: null comes back and no record is added. The two counted next
    // are those of KVT3 and tue.kv2; KVT4 is unchanged and has none.
    record.day = {1, 2, 3};
    QCOMPARE(docs_->RestoreDocument(record), nullptr);
    QTRY_COMPARE(Records(), 2);
    for (Document* d : docs_->Documents()) d->SetModified(false);
  }

  // A restored day whose file holds other bytes than the day knew asks before anything is
  // written, no record either; so does a record that does not tell what the file held. A file
  // as the day knew it, or gone, asks nothing.
  void aRestoredDayWhoseFileChangedAsksFirst_data() {
    QTest::addColumn<QString>("known");  // what the record says the file held
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<QString>("onDisk");  // after the answer: "ours", "theirs" or "none"
    QTest::addColumn<QString>("dayHolds");
    const int keep = int(MessageResult::Yes);
    const int take = int(MessageResult::No);
    const int cancel = int(MessageResult::Cancel);
    QTest::newRow("changed, keep mine") << "before" << keep << true << "ours"
                                        << "ours";
    QTest::newRow("changed, take theirs") << "before" << take << true << "theirs"
                                          << "theirs";
    QTest::newRow("changed, cancel") << "before" << cancel << true << "theirs"
                                     << "ours";
    // Here fileAsKnown stays unset, which differs from "none", where it says that there was no
    // file.
    QTest::newRow("not known") << "unknown" << cancel << true << "theirs"
                               << "ours";
    QTest::newRow("made since") << "none" << cancel << true << "theirs"
                                << "ours";
    QTest::newRow("unchanged") << "theirs" << cancel << false << "theirs"
                               << "ours";
    QTest::newRow("gone") << "gone" << cancel << false << "none"
                          << "ours";
  }
  void aRestoredDayWhoseFileChangedAsksFirst() {
    QFETCH(QString, known);
    QFETCH(int, answer);
    QFETCH(bool, asks);
    QFETCH(QString, onDisk);
    QFETCH(QString, dayHolds);
    UseJournal();
    const QString path = QDir(days_).filePath("mon.kv2");
    Meals before;
    Meals ours;
    Meals theirs;
    ours[0].Append({161, 2.0f});
    theirs[0].Append({7, 1.0f});
    std::vector<std::uint8_t> beforeBytes;
    std::vector<std::uint8_t> theirBytes;
    QCOMPARE(WriteDay(before, beforeBytes), FileError::None);
    QCOMPARE(WriteDay(theirs, theirBytes), FileError::None);
    RecoveryRecord record;
    record.file = Fs(path);
    QCOMPARE(WriteDay(ours, record.day), FileError::None);
    if (known == "before") record.fileAsKnown = IdentityOfBytes(beforeBytes);
    if (known == "theirs") record.fileAsKnown = IdentityOfBytes(theirBytes);
    if (known == "none") record.fileAsKnown = FileIdentity{};
    if (known != "gone") SaveDay(path, theirs);
    if (known == "gone") record.fileAsKnown = IdentityOfBytes(beforeBytes);
    // Stays -1 when no question comes. The handler below takes the count and the disk's content at
    // the moment of the question, since afterwards the answer has already changed them.
    int recordsWhenAsked = -1;
    Meals diskWhenAsked;
    dialogs_.message = [&](const QString& text, MessageButtons buttons, MessageIcon icon) {
      shown_.push_back({text, buttons, icon});
      recordsWhenAsked = Records();
      ReadDayFile(Fs(path), diskWhenAsked);
      return MessageResult(answer);
    };
    auto* day = dynamic_cast<CRynDoc*>(docs_->RestoreDocument(record));
    QVERIFY(day);
    QCOMPARE(int(shown_.size()), asks ? 1 : 0);
    if (asks) {
      QCOMPARE(shown_[0].text, Question(path));
      QCOMPARE(recordsWhenAsked, 0);
      QVERIFY(diskWhenAsked == theirs);
    }
    Meals read;
    const bool exists = ReadDayFile(Fs(path), read) == FileError::None;
    QCOMPARE(exists, onDisk != "none");
    if (exists) QVERIFY(read == (onDisk == "ours" ? ours : theirs));
    QVERIFY(day->Day().AllMeals() == (dayHolds == "ours" ? ours : theirs));
    const bool unsaved = day->IsModified();
    // The day is unsaved exactly when it and the disk differ: after Cancel the disk has theirs and
    // the day ours, and for "gone" there is no file at all.
    QCOMPARE(unsaved, onDisk != dayHolds);
    docs_->WriteRecords();
    QCOMPARE(Records(), unsaved ? 1 : 0);
    // Still modified: the change is not forgotten, Save asks (Cancel again).
    if (unsaved && asks) {
      // The handler still answers Cancel, so the save is refused with a second question.
      QVERIFY(!docs_->Save(day));
      QCOMPARE(int(shown_.size()), 2);
    }
    day->SetModified(false);
  }

  void openWithDialogUsesTheFilter() {
    const QString path = Day("picked.kv2");
    chosenPaths_.push_back(path);
    docs_->OpenWithDialog();
    QCOMPARE(requests_.at(0).mode, FileDialogMode::Open);
    QCOMPARE(requests_.at(0).filter, QString("Kelvora (*.kv2)"));
    QCOMPARE(docs_->ActiveDocument()->Title(), std::string("picked.kv2"));
    // No path is left in the queue, so nothing is opened and the one day stays.
    docs_->OpenWithDialog();  // cancelled
    QCOMPARE(int(docs_->Documents().size()), 1);
  }
};

// Gives the program its main function. The include after it is needed because the class with
// Q_OBJECT is defined in a source file, whose generated code is not compiled on its own.
QTEST_MAIN(DocumentManagerTest)
#include "DocumentManagerTest.moc"
