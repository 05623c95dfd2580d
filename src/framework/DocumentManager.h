// The documents and their windows in the main frame's MDI area: New, Open, Save, Save As,
// Close, the modified flag and its save prompt, the recent-file list (DocumentManager.cpp);
// what follows from a file changed on disk by another program (DocumentChanges.cpp); and the
// recovery records of changed days and the days restored from them (DocumentRecords.cpp).
#pragma once

#include <QMdiArea>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "base/Document.h"
#include "base/FileError.h"
#include "base/FileIdentity.h"
#include "framework/Dialogs.h"
#include "framework/DocumentRecovery.h"
#include "framework/DocumentView.h"
#include "framework/FileWatch.h"
#include "framework/Settings.h"

class QEvent;
class QMdiSubWindow;
class QWidget;

namespace kelvora {

// The seven fields of a document template text, separated by new lines.
struct DocumentTemplate {
  QString windowTitle;   // 0
  QString docName;       // 1: new documents are docName + running number
  QString fileNewName;   // 2
  QString filterName;    // 3: "Kelvora (*.kv2)"
  QString extension;     // 4: ".kv2"
  QString fileTypeId;    // 5
  QString fileTypeName;  // 6

  // Missing fields stay empty; fields after the seventh are ignored.
  static DocumentTemplate Parse(const QString& text);
};

// Every message and file dialog goes through the run's Dialogs, which a test answers itself
// (DocumentQuestions.h): "Save Changes to %1?" before a changed document closes, the message
// of a failed open or save with the file's full path, and "Failed to create empty document."
// when the DocumentFactory gives nothing.
//
// A document's child window is a QMdiSubWindow holding the view of the ViewFactory in a
// ViewScrollArea, which scrolls a view laid out for more room than the window has. A new
// window opens at its normal size (ViewScrollArea::sizeHint; also the size the restore button
// and Cascade give it) where Cascade would put it next (NextCascadePosition), maximised when the
// active one is or its view asks for it (OpensMaximised), and its view's OnInitialUpdate runs
// just before it shows. Closing a maximised window leaves the next one maximised. A window
// that becomes active (made, opened, chosen, or the next after a close) gives its view the
// focus. The window's own close button and the area's close commands ask to save as Close
// does; the close runs from the event loop right after the close request, never inside the
// window's event. Close and CloseAll destroy the view before the document. Do not call Close
// from inside the view's own event handlers: post it (QMetaObject::invokeMethod with
// Qt::QueuedConnection).
//
// A document remembers its file by what it last read or wrote there (FileIdentity). Save
// replaces the file only while it still holds that, checked under the save's lock just before
// the file is replaced; a file another program has changed gives the question of
// AskAboutChange: keep the document's version (saved over the file), take the file's (read
// again, the document's changes lost), or cancel. The files of open documents are watched
// (FileWatch, read off this thread): an unmodified document whose file changes is read again
// (its view's OnReloaded), a modified one asks the same question at once; after Cancel the
// next change asks again.
//
// With a recovery journal, each documentEdited of a view writes the record of its modified
// document (off this thread, DocumentRecovery); the record goes when the document is saved,
// becomes unmodified, or closes. A record carries the file as the document knew it, so that a
// restored day whose file has changed since asks the same question before anything is written.
class DocumentManager : public QObject {
  Q_OBJECT
 public:
  using DocumentFactory = std::function<std::unique_ptr<Document>()>;
  // Makes the view shown in a document's child window (an empty view when it gives null).
  using ViewFactory = std::function<DocumentView*(Document& document)>;

  static constexpr int kRecentFileCount = 4;

  // recentFileSettings are the kRecentFileCount places of the recent-file list in profile,
  // most recent first (text settings); without them the list is not kept. dialogs ask the
  // user.
  DocumentManager(QMdiArea* area, Profile& profile, Dialogs& dialogs, DocumentTemplate tmpl,
                  DocumentFactory makeDocument, ViewFactory makeView,
                  std::span<const SettingInfo> recentFileSettings = {}, QObject* parent = nullptr);
  ~DocumentManager() override;

  // Which folders' file systems tell of changes (FileWatch), from now on; for tests.
  void SetChangeEventCheck(FileWatch::EventCheck sendsEvents);

  // File New: a new empty document named docName + number in its own child window.
  Document* NewDocument();
  // Opens path as a day, or activates it when it is open already. On failure shows the
  // message for the failure, opens nothing and returns null. A relative path is taken
  // from the current folder; the document keeps the absolute path.
  Document* OpenDocument(const QString& path);
  // File Open: the file dialog filtered by the template's filter, then OpenDocument.
  void OpenWithDialog();

  // A failure of OpenDocumentAt that the caller reports itself.
  struct OpenFailure {
    FileError error = FileError::None;
    QString path;  // absolute, as shown
  };
  // OpenDocument for a path given as the file system's bytes, which need not be valid UTF-8
  // (the command line, open requests). A name that is no valid text opens all the same and is
  // saved under its own bytes, but stays out of the recent-file list, which holds text. With
  // failure given, a failure is handed back through it instead of being shown.
  Document* OpenDocumentAt(const std::filesystem::path& path, OpenFailure* failure = nullptr);

  // The document of the active child window (the last active one while the program is
  // not the active application), or null.
  Document* ActiveDocument() const;
  std::vector<Document*> Documents() const;
  // The view of the active child window, or null.
  DocumentView* ActiveView() const;
  DocumentView* ViewOf(const Document* document) const;
  QMdiSubWindow* WindowOf(const Document* document) const;
  Document* DocumentOf(const QMdiSubWindow* window) const;

  // File Save (Save As for a document never saved). False when nothing was saved; true also
  // when the answer to a change on disk was to take the file's version.
  bool Save(Document* document);
  // Proposes the document's path, or its title with the extension for a new day; a name
  // without an extension gets the template's extension.
  bool SaveAs(Document* document);
  // Asks "Save Changes to %1?" when modified; false when the user cancels or a save fails.
  bool SaveModified(Document* document);
  // Close: SaveModified, then the window and the document go. False when it stays open.
  bool Close(Document* document);
  // For Exit: SaveModified for each changed document, then closes all; false on Cancel
  // (or a failed save), and then nothing is closed.
  bool CloseAll();

  // The path as the user sees it (empty for a day never saved).
  static QString PathOf(const Document& document);

  // Keeps the records of changed documents in journal from now on, opening it when it is not
  // open; false (and the user told why) when it cannot be opened.
  bool SetRecoveryJournal(std::unique_ptr<RecoveryJournal> journal);
  // The journal in use, or null.
  RecoveryJournal* Journal() const { return recovery_->Journal(); }
  // The status bar's text while records cannot be kept, else an empty text.
  QString RecoveryStatus() const { return recovery_->Status(); }
  // A day of a recovery record in its own window, modified, with its file or its title and
  // the part it showed; when its file holds other bytes than the day knew, the question about
  // a change on disk comes first. Its record is written to this run's journal at once. Null
  // when the record holds no document.
  Document* RestoreDocument(const RecoveryRecord& record);
  // Writes the record of every modified document and waits until they are tried.
  void WriteRecords();
  // WriteRecords, for the end of the program without a question (a signal): from now on no
  // question is asked, nothing is closed by Close or CloseAll, and no record is removed.
  void KeepRecordsAndEnd();

  // Reads every open document's file again (off this thread) and reads the document again or
  // asks as above; filesChecked follows with the number this gives, or a later one. The watch
  // does this by itself after a change.
  std::uint64_t CheckFiles();

  // The recent-file list, most recent first, at most kRecentFileCount paths.
  const QStringList& RecentFiles() const { return recent_; }
  void LoadRecentFiles();  // from "Recent File List" File1..File4
  // Writes File1..File4; the keys of empty places are removed, so a shorter list stays short.
  void SaveRecentFiles() const;
  // Opens recent file index; one that no longer opens leaves the list.
  void OpenRecentFile(int index);

 signals:
  void recentFilesChanged();
  void activeDocumentChanged(kelvora::Document* document);
  void documentTitleChanged(kelvora::Document* document);
  // A new child window, already in the area (for its icon, the Window menu).
  void documentWindowCreated(kelvora::Document* document, QMdiSubWindow* window);
  // Emitted just before the window and the document of a closing day go.
  void documentClosed(kelvora::Document* document);
  // RecoveryStatus changed.
  void recoveryStatusChanged(const QString& status);
  // The files read by round of the watch (CheckFiles) have been compared with their documents
  // and acted on.
  void filesChecked(quint64 round);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // An open document, its window and view, and what is known of its file.
  struct Entry {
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
  void AddRecentFile(const std::filesystem::path& file);
  void RemoveRecentFile(const QString& path);

  // Saves the document at path: over a file that holds expected, else asks what to do; over
  // whatever is there without expected.
  bool SaveAt(Document* document, std::filesystem::path path, std::optional<FileIdentity> expected);
  // What the document does now that its file holds now, other bytes than it knew, while it
  // has changes of its own.
  void ResolveChange(Document* document, FileIdentity now);
  // The document as its file holds it now; told when it cannot be read (tell), else silent.
  bool TakeFromDisk(Document* document, const FileIdentity& now, bool tell);
  void OnFilesRead(std::vector<FileWatch::Read> reads);
  // The file as the document knows it from now on; reads of it asked for before are stale.
  void Know(Document* document, FileIdentity identity);
  void KeepRecord(Document* document);
  void UpdateWatches();

  Entry* Find(const Document* document) const;
  Entry* FindAt(const std::filesystem::path& path) const;
  Document* FindOpenAt(const std::filesystem::path& absolutePath) const;
  Document* Adopt(std::unique_ptr<Document> document);
  std::unique_ptr<Document> MakeDocument();
  // Unmodified at path, which now holds written; its record gone, and its view told.
  void MarkSaved(Document* document, const std::filesystem::path& path, FileIdentity written);
  void Destroy(Document* document);
  void ForgetDestroyedView(Document* document);
  void UpdateActive();
  void SetTitle(Document* document, const QString& title);
  QWidget* MessageParent() const;

  QPointer<QMdiArea> area_;
  Profile& profile_;
  Dialogs& dialogs_;
  DocumentTemplate template_;
  DocumentFactory makeDocument_;
  ViewFactory makeView_;
  std::vector<SettingInfo> recentFileSettings_;
  std::vector<std::unique_ptr<Entry>> entries_;
  int nextNumber_ = 1;
  QStringList recent_;
  Document* lastActive_ = nullptr;
  std::unique_ptr<FileWatch> watch_;
  bool asking_ = false;  // a question about a change on disk waits for its answer
  bool ending_ = false;
  int nextSlot_ = 1;
  std::unique_ptr<DocumentRecovery> recovery_;
};

}  // namespace kelvora
