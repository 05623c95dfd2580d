/*
 * Runs the main window around the day windows. The menu table, the tool bar and the accelerator
 * keys all lead to numbered commands, and OnCommand sends an enabled one to the frame's own
 * handler table or, if the table lacks it, to the active view. Afterwards the shared actions are
 * refreshed from the current state. Signals of the day area and the document manager lead back
 * into the caption, the menu bar, the Window menu and the recent files, so these follow the active
 * day.
 */
#include "app/MainFrame.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QShortcut>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QUrl>
#include <QWhatsThis>

#include "app/AboutBox.h"
#include "app/Accelerators.h"
#include "app/DayAreaAccessible.h"
#include "app/HelpWindow.h"
#include "app/IconButton.h"
#include "app/MenuItemAccessible.h"
#include "base/Document.h"
#include "framework/CommandTarget.h"
#include "framework/Settings.h"
#include "framework/Texts.h"
#include "ids/CommandIds.h"
#include "ids/ResourceIds.h"
#include "ids/StringIds.h"
#include "resources/Menus.h"

namespace kelvora {
namespace {

using namespace ids;

// UpdateIndicators pairs these with the lock key states by position, so the order must stay caps,
// num, scroll.
constexpr int kIndicatorIds[] = {kIndicatorCaps, kIndicatorNum, kIndicatorScroll};
constexpr int kIndicatorPadding = 12;
constexpr int kToolBarIconSize = 24;
// The Window menu's day entries and the recent files carry these in their data.
const char* const kWindowEntryProperty = "kvWindowEntry";
// The item's text as the menu table gives it, shortcut included.
const char* const kMenuTextProperty = "kvMenuText";

// The lock keys from the X server the windows are on, else from the keyboard's LEDs; nothing on
// the offscreen platform, which has no keyboard of its own.
std::optional<LockKeyStates> ReadLockKeys() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (auto states = X11LockKeyStates(x11 != nullptr ? x11->connection() : nullptr)) return states;
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) return std::nullopt;
  return KernelLockKeyStates();
}

// text with the shortcut part ("\tCtrl+Z") of the action's own menu text.
QString WithShortcutOf(const QAction& action, const QString& text) {
  // The shortcut comes from the stored menu text, not from the action's present text, which an
  // earlier update may have replaced. With "&Undo\tCtrl+Z" stored, "&Undo entry" becomes "&Undo
  // entry\tCtrl+Z".
  const QString own = action.property(kMenuTextProperty).toString();
  const qsizetype tab = own.indexOf(u'\t');
  return tab < 0 ? text : text + own.mid(tab);
}

// "&New\tCtrl+N" -> "New"; "Save &As..." -> "Save As".
QString PlainMenuText(const QString& text) {
  QString plain = WithoutMnemonic(text.section(QLatin1Char('\t'), 0, 0));
  while (plain.endsWith(QLatin1Char('.'))) plain.chop(1);
  return plain.trimmed();
}

// A single & in a menu text marks the next letter as its key and is not shown, so "R&D" must go in
// as "R&&D". Shorten a path before this step, or the cut could split a pair.
QString EscapedForMenu(QString text) {
  return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

const char* const kContextHelpToolTip = N_("Help");

// The images drawn for the tool bar's size, and for twice that size where a screen has two or
// more pixels per point; Qt scales them for any other size.
QIcon ToolBarIcon(int image) {
  QIcon icon;
  // Any ratio above 1 asks for both sizes: at 1.5 the loop runs for 24 and 48, at 1 for 24 alone.
  // A size without a picture is left out.
  const int largest = qApp->devicePixelRatio() > 1 ? 2 * kToolBarIconSize : kToolBarIconSize;
  for (int size = kToolBarIconSize; size <= largest; size *= 2)
    if (const char* name = ToolBarImageName(image, size))
      icon.addPixmap(ReadPng(QString::fromLatin1(name)));
  return icon;
}

// The status bar's message pane. A prompt longer than the pane loses its middle, so that a
// long path keeps its start and its file name in view.
class PromptPane : public QLabel {
 public:
  PromptPane(const QString& prompt, QWidget* parent) : QLabel(parent) { SetPrompt(prompt); }
  void SetPrompt(const QString& prompt) {
    prompt_ = prompt;
    Fit();
  }

 protected:
  // A prompt set while the pane was hidden went in whole; it is cut to the real width here.
  void showEvent(QShowEvent* event) override {
    QLabel::showEvent(event);
    Fit();
  }
  void resizeEvent(QResizeEvent* event) override {
    QLabel::resizeEvent(event);
    Fit();
  }

 private:
  // Until the pane is shown it has no width of its own yet.
  void Fit() {
    setText(isVisible() ? fontMetrics().elidedText(prompt_, Qt::ElideMiddle, contentsRect().width())
                        : prompt_);
  }

  // The whole prompt. The label's own text may be a shortened copy, so each fit starts from this
  // one and a wider pane gets the lost middle back.
  QString prompt_;
};

// Commands that need an active document. Their handlers pass ActiveDocument() on without a check
// and rely on IsCommandEnabled having refused them when it is null.
bool IsDocumentCommand(int id) {
  return id == kCmdFileClose || id == kCmdFileSave || id == kCmdFileSaveAs;
}

bool IsWindowCommand(int id) {
  return id == kCmdWindowCascade || id == kCmdWindowTile || id == kCmdWindowArrange;
}

}  // namespace

CMainFrame::CMainFrame(Profile& profile, Dialogs& dialogs, DocumentTemplate tmpl,
                       DocumentManager::DocumentFactory makeDocument,
                       DocumentManager::ViewFactory makeView, QWidget* parent)
    : QMainWindow(parent),
      area_(new QMdiArea(this)),
      documents_(new DocumentManager(area_, profile, dialogs, std::move(tmpl),
                                     std::move(makeDocument), std::move(makeView),
                                     RecentFileSettings(), this)),
      facts_(SystemFacts::FromSystem()),
      readLockKeys_(ReadLockKeys) {
  setObjectName(QStringLiteral("mainFrame"));
  InstallMenuItemAccessible();
  InstallDayAreaAccessible(area_);
  setCentralWidget(area_);
  setAcceptDrops(true);
  area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

  // The order counts: the menus and the tool bar look their actions up with at(), which throws for
  // an action that has not been made yet.
  CreateActions();
  CreateMenus();
  CreateToolBar();
  CreateStatusBar();
  // The keys get the same test and the same OnCommand as the menu items, so both ways to a command
  // behave alike.
  accelerators_ = new AcceleratorFilter(
      this, [this](int id) { return IsCommandEnabled(id); },
      [this](int id) {
        // Closed by its key, a day goes after the key's event: the control that has the key
        // may be one of its own.
        if (id == kCmdFileClose) {
          QMetaObject::invokeMethod(
              this, [this, id] { OnCommand(id); }, Qt::QueuedConnection);
        } else {
          OnCommand(id);
        }
      });

  // The keys that go from day window to day window on the platform the program comes from,
  // beside Qt's own Ctrl+Tab and Ctrl+Shift+Tab.
  new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F6), this,
                [this] { area_->activateNextSubWindow(); });
  new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6), this,
                [this] { area_->activatePreviousSubWindow(); });
  // F10 chooses the menu bar, as Alt pressed and released alone does (and again, leaves it):
  // the first title is chosen, a title's letter opens its menu. In a day window that is the
  // one way to the Options menu, whose Alt+O presses Amt. OK.
  new QShortcut(QKeySequence(Qt::Key_F10), this, [this] { ChooseMenuBarByKeys(); });
  // A change of day may arrive through either of these two signals. The handler reads the current
  // state afresh, so a second run for the same change gives the same result.
  connect(area_, &QMdiArea::subWindowActivated, this, [this] { OnActiveWindowChanged(); });
  connect(documents_, &DocumentManager::activeDocumentChanged, this,
          [this] { OnActiveWindowChanged(); });
  connect(documents_, &DocumentManager::documentTitleChanged, this, [this] {
    UpdateCaption();
    RebuildWindowMenu();
  });
  connect(documents_, &DocumentManager::recentFilesChanged, this, [this] { RebuildRecentFiles(); });

  // No signal has announced the empty area, so the first menu bar, caption and states are set by
  // hand.
  SwitchMenu(kMenuNoDay);
  UpdateCaption();
  UpdateCommandStates();
}

// Takes down what calls back into the frame before the things those calls use. The key filter goes
// first, as its callbacks reach documents_ and area_.
CMainFrame::~CMainFrame() {
  delete accelerators_;
  // The day windows go while the frame is still whole; nothing of the frame answers them.
  disconnect(area_, nullptr, this, nullptr);
  disconnect(documents_, nullptr, this, nullptr);
  // OnActiveWindowChanged connected these windows to UpdateCaption, which reads documents_.
  for (QMdiSubWindow* window : area_->subWindowList()) disconnect(window, nullptr, this, nullptr);
  // Deleted here and not left to the parent: Qt deletes child objects in the base class
  // destructor, when the members of this class are already gone.
  delete documents_;
  documents_ = nullptr;
}

void CMainFrame::CreateActions() {
  // An id in this table belongs to the frame: HandledByFrame looks only at the keys, and the
  // active view is not asked about such a command. An entry added here therefore takes the command
  // away from the views.
  handlers_ = {
      {kCmdFileNew, [this] { documents_->NewDocument(); }},
      {kCmdFileOpen, [this] { documents_->OpenWithDialog(); }},
      {kCmdFileClose, [this] { documents_->Close(documents_->ActiveDocument()); }},
      {kCmdFileSave, [this] { documents_->Save(documents_->ActiveDocument()); }},
      {kCmdFileSaveAs, [this] { documents_->SaveAs(documents_->ActiveDocument()); }},
      {kCmdPrintSetup, [this] { PrintSetup(); }},
      {kCmdAppExit, [this] { close(); }},
      {kCmdAppAbout, [this] { ShowAboutBox(); }},
      {kCmdHelpIndex, [this] { ShowHelpTopic(QString::fromLatin1(kHelpIndexPage)); }},
      {kCmdDefaultHelp, [this] { ShowHelpTopic(QString::fromLatin1(kHelpIndexPage)); }},
      {kCmdHelpUsing, [this] { ShowHelpTopic(QString::fromLatin1(kHelpUsingPage)); }},
      {kCmdHelp, [this] { ShowContextHelp(); }},
      {kCmdContextHelp, [] { QWhatsThis::enterWhatsThisMode(); }},
      {kCmdViewToolbar, [this] { toolBar_->setVisible(!toolBar_->isVisible()); }},
      {kCmdViewStatusBar, [this] { statusBar()->setVisible(!statusBar()->isVisible()); }},
      {kCmdWindowCascade, [this] { area_->cascadeSubWindows(); }},
      {kCmdWindowTile, [this] { area_->tileSubWindows(); }},
      {kCmdWindowArrange, [this] { ArrangeIcons(); }},
  };
  // These ids are in the table whether or not a dialog has been set for them, so they count as
  // enabled; RunToolDialog does nothing for one without a factory.
  for (int command : {kCmdWeightPlan, kCmdBodyMassIndex, kCmdDesirableWeight, kCmdCaloricNeed,
                      kCmdWeightLog, kCmdReviewDays})
    handlers_[command] = [this, command] { RunToolDialog(command); };
  // The recent file commands must have consecutive ids, since the position in the list is the
  // distance from the first.
  for (int i = 0; i < DocumentManager::kRecentFileCount; ++i)
    handlers_[kCmdRecentFile1 + i] = [this, i] { documents_->OpenRecentFile(i); };

  auto makeAction = [this](int id, const QString& text) {
    // Both menu sets may hold the same command. They share one action per id, so its enabled
    // state, mark and text are set in one place; the first text found is the one kept.
    if (actions_.count(id) != 0) return;
    auto* action = new QAction(text, this);
    action->setData(id);
    action->setProperty(kMenuTextProperty, text);
    // The command id is also the id of its prompt text.
    action->setStatusTip(LoadText(id));
    action->setWhatsThis(LoadText(id));
    action->setToolTip(PlainMenuText(text));
    // What a tool button is called (by screen readers), without the shortcut.
    action->setIconText(PlainMenuText(text));
    connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    actions_[id] = action;
  };
  // Items without a text are passed over here; FillMenu builds the recent file entries itself.
  for (int menuId : {kMenuNoDay, kMenuDay})
    for (const MenuData& popup : MainMenu(menuId))
      for (const MenuItemData& item : popup.items)
        if (item.command != kMenuSeparator && item.text != nullptr)
          makeAction(item.command, TrText(item.text));
  // Context help has no menu item, only its button and Shift+F1.
  makeAction(kCmdContextHelp, QString());
  actions_[kCmdContextHelp]->setToolTip(TrText(kContextHelpToolTip));
  actions_[kCmdContextHelp]->setIconText(TrText(kContextHelpToolTip));
  // setChecked has no effect on an action that is not checkable, so this must come before the
  // first UpdateCommandStates.
  actions_[kCmdViewToolbar]->setCheckable(true);
  actions_[kCmdViewStatusBar]->setCheckable(true);
}

void CMainFrame::CreateMenus() {
  for (int menuId : {kMenuNoDay, kMenuDay}) {
    std::vector<QMenu*>& menus = menus_[menuId];
    const std::span<const MenuData> popups = MainMenu(menuId);
    for (std::size_t p = 0; p < popups.size(); ++p) {
      auto* menu = new QMenu(TrText(popups[p].title), this);
      // The menu remembers its place in the menu table, so that it can be filled again later
      // without its neighbours.
      menu->setProperty("kvMenuId", menuId);
      menu->setProperty("kvPopup", static_cast<int>(p));
      menu->setToolTipsVisible(false);
      connect(menu, &QMenu::aboutToShow, this, [this] { UpdateCommandStates(); });
      FillMenu(menu, menuId, static_cast<int>(p));
      for (const MenuItemData& item : popups[p].items) {
        // The menus that change at run time are recognised by a command they hold, not by their
        // position, so popups may move in the table. Both menu sets add theirs.
        if (item.command == kCmdRecentFile1) fileMenus_.push_back(menu);
        if (item.command == kCmdWindowCascade) windowMenus_.push_back(menu);
      }
      menus.push_back(menu);
    }
  }
  for (QMenu* menu : windowMenus_)
    connect(menu, &QMenu::aboutToShow, this, [this] { RebuildWindowMenu(); });
}

// Builds one popup from the table, at the start and again whenever its changing entries are out of
// date. clear() deletes the actions the menu owns, such as the recent files, while the shared ones
// belong to the frame and are only taken out and put back.
void CMainFrame::FillMenu(QMenu* menu, int menuId, int popup) {
  menu->clear();
  for (const MenuItemData& item : MainMenu(menuId)[static_cast<std::size_t>(popup)].items) {
    if (item.command == kMenuSeparator) {
      menu->addSeparator();
    } else if (item.command == kCmdRecentFile1 && item.text == nullptr) {
      const QStringList& recent = documents_->RecentFiles();
      if (recent.isEmpty()) {
        QAction* placeholder = menu->addAction(LoadText(kStrRecentFile));
        placeholder->setEnabled(false);
      }
      // The second bound keeps the ids within those that have a handler, should the list be
      // longer.
      for (int i = 0; i < recent.size() && i < DocumentManager::kRecentFileCount; ++i) {
        const int id = kCmdRecentFile1 + i;
        // The first file becomes "&1 path", so that the digit chooses it. The path is filled in
        // last, so a "%1" within a file name is left as it is.
        QAction* entry = menu->addAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(EscapedForMenu(ShortenedPath(recent[i]))));
        entry->setData(id);
        // The item may show the path shortened; its prompt gives all of it.
        entry->setStatusTip(recent[i]);
        connect(entry, &QAction::triggered, this, [this, id] { OnCommand(id); });
      }
    } else {
      // at() throws if the table names a command without an action, which is the case for an item
      // with no text other than the first recent file.
      menu->addAction(actions_.at(item.command));
    }
  }
}

void CMainFrame::RebuildRecentFiles() {
  for (QMenu* menu : fileMenus_)
    FillMenu(menu, menu->property("kvMenuId").toInt(), menu->property("kvPopup").toInt());
}

void CMainFrame::LoadRecentFiles() {
  documents_->LoadRecentFiles();
  RebuildRecentFiles();
  UpdateCommandStates();
}

// Fills each Window menu from the table and adds one numbered entry per day window. FillMenu
// clears the menu first, so entries of closed windows do not remain.
void CMainFrame::RebuildWindowMenu() {
  // Creation order keeps a window's number the same when another one is activated.
  const QList<QMdiSubWindow*> windows = area_->subWindowList(QMdiArea::CreationOrder);
  QMdiSubWindow* current = area_->currentSubWindow();
  for (QMenu* menu : windowMenus_) {
    FillMenu(menu, menu->property("kvMenuId").toInt(), menu->property("kvPopup").toInt());
    if (!windows.isEmpty()) menu->addSeparator();
    // One day of them is in front: a radio mark, as menus show a choice of one.
    delete menu->findChild<QActionGroup*>(QString(), Qt::FindDirectChildrenOnly);
    // Clearing the menu removes its actions but not this group, which is a child of the menu;
    // without the deletion above, each rebuild would leave one more behind.
    auto* days = new QActionGroup(menu);
    days->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    int number = 1;
    for (QMdiSubWindow* window : windows) {
      QAction* entry = menu->addAction(
          QStringLiteral("&%1 %2").arg(number++).arg(EscapedForMenu(window->windowTitle())));
      entry->setProperty(kWindowEntryProperty, true);
      entry->setCheckable(true);
      entry->setChecked(window == current);
      days->addAction(entry);
      entry->setStatusTip(LoadText(kStrActivateWindow));
      // The window may be closed while its entry still exists; the guarded pointer is then null
      // and the entry does nothing.
      QPointer<QMdiSubWindow> target(window);
      connect(entry, &QAction::triggered, this, [this, target] {
        if (!target) return;
        if (target->isMinimized()) target->showNormal();
        area_->setActiveSubWindow(target);
      });
    }
  }
}

void CMainFrame::CreateToolBar() {
  toolBar_ = new QToolBar(this);
  toolBar_->setObjectName(QStringLiteral("toolBar"));
  toolBar_->setMovable(false);
  toolBar_->setFloatable(false);
  toolBar_->setIconSize(QSize(kToolBarIconSize, kToolBarIconSize));
  // Keeps a right click on the bar from opening the main window's own popup for showing and hiding
  // tool bars.
  toolBar_->setContextMenuPolicy(Qt::PreventContextMenu);
  for (const ToolBarButton& button : MainToolBar()) {
    if (button.command == kMenuSeparator) {
      toolBar_->addSeparator();
      continue;
    }
    QAction* action = actions_.at(button.command);
    action->setIcon(ToolBarIcon(button.image));
    // The action is shared with the menus, where the picture would otherwise appear as well.
    action->setIconVisibleInMenu(false);
    toolBar_->addAction(action);
  }
  addToolBar(Qt::TopToolBarArea, toolBar_);
  connect(toolBar_, &QToolBar::visibilityChanged, this, [this] { UpdateCommandStates(); });
}

void CMainFrame::CreateStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName(QStringLiteral("statusBar"));
  // event() casts messagePane_ back to PromptPane without a check, so no other kind of label may
  // be put here.
  messagePane_ = new PromptPane(LoadText(kStrIdleMessage), bar);
  messagePane_->setObjectName(QStringLiteral("messagePane"));
  bar->addWidget(messagePane_, 1);
  recoveryPane_ = new QLabel(bar);
  recoveryPane_->setObjectName(QStringLiteral("recoveryPane"));
  recoveryPane_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  recoveryPane_->hide();
  bar->addWidget(recoveryPane_);
  connect(documents_, &DocumentManager::recoveryStatusChanged, this, [this](const QString& text) {
    recoveryPane_->setText(text);
    recoveryPane_->setVisible(!text.isEmpty());
  });
  for (int id : kIndicatorIds) {
    auto* pane = new QLabel(bar);
    pane->setObjectName(QStringLiteral("indicator%1").arg(id));
    pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pane->setAlignment(Qt::AlignCenter);
    // Room for the text is reserved even while the key is off and the pane empty, so the status
    // bar does not shift when a lock key changes. A text 30 pixels wide gives a minimum of 42.
    pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(LoadText(id)) + kIndicatorPadding);
    bar->addPermanentWidget(pane);
    indicators_[id] = pane;
  }
  // Needs all the panes in place, since it looks each one up with at().
  UpdateIndicators();
}

QLabel* CMainFrame::IndicatorPane(int id) const {
  auto it = indicators_.find(id);
  return it == indicators_.end() ? nullptr : it->second;
}

QAction* CMainFrame::Action(int command) const {
  auto it = actions_.find(command);
  return it == actions_.end() ? nullptr : it->second;
}

const std::vector<QMenu*>& CMainFrame::Menus(int menuId) const {
  // The result is a reference, so an unknown menu id needs an empty list that outlives the call.
  static const std::vector<QMenu*> none;
  auto it = menus_.find(menuId);
  return it == menus_.end() ? none : it->second;
}

CommandTarget* CMainFrame::ActiveTarget() const { return documents_->ActiveView(); }

bool CMainFrame::HandledByFrame(int id) const { return handlers_.count(id) != 0; }

// Decides for the keys, the menus and OnCommand alike whether a command can run now. The frame's
// own commands are judged here by what they need; any other goes to the active view and is
// disabled when there is no view or the view does not handle it.
bool CMainFrame::IsCommandEnabled(int id) const {
  if (HandledByFrame(id)) {
    if (IsDocumentCommand(id)) return documents_->ActiveDocument() != nullptr;
    if (IsWindowCommand(id)) return !area_->subWindowList().isEmpty();
    // With two recent files the first two ids are enabled and the rest are not.
    if (id >= kCmdRecentFile1 && id < kCmdRecentFile1 + DocumentManager::kRecentFileCount)
      return id - kCmdRecentFile1 < documents_->RecentFiles().size();
    return true;
  }
  const CommandTarget* target = ActiveTarget();
  if (target == nullptr || !target->HandlesCommand(id)) return false;
  CommandState state;
  target->UpdateCommand(id, state);
  return state.enabled;
}

void CMainFrame::OnCommand(int id) {
  // Tested again on arrival, because the state may have changed since the command was sent: a
  // close by key is queued and may find no day left.
  if (IsCommandEnabled(id)) {
    if (HandledByFrame(id)) {
      handlers_.at(id)();
    } else if (CommandTarget* target = ActiveTarget()) {
      target->OnCommand(id);
    }
  }
  // Runs for a refused command too. A checkable action flips its own mark when clicked, and this
  // sets the mark back to the real state.
  UpdateCommandStates();
}

void CMainFrame::UpdateCommandStates() {
  CommandTarget* target = ActiveTarget();
  for (auto& [id, action] : actions_) {
    action->setEnabled(IsCommandEnabled(id));
    if (id == kCmdViewToolbar) {
      // isHidden() tells whether the bar itself was switched off; isVisible() would also be false
      // while the whole frame is not shown.
      action->setChecked(toolBar_ != nullptr && !toolBar_->isHidden());
    } else if (id == kCmdViewStatusBar) {
      action->setChecked(!statusBar()->isHidden());
    } else if (!HandledByFrame(id) && target != nullptr && target->HandlesCommand(id)) {
      CommandState state;
      target->UpdateCommand(id, state);
      // An action becomes checkable the first time its view reports a mark and stays so; an empty
      // text from the view leaves the present one.
      action->setCheckable(state.checked || action->isCheckable());
      action->setChecked(state.checked);
      if (!state.text.isEmpty()) action->setText(WithShortcutOf(*action, state.text));
    }
  }
}

void CMainFrame::SwitchMenu(int menuId) {
  if (menuId == currentMenu_) return;
  currentMenu_ = menuId;
  QMenuBar* bar = menuBar();
  // This only takes the menus off the bar. They belong to the frame, so both sets live on and can
  // be put back.
  bar->clear();
  for (QMenu* menu : menus_[menuId]) bar->addMenu(menu);
}

void CMainFrame::OnActiveWindowChanged() {
  // The unique connection keeps a window that is activated many times from being connected again
  // each time. It works with a member function but not with a lambda.
  if (QMdiSubWindow* window = area_->currentSubWindow())
    connect(window, &QMdiSubWindow::windowStateChanged, this, &CMainFrame::UpdateCaption,
            Qt::UniqueConnection);
  // The current window remains set while another program is in front, so the day menus do not
  // vanish when the focus leaves the frame.
  SwitchMenu(area_->currentSubWindow() != nullptr ? kMenuDay : kMenuNoDay);
  UpdateCaption();
  RebuildWindowMenu();
  UpdateCommandStates();
}

void CMainFrame::UpdateCaption() {
  // A maximised day window puts its own title in the caption ("Kelvora Vantreel - [KVT1]");
  // otherwise the caption names the active day.
  QString caption = LoadText(kStrAppTitle);
  QMdiSubWindow* window = area_->currentSubWindow();
  const Document* document = documents_->ActiveDocument();
  if (document != nullptr && (window == nullptr || !window->isMaximized()))
    caption += QStringLiteral(" - ") + QString::fromStdString(document->Title());
  setWindowTitle(caption);
}

void CMainFrame::SetToolDialog(int command, DialogFactory factory) {
  toolDialogs_[command] = std::move(factory);
}

void CMainFrame::RunToolDialog(int command) {
  auto it = toolDialogs_.find(command);
  if (it == toolDialogs_.end() || !it->second) return;
  // The factory may return null. Otherwise the dialog is owned here and goes when the function
  // ends, although the frame is its parent.
  std::unique_ptr<QDialog> dialog(it->second(this));
  if (dialog) dialog->exec();
}

void CMainFrame::ShowAboutBox() {
  CAboutBox box(this, facts_);
  box.exec();
}

void CMainFrame::PrintSetup() {
  // The program's one printer: the print jobs and the plan printout print on the choice.
  if (printSetup_) printSetup_(this);
}

void CMainFrame::ChooseMenuBarByKeys() {
  // Qt's menu bar watches its window for the Alt key pressed and released alone: it gets that.
  // The event of a modifier key tells its own modifier the other way round (the key state
  // lags behind on X11): the press must tell Alt held, as a real one does.
  const Qt::KeyboardModifiers held =
      QKeyEvent(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier).modifiers() ==
              Qt::AltModifier
          ? Qt::NoModifier
          : Qt::AltModifier;
  // If the trial event made with no modifier reports Alt, the platform's rule has flipped it and
  // held is empty; otherwise held names Alt itself. Either way this press reads as Alt held.
  QKeyEvent press(QEvent::ShortcutOverride, Qt::Key_Alt, held);
  QApplication::sendEvent(this, &press);
  // The menu bar acts only on the release that follows the press, so both must be sent, in this
  // order.
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
  QApplication::sendEvent(this, &release);
}

void CMainFrame::ArrangeIcons() {
  // Minimised day windows in a row along the bottom of the area.
  int x = 0;
  const int bottom = area_->viewport()->height();
  for (QMdiSubWindow* window : area_->subWindowList(QMdiArea::CreationOrder)) {
    if (!window->isMinimized()) continue;
    // In an area 600 high, two icons of 160 by 30 go to (0, 570) and (160, 570).
    window->move(x, bottom - window->height());
    x += window->width();
  }
}

// Shows the page in the frame's one help window, or in a window of the dialog's own when over lies
// in a modal dialog. A modal dialog blocks input to the other windows but not to its own children,
// so the help can be used beside it; it is deleted with the dialog.
HelpWindow* CMainFrame::ShowHelpTopic(const QString& page, QWidget* over) {
  QWidget* window = over ? over->window() : nullptr;
  auto* modal = qobject_cast<QDialog*>(window);
  if (modal != nullptr && modal->isModal()) {
    // A second request from the same dialog finds its window again; only direct children count.
    auto* own = modal->findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (own == nullptr) own = new HelpWindow(modal);
    own->ShowTopic(page);
    return own;
  }
  if (!help_) help_ = new HelpWindow(this);
  help_->ShowTopic(page);
  return help_;
}

// A page named by the widget or one of its parents wins. Without one, the frame with a day open
// gives the day page, and everything else, a null widget included, the index.
QString CMainFrame::HelpTopicFor(const QWidget* widget) const {
  const QString named = HelpTopicOf(widget);
  if (!named.isEmpty()) return named;
  if (widget != nullptr && widget->window() == this && area_->currentSubWindow() != nullptr)
    return QString::fromLatin1(kHelpDayPage);
  return QString::fromLatin1(kHelpIndexPage);
}

void CMainFrame::ShowContextHelp() {
  // The modal dialog comes first because it is the one the user can work in; the frame is the last
  // resort when no window is active.
  QWidget* window = QApplication::activeModalWidget();
  if (window == nullptr) window = QApplication::activeWindow();
  if (window == nullptr) window = this;
  QWidget* focus = window->focusWidget() ? window->focusWidget() : window;
  ShowHelpTopic(HelpTopicFor(focus), window);
}

// An empty reader is allowed: the indicators then stay blank.
void CMainFrame::SetLockKeyReader(std::function<std::optional<LockKeyStates>()> reader) {
  readLockKeys_ = std::move(reader);
  UpdateIndicators();
}

void CMainFrame::UpdateIndicators() {
  const std::optional<LockKeyStates> states = readLockKeys_ ? readLockKeys_() : std::nullopt;
  // Without an answer from the reader all three count as off.
  const bool on[] = {states && states->caps, states && states->num, states && states->scroll};
  for (std::size_t i = 0; i < std::size(kIndicatorIds); ++i)
    indicators_.at(kIndicatorIds[i])->setText(on[i] ? LoadText(kIndicatorIds[i]) : QString());
}

void CMainFrame::OpenDroppedFiles(const QList<QUrl>& urls) {
  for (const QUrl& url : urls)
    if (url.isLocalFile()) documents_->OpenDocument(url.toLocalFile());
}

void CMainFrame::BringToFront() {
  // Only the minimised bit is removed, so a maximised frame comes back maximised.
  if (isMinimized()) setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  show();
  raise();
  activateWindow();
}

bool CMainFrame::event(QEvent* event) {
  if (event->type() == QEvent::StatusTip) {
    // An empty tip arrives when the pointer leaves an item, and brings the idle message back. The
    // event ends here; passed on, it would make the main window show the tip as a temporary
    // message over the panes.
    const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
    static_cast<PromptPane*>(messagePane_)
        ->SetPrompt(tip.isEmpty() ? LoadText(kStrIdleMessage) : tip);
    return true;
  }
  // The lock keys may have changed while another window was active.
  if (event->type() == QEvent::WindowActivate) UpdateIndicators();
  return QMainWindow::event(event);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  // A false result keeps the frame open, and exiting is not emitted; it is sent only after all the
  // days have closed.
  if (!documents_->CloseAll()) {
    event->ignore();
    return;
  }
  emit exiting();
  if (help_) help_->close();
  event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
  if (!event->mimeData()->hasUrls()) return;
  // One local file among the urls is enough to accept the drag; OpenDroppedFiles later skips the
  // others. A drag that is not accepted here brings no drop.
  for (const QUrl& url : event->mimeData()->urls()) {
    if (url.isLocalFile()) {
      event->acceptProposedAction();
      return;
    }
  }
}

void CMainFrame::dropEvent(QDropEvent* event) {
  // The list is a copy of its own, so opening the files no longer depends on the event's data.
  const QList<QUrl> urls = event->mimeData()->urls();
  event->acceptProposedAction();
  OpenDroppedFiles(urls);
}

}  // namespace kelvora
