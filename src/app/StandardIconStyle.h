// The application style: the platform's style, except that under Fusion the few standard
// icons Qt builds from its own PNG pictures and that every start needs (the tool bar's
// extension arrow, a day window's maximise button) are read as PNG straight away, the same
// pictures. Qt reads them through format probing, which loads every image format plugin
// (and the SVG module) at the first one.
#pragma once

#include <QProxyStyle>

namespace kelvora {

class StandardIconStyle : public QProxyStyle {
  Q_OBJECT
 public:
  // Wraps base (the application's style when null) and takes ownership of it.
  explicit StandardIconStyle(QStyle* base = nullptr);

  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;

  // Makes the application's style a StandardIconStyle around it, once.
  static void Install();
};

}  // namespace kelvora
