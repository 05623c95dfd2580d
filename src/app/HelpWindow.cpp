/*
 * Shows the help pages in a browser with contents, back and forward buttons. A page name passes
 * through ShowTopic to PageUrl, which picks the language and the fallback, and the result becomes
 * the browser's source; the browser keeps the history behind the back and forward buttons.
 * HelpTopicOf works from the other end: it finds the page name for a widget, in the form that
 * ShowTopic takes.
 */
#include "app/HelpWindow.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "app/HelpDocument.h"
#include "framework/Texts.h"
#include "ids/StringIds.h"

namespace kelvora {
namespace {

const char* const kHelpRoot = "qrc:/help/";
constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 560;

// The page in the first language of the catalogue that has it (help/de/day.html), else in
// English; the index for a page that does not exist.
QUrl PageUrl(const QString& page) {
  // A missing page is swapped for the index before the languages are tried, so the index comes
  // translated too.
  const QString name =
      QFile::exists(QStringLiteral(":/help/") + page) ? page : QString::fromLatin1(kHelpIndexPage);
  for (const std::string& language : CatalogueLanguages()) {
    const QString translated = QString::fromStdString(language) + u'/' + name;
    if (QFile::exists(QStringLiteral(":/help/") + translated))
      return QUrl(QString::fromLatin1(kHelpRoot) + translated);
  }
  return QUrl(QString::fromLatin1(kHelpRoot) + name);
}

}  // namespace

HelpWindow::HelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), browser_(new HelpDocument(this)) {
  setWindowTitle(LoadText(ids::kStrHelpTitle));
  setObjectName(QStringLiteral("helpWindow"));
  // The window names a page for itself, so a search that starts inside it ends here and does not
  // go on to the window that owns it.
  setProperty(kHelpTopicProperty, QString::fromLatin1(kHelpUsingPage));
  browser_->setOpenExternalLinks(true);

  auto* buttons = new QHBoxLayout;
  auto* contents = new QPushButton(LoadText(ids::kStrHelpContents), this);
  auto* back = new QPushButton(LoadText(ids::kStrHelpBack), this);
  auto* forward = new QPushButton(LoadText(ids::kStrHelpForward), this);
  // The history starts empty; from then on the browser's two signals below turn the buttons on and
  // off.
  back->setEnabled(false);
  forward->setEnabled(false);
  connect(contents, &QPushButton::clicked, this,
          [this] { ShowTopic(QString::fromLatin1(kHelpIndexPage)); });
  connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
  connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
  // Screen readers call the page by its title ("The day window").
  connect(browser_, &QTextBrowser::sourceChanged, browser_,
          [this] { browser_->setAccessibleName(browser_->documentTitle()); });
  buttons->addWidget(contents);
  buttons->addWidget(back);
  buttons->addWidget(forward);
  buttons->addStretch(1);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(browser_, 1);
  resize(kDefaultWidth, kDefaultHeight);
}

void HelpWindow::ShowTopic(const QString& page) {
  browser_->setSource(PageUrl(page));
  // Only the minimised bit is cleared, so a maximised window comes back maximised.
  if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  raise();
  activateWindow();
}

// The folder is dropped: qrc:/help/de/day.html gives day.html, the same name as the English page.
QString HelpWindow::CurrentTopic() const { return browser_->source().fileName(); }

QString HelpTopicOf(const QWidget* widget) {
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    const QString topic = w->property(kHelpTopicProperty).toString();
    if (!topic.isEmpty()) return topic;
  }
  return {};
}

}  // namespace kelvora
