// The main frame: menus 2 and 3, the tool bar, the status bar, the day windows in an MDI
// area, the accelerators and the commands the frame answers itself.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "app/HelpWindow.h"
#include "app/SystemInfo.h"
#include "framework/DocumentManager.h"
#include "shell/LockKeys.h"

class QAction;
class QDialog;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

namespace kelvora {

class AcceleratorFilter;
class CommandTarget;
class HelpWindow;

class CMainFrame : public QMainWindow {
  Q_OBJECT
 public:
  using DialogFactory = std::function<QDialog*(QWidget* parent)>;

  // profile keeps the recent-file list; dialogs ask the user of the days.
  CMainFrame(Profile& profile, Dialogs& dialogs, DocumentTemplate tmpl,
             DocumentManager::DocumentFactory makeDocument, DocumentManager::ViewFactory makeView,
             QWidget* parent = nullptr);
  ~CMainFrame() override;

  DocumentManager* Documents() const { return documents_; }
  QMdiArea* MdiArea() const { return area_; }
  QToolBar* ToolBar() const { return toolBar_; }
  QLabel* MessagePane() const { return messagePane_; }
  // Says that unsaved changes are not kept for recovery, shown only for as long as they are not.
  QLabel* RecoveryPane() const { return recoveryPane_; }
  // The CAP, NUM or SCRL pane by its indicator id.
  QLabel* IndicatorPane(int id) const;

  // The one action of a command (shared by menus, tool bar and accelerators), or null.
  QAction* Action(int command) const;
  // kMenuNoDay or kMenuDay: the menu the menu bar shows now.
  int CurrentMenuId() const { return currentMenu_; }
  // The pop-up menus of menu 2 or 3 (the Window menu lists the open days after its items).
  const std::vector<QMenu*>& Menus(int menuId) const;

  // Carries out command id: the frame first, then the active day's view. Commands nobody
  // answers do nothing.
  void OnCommand(int id);
  bool IsCommandEnabled(int id) const;
  // Greys and checks the actions as the frame and the active view say.
  void UpdateCommandStates();

  // The view of the active day window when it answers commands.
  CommandTarget* ActiveTarget() const;

  // The dialog a Tools command runs; until one is set the command opens nothing. A factory
  // that shows a window of its own that is not modal gives null.
  void SetToolDialog(int command, DialogFactory factory);
  // The printer File Print Setup sets up; until one is set it sets up none.
  // File Print Setup on the run's printer.
  void SetPrintSetup(std::function<void(QWidget* parent)> setup) { printSetup_ = std::move(setup); }
  void SetSystemFacts(SystemFacts facts) { facts_ = std::move(facts); }
  void SetLockKeyReader(std::function<std::optional<LockKeyStates>()> reader);

  // Help: the page in the help window (one of its own over a modal dialog, which would block
  // the shared one), the page of the active window (F1) and what's-this mode (Shift+F1).
  HelpWindow* ShowHelpTopic(const QString& page, QWidget* over = nullptr);
  void ShowContextHelp();
  HelpWindow* SharedHelpWindow() const { return help_; }
  // The help page of a window of the program.
  QString HelpTopicFor(const QWidget* widget) const;

  // Reads the recent-file list of the settings file into the File menus.
  void LoadRecentFiles();
  void UpdateIndicators();
  // Opens each local file of a drop as File Open would.
  void OpenDroppedFiles(const QList<QUrl>& urls);
  // Brings the frame to the front (a later start asked for it).
  void BringToFront();

 signals:
  // Every day has been closed and the frame is about to go: time to write the settings.
  void exiting();

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void CreateActions();
  void CreateMenus();
  void CreateToolBar();
  void CreateStatusBar();
  void FillMenu(QMenu* menu, int menuId, int popup);
  void RebuildRecentFiles();
  void RebuildWindowMenu();
  void OnActiveWindowChanged();
  void SwitchMenu(int menuId);
  void UpdateCaption();
  void RunToolDialog(int command);
  void ShowAboutBox();
  void PrintSetup();
  void ChooseMenuBarByKeys();
  void ArrangeIcons();
  bool HandledByFrame(int id) const;

  QMdiArea* area_;
  DocumentManager* documents_;
  QToolBar* toolBar_ = nullptr;
  QLabel* messagePane_ = nullptr;
  QLabel* recoveryPane_ = nullptr;
  std::map<int, QLabel*> indicators_;
  std::map<int, QAction*> actions_;
  std::map<int, std::function<void()>> handlers_;
  std::map<int, DialogFactory> toolDialogs_;
  std::map<int, std::vector<QMenu*>> menus_;
  std::vector<QMenu*> fileMenus_;
  std::vector<QMenu*> windowMenus_;
  std::function<void(QWidget* parent)> printSetup_;
  int currentMenu_ = 0;
  SystemFacts facts_;
  std::function<std::optional<LockKeyStates>()> readLockKeys_;
  QPointer<HelpWindow> help_;
  AcceleratorFilter* accelerators_ = nullptr;
};

}  // namespace kelvora
