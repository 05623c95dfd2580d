// The program icon at twice its size in a black frame with a dark grey shadow.
#pragma once

#include <QAbstractButton>
#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace kelvora {

// A PNG picture of the resources. The format is not probed, so no image plugin is loaded:
// that alone costs milliseconds at every start.
QPixmap ReadPng(const QString& path);

// The program icon (icon resource 2) in the window icon's sizes; loaded anew by every call.
QIcon ProgramIcon();

class CIconButton : public QAbstractButton {
  Q_OBJECT
 public:
  explicit CIconButton(QWidget* parent = nullptr);

  // The system icon size: the style's large icon metric.
  static QSize IconSize();
  // Width 2 x icon width + 8, height 2 x icon height + 8; the position stays.
  void SizeToIcon();

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap icon_;
};

}  // namespace kelvora
