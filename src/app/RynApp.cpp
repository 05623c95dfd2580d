#include "app/RynApp.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPalette>
#include <QSessionManager>
#include <QSettings>
#include <QTimer>
#include <QWhatsThis>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <span>

#include "app/AboutBox.h"
#include "app/HelpWindow.h"
#include "app/IconButton.h"
#include "app/MainFrame.h"
#include "app/OpenRequestQueue.h"
#include "app/StandardIconStyle.h"
#include "app/StartupMeasure.h"
#include "base/AtomicFile.h"
#include "controls/ProgramControls.h"
#include "day/RecoveryJournal.h"
#include "food/Foods.h"
#include "food/PersonalFoodFile.h"
#include "framework/DialogTemplate.h"
#include "framework/DocumentQuestions.h"
#include "framework/MessageBox.h"
#include "framework/PersonalFoodWatch.h"
#include "framework/Settings.h"
#include "framework/Texts.h"
#include "framework/WindowPlacement.h"
#include "ids/CommandIds.h"
#include "ids/StringIds.h"
#include "shell/LockKeys.h"
#include "shell/OpenRequest.h"
#include "shell/qt/EndSignals.h"
#include "shell/qt/OpenRequestServer.h"
#include "shell/qt/ShellRegistration.h"
#include "tools/BodyMassDlg.h"
#include "tools/CaloricNeedDlg.h"
#include "tools/DesirableWeightDlg.h"
#include "tools/ReviewDaysWindow.h"
#include "tools/UnitsDlg.h"
#include "tools/WeightLogDlg.h"
#include "tools/WeightPlanDlg.h"
#include "view/DayDocument.h"
#include "view/ReportModule.h"
#include "view/RynView.h"

namespace kelvora {
namespace {

const char* const kPersonalFoodFileName = "userfood.txt";

// Waits, for a moment at most, until a window manager has put window on the screen. Keys and
// the pointer's comings and goings wait for the event loop: the pointer over the window would
// otherwise have each window shown in it until then ask the display where the pointer is.
void WaitUntilExposed(QWidget* window) {
  constexpr int kLongestWaitMs = 1500;
  constexpr int kStepMs = 10;
  QElapsedTimer waited;
  waited.start();
  const QWindow* handle = window->windowHandle();
  while (handle != nullptr && !handle->isExposed() && waited.elapsed() < kLongestWaitMs)
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, kStepMs);
}

// Qt's file dialogs keep their state (the last folder, the view) through QSettings under the
// name "QtProject", by default beside our settings file. The program keeps one settings file
// there: the dialogs' state goes to the state folder, before the first dialog reads it.
void KeepDialogStateInTheStateFolder() {
  QString state = qEnvironmentVariable("XDG_STATE_HOME");
  if (state.isEmpty() || QDir::isRelativePath(state))
    state = QDir::homePath() + QStringLiteral("/.local/state");
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                     state + QStringLiteral("/kelvora"));
}

// Open requests of later starts open their days in frame, one after another.
std::unique_ptr<OpenRequestQueue> OpenRequestsFor(CMainFrame* frame, Dialogs& dialogs) {
  return std::make_unique<OpenRequestQueue>(
      [frame](const QByteArray& path) -> std::optional<DocumentManager::OpenFailure> {
        frame->BringToFront();
        DocumentManager::OpenFailure failure;
        if (frame->Documents()->OpenDocumentAt(path.toStdString(), &failure) != nullptr ||
            failure.error == FileError::None)
          return std::nullopt;
        return failure;
      },
      [frame, &dialogs](std::span<const DocumentManager::OpenFailure> failures) {
        ShowMessage(dialogs, frame, OpenFailuresMessage(failures), MessageButtons::Ok,
                    MessageIcon::Exclamation);
      });
}

// The calculators of the Tools menu, with or without a day open.
void SetToolDialogs(CMainFrame& frame, const FoodBook& foods, RunPrintouts& printouts,
                    const RunContext& run) {
  Profile& profile = run.profile;
  Dialogs& dialogs = run.dialogs;
  frame.SetToolDialog(
      ids::kCmdWeightPlan, [&foods, &printouts, &profile, &dialogs](QWidget* parent) -> QDialog* {
        ReportModule* reports = printouts.Module(parent);
        Printouts* made = reports != nullptr ? printouts.Get(parent) : nullptr;
        return made != nullptr
                   ? new CWeightPlanDlg(foods, *reports, *made, profile, dialogs, parent)
                   : nullptr;
      });
  // Its graph comes with the module of printing and graphs, which says here why it cannot be
  // loaded.
  frame.SetToolDialog(ids::kCmdBodyMassIndex, [&printouts, &profile](QWidget* parent) {
    printouts.Module(parent);
    return new CBodyMassDlg(profile, parent);
  });
  frame.SetToolDialog(ids::kCmdDesirableWeight, [&profile](QWidget* parent) {
    return new CDesirableWeightDlg(profile, parent);
  });
  frame.SetToolDialog(ids::kCmdCaloricNeed,
                      [&profile](QWidget* parent) { return new CCaloricNeedDlg(profile, parent); });
  frame.SetToolDialog(ids::kCmdWeightLog, [&printouts, &profile, &dialogs](QWidget* parent) {
    return new WeightLogDlg(DefaultWeightLogPath(), profile, dialogs, printouts, parent);
  });
}

bool IsBannerPress(const QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      return true;
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress: {
      const Qt::MouseButton button = static_cast<const QMouseEvent*>(event)->button();
      return button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton;
    }
    default:
      return false;
  }
}

bool IsLockKey(int key) {
  return key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == Qt::Key_ScrollLock;
}

bool HasWhatsThis(const QWidget* widget) {
  for (const QWidget* w = widget; w != nullptr; w = w->isWindow() ? nullptr : w->parentWidget())
    if (!w->whatsThis().isEmpty()) return true;
  return false;
}

}  // namespace

std::uint32_t SystemMilliseconds() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

QByteArray HandOffRequest(const CommandLine& line) {
  if (line.file.isEmpty()) return {};
  std::error_code ignored;
  const std::filesystem::path absolute =
      std::filesystem::absolute(std::filesystem::path(line.file.toStdString()), ignored);
  return QByteArray::fromStdString(OpenRequestText(absolute.native()));
}

CRynApp::CRynApp(const QStringList& arguments, const RunContext& run, OpenRequestServer* server,
                 QObject* parent)
    : CRynApp(ParseCommandLine(arguments), run, server, parent) {}

CRynApp::CRynApp(CommandLine line, const RunContext& run, OpenRequestServer* server,
                 QObject* parent)
    : QObject(parent),
      line_(std::move(line)),
      run_(run),
      personalFoods_(std::make_unique<PersonalFoodFile>(kPersonalFoodFileName)),
      foods_(personalFoods_.get()),
      server_(server),
      dayWindows_(run_),
      printouts_(run_.dialogs, run_.printDialogs, &run_.profile),
      clock_(SystemMilliseconds) {}

CRynApp::~CRynApp() {
  review_.reset();
  foodWatch_.reset();
  qApp->removeEventFilter(this);
  endSignals_.reset();
  SetMainWindow(nullptr);
  openRequests_.reset();
  banner_.reset();
  preparedBanner_.reset();
  frame_.reset();
}

bool CRynApp::InitInstance() {
  // Ended by a signal from now on, the program keeps every unsaved day for the next start.
  endSignals_ = std::make_unique<EndSignals>();
  connect(endSignals_.get(), &EndSignals::received, this, [this] { EndOnSignal(); });
  KeepDialogStateInTheStateFolder();
  // A save past a file size limit is a full disk to the user, not the end of the program.
  IgnoreFileSizeSignal();
  // The status bar's lock keys: the display answers while the start goes on.
  if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
    AskForLockKeyNames(x11->connection());
  // 1. Dialog colours, after the style that would reset them.
  StandardIconStyle::Install();
  SetDialogColours();
  QApplication::setWindowIcon(ProgramIcon());
  // 2. The framework's settings: the print preview page count (the recent files follow
  //    with the frame, which keeps the list).
  previewPages_ = ReadStoredSetting(Setting::PreviewPages, run_.profile);
  // 3. The custom controls. The graph control and the day windows' commands of printing and
  //    graphs load their module at first use.
  RegisterProgramControls();
  RegisterReportCommands(dayWindows_, printouts_);
  // 4. The document template.
  const DocumentTemplate tmpl = DocumentTemplate::Parse(LoadText(ids::kStrDocTemplate));
  // 5. The main frame.
  frame_ = std::make_unique<CMainFrame>(
      run_.profile, run_.dialogs, tmpl, [this] { return std::make_unique<DayDocument>(foods_); },
      dayWindows_.ViewFactory());
  frame_->LoadRecentFiles();
  SetToolDialogs(*frame_, foods_, printouts_, run_);
  frame_->SetToolDialog(ids::kCmdReviewDays, [this](QWidget*) -> QDialog* {
    ShowReviewDays();
    return nullptr;
  });
  RegisterUnitsCommand(dayWindows_);
  frame_->SetPrintSetup([this](QWidget* parent) {
    if (Printouts* printouts = printouts_.Get(parent))
      printouts_.Module(parent)->PrintSetup(parent, *printouts);
  });
  SetMainWindow(frame_.get());
  // Foods added to the personal food file while the program runs are foods at once.
  foodWatch_ = std::make_unique<PersonalFoodWatch>(*personalFoods_, run_.dialogs);
  foodWatch_->SetMessageParent([this]() -> QWidget* { return frame_.get(); });
  connect(foodWatch_.get(), &PersonalFoodWatch::foodsAdded, this, &CRynApp::ShowAddedFoods);
  connect(foodWatch_.get(), &PersonalFoodWatch::foodsRewritten, this, &CRynApp::ShowRewrittenFoods);
  // A recipe the program saves is read at once, not when the watch next looks.
  dayWindows_.SetFoodFileWritten([this] { foodWatch_->Check(); });
  connect(frame_.get(), &CMainFrame::exiting, this, [this] {
    if (review_) review_->close();
    WriteExitSettings();
    RemoveBanner();
    QCoreApplication::quit();
  });
  qApp->installEventFilter(this);
  // Qt asks in the session's name; the handler must answer before it returns.
  connect(
      qApp, &QGuiApplication::commitDataRequest, this,
      [this](QSessionManager& session) {
        const bool mayAsk = session.allowsInteraction();
        if (!CommitData(mayAsk)) session.cancel();
        if (mayAsk) session.release();
      },
      Qt::DirectConnection);
  StartupMeasure::InstallIfAsked(frame_.get(), line_);
  // 6. Shown maximised. The first day is laid out for the size the maximised frame really
  //    has: a window manager gives it that size only on its way to the screen. Meanwhile the
  //    banner is built, and the frame is not painted: it paints once, with the first day.
  frame_->setUpdatesEnabled(false);
  frame_->showMaximized();
  PrepareBanner();
  WaitUntilExposed(frame_.get());
  frame_->setUpdatesEnabled(true);
  // 7. The banner.
  OfferBanner();
  // 8. Dropped files: the frame accepts them (CMainFrame::dropEvent).
  // 9. Open requests of later starts, and the desktop's knowledge of day files.
  if (server_ != nullptr) {
    openRequests_ = OpenRequestsFor(frame_.get(), run_.dialogs);
    connect(server_, &OpenRequestServer::openRequested, this, &CRynApp::OpenRequested);
    connect(server_, &OpenRequestServer::activateRequested, frame_.get(),
            &CMainFrame::BringToFront);
  }
  if (registerShell_)
    RegisterShellFileTypes({tmpl.fileTypeId, tmpl.fileTypeName, tmpl.extension},
                           QCoreApplication::applicationFilePath());
  // The days an ended run left unsaved come before anything the command line opens.
  const bool restored = OfferRecovery();
  if (ended_) return true;
  // 10. The command line; restored days take the place of the new empty one.
  if (!(restored && line_.kind == CommandLine::Kind::Empty)) ActOnCommandLine();
  return true;
}

void CRynApp::ShowAddedFoods(FoodCode first, int count) {
  RetotalDaysHolding(
      [first, count](FoodCode code) { return code >= first && code - first < count; });
}

void CRynApp::ShowRewrittenFoods(const std::vector<FoodCode>& codes) {
  RetotalDaysHolding([&codes](FoodCode code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
  });
  // The lists of foods to eat name them anew too.
  DocumentManager* documents = frame_->Documents();
  for (Document* document : documents->Documents())
    if (auto* view = dynamic_cast<CRynView*>(documents->ViewOf(document)))
      view->ShowFoodsRewritten(codes);
}

void CRynApp::RetotalDaysHolding(const std::function<bool(FoodCode)>& named) {
  for (Document* document : frame_->Documents()->Documents()) {
    auto* day = dynamic_cast<DayDocument*>(document);
    if (day == nullptr) continue;
    const Meals& meals = day->Day().AllMeals();
    if (std::none_of(meals.begin(), meals.end(), [&](const CMeal& meal) {
          return std::any_of(meal.begin(), meal.end(),
                             [&](const CFood& entry) { return named(entry.code); });
        }))
      continue;
    day->Retotal();
  }
}

void CRynApp::ShowReviewDays() {
  if (!review_) {
    CMainFrame* frame = frame_.get();
    ReviewDaysSetup setup{
        .foods = foods_,
        .profile = run_.profile,
        .dialogs = run_.dialogs,
        .printouts = printouts_,
        .weightLog = DefaultWeightLogPath(),
        .openDay =
            [frame](const std::filesystem::path& file) {
              frame->BringToFront();
              frame->Documents()->OpenDocumentAt(file);
            },
        .activeDayFolder = [frame]() -> std::filesystem::path {
          const Document* day = frame->Documents()->ActiveDocument();
          return day != nullptr && !day->Path().empty() ? day->Path().parent_path()
                                                        : std::filesystem::path();
        },
        .today = Today,
        .sendsEvents = {},
    };
    // Not owned by the frame: the frame comes in front of it when a day is opened from it.
    review_ = std::make_unique<ReviewDaysWindow>(std::move(setup));
  }
  review_->show();
  review_->raise();
  review_->activateWindow();
}

bool CRynApp::OfferRecovery() {
  DocumentManager* documents = frame_->Documents();
  // Without its folder nothing is journalled, and the user is told why.
  if (documents->Journal() == nullptr &&
      !documents->SetRecoveryJournal(
          std::make_unique<RecoveryJournal>(RecoveryJournal::DefaultFolder())))
    return false;
  RecoveryJournal& journal = *documents->Journal();
  const JournalScan scan = journal.Scan();
  const QString folder = FromFsPath(journal.Folder());
  // Another user's files, links and pipes are no days of the user's: left as they are.
  for (const std::string& name : scan.foreign)
    qWarning("kelvora: %s",
             qPrintable(TrText("%1 in %2 is not a file of yours: it is left alone and not offered")
                            .arg(QString::fromStdString(name), folder)));
  if (!scan.unreadable.empty()) {
    const QString aside = FromFsPath(journal.SetAside(scan.unreadable));
    QStringList names;
    for (const std::string& name : scan.unreadable) {
      // TRANSLATORS: %1 is a file of the recovery folder %2, %3 the folder it is moved to.
      qWarning("kelvora: %s", qPrintable(TrText("%1 in %2 holds no record of a day: moved to %3")
                                             .arg(QString::fromStdString(name), folder, aside)));
      names.append(QString::fromStdString(name));
    }
    if (!ended_)
      ShowMessage(run_.dialogs, frame_.get(), UnreadableRecordsText(names, aside),
                  MessageButtons::Ok, MessageIcon::Exclamation);
  }
  const std::vector<OrphanedDay>& days = scan.days;
  // A signal during the start ends it before the question, which nobody would answer.
  if (days.empty() || ended_) return false;
  QString text = LoadText(ids::kStrUnsavedDays) + QStringLiteral("\n");
  for (const OrphanedDay& day : days) {
    const QString file = FromFsPath(day.record.file);
    text += QStringLiteral("\n") +
            (file.isEmpty() ? QString::fromStdString(day.record.title) : ShortenedPath(file));
  }
  text += QStringLiteral("\n\n") + LoadText(ids::kStrRestoreDays);
  const MessageResult answer = ShowMessage(run_.dialogs, frame_.get(), text, MessageButtons::YesNo,
                                           MessageIcon::Exclamation);
  // Ended while asking: the days wait for the next start.
  if (ended_ || (answer != MessageResult::Yes && answer != MessageResult::No)) return false;
  bool restored = false;
  if (answer == MessageResult::Yes) {
    for (const OrphanedDay& day : days)
      if (documents->RestoreDocument(day.record) != nullptr) restored = true;
    // In this run's journal before the old records go; ended meanwhile, they stay.
    documents->WriteRecords();
    if (ended_) return restored;
  }
  journal.Forget(days);
  return restored;
}

void CRynApp::EndOnSignal() {
  if (ended_) return;
  ended_ = true;
  if (frame_) frame_->Documents()->KeepRecordsAndEnd();
  WriteExitSettings();
  RemoveBanner();
  // Not quit(), which would ask the windows to close first. exit ends every event loop once the
  // program runs its own; before that (a question at start) the dialogs end theirs. What they
  // answer is not acted on now.
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* dialog = qobject_cast<QDialog*>(window); dialog != nullptr && dialog->isVisible())
      dialog->reject();
  QCoreApplication::exit(0);
}

bool CRynApp::CommitData(bool mayAsk) {
  if (!frame_) return true;
  DocumentManager* documents = frame_->Documents();
  if (!mayAsk) {
    documents->WriteRecords();
    return true;
  }
  if (!documents->CloseAll()) return false;
  WriteExitSettings();
  return true;
}

void CRynApp::ActOnCommandLine() {
  switch (line_.kind) {
    case CommandLine::Kind::Empty:
      frame_->OnCommand(ids::kCmdFileNew);
      break;
    case CommandLine::Kind::OpenOption:
      // The file comes as an open request; when no instance was running the program is
      // the instance and opens it itself.
      if (!line_.file.isEmpty()) frame_->Documents()->OpenDocumentAt(line_.file.toStdString());
      break;
    case CommandLine::Kind::Path:
      frame_->Documents()->OpenDocumentAt(line_.file.toStdString());
      break;
  }
}

CStartupBanner* CRynApp::Banner() const {
  return banner_ && banner_->IsCreated() ? banner_.get() : nullptr;
}

void CRynApp::PrepareBanner() {
  if (bannerOffered_ || !frame_ || line_.kind != CommandLine::Kind::Empty) return;
  auto banner = std::make_unique<CStartupBanner>();
  if (!banner->Create(frame_.get())) return;
  preparedBanner_ = std::move(banner);
}

void CRynApp::OfferBanner() {
  if (bannerOffered_) return;
  bannerOffered_ = true;
  std::unique_ptr<CStartupBanner> prepared = std::move(preparedBanner_);
  if (frame_ && !frame_->isMinimized() && line_.kind == CommandLine::Kind::Empty) {
    auto banner = prepared ? std::move(prepared) : std::make_unique<CStartupBanner>();
    if (banner->IsCreated() || banner->Create(frame_.get())) {
      // Painted with the frame, which paints once the first day is there.
      banner->show();
      banner_ = std::move(banner);
    }
  }
  bannerStart_ = clock_();
  if (banner_) ScheduleIdle(kBannerMilliseconds + 1);
}

bool CRynApp::OnIdle() {
  if (!banner_) return false;
  const std::uint32_t elapsed = clock_() - bannerStart_;
  if (elapsed > kBannerMilliseconds) {
    RemoveBanner();
    return false;
  }
  return true;
}

void CRynApp::ScheduleIdle(std::uint32_t delay) {
  if (idleScheduled_) return;
  idleScheduled_ = true;
  // The timer brings the program near the moment; the zero timer then runs when the
  // event queue is empty, the first idle moment after it.
  QTimer::singleShot(static_cast<int>(delay), this, [this] {
    QTimer::singleShot(0, this, [this] {
      idleScheduled_ = false;
      if (OnIdle()) {
        const std::uint32_t elapsed = clock_() - bannerStart_;
        ScheduleIdle(elapsed < kBannerMilliseconds ? kBannerMilliseconds + 1 - elapsed : 1);
      }
    });
  });
}

void CRynApp::RemoveBanner() {
  if (!banner_) return;
  // The event being delivered may be the banner's own: let it go once delivery is done.
  CStartupBanner* banner = banner_.release();
  banner->hide();
  banner->deleteLater();
  if (frame_) frame_->repaint();
}

void CRynApp::OpenRequested(const QByteArray& path) {
  if (frame_ && openRequests_) openRequests_->Add(path);
}

void CRynApp::WriteExitSettings() {
  if (!frame_) return;
  frame_->Documents()->SaveRecentFiles();
  if (previewPages_ != 0) WriteSetting(Setting::PreviewPages, previewPages_, run_.profile);
}

bool CRynApp::eventFilter(QObject* watched, QEvent* event) {
  // The banner goes at the first key or mouse press anywhere; the press goes on to its window.
  if (banner_ && IsBannerPress(event) && watched->isWidgetType()) RemoveBanner();

  if (event->type() == QEvent::KeyRelease && frame_ &&
      IsLockKey(static_cast<QKeyEvent*>(event)->key()))
    frame_->UpdateIndicators();

  // What's-this mode on a place without its own text opens the help page of its window.
  if (event->type() == QEvent::WhatsThis && frame_ && watched->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(watched);
    if (!HasWhatsThis(widget)) {
      frame_->ShowHelpTopic(frame_->HelpTopicFor(widget), widget);
      return true;
    }
  }

  return false;
}

}  // namespace kelvora
