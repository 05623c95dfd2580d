/*
 * Builds a dialog's controls from its template and runs the dialog from first showing to OK. Both
 * setVisible and showEvent lead to Initialise, which fills the controls through OnInitDialog once
 * and then names the label lines. OK arrives in accept, which closes the dialog only when OnOk
 * agrees.
 */
#include "framework/TemplateDialog.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "framework/DialogLines.h"

namespace kelvora {

TemplateDialog::TemplateDialog(const DialogTemplate& t, QWidget* parent,
                               const ControlFactory& makeControl)
    : QDialog(parent) {
  BuildDialogInto(this, t, makeControl);
}

void TemplateDialog::SetControlText(int id, const QString& text) {
  QWidget* control = Control(id);
  if (auto* label = qobject_cast<QLabel*>(control)) {
    label->setText(text);
    // A new label text changes its line's name; before Initialise this can wait, since Initialise
    // names all lines itself.
    if (initialised_) NameDialogLines(this);
  } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    button->setText(text);
  } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    edit->setText(text);
  } else if (auto* box = qobject_cast<QGroupBox*>(control)) {
    box->setTitle(text);
  }
}

QString TemplateDialog::ControlText(int id) const {
  QWidget* control = Control(id);
  if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
  if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
  if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text();
  if (auto* box = qobject_cast<QGroupBox*>(control)) return box->title();
  return {};
}

// Handlers add up: a second call for the same id keeps the first. A control that is not a button
// is ignored.
void TemplateDialog::OnClicked(int id, std::function<void()> handler) {
  if (auto* button = Control<QAbstractButton>(id))
    connect(button, &QAbstractButton::clicked, this, [handler = std::move(handler)] { handler(); });
}

void TemplateDialog::Initialise() {
  if (initialised_) return;
  // Set before OnInitDialog, so that a nested call returns at once.
  initialised_ = true;
  OnInitDialog();
  NameDialogLines(this);
}

bool TemplateDialog::WriteSettings(Profile& profile,
                                   std::initializer_list<std::pair<Setting, int>> values) {
  bool written = true;
  // WriteSetting stands left of &&, so later settings are still written after one fails.
  for (const auto& [setting, value] : values)
    written = WriteSetting(setting, value, profile) && written;
  return written;
}

void TemplateDialog::accept() {
  if (OnOk()) QDialog::accept();
}

void TemplateDialog::setVisible(bool visible) {
  if (visible) Initialise();
  QDialog::setVisible(visible);
}

void TemplateDialog::showEvent(QShowEvent* event) {
  Initialise();
  QDialog::showEvent(event);
}

}  // namespace kelvora
