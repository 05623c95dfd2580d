// The program's help: HTML pages from the resources in a window with an index.
#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;

namespace kelvora {

// Any window or widget may name its help page in this dynamic property ("bmi.html");
// F1 opens the page of the focus widget or the nearest parent that names one.
inline constexpr const char* kHelpTopicProperty = "helpTopic";

inline constexpr const char* kHelpIndexPage = "index.html";
inline constexpr const char* kHelpUsingPage = "using.html";
inline constexpr const char* kHelpDayPage = "day.html";

class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  explicit HelpWindow(QWidget* parent = nullptr);

  // Shows page (a file name under :/help/, the index when it does not exist) and brings the
  // window to the front.
  void ShowTopic(const QString& page);
  QString CurrentTopic() const;
  QTextBrowser* Browser() const { return browser_; }

 private:
  QTextBrowser* browser_;
};

// The help page named by widget or its parents, or an empty text.
QString HelpTopicOf(const QWidget* widget);

}  // namespace kelvora
