// The start-up banner: when it shows, and the press and idle rules that remove it.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "TestEnvironment.h"
#include "app/AboutBox.h"
#include "app/IconButton.h"
#include "app/MainFrame.h"
#include "app/RynApp.h"
#include "resources/AppDialogs.h"

using namespace kelvora;

namespace {

// Iconifies the main frame as soon as it shows, as a window manager might.
class Iconifier : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && qobject_cast<CMainFrame*>(watched))
      static_cast<QWidget*>(watched)->setWindowState(Qt::WindowMinimized);
    return false;
  }
};

}  // namespace

class BannerTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void cleanupTestCase() { env_.reset(); }

  void shownOnlyAtAnEmptyCommandLine_data();
  void shownOnlyAtAnEmptyCommandLine();
  void notShownOverAMinimisedFrame();
  void looks();
  void keyPressRemovesItAndStillArrives();
  void mousePressRemovesItAndStillArrives();
  void idleRemovesItAfter2500ms_data();
  void idleRemovesItAfter2500ms();
  void idleTimerRemovesIt();
  void neverReturns();

 private:
  std::unique_ptr<CRynApp> Start(const QStringList& args, std::uint32_t start = 1000);
  std::unique_ptr<test::Environment> env_;
  std::uint32_t now_ = 0;
};

void BannerTest::initTestCase() {
  env_ = std::make_unique<test::Environment>();
  QVERIFY(test::WriteFile(env_->Work("mon.kv2"), test::EmptyDayBytes()));
}

std::unique_ptr<CRynApp> BannerTest::Start(const QStringList& args, std::uint32_t start) {
  now_ = start;
  auto app = std::make_unique<CRynApp>(args, env_->Run());
  app->SetRegisterShell(false);
  app->SetClock([this] { return now_; });
  if (!app->InitInstance()) return nullptr;
  return app;
}

void BannerTest::shownOnlyAtAnEmptyCommandLine_data() {
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<bool>("shown");
  QTest::newRow("no argument") << QStringList{} << true;
  QTest::newRow("-e") << QStringList{"-e"} << false;
  QTest::newRow("-e with path") << QStringList{"-e", "mon.kv2"} << false;
  QTest::newRow("day path") << QStringList{"mon.kv2"} << false;
  QTest::newRow("missing path") << QStringList{"gone.kv2"} << false;
}

void BannerTest::shownOnlyAtAnEmptyCommandLine() {
  QFETCH(QStringList, args);
  QFETCH(bool, shown);
  std::unique_ptr<CRynApp> app = Start(args);
  QCOMPARE(app->Banner() != nullptr, shown);
  if (shown) {
    QVERIFY(app->Banner()->isVisible());
    QCOMPARE(app->Banner()->parentWidget(), app->MainFrame());
    // Over a maximised frame with the new day behind it.
    QVERIFY(app->MainFrame()->isMaximized());
    QCOMPARE(app->MainFrame()->Documents()->Documents().size(), std::size_t{1});
  }
}

void BannerTest::notShownOverAMinimisedFrame() {
  Iconifier iconifier;
  qApp->installEventFilter(&iconifier);
  std::unique_ptr<CRynApp> app = Start({});
  qApp->removeEventFilter(&iconifier);
  QVERIFY(app->MainFrame()->isMinimized());
  QVERIFY(!app->Banner());
}

void BannerTest::looks() {
  std::unique_ptr<CRynApp> app = Start({});
  CStartupBanner* banner = app->Banner();
  QVERIFY(banner);
  // Drawn over the frame as a part of it, above the rest of it.
  CMainFrame* frame = app->MainFrame();
  QVERIFY(!banner->isWindow());
  QCOMPARE(banner->parentWidget(), frame);
  const QPoint centre = QRect(QPoint(0, 0), frame->size()).center();
  QVERIFY(frame->childAt(centre) == banner || banner->isAncestorOf(frame->childAt(centre)));
  QVERIFY2((banner->geometry().center() - centre).manhattanLength() <= 1,
           qPrintable(QString("%1,%2").arg(banner->x()).arg(banner->y())));
  // It takes the keyboard from nothing: the new day keeps it.
  QCOMPARE(banner->focusPolicy(), Qt::NoFocus);
  for (QWidget* part : banner->findChildren<QWidget*>()) QCOMPARE(part->focusPolicy(), Qt::NoFocus);
  QVERIFY(!banner->isAncestorOf(QApplication::focusWidget()));
  QStringList texts;
  for (QLabel* label : banner->findChildren<QLabel*>()) texts << label->text();
  QCOMPARE(texts.size(), 7);
  QVERIFY(texts.contains("Kelvora Vantreel version 2.0"));
  CIconButton* icon = banner->IconButton();
  QVERIFY(icon);
  QCOMPARE(icon->size(), CIconButton::IconSize() * 2 + QSize(8, 8));
  QVERIFY(!icon->isEnabled());
  // Every line of the notice fits its place.
  for (QLabel* label : banner->findChildren<QLabel*>())
    QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
             qPrintable(label->text()));
}

void BannerTest::keyPressRemovesItAndStillArrives() {
  std::unique_ptr<CRynApp> app = Start({});
  QLineEdit edit;
  edit.show();
  QVERIFY(app->Banner());
  QTest::keyClick(&edit, Qt::Key_X);
  QVERIFY(!app->Banner());
  QCOMPARE(edit.text(), QString("x"));
}

void BannerTest::mousePressRemovesItAndStillArrives() {
  std::unique_ptr<CRynApp> app = Start({});
  QPushButton button("press");
  button.show();
  QSignalSpy clicked(&button, &QPushButton::clicked);
  QTest::mouseMove(&button);
  QVERIFY(app->Banner());  // moving the mouse is no press
  QTest::mouseClick(&button, Qt::LeftButton);
  QVERIFY(!app->Banner());
  QCOMPARE(clicked.count(), 1);

  std::unique_ptr<CRynApp> second = Start({});
  QVERIFY(second->Banner());
  QTest::mousePress(&button, Qt::RightButton);
  QVERIFY(!second->Banner());
}

void BannerTest::idleRemovesItAfter2500ms_data() {
  QTest::addColumn<quint32>("start");
  QTest::newRow("start 1000") << quint32(1000);
  QTest::newRow("clock wraps around") << quint32(0xFFFFFF00u);
}

void BannerTest::idleRemovesItAfter2500ms() {
  QFETCH(quint32, start);
  std::unique_ptr<CRynApp> app = Start({}, start);
  QVERIFY(app->Banner());
  now_ = start + 1;
  QVERIFY(app->OnIdle());  // more idle time wanted while it waits
  now_ = start + CRynApp::kBannerMilliseconds;
  QVERIFY(app->OnIdle());
  QVERIFY(app->Banner());  // 2500 ms is not yet more than 2500 ms
  now_ = start + CRynApp::kBannerMilliseconds + 1;
  QVERIFY(!app->OnIdle());
  QVERIFY(!app->Banner());
}

void BannerTest::idleTimerRemovesIt() {
  // The program's own idle timer runs OnIdle: with the clock long past, the banner goes at
  // the first idle moment once the timer has fired, without any input.
  std::unique_ptr<CRynApp> app = Start({});
  QPointer<CStartupBanner> banner = app->Banner();
  QVERIFY(banner);
  now_ += 10 * CRynApp::kBannerMilliseconds;
  QTRY_VERIFY_WITH_TIMEOUT(!app->Banner(), 10000);
  QTRY_VERIFY(banner.isNull());  // its window is destroyed, not only hidden
}

void BannerTest::neverReturns() {
  std::unique_ptr<CRynApp> app = Start({});
  QLineEdit edit;
  edit.show();
  QTest::keyClick(&edit, Qt::Key_A);
  QVERIFY(!app->Banner());
  app->OfferBanner();
  QVERIFY(!app->OnIdle());
  QTest::keyClick(&edit, Qt::Key_B);
  QVERIFY(!app->Banner());
  QVERIFY(app->MainFrame()->findChildren<CStartupBanner*>().size() <= 1);  // at most one, going
}

QTEST_MAIN(BannerTest)
#include "BannerTest.moc"
