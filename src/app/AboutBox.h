// The About box (dialog 100) and the start-up banner (dialog 129), both centred over their
// owner when they show: the About box a window kept on the screen, the banner drawn over the
// frame's centre.
#pragma once

#include <QDialog>

#include "app/SystemInfo.h"

namespace kelvora {

class CIconButton;

class CAboutBox : public QDialog {
  Q_OBJECT
 public:
  explicit CAboutBox(QWidget* owner, const SystemFacts& facts = SystemFacts::FromSystem());
  CIconButton* IconButton() const { return iconButton_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  CIconButton* iconButton_ = nullptr;
};

class CStartupBanner : public QDialog {
  Q_OBJECT
 public:
  CStartupBanner();
  // Makes the banner from dialog 129 over parent (the main frame), hidden. False when it
  // cannot. It is a part of the frame, above all else in it, not a window of its own: the
  // window system would make the start wait for a window's creation and showing (some ten
  // round trips to the display). It never takes the keyboard.
  bool Create(QWidget* parent);
  bool IsCreated() const { return created_; }
  CIconButton* IconButton() const { return iconButton_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  CIconButton* iconButton_ = nullptr;
  bool created_ = false;
};

}  // namespace kelvora
