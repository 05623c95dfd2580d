// The application style: the platform's style, except that under Fusion the few standard
// icons Qt builds from its own PNG pictures and that every start needs (the tool bar's
// extension arrow, a day window's maximise button) are read as PNG straight away, the same
// pictures. Qt reads them through format probing, which loads every image format plugin
// (and the SVG module) at the first one. The group box frame Fusion reads by file name alone
// is put into the pixmap cache, read as PNG, before anything is painted.
//
// And in every style the menu bar is chosen by the keys (Alt pressed and released alone), its
// chosen title drawn as chosen until a menu opens: Fusion draws a title highlighted only while
// its menu is open, so that the menu bar seemed not to take the keys.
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
  int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;

  // Makes the application's style a StandardIconStyle around it, once.
  static void Install();
};

// The name under which QPixmap(path) keeps the picture of path in the pixmap cache.
QString PixmapCacheKey(const QString& path);

}  // namespace kelvora
