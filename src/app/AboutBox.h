// The About box (dialog 100) and the start-up banner (dialog 129), both centred over their
// owner when they show and kept on the screen.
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
  // Makes the banner's window from dialog 129 over parent, hidden. False when it cannot.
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
