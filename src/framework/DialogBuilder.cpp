#include <QColor>
#include <QPalette>
#include <QWidget>

#include "framework/DialogTemplate.h"

namespace kelvora {
namespace {

const QColor kDialogBackground(255, 255, 255);
const QColor kDialogText(0, 0, 255);

}  // namespace

void ApplyDialogColours(QWidget* widget) {
  if (widget == nullptr) return;
  QPalette palette = widget->palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    palette.setColor(group, QPalette::Window, kDialogBackground);
  // Disabled text keeps the style's grey so that disabled controls still look disabled.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
    palette.setColor(group, QPalette::WindowText, kDialogText);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

}  // namespace kelvora
