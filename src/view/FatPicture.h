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

// What each picture says: "Within the fat warning level", "Above the fat warning level".
QString FatLevelText(bool overLimit);

// Shows one of the two pictures unscaled in the middle of its rectangle, or is hidden;
// clicking it does nothing. Screen readers find one image named by what it shows, and hear
// when that changes.
class CFatPicture : public QWidget {
  Q_OBJECT
 public:
  explicit CFatPicture(QWidget* parent = nullptr);
  // Shows the over-limit picture or the within-limit one.
  void Show(bool overLimit);
  bool IsOverLimit() const { return overLimit_; }
  // "Within the fat warning level" or "Above the fat warning level".
  QString Description() const;
  QSize sizeHint() const override { return QSize(kFatPictureWidth, kFatPictureHeight); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool overLimit_ = false;
};

}  // namespace kelvora
