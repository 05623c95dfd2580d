#include "app/StandardIconStyle.h"

#include <QApplication>
#include <QGuiApplication>
#include <QStyleOption>
#include <initializer_list>

#include "app/IconButton.h"

namespace kelvora {
namespace {

const char* const kQtStyleImages = ":/qt-project.org/styles/commonstyle/images/";

// The pictures Qt's common style puts into these icons, by name and size.
struct IconPictures {
  const char* name;
  std::initializer_list<int> sizes;
};

const IconPictures kExtensionArrow{"toolbar-ext-h-", {8, 16, 32}};
const IconPictures kExtensionArrowRightToLeft{"toolbar-ext-h-rtl-", {8, 16, 32}};
const IconPictures kMaximiseButton{"titlebar-max-", {16, 32, 48}};

bool RightToLeft(const QStyleOption* option) {
  return option != nullptr ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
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

StandardIconStyle::StandardIconStyle(QStyle* base) : QProxyStyle(base) {}

QIcon StandardIconStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                      const QWidget* widget) const {
  if (const IconPictures* pictures = PicturesOf(icon, option)) {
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

void StandardIconStyle::Install() {
  if (qobject_cast<StandardIconStyle*>(QApplication::style()) != nullptr) return;
  QApplication::setStyle(new StandardIconStyle(QApplication::style()));
}

}  // namespace kelvora
