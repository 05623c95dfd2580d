// The application style hands out the same standard icons as Fusion, read its own way, and
// leaves other styles' icons alone.
#include <QApplication>
#include <QImage>
#include <QPixmapCache>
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
  void groupBoxFrameWaitsWhereFusionLooks();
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

void StandardIconStyleTest::groupBoxFrameWaitsWhereFusionLooks() {
  const QString frame =
      QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");
  // The name is the one Qt's own read of the file caches under.
  QPixmapCache::clear();
  const QPixmap read(frame);
  QVERIFY(!read.isNull());
  QPixmap cached;
  QVERIFY(QPixmapCache::find(PixmapCacheKey(frame), &cached));
  QCOMPARE(cached.cacheKey(), read.cacheKey());
  QVERIFY(!QPixmapCache::find(
      PixmapCacheKey(QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_arrow.png")),
      &cached));

  // Installed over Fusion, the style puts it there before anything is painted.
  QPixmapCache::clear();
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  StandardIconStyle::Install();
  QVERIFY(QPixmapCache::find(PixmapCacheKey(frame), &cached));
  QCOMPARE(cached.toImage().convertToFormat(QImage::Format_ARGB32),
           read.toImage().convertToFormat(QImage::Format_ARGB32));
}

QTEST_MAIN(StandardIconStyleTest)
#include "StandardIconStyleTest.moc"
