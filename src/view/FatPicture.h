// The fat picture of a day window: a green disc while the selected entry's share of calories
// from fat is below the threshold, a red disc crossed by a bar from it on.
#pragma once

#include <QPixmap>
#include <QWidget>

namespace kelvora {

inline constexpr int kFatPictureWidth = 30;
inline constexpr int kFatPictureHeight = 28;

// The picture, in colour or in black on white for a one-bit screen, at the device pixel
// ratio given (the picture keeps its size in device-independent pixels).
QPixmap DrawFatPicture(bool overLimit, bool monochrome, qreal pixelRatio = 1.0);

// Shows its picture unscaled in the middle of its rectangle; clicking it does nothing.
class CFatPicture : public QWidget {
  Q_OBJECT
 public:
  CFatPicture(bool overLimit, QWidget* parent = nullptr);
  bool IsOverLimit() const { return overLimit_; }
  QSize sizeHint() const override { return QSize(kFatPictureWidth, kFatPictureHeight); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool overLimit_;
};

}  // namespace kelvora
