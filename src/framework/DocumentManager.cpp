#include "framework/DocumentManager.h"

#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "base/FileError.h"
#include "day/RecoveryJournal.h"
#include "food/FoodTable.h"
#include "framework/DocumentQuestions.h"
#include "framework/FileDialogs.h"
#include "framework/Profile.h"
#include "framework/Texts.h"
#include "framework/WindowPlacement.h"
#include "ids/StringIds.h"

namespace kelvora {
namespace {

// Ctrl+F4 closes a day window, as on the platform the program comes from; Qt gives the
// window menu's Close (its last item) the desktop theme's Close keys, Ctrl+F4 only on some.
void CloseWithCtrlF4(QMdiSubWindow& window) {
  const QList<QAction*> items = window.systemMenu()->actions();
  if (items.isEmpty()) return;
  QAction* close = items.last();
  const QKeySequence ctrlF4(Qt::CTRL | Qt::Key_F4);
  const QList<QKeySequence> keys = close->shortcuts();
  if (!keys.contains(ctrlF4)) close->setShortcuts(QList<QKeySequence>{ctrlF4} + keys);
}

constexpr QChar kTemplateSeparator = u'\n';
// Nothing longer can name a file on this system; longer settings entries are not paths.
constexpr qsizetype kMaxPathLength = 4096;
// How long files read while a dialog waits for an answer wait to be read again.
constexpr int kRecheckDelayMs = 500;

enum TemplateField {
  kFieldWindowTitle,
  kFieldDocName,
  kFieldFileNewName,
  kFieldFilterName,
  kFieldExtension,
  kFieldFileTypeId,
  kFieldFileTypeName,
};

QString AbsolutePath(const QString& path) {
  return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// Whether path survives the trip through text that the rest of the program's paths take.
bool IsText(const std::filesystem::path& path) { return ToFsPath(FromFsPath(path)) == path; }

}  // namespace

DocumentTemplate DocumentTemplate::Parse(const QString& text) {
  const QStringList fields = text.split(kTemplateSeparator);
  const auto field = [&](int i) { return i < fields.size() ? fields[i] : QString(); };
  DocumentTemplate t;
  t.windowTitle = field(kFieldWindowTitle);
  t.docName = field(kFieldDocName);
  t.fileNewName = field(kFieldFileNewName);
  t.filterName = field(kFieldFilterName);
  t.extension = field(kFieldExtension);
  t.fileTypeId = field(kFieldFileTypeId);
  t.fileTypeName = field(kFieldFileTypeName);
  return t;
}

struct DocumentManager::Entry {
  std::unique_ptr<Document> document;
  QPointer<DocumentView> view;
  QPointer<QMdiSubWindow> window;
  QMetaObject::Connection viewGone;
  bool closing = false;  // a close of the window's own has been posted
  QPointer<QWidget> focusBeforeHide;
  int slot = 0;  // of its recovery record
  // Reads of its file in this round of the watch or before may be older than what it knows.
  std::uint64_t knownSince = 0;
  // The file's bytes of the last question about a change on disk, answered Cancel.
  std::optional<FileIdentity> askedAbout;
};

DocumentManager::DocumentManager(QMdiArea* area, Profile& profile, Dialogs& dialogs,
                                 DocumentTemplate tmpl, DocumentFactory makeDocument,
                                 ViewFactory makeView,
                                 std::span<const SettingInfo> recentFileSettings, QObject* parent)
    : QObject(parent),
      area_(area),
      profile_(profile),
      dialogs_(dialogs),
      template_(std::move(tmpl)),
      makeDocument_(std::move(makeDocument)),
      makeView_(std::move(makeView)),
      recentFileSettings_(recentFileSettings.begin(), recentFileSettings.end()),
      recovery_(std::make_unique<DocumentRecovery>(dialogs, [this] { return MessageParent(); })) {
  if (area_ != nullptr)
    connect(area_, &QMdiArea::subWindowActivated, this, [this] { UpdateActive(); });
  connect(recovery_.get(), &DocumentRecovery::statusChanged, this,
          &DocumentManager::recoveryStatusChanged);
  SetChangeEventCheck(
      [](const std::filesystem::path& folder) { return FileWatch::SendsChangeEvents(folder); });
}

void DocumentManager::SetChangeEventCheck(FileWatch::EventCheck sendsEvents) {
  watch_.reset();
  watch_ = std::make_unique<FileWatch>(
      [this](std::vector<FileWatch::Read> reads) { OnFilesRead(std::move(reads)); }, nullptr,
      std::move(sendsEvents));
  // What the files were known as was read in the rounds of the watch before.
  for (const std::unique_ptr<Entry>& entry : entries_) entry->knownSince = 0;
  UpdateWatches();
}

DocumentManager::~DocumentManager() {
  // The watch waits for a read under way; what it read goes with it.
  watch_.reset();
  if (area_) disconnect(area_, nullptr, this, nullptr);
  // Views go before their documents.
  for (const std::unique_ptr<Entry>& entry : entries_) {
    disconnect(entry->viewGone);
    if (entry->window) {
      entry->window->removeEventFilter(this);
      delete entry->window.data();
    }
  }
  entries_.clear();
  // What is asked of the writer is done before it goes; the records stay for the next start.
  recovery_.reset();
}

QWidget* DocumentManager::MessageParent() const {
  return area_ != nullptr ? area_->window() : nullptr;
}

DocumentManager::Entry* DocumentManager::Find(const Document* document) const {
  for (const std::unique_ptr<Entry>& entry : entries_)
    if (entry->document.get() == document) return entry.get();
  return nullptr;
}

DocumentManager::Entry* DocumentManager::FindAt(const std::filesystem::path& path) const {
  for (const std::unique_ptr<Entry>& entry : entries_)
    if (!path.empty() && entry->document->Path() == path) return entry.get();
  return nullptr;
}

QString DocumentManager::PathOf(const Document& document) { return FromFsPath(document.Path()); }

Document* DocumentManager::ActiveDocument() const {
  if (area_ == nullptr) return nullptr;
  return DocumentOf(area_->currentSubWindow());
}

std::vector<Document*> DocumentManager::Documents() const {
  std::vector<Document*> documents;
  documents.reserve(entries_.size());
  for (const std::unique_ptr<Entry>& entry : entries_) documents.push_back(entry->document.get());
  return documents;
}

DocumentView* DocumentManager::ActiveView() const { return ViewOf(ActiveDocument()); }

DocumentView* DocumentManager::ViewOf(const Document* document) const {
  const Entry* entry = Find(document);
  return entry != nullptr ? entry->view.data() : nullptr;
}

QSize DocumentManager::NormalViewSize(const DocumentView& view, const QMdiSubWindow& window) const {
  const QSize area = area_ != nullptr ? area_->viewport()->size() : QSize();
  // The frame of the child window around its view: title bar and borders.
  const QMargins margins = window.contentsMargins();
  const QSize frame(margins.left() + margins.right(), margins.top() + margins.bottom());
  const QSize wanted = view.LayoutSize();
  if (!wanted.isEmpty() && wanted.width() + frame.width() <= area.width() &&
      wanted.height() + frame.height() <= area.height())
    return wanted;
  return (area * 3 / 4 - frame).expandedTo(QSize(1, 1));
}

QMdiSubWindow* DocumentManager::WindowOf(const Document* document) const {
  const Entry* entry = Find(document);
  return entry != nullptr ? entry->window.data() : nullptr;
}

Document* DocumentManager::DocumentOf(const QMdiSubWindow* window) const {
  if (window == nullptr) return nullptr;
  for (const std::unique_ptr<Entry>& entry : entries_)
    if (entry->window == window) return entry->document.get();
  return nullptr;
}

void DocumentManager::UpdateActive() {
  Document* active = ActiveDocument();
  if (active == lastActive_) return;
  lastActive_ = active;
  // A child window that becomes active gives its view the focus, not the control that had it
  // last; the program coming back to the front keeps the focus where it was.
  if (DocumentView* view = ViewOf(active)) view->setFocus(Qt::ActiveWindowFocusReason);
  emit activeDocumentChanged(active);
}

void DocumentManager::SetTitle(Document* document, const QString& title) {
  document->SetTitle(title.toStdString());
  if (QMdiSubWindow* window = WindowOf(document)) window->setWindowTitle(title);
  emit documentTitleChanged(document);
}

Document* DocumentManager::Adopt(std::unique_ptr<Document> document) {
  auto entry = std::make_unique<Entry>();
  Document* raw = document.get();
  entry->document = std::move(document);

  DocumentView* view = makeView_ ? makeView_(*raw) : nullptr;
  if (view == nullptr) view = new DocumentView;
  auto* window = new QMdiSubWindow;
  window->setWidget(view);
  window->setWindowTitle(QString::fromStdString(raw->Title()));
  window->installEventFilter(this);
  CloseWithCtrlF4(*window);
  entry->window = window;
  entry->view = view;
  // The view can also go with the area (the frame closing): its document follows it.
  entry->viewGone =
      connect(view, &QObject::destroyed, this, [this, raw] { ForgetDestroyedView(raw); });
  entry->slot = nextSlot_++;
  entry->knownSince = watch_->LastRound();
  connect(view, &DocumentView::documentEdited, this, [this, raw] { KeepRecord(raw); });
  entries_.push_back(std::move(entry));

  bool maximise = false;
  if (area_ != nullptr) {
    const QMdiSubWindow* active = area_->activeSubWindow();
    maximise = (active != nullptr && active->isMaximized()) || view->OpensMaximised();
    area_->addSubWindow(window);
    const QSize normal = NormalViewSize(*view, *window);
    view->SetNormalSize(normal);
    const QMargins margins = window->contentsMargins();
    window->resize(normal.grownBy(margins));
    // Qt's own placement, beside or below the others, puts it partly outside the area.
    window->move(NextCascadePosition(*window));
  }
  view->OnInitialUpdate();
  if (area_ != nullptr) {
    if (maximise) {
      window->showMaximized();
    } else {
      window->show();
    }
    area_->setActiveSubWindow(window);
  }
  emit documentWindowCreated(raw, window);
  UpdateActive();
  return raw;
}

std::unique_ptr<Document> DocumentManager::MakeDocument() {
  std::unique_ptr<Document> document = makeDocument_ ? makeDocument_() : nullptr;
  if (!document) ShowFailedToCreate(dialogs_, MessageParent());
  return document;
}

Document* DocumentManager::NewDocument() {
  std::unique_ptr<Document> document = MakeDocument();
  if (!document) return nullptr;
  document->SetPath({});
  document->SetModified(false);
  document->SetTitle((template_.docName + QString::number(nextNumber_++)).toStdString());
  return Adopt(std::move(document));
}

Document* DocumentManager::OpenDocument(const QString& path) {
  if (path.isEmpty()) return nullptr;
  return OpenDocumentAt(ToFsPath(path), nullptr);
}

Document* DocumentManager::FindOpenAt(const std::filesystem::path& absolutePath) const {
  struct stat wanted {};
  const bool exists = ::stat(absolutePath.c_str(), &wanted) == 0;
  for (const std::unique_ptr<Entry>& entry : entries_) {
    const std::filesystem::path& path = entry->document->Path();
    if (path.empty()) continue;
    struct stat open {};
    if (path == absolutePath || (exists && ::stat(path.c_str(), &open) == 0 &&
                                 open.st_dev == wanted.st_dev && open.st_ino == wanted.st_ino))
      return entry->document.get();
  }
  return nullptr;
}

Document* DocumentManager::OpenDocumentAt(const std::filesystem::path& path, OpenFailure* failure) {
  if (path.empty()) return nullptr;
  std::error_code ignored;
  const std::filesystem::path absolute =
      std::filesystem::absolute(path, ignored).lexically_normal();
  const QString shown = FromFsPath(absolute);
  const bool isText = IsText(absolute);
  if (Document* open = FindOpenAt(absolute)) {
    if (area_ != nullptr) area_->setActiveSubWindow(WindowOf(open));
    if (IsText(open->Path())) AddRecentFile(PathOf(*open));
    return open;
  }

  std::unique_ptr<Document> document = MakeDocument();
  if (!document) return nullptr;
  // Taken before the load: a change between the two is taken for a change after it.
  FileIdentity seen = IdentityOfFile(absolute);
  const FileError error = document->Load(absolute);
  if (error != FileError::None) {
    if (failure != nullptr)
      *failure = {error, shown};
    else
      ShowFileError(dialogs_, MessageParent(), error, FileAction::Open, shown);
    return nullptr;
  }
  document->SetPath(absolute);
  document->SetModified(false);
  document->SetIdentity(std::move(seen));
  document->SetTitle(FromFsPath(absolute.filename()).toStdString());
  Document* opened = Adopt(std::move(document));
  if (isText) AddRecentFile(shown);
  UpdateWatches();
  return opened;
}

void DocumentManager::OpenWithDialog() {
  const QString path = GetOpenFilePath(dialogs_, MessageParent(), template_.filterName);
  if (!path.isEmpty()) OpenDocument(path);
}

bool DocumentManager::SaveTo(Document* document, const std::filesystem::path& path) {
  FileIdentity written;
  const FileError error = document->Save(path, nullptr, &written);
  if (error != FileError::None) {
    ShowFileError(dialogs_, MessageParent(), error, FileAction::Save, FromFsPath(path));
    return false;
  }
  MarkSaved(document, path, std::move(written));
  return true;
}

void DocumentManager::MarkSaved(Document* document, const std::filesystem::path& path,
                                FileIdentity written) {
  document->SetPath(path);
  document->SetModified(false);
  Know(document, std::move(written));
  if (Entry* entry = Find(document)) recovery_->Remove(entry->slot);
  if (DocumentView* view = ViewOf(document)) view->OnSaved();
  SetTitle(document, FromFsPath(path.filename()));
  // A name that is no valid text stays out of the list, which holds text.
  if (IsText(path)) AddRecentFile(FromFsPath(path));
  UpdateWatches();
}

void DocumentManager::Know(Document* document, FileIdentity identity) {
  document->SetIdentity(std::move(identity));
  if (Entry* entry = Find(document)) {
    entry->knownSince = watch_->LastRound();
    entry->askedAbout.reset();
  }
}

bool DocumentManager::Save(Document* document) {
  if (document == nullptr || Find(document) == nullptr) return false;
  if (document->Path().empty()) return SaveAs(document);
  return SaveOver(document, document->Identity());
}

bool DocumentManager::SaveOver(Document* document, FileIdentity expected) {
  for (;;) {
    FileIdentity written;
    const std::filesystem::path path = document->Path();
    const FileError error = document->Save(path, &expected, &written);
    if (error == FileError::None) {
      MarkSaved(document, path, std::move(written));
      return true;
    }
    if (error != FileError::ChangedOnDisk) {
      ShowFileError(dialogs_, MessageParent(), error, FileAction::Save, FromFsPath(path));
      return false;
    }
    FileIdentity now = IdentityOfFile(path);
    const ChangeAnswer answer = AskAboutChange(dialogs_, MessageParent(), PathOf(*document));
    Entry* entry = Find(document);
    if (ending_ || entry == nullptr) return false;
    switch (answer) {
      case ChangeAnswer::KeepMine:
        // Over what the user was asked about; another change meanwhile asks again.
        expected = std::move(now);
        continue;
      case ChangeAnswer::TakeFromDisk:
        return TakeFromDisk(document, now, true);
      case ChangeAnswer::Cancel:
        entry->askedAbout = std::move(now);
        return false;
    }
  }
}

bool DocumentManager::SaveAs(Document* document) {
  if (document == nullptr || Find(document) == nullptr) return false;
  QString proposed = PathOf(*document);
  if (proposed.isEmpty())
    proposed = QString::fromStdString(document->Title()) + template_.extension;
  const QString suffix =
      template_.extension.startsWith(u'.') ? template_.extension.mid(1) : template_.extension;
  QString path = GetSaveFilePath(dialogs_, MessageParent(), template_.filterName, proposed, suffix);
  if (path.isEmpty()) return false;
  const QString name = QFileInfo(path).fileName();
  if (QFileInfo(path).suffix().isEmpty() && !name.endsWith(u'.')) path += template_.extension;
  // The dialog has asked about a file of that name.
  return SaveTo(document, ToFsPath(AbsolutePath(path)));
}

bool DocumentManager::SaveModified(Document* document) {
  if (ending_) return false;
  if (document == nullptr || !document->IsModified()) return true;
  const MessageResult answer = AskToSaveChanges(dialogs_, MessageParent(), PathOf(*document));
  if (ending_) return false;
  switch (answer) {
    case MessageResult::Yes:
      return Save(document);
    case MessageResult::No:
      return true;
    default:
      return false;
  }
}

void DocumentManager::Destroy(Document* document) {
  const auto it =
      std::find_if(entries_.begin(), entries_.end(),
                   [&](const std::unique_ptr<Entry>& e) { return e->document.get() == document; });
  if (it == entries_.end()) return;
  emit documentClosed(document);
  std::unique_ptr<Entry> entry = std::move(*it);
  entries_.erase(it);
  const bool wasActive = lastActive_ == document;
  if (wasActive) lastActive_ = nullptr;
  disconnect(entry->viewGone);
  // Closed unchanged, saved, or not to be saved: its record goes (a signal's end keeps it).
  if (!ending_) recovery_->Remove(entry->slot);
  const bool maximised = entry->window && entry->window->isMaximized();
  if (entry->window) {
    entry->window->removeEventFilter(this);
    delete entry->window.data();  // the view goes with it, before the document below
  }
  entry.reset();
  // The day that comes to the front keeps the frame's maximised look.
  if (maximised && area_ != nullptr) {
    QMdiSubWindow* next = area_->activeSubWindow();
    if (next == nullptr) {
      const QList<QMdiSubWindow*> order = area_->subWindowList(QMdiArea::ActivationHistoryOrder);
      if (!order.isEmpty()) next = order.back();
    }
    if (next != nullptr) {
      area_->setActiveSubWindow(next);
      next->showMaximized();
    }
  }
  UpdateActive();
  UpdateWatches();
  // The focus the closed window had went along the focus chain, into a control of whichever
  // day came next in it; the day in front has it in its view.
  if (wasActive)
    if (DocumentView* view = ActiveView()) view->setFocus(Qt::ActiveWindowFocusReason);
}

void DocumentManager::ForgetDestroyedView(Document* document) {
  const auto it =
      std::find_if(entries_.begin(), entries_.end(),
                   [&](const std::unique_ptr<Entry>& e) { return e->document.get() == document; });
  if (it == entries_.end()) return;
  emit documentClosed(document);
  if (lastActive_ == document) lastActive_ = nullptr;
  entries_.erase(it);
}

bool DocumentManager::Close(Document* document) {
  if (ending_ || document == nullptr || Find(document) == nullptr) return false;
  if (!SaveModified(document)) return false;
  Destroy(document);
  return true;
}

bool DocumentManager::CloseAll() {
  for (Document* document : Documents())
    if (!SaveModified(document)) return false;
  if (ending_) return false;
  for (Document* document : Documents()) Destroy(document);
  return true;
}

bool DocumentManager::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::Close && type != QEvent::Hide && type != QEvent::Show)
    return QObject::eventFilter(watched, event);
  auto* window = qobject_cast<QMdiSubWindow*>(watched);
  Document* document = DocumentOf(window);
  if (document == nullptr) return QObject::eventFilter(watched, event);
  if (type != QEvent::Close) {
    // Qt hides a maximised window on its way back to its normal size (Cascade, Tile, the
    // restore button), and hiding moves the focus on to the next control: it goes back.
    Entry* entry = Find(document);
    if (type == QEvent::Hide) {
      entry->focusBeforeHide = window->focusWidget();
    } else if (QWidget* focus = std::exchange(entry->focusBeforeHide, nullptr)) {
      if (window == area_->currentSubWindow() && window->isAncestorOf(focus) && focus->isVisible())
        focus->setFocus(Qt::OtherFocusReason);
    }
    return QObject::eventFilter(watched, event);
  }
  // The window stays until Close decides; Close may destroy it, which it cannot do
  // inside the window's own event.
  event->ignore();
  Entry* entry = Find(document);
  if (!entry->closing) {
    entry->closing = true;
    QMetaObject::invokeMethod(
        this,
        [this, document] {
          if (Entry* e = Find(document)) {
            e->closing = false;
            Close(document);
          }
        },
        Qt::QueuedConnection);
  }
  return true;
}

void DocumentManager::AddRecentFile(const QString& path) {
  if (path.isEmpty()) return;
  QStringList list = recent_;
  list.removeAll(path);
  list.prepend(path);
  while (list.size() > kRecentFileCount) list.removeLast();
  if (list == recent_) return;
  recent_ = list;
  emit recentFilesChanged();
}

void DocumentManager::RemoveRecentFile(const QString& path) {
  if (recent_.removeAll(path) > 0) emit recentFilesChanged();
}

void DocumentManager::LoadRecentFiles() {
  QStringList list;
  for (const SettingInfo& place : recentFileSettings_) {
    const QString path = ReadTextSetting(place, profile_);
    if (list.size() == kRecentFileCount) break;
    if (path.isEmpty() || path.size() > kMaxPathLength || list.contains(path)) continue;
    list.append(path);
  }
  if (list == recent_) return;
  recent_ = list;
  emit recentFilesChanged();
}

void DocumentManager::SaveRecentFiles() const {
  for (std::size_t i = 0; i < recentFileSettings_.size(); ++i) {
    const auto place = static_cast<qsizetype>(i);
    WriteTextSetting(recentFileSettings_[i], place < recent_.size() ? recent_[place] : QString(),
                     profile_);
  }
}

void DocumentManager::OpenRecentFile(int index) {
  if (index < 0 || index >= recent_.size()) return;
  const QString path = recent_[index];
  if (OpenDocument(path) == nullptr) RemoveRecentFile(path);
}

}  // namespace kelvora

namespace kelvora {

bool DocumentManager::SetRecoveryJournal(std::unique_ptr<RecoveryJournal> journal) {
  return recovery_->Use(std::move(journal));
}

void DocumentManager::KeepRecord(Document* document) {
  const Entry* entry = Find(document);
  if (!recovery_->IsKeeping() || ending_ || entry == nullptr) return;
  if (!document->IsModified()) {
    recovery_->Remove(entry->slot);
    return;
  }
  RecoveryRecord record;
  record.file = document->Path();
  record.title = document->Title();
  const int part = entry->view ? entry->view->ShownPart() : 0;
  record.meal = std::clamp(part, 0, kMealCount - 1);
  record.fileAsKnown = document->Identity();
  if (document->Encode(record.day) != FileError::None) return;
  recovery_->Write(entry->slot, std::move(record));
}

void DocumentManager::WriteRecords() {
  if (!recovery_->IsKeeping() || ending_) return;
  for (Document* document : Documents())
    if (document->IsModified()) KeepRecord(document);
  recovery_->Flush();
}

void DocumentManager::KeepRecordsAndEnd() {
  WriteRecords();
  ending_ = true;
  recovery_->StopTelling();
}

Document* DocumentManager::RestoreDocument(const RecoveryRecord& record) {
  std::unique_ptr<Document> document = MakeDocument();
  if (!document || document->Decode(record.day) != FileError::None) return nullptr;
  document->SetPath(record.file);
  // A record that does not tell what the file held takes any file there for a changed one.
  document->SetIdentity(record.fileAsKnown.value_or(FileIdentity{}));
  document->SetModified(true);
  QString title = record.file.empty() ? QString::fromStdString(record.title)
                                      : FromFsPath(record.file.filename());
  // New days made after it do not take its name.
  if (title.startsWith(template_.docName)) {
    bool isNumber = false;
    const int number = title.mid(template_.docName.size()).toInt(&isNumber);
    if (isNumber && number >= nextNumber_) nextNumber_ = number + 1;
  }
  if (title.isEmpty()) title = template_.docName + QString::number(nextNumber_++);
  document->SetTitle(title.toStdString());
  Document* restored = Adopt(std::move(document));
  if (DocumentView* view = ViewOf(restored)) view->ShowPart(record.meal);
  // Changed while the program was down: asked before anything is written.
  if (!record.file.empty()) {
    FileIdentity now = IdentityOfFile(record.file);
    if (now.exists && ChangedSince(restored->Identity(), now))
      ResolveChange(restored, std::move(now));
  }
  if (Find(restored) == nullptr) return nullptr;
  KeepRecord(restored);
  UpdateWatches();
  return restored;
}

void DocumentManager::UpdateWatches() {
  if (!watch_) return;
  std::vector<std::filesystem::path> files;
  for (const std::unique_ptr<Entry>& entry : entries_)
    if (!entry->document->Path().empty()) files.push_back(entry->document->Path());
  watch_->SetFiles(files);
}

std::uint64_t DocumentManager::CheckFiles() { return watch_ ? watch_->LookNow() : 0; }

void DocumentManager::OnFilesRead(std::vector<FileWatch::Read> reads) {
  if (ending_) return;
  // Not under a dialog that waits for an answer: once it has gone.
  if (asking_ || QApplication::activeModalWidget() != nullptr) {
    std::vector<std::filesystem::path> again;
    for (const FileWatch::Read& read : reads) again.push_back(read.file);
    QTimer::singleShot(kRecheckDelayMs, this, [this, again] {
      if (watch_) watch_->Look(again);
    });
    return;
  }
  asking_ = true;
  const std::uint64_t round = reads.empty() ? 0 : reads.front().round;
  std::vector<std::filesystem::path> stale;
  for (FileWatch::Read& read : reads) {
    Entry* entry = FindAt(read.file);
    if (entry == nullptr) continue;
    // Read before the document last saved or read its file: what it read may be older.
    if (read.round <= entry->knownSince) {
      stale.push_back(read.file);
      continue;
    }
    Document* document = entry->document.get();
    if (!read.identity.exists) continue;  // nothing to read; saving makes it again
    if (!ChangedSince(document->Identity(), read.identity)) {
      entry->askedAbout.reset();
      continue;
    }
    if (!document->IsModified()) {
      TakeFromDisk(document, read.identity, false);
      continue;
    }
    if (entry->askedAbout == read.identity) continue;  // Cancel, and no change since
    ResolveChange(document, std::move(read.identity));
    if (ending_) break;
  }
  asking_ = false;
  if (!stale.empty() && watch_) watch_->Look(stale);
  emit filesChecked(round);
}

void DocumentManager::ResolveChange(Document* document, FileIdentity now) {
  Entry* entry = Find(document);
  if (entry == nullptr) return;
  entry->askedAbout = now;
  const ChangeAnswer answer = AskAboutChange(dialogs_, MessageParent(), PathOf(*document));
  if (ending_ || Find(document) == nullptr) return;
  switch (answer) {
    case ChangeAnswer::KeepMine:
      SaveOver(document, std::move(now));
      break;
    case ChangeAnswer::TakeFromDisk:
      TakeFromDisk(document, now, true);
      break;
    case ChangeAnswer::Cancel:
      break;
  }
}

bool DocumentManager::TakeFromDisk(Document* document, const FileIdentity& now, bool tell) {
  // A file that holds no day now keeps the day as it was, and saving over it asks.
  if (const FileError error = document->Decode(now.bytes); error != FileError::None) {
    if (tell) ShowFileError(dialogs_, MessageParent(), error, FileAction::Open, PathOf(*document));
    return false;
  }
  document->SetModified(false);
  Know(document, now);
  KeepRecord(document);
  if (DocumentView* view = ViewOf(document)) view->OnReloaded();
  return true;
}

}  // namespace kelvora
