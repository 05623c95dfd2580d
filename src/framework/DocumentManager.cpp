#include "framework/DocumentManager.h"

#include <sys/stat.h>

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <string>
#include <utility>

#include "base/FileError.h"
#include "framework/DocumentQuestions.h"
#include "framework/FileDialogs.h"
#include "framework/Profile.h"
#include "framework/Texts.h"
#include "framework/ViewScrollArea.h"
#include "framework/WindowPlacement.h"

namespace kelvora {
namespace {

// Ctrl+F4 closes a day window, as on the platform the program comes from; Qt gives the
// window menu's Close (its last item) the desktop theme's Close keys, Ctrl+F4 only on some.
// Qt's key works only while the focus is inside that window: a frame that has one closes its
// day with Ctrl+F4 itself (the program's accelerators), and this key shows in the menu.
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
  auto* scroller = new ViewScrollArea(view);
  window->setWidget(scroller);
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
    window->resize(scroller->sizeHint().grownBy(window->contentsMargins()));
    // Qt's own placement, beside or below the others, puts it partly outside the area.
    window->move(NextCascadePosition(*window));
  }
  view->OnInitialUpdate();
  scroller->KeepLayoutSize();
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
  if (Document* open = FindOpenAt(absolute)) {
    if (area_ != nullptr) area_->setActiveSubWindow(WindowOf(open));
    AddRecentFile(open->Path());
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
  AddRecentFile(absolute);
  UpdateWatches();
  return opened;
}

void DocumentManager::OpenWithDialog() {
  const QString path = GetOpenFilePath(dialogs_, MessageParent(), template_.filterName);
  if (!path.isEmpty()) OpenDocument(path);
}

void DocumentManager::MarkSaved(Document* document, const std::filesystem::path& path,
                                FileIdentity written) {
  document->SetPath(path);
  document->SetModified(false);
  Know(document, std::move(written));
  if (Entry* entry = Find(document)) recovery_->Remove(entry->slot);
  if (DocumentView* view = ViewOf(document)) view->OnSaved();
  SetTitle(document, FromFsPath(path.filename()));
  AddRecentFile(path);
  UpdateWatches();
}

bool DocumentManager::Save(Document* document) {
  if (document == nullptr || Find(document) == nullptr) return false;
  if (document->Path().empty()) return SaveAs(document);
  return SaveAt(document, document->Path(), document->Identity());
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
  // The dialog has asked about a file of that name: saved over whatever it holds.
  return SaveAt(document, ToFsPath(AbsolutePath(path)), std::nullopt);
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
  // The day that was in front before the closed one comes forward, as on every desktop; Qt
  // would bring the next one in the order the days were made.
  QPointer<QMdiSubWindow> next;
  if (wasActive && area_ != nullptr) {
    const QList<QMdiSubWindow*> order = area_->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto w = order.rbegin(); w != order.rend() && next == nullptr; ++w)
      if (*w != entry->window && !(*w)->isHidden()) next = *w;
  }
  if (entry->window) {
    entry->window->removeEventFilter(this);
    delete entry->window.data();  // the view goes with it, before the document below
  }
  entry.reset();
  if (next != nullptr) {
    area_->setActiveSubWindow(next);
    // The day that comes to the front keeps the frame's maximised look.
    if (maximised) next->showMaximized();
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

void DocumentManager::AddRecentFile(const std::filesystem::path& file) {
  // A name that is no valid text stays out of the list, which holds text.
  if (file.empty() || !IsText(file)) return;
  const QString path = FromFsPath(file);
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
