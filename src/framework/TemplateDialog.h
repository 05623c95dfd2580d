// The base of the program's dialogs: built from a dialog template, its controls found by
// id, a handler per button, settings read when it opens and written when OK closes it.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <initializer_list>
#include <utility>

#include "framework/DialogTemplate.h"
#include "framework/Settings.h"

namespace kelvora {

class TemplateDialog : public QDialog {
  Q_OBJECT
 public:
  TemplateDialog(const DialogTemplate& t, QWidget* parent,
                 const ControlFactory& makeControl = ControlFactory());

  QWidget* Control(int id) const { return FindControl(this, id); }
  template <typename T>
  T* Control(int id) const {
    return FindControl<T>(this, id);
  }
  // The text of a label, button, group box or edit box. Screen readers read the labels by
  // lines, each named by its whole line (framework/DialogLines.h).
  void SetControlText(int id, const QString& text);
  QString ControlText(int id) const;
  // Calls handler for each click of button id (push, radio or check button).
  void OnClicked(int id, std::function<void()> handler);

  // Runs OnInitDialog now unless it has run (showing the dialog runs it too).
  void Initialise();
  // Runs OnInitDialog before any control shows, so that a control which draws itself when
  // it first shows (a graph) draws what OnInitDialog gave it.
  void setVisible(bool visible) override;

 protected:
  // Once, before the dialog first shows: read the settings, fill the controls.
  virtual void OnInitDialog() {}
  // OK (button 1 or Enter): write the settings. False keeps the dialog open.
  virtual bool OnOk() { return true; }

  // Writes each setting in the order given; false when one could not be written.
  static bool WriteSettings(Profile& profile,
                            std::initializer_list<std::pair<Setting, int>> values);

  void accept() override;
  void showEvent(QShowEvent* event) override;

 private:
  bool initialised_ = false;
};

}  // namespace kelvora
