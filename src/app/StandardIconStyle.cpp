#include "app/StandardIconStyle.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyleOption>
#include <QWidget>
#include <array>
#include <cstring>

#include "app/IconButton.h"

namespace kelvora {
namespace {

const char* const kQtStyleImages = ":/qt-project.org/styles/commonstyle/images/";

// The pictures Qt's common style puts into these icons, by name and size.
struct IconPictures {
  const char* name;
  std::array<int, 3> sizes;
};

const IconPictures kExtensionArrow{"toolbar-ext-h-", {8, 16, 32}};
const IconPictures kExtensionArrowRightToLeft{"toolbar-ext-h-rtl-", {8, 16, 32}};
const IconPictures kMaximiseButton{"titlebar-max-", {16, 32, 48}};

bool RightToLeft(const QStyleOption* option) {
  return option != nullptr ? option->direction == Qt::RightToLeft
                           : QGuiApplication::isRightToLeft();
}

// Fusion takes these icons from Qt's common style; other styles (a desktop's own) draw
// their own and are left alone.
bool TakesCommonStyleIcons(const QStyle* style) {
  return style != nullptr && std::strcmp(style->metaObject()->className(), "QFusionStyle") == 0;
}

const IconPictures* PicturesOf(QStyle::StandardPixmap icon, const QStyleOption* option) {
  switch (icon) {
    case QStyle::SP_ToolBarHorizontalExtensionButton:
      return RightToLeft(option) ? &kExtensionArrowRightToLeft : &kExtensionArrow;
    case QStyle::SP_TitleBarMaxButton:
      return &kMaximiseButton;
    default:
      return nullptr;
  }
}

}  // namespace

QString PixmapCacheKey(const QString& path) {
  // As QPixmap::load names what it caches: the absolute path, then the time of change, the
  // size and the pixmap type (0, a plain pixmap), each as its bytes in memory order, every
  // byte low hex digit first.
  const QFileInfo info(path);
  QString key = QStringLiteral("qt_pixmap") + info.absoluteFilePath();
  const auto appendHex = [&key](const auto value) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    for (std::size_t k = 0; k < sizeof(value); ++k) {
      key += QChar(u"0123456789abcdef"[bytes[k] & 0xf]);
      key += QChar(u"0123456789abcdef"[bytes[k] >> 4]);
    }
  };
  appendHex(static_cast<unsigned>(info.lastModified().toSecsSinceEpoch()));
  appendHex(static_cast<quint64>(info.size()));
  appendHex(0u);
  return key;
}

StandardIconStyle::StandardIconStyle(QStyle* base) : QProxyStyle(base) {}

QIcon StandardIconStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                      const QWidget* widget) const {
  const IconPictures* pictures =
      TakesCommonStyleIcons(baseStyle()) ? PicturesOf(icon, option) : nullptr;
  if (pictures != nullptr) {
    QIcon result;
    for (int size : pictures->sizes) {
      const QPixmap picture =
          ReadPng(QString::fromLatin1(kQtStyleImages) + QString::fromLatin1(pictures->name) +
                  QString::number(size) + QStringLiteral(".png"));
      // A Qt without these pictures builds the icon its own way.
      if (picture.isNull()) return QProxyStyle::standardIcon(icon, option, widget);
      result.addPixmap(picture);
    }
    return result;
  }
  return QProxyStyle::standardIcon(icon, option, widget);
}

int StandardIconStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                 QStyleHintReturn* returnData) const {
  if (hint == SH_MenuBar_AltKeyNavigation) return 1;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void StandardIconStyle::drawControl(ControlElement element, const QStyleOption* option,
                                    QPainter* painter, const QWidget* widget) const {
  // The menu bar has the focus while it is chosen by the keys: its title is drawn as it is
  // with its menu open.
  if (element == CE_MenuBarItem && option != nullptr && (option->state & State_Selected) &&
      !(option->state & State_Sunken) && widget != nullptr && widget->hasFocus()) {
    if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
      QStyleOptionMenuItem chosen(*item);
      chosen.state |= State_Sunken;
      QProxyStyle::drawControl(element, &chosen, painter, widget);
      return;
    }
  }
  QProxyStyle::drawControl(element, option, painter, widget);
}

void StandardIconStyle::Install() {
  if (qobject_cast<StandardIconStyle*>(QApplication::style()) != nullptr) return;
  auto* style = new StandardIconStyle(QApplication::style());
  QApplication::setStyle(style);
  // Fusion reads its group box frame by file name alone, which loads every image plugin to
  // ask each whether it reads the file. Read as PNG here, the picture waits in the pixmap
  // cache under the name Fusion's read looks for.
  if (TakesCommonStyleIcons(style->baseStyle())) {
    const QString frame =
        QString::fromLatin1(kQtStyleImages) + QStringLiteral("fusion_groupbox.png");
    const QPixmap picture = ReadPng(frame);
    if (!picture.isNull()) QPixmapCache::insert(PixmapCacheKey(frame), picture);
  }
}

}  // namespace kelvora
