/*
 * Builds both dialogs from their templates through one helper that puts a CIconButton in as
 * control 130. The About box gets its controls and its texts in the constructor, while the banner
 * is an empty dialog until Create gives it a parent and its controls. Both place themselves in
 * showEvent, before the base class handles the event.
 */
#include "app/AboutBox.h"

#include <QLabel>

#include "app/HelpWindow.h"
#include "app/IconButton.h"
#include "framework/DialogTemplate.h"
#include "framework/WindowPlacement.h"
#include "ids/ControlIds.h"
#include "resources/AppDialogs.h"

namespace kelvora {
namespace {

void SetControlText(QWidget* dialog, int id, const QString& text) {
  if (auto* label = FindControl<QLabel>(dialog, id)) label->setText(text);
}

// Builds t into dialog with control 130 as the icon button, sized to twice the icon.
CIconButton* BuildWithIcon(QDialog* dialog, const DialogTemplate& t) {
  CIconButton* icon = nullptr;
  BuildDialogInto(dialog, t, [&icon](const ControlTemplate& c, QWidget* parent) -> QWidget* {
    if (c.id != ids::kCtlIconButton) return nullptr;
    icon = new CIconButton(parent);
    return icon;
  });
  // Still null when the template has no control 130; IconButton() then returns null too.
  if (icon != nullptr) icon->SizeToIcon();
  return icon;
}

}  // namespace

CAboutBox::CAboutBox(QWidget* owner, const SystemFacts& facts) : QDialog(owner) {
  iconButton_ = BuildWithIcon(this, AboutBoxTemplate());
  setProperty(kHelpTopicProperty, QString::fromLatin1(kHelpIndexPage));
  // An empty function in facts is not called: the two amounts then count as unknown, the
  // coprocessor as present.
  SetControlText(this, ids::kCtlFreeMemory,
                 FreeMemoryText(facts.freeMemory ? facts.freeMemory() : std::nullopt));
  SetControlText(this, ids::kCtlCoprocessor,
                 CoprocessorText(facts.hasFloatingPointUnit ? facts.hasFloatingPointUnit() : true));
  SetControlText(this, ids::kCtlDiskSpace,
                 FreeDiskText(facts.freeDiskSpace ? facts.freeDiskSpace() : std::nullopt));
}

CStartupBanner::CStartupBanner() : QDialog(nullptr) {}

void CAboutBox::showEvent(QShowEvent* event) {
  CentreOverOwner(this, parentWidget());
  QDialog::showEvent(event);
}

void CStartupBanner::showEvent(QShowEvent* event) {
  // Positions are relative to the frame: in one of 800 by 600, a banner of 300 by 200 goes to
  // (399,299) - (149,99) = (250,200).
  if (const QWidget* frame = parentWidget())
    move(QRect(QPoint(0, 0), frame->size()).center() - rect().center());
  raise();
  QDialog::showEvent(event);
}

bool CStartupBanner::Create(QWidget* parent) {
  if (created_) return false;
  setParent(parent);
  iconButton_ = BuildWithIcon(this, StartupBannerTemplate());
  setWindowFlags(Qt::Widget);
  setFocusPolicy(Qt::NoFocus);
  created_ = true;
  return true;
}

}  // namespace kelvora
