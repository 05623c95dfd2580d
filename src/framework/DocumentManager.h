// Drives the life of documents in the main frame's MDI area: New, Open, Save, Save As,
// Close, the modified flag and its save prompt, the recent-file list.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "nutrition/Document.h"

class QMdiArea;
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

  static DocumentTemplate Parse(const QString& text);
};

class DocumentManager : public QObject {
  Q_OBJECT
 public:
  using DocumentFactory = std::function<std::unique_ptr<Document>()>;
  // Makes the view widget shown in a document's child window.
  using ViewFactory = std::function<QWidget*(Document& document)>;

  static constexpr int kRecentFileCount = 4;

  DocumentManager(QMdiArea* area, DocumentTemplate tmpl, DocumentFactory makeDocument,
                  ViewFactory makeView, QObject* parent = nullptr);
  ~DocumentManager() override;

  const DocumentTemplate& Template() const { return template_; }

  // File New: a new empty document named docName + number in its own child window.
  Document* NewDocument();
  // Opens path as a day, or activates it when it is open already. On failure shows the
  // message for the failure, opens nothing and returns null.
  Document* OpenDocument(const QString& path);
  // File Open: the file dialog filtered by the template's filter, then OpenDocument.
  void OpenWithDialog();

  Document* ActiveDocument() const;
  std::vector<Document*> Documents() const;
  QMdiSubWindow* WindowOf(const Document* document) const;

  // File Save (Save As for a document never saved). False when nothing was saved.
  bool Save(Document* document);
  bool SaveAs(Document* document);
  // Asks "Save Changes to %1?" when modified; false when the user cancels or a save fails.
  bool SaveModified(Document* document);
  // Close: SaveModified, then the window and the document go. False when it stays open.
  bool Close(Document* document);
  // For Exit: SaveModified for each changed document, then closes all; false on Cancel.
  bool CloseAll();

  // The recent-file list, most recent first, at most kRecentFileCount paths.
  const QStringList& RecentFiles() const { return recent_; }
  void LoadRecentFiles();   // from "Recent File List" File1..File4
  void SaveRecentFiles() const;
  // Opens recent file index; one that no longer opens leaves the list.
  void OpenRecentFile(int index);

 signals:
  void recentFilesChanged();
  void activeDocumentChanged(kelvora::Document* document);
  void documentTitleChanged(kelvora::Document* document);

 private:
  struct Entry;
  void AddRecentFile(const QString& path);
  void RemoveRecentFile(const QString& path);

  QMdiArea* area_;
  DocumentTemplate template_;
  DocumentFactory makeDocument_;
  ViewFactory makeView_;
  std::vector<std::unique_ptr<Entry>> entries_;
  int nextNumber_ = 1;
  QStringList recent_;
};

}  // namespace kelvora
