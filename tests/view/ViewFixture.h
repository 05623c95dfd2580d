// A frame's worth of the program for the day window's tests: an MDI area with the document
// manager of real days, a personal food file, a settings file in a temporary folder, and
// message boxes and file dialogs answered without showing.
#pragma once

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <vector>

#include "food/Foods.h"
#include "food/PersonalFoodFile.h"
#include "framework/DialogTemplate.h"
#include "framework/DocumentManager.h"
#include "framework/Profile.h"
#include "framework/ScriptedDialogs.h"
#include "ids/ControlIds.h"
#include "view/DayDocument.h"
#include "view/FatPicture.h"
#include "view/FoodListBox.h"
#include "view/RynView.h"
#include "view/ViewLayout.h"

namespace kelvora::test {

inline const DocumentTemplate& DayTemplate() {
  static const DocumentTemplate t = DocumentTemplate::Parse(
      "\nKVT\nKVT Document\nKelvora (*.kv2)\n.kv2\nKelvora2x\nKelvora 2.x File");
  return t;
}

class ViewFixture {
 public:
  // personalLines: the lines of userfood.txt; none for a program without the file.
  explicit ViewFixture(const QList<QByteArray>& personalLines = {}, bool withPersonal = true) {
    qputenv("HOME", home_.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home_.filePath("config").toUtf8());
    if (withPersonal) {
      QFile file(home_.filePath("userfood.txt"));
      if (file.open(QIODevice::WriteOnly))
        for (const QByteArray& line : personalLines) file.write(line + "\r\n");
      file.close();
      personal_ = std::make_unique<PersonalFoodFile>(
          QFile::encodeName(home_.filePath("userfood.txt")).toStdString());
      foods_ = FoodBook(personal_.get());
    }
    dialogs_.message = [this](const QString& text, MessageButtons buttons, MessageIcon) {
      messages.append(text);
      return buttons == MessageButtons::Ok ? MessageResult::Ok : answer;
    };
    area_.resize(1280, 700);
    area_.show();
    docs_ = std::make_unique<DocumentManager>(
        &area_, profile_, dialogs_, DayTemplate(),
        [this] { return std::make_unique<DayDocument>(foods_); }, windows_.ViewFactory());
  }
  ~ViewFixture() { docs_.reset(); }

  DocumentManager& Docs() { return *docs_; }
  QMdiArea& Area() { return area_; }
  const FoodBook& Foods() const { return foods_; }
  QString Path(const QString& name) const { return home_.filePath(name); }
  Profile& Settings() { return profile_; }
  // The file dialogs answer through Answers().file (without it: Cancel).
  ScriptedDialogs& Answers() { return dialogs_; }

  CRynView* NewDay() { return ViewOf(docs_->NewDocument()); }
  CRynView* Open(const QString& path) { return ViewOf(docs_->OpenDocument(path)); }
  CRynView* ViewOf(Document* day) { return static_cast<CRynView*>(docs_->ViewOf(day)); }

  QStringList messages;
  MessageResult answer = MessageResult::No;

 private:
  QTemporaryDir home_;
  Profile profile_{home_.filePath("config/kelvora.ini")};
  ScriptedDialogs dialogs_;
  DayWindows windows_{{profile_, dialogs_}};
  std::unique_ptr<PersonalFoodFile> personal_;
  FoodBook foods_;
  QMdiArea area_;
  std::unique_ptr<DocumentManager> docs_;
};

template <typename T>
T* Control(CRynView* view, int id) {
  return FindControl<T>(view, id);
}

inline CFoodListBox* MealList(CRynView* v) { return Control<CFoodListBox>(v, ids::kCtlMealList); }
inline CFoodListBox* FoodList(CRynView* v) { return Control<CFoodListBox>(v, ids::kCtlFoodList); }
inline QComboBox* MealSelector(CRynView* v) { return Control<QComboBox>(v, ids::kCtlMealSelector); }
inline QComboBox* GroupSelector(CRynView* v) {
  return Control<QComboBox>(v, ids::kCtlGroupSelector);
}
inline QLineEdit* AmountBox(CRynView* v) { return Control<QLineEdit>(v, ids::kCtlAmount); }
inline QLineEdit* SearchBox(CRynView* v) { return Control<QLineEdit>(v, ids::kCtlSearchText); }
inline QPushButton* Button(CRynView* v, int id) { return Control<QPushButton>(v, id); }

// The five texts of value column 0 (entry), 1 (meal) or 2 (day), top to bottom.
inline QStringList Column(CRynView* view, int column) {
  // The cells are the right-aligned labels, in rows of three from the top.
  std::vector<QLabel*> cells;
  for (QLabel* label : view->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
    if (label->alignment() & Qt::AlignRight) cells.push_back(label);
  std::sort(cells.begin(), cells.end(), [](QLabel* a, QLabel* b) {
    return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
  });
  QStringList texts;
  for (std::size_t r = 0; r < kNutrientCount; ++r) texts.append(cells[r * 3 + column]->text());
  return texts;
}

inline QStringList Texts(const NutrientValues& v) {
  QStringList texts;
  for (Nutrient n : kNutrients) texts.append(QString::number(v[n]));
  return texts;
}

// Which fat picture shows: "within", "over" or "none".
inline QString Picture(CRynView* view) {
  for (CFatPicture* picture : view->findChildren<CFatPicture*>())
    if (picture->isVisibleTo(view)) return picture->IsOverLimit() ? "over" : "within";
  return "none";
}

// Selects line of a list as the user would, with the mouse.
inline void ClickLine(CFoodListBox* list, int line) {
  const QRect rect = list->visualRect(list->model()->index(line, 0));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

}  // namespace kelvora::test
