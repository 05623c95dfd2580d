// The About box: its texts with the machine facts given, and the icon button's drawing.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "TestEnvironment.h"
#include "app/AboutBox.h"
#include "app/IconButton.h"
#include "app/MainFrame.h"
#include "day/RynDoc.h"
#include "framework/DialogTemplate.h"
#include "framework/Texts.h"
#include "ids/CommandIds.h"
#include "ids/StringIds.h"
#include "resources/AppDialogs.h"

using namespace kelvora;

namespace {

// A missing control gives a text with its id instead of a crash, so the failed comparison shows
// which one was not found.
QString Text(const QWidget* dialog, int id) {
  const auto* label = FindControl<QLabel>(dialog, id);
  return label ? label->text() : QString("(no control %1)").arg(id);
}

// Wraps fixed values as the query functions the box expects, so the results do not depend on the
// machine running the test. An empty optional plays a query that failed.
SystemFacts Facts(std::optional<std::uint64_t> memory, bool fpu,
                  std::optional<std::uint64_t> disk) {
  return SystemFacts{[memory] { return memory; }, [fpu] { return fpu; }, [disk] { return disk; }};
}

}  // namespace

// Qt Test calls initTestCase before the first test and cleanupTestCase after the last, so one
// environment serves them all. The slot ending in _data supplies the rows for texts(), which runs
// once for each.
class AboutBoxTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { env_ = std::make_unique<test::Environment>(); }
  void cleanupTestCase() { env_.reset(); }

  void texts_data();
  void texts();
  void fixedTexts();
  void iconButtonDrawing();
  void runFromTheHelpMenu();

 private:
  std::unique_ptr<test::Environment> env_;
};

// The column names and types have to match the QFETCH lines in texts(), where they are looked up
// at run time.
void AboutBoxTest::texts_data() {
  QTest::addColumn<std::optional<std::uint64_t>>("memory");
  QTest::addColumn<bool>("fpu");
  QTest::addColumn<std::optional<std::uint64_t>>("disk");
  QTest::addColumn<QStringList>("shown");
  using B = std::optional<std::uint64_t>;
  // Kilobytes are rounded down: 1023 / 1024 gives 0.
  QTest::newRow("1023 bytes each")
      << B(1023) << true << B(1023) << QStringList{"0 KB Free", "Present", "0 KB Free"};
  // 8 << 20 is 8388608 bytes, or 8192 KB. 3 * 1024 + 1023 is 4095 bytes, one short of 4 KB, and so
  // must show 3.
  QTest::newRow("no coprocessor") << B(8 << 20) << false << B(3 * 1024 + 1023)
                                  << QStringList{"8192 KB Free", "Not present", "3 KB Free"};
  // A failed query must read differently from zero bytes free, which the first row shows as "0 KB
  // Free".
  QTest::newRow("queries fail") << B() << true << B()
                                << QStringList{"Unavailable", "Present", "Unavailable"};
}

void AboutBoxTest::texts() {
  QFETCH(std::optional<std::uint64_t>, memory);
  QFETCH(bool, fpu);
  QFETCH(std::optional<std::uint64_t>, disk);
  QFETCH(QStringList, shown);
  CAboutBox box(nullptr, Facts(memory, fpu, disk));
  QCOMPARE((QStringList{Text(&box, ids::kCtlFreeMemory), Text(&box, ids::kCtlCoprocessor),
                        Text(&box, ids::kCtlDiskSpace)}),
           shown);
}

void AboutBoxTest::fixedTexts() {
  CAboutBox box(nullptr, Facts(1024, true, 1024));
  QCOMPARE(box.windowTitle(), QString("About Kelvora Vantreel"));
  QStringList labels;
  for (QLabel* label : box.findChildren<QLabel*>()) labels << label->text();
  for (const char* text : {"Kelvora Vantreel for Windows Version 2.0",
                           "Available Memory:", "Math Co-processor:", "Disk Space:"})
    QVERIFY2(labels.contains(text), text);
  // Each text fits its place.
  for (QLabel* label : box.findChildren<QLabel*>())
    QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
             qPrintable(label->text()));
  // The pointer is tested before isDefault() is called, and the click further down relies on it
  // too.
  auto* ok = FindControl<QPushButton>(&box, ids::kCtlOk);
  QVERIFY(ok && ok->isDefault());
  // White with blue text.
  QCOMPARE(box.palette().color(QPalette::Window), QColor(255, 255, 255));
  QCOMPARE(FindControl<QLabel>(&box, ids::kCtlDiskSpace)->palette().color(QPalette::WindowText),
           QColor(0, 0, 255));
  // The box is shown without exec(), so the click is handled directly and the result can be read
  // on the next line.
  box.show();
  QTest::mouseClick(ok, Qt::LeftButton);
  QCOMPARE(box.result(), int(QDialog::Accepted));
}

void AboutBoxTest::iconButtonDrawing() {
  CAboutBox box(nullptr, Facts(0, true, 0));
  CIconButton* button = box.IconButton();
  QVERIFY(button);
  QCOMPARE(FindControl(&box, ids::kCtlIconButton), static_cast<QWidget*>(button));
  const QSize icon = CIconButton::IconSize();
  // Twice the icon plus 8 pixels each way: a 32 by 32 icon would need a button of 72 by 72. The
  // pixel positions below count from these edges.
  QCOMPARE(button->size(), QSize(2 * icon.width() + 8, 2 * icon.height() + 8));
  QVERIFY(!button->isEnabled());
  // The template's place stays.
  const DialogUnits units = DialogUnitsOf(AboutBoxTemplate());
  QCOMPARE(button->pos(), units.ToPixels(6, 6, 38, 40).topLeft());

  // grab() renders the button into an image without the box being shown.
  const QImage image = button->grab().toImage();
  const int w = image.width();
  const int h = image.height();
  const QColor black(0, 0, 0), shadow(64, 64, 64), white(255, 255, 255);
  QCOMPARE(image.pixelColor(0, 0), black);          // frame, top left
  // The frame ends at w - 5 and h - 5, which leaves four columns and four rows outside it for the
  // shadow.
  QCOMPARE(image.pixelColor(w - 5, h - 5), black);  // frame, bottom right corner
  QCOMPARE(image.pixelColor(w - 5, 0), black);
  QCOMPARE(image.pixelColor(1, 1), white);           // inside the frame, around the icon
  QCOMPARE(image.pixelColor(w - 1, h - 1), shadow);  // shadow strips
  // The shadow is offset: at y 4 the right strip is already dark, while at y 2 the dialog's white
  // must still be there. The bottom strip is checked the same way along x.
  QCOMPARE(image.pixelColor(w - 2, 4), shadow);
  QCOMPARE(image.pixelColor(4, h - 2), shadow);
  QCOMPARE(image.pixelColor(w - 2, 2), white);  // above the shadow: the dialog shows
  QCOMPARE(image.pixelColor(2, h - 2), white);
  // The icon fills its doubled square: the apple's red at the centre, drawn there only.
  const QColor centre = image.pixelColor(w / 2 - 2, h / 2 + 4);
  QVERIFY2(centre.red() > 150 && centre.green() < 100 && centre.blue() < 100,
           qPrintable(centre.name()));
}

void AboutBoxTest::runFromTheHelpMenu() {
  CMainFrame frame(
      env_->profile, env_->dialogs, DocumentTemplate::Parse(LoadText(ids::kStrDocTemplate)),
      [] { return std::make_unique<CRynDoc>(BuiltInFoods()); },
      [](Document&) { return new DocumentView; });
  frame.resize(800, 600);
  frame.show();
  // Set before the command is triggered, so that the box it opens shows these facts.
  frame.SetSystemFacts(Facts(1023, false, std::nullopt));
  QString seen;
  QPoint offset;
  // Queued before the trigger, because the command does not return while the modal box is open;
  // the box's own event loop runs this function. It copies out what is needed and then accepts the
  // box, which lets the trigger return. If no About box is active, seen stays empty and the
  // comparison below fails.
  QTimer::singleShot(0, &frame, [&] {
    auto* box = qobject_cast<CAboutBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    seen = Text(box, ids::kCtlCoprocessor) + "/" + Text(box, ids::kCtlDiskSpace);
    offset = box->geometry().center() - frame.geometry().center();
    box->accept();
  });
  frame.Action(ids::kCmdAppAbout)->trigger();
  QCOMPARE(seen, QString("Not present/Unavailable"));
  // The box has to be roughly centred on the frame. The horizontal and vertical distances are
  // added: 30 and 10 pass, 30 and 11 do not.
  QVERIFY2(offset.manhattanLength() <= 40,
           qPrintable(QString("%1,%2").arg(offset.x()).arg(offset.y())));
  QVERIFY(frame.findChildren<CAboutBox*>().isEmpty());  // built anew for every command
}

QTEST_MAIN(AboutBoxTest)
#include "AboutBoxTest.moc"
