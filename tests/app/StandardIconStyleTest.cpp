// The application style hands out the same standard icons as Fusion, read its own way, and
// leaves other styles' icons alone.
#include <QImage>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QtTest>
#include <memory>

#include "app/StandardIconStyle.h"

using namespace kelvora;

namespace {

// Every size of both icons, as pictures.
void CompareIcons(const QIcon& actual, const QIcon& expected) {
  QCOMPARE(actual.availableSizes(), expected.availableSizes());
  QVERIFY(!expected.availableSizes().isEmpty());
  for (const QSize& size : expected.availableSizes())
    QCOMPARE(actual.pixmap(size).toImage(), expected.pixmap(size).toImage());
  // A size between the pictures is made from the same one.
  const QSize between(24, 24);
  QCOMPARE(actual.pixmap(between).toImage(), expected.pixmap(between).toImage());
}

// A style of a desktop that draws its own tool bar arrow.
class OwnArrowStyle : public QProxyStyle {
 public:
  OwnArrowStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                     const QWidget* widget) const override {
    if (icon != SP_ToolBarHorizontalExtensionButton)
      return QProxyStyle::standardIcon(icon, option, widget);
    QPixmap arrow(5, 5);
    arrow.fill(Qt::red);
    return QIcon(arrow);
  }
};

}  // namespace

class StandardIconStyleTest : public QObject {
  Q_OBJECT
 private slots:
  void sameIconsAsFusion_data();
  void sameIconsAsFusion();
  void otherStylesKeepTheirIcons();
};

void StandardIconStyleTest::sameIconsAsFusion_data() {
  QTest::addColumn<int>("icon");
  QTest::addColumn<Qt::LayoutDirection>("direction");
  QTest::newRow("tool bar arrow") << int(QStyle::SP_ToolBarHorizontalExtensionButton)
                                  << Qt::LeftToRight;
  QTest::newRow("tool bar arrow, right to left")
      << int(QStyle::SP_ToolBarHorizontalExtensionButton) << Qt::RightToLeft;
  QTest::newRow("maximise button") << int(QStyle::SP_TitleBarMaxButton) << Qt::LeftToRight;
  QTest::newRow("close button (Fusion's own)")
      << int(QStyle::SP_TitleBarCloseButton) << Qt::LeftToRight;
}

void StandardIconStyleTest::sameIconsAsFusion() {
  QFETCH(int, icon);
  QFETCH(Qt::LayoutDirection, direction);
  const std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
  StandardIconStyle style(QStyleFactory::create("Fusion"));
  QStyleOption option;
  option.direction = direction;
  const auto which = static_cast<QStyle::StandardPixmap>(icon);
  CompareIcons(style.standardIcon(which, &option), fusion->standardIcon(which, &option));
}

void StandardIconStyleTest::otherStylesKeepTheirIcons() {
  StandardIconStyle style(new OwnArrowStyle);
  const QIcon arrow = style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
  QCOMPARE(arrow.availableSizes(), QList<QSize>{QSize(5, 5)});
  QCOMPARE(arrow.pixmap(5, 5).toImage().pixelColor(2, 2), QColor(Qt::red));
}

QTEST_MAIN(StandardIconStyleTest)
#include "StandardIconStyleTest.moc"
