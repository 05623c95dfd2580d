// The application object: start-up in order, the start-up banner's rule, open requests from
// later starts, the settings written at exit, the days of an ended run offered back, and the
// ends a signal or the session asks for.
#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/CommandLine.h"
#include "food/Foods.h"
#include "framework/DocumentManager.h"
#include "framework/RunContext.h"
#include "view/DayWindows.h"
#include "view/ReportModule.h"

namespace kelvora {

class CMainFrame;
class CStartupBanner;
class EndSignals;
class OpenRequestQueue;
class OpenRequestServer;
class PersonalFoodFile;
class PersonalFoodWatch;
class ReviewDaysWindow;

// Milliseconds since some fixed moment, as an unsigned 32-bit count that wraps around.
using MillisecondClock = std::function<std::uint32_t()>;
std::uint32_t SystemMilliseconds();

// What a later start sends to the running instance for line: nothing (come to the front) or
// an open request with the path made absolute against the current folder.
QByteArray HandOffRequest(const CommandLine& line);

class CRynApp : public QObject {
  Q_OBJECT
 public:
  static constexpr std::uint32_t kBannerMilliseconds = 2500;

  // arguments without the program name; run: the settings file and dialogs of the run, which
  // outlive this object; server (may be null) is the listening single-instance socket, whose
  // open requests this object answers.
  CRynApp(const QStringList& arguments, const RunContext& run, OpenRequestServer* server = nullptr,
          QObject* parent = nullptr);
  // For the command line as the system gave it, whose file name need not be valid text.
  CRynApp(CommandLine line, const RunContext& run, OpenRequestServer* server = nullptr,
          QObject* parent = nullptr);
  ~CRynApp() override;

  // Before InitInstance: the clock of the banner rule and whether the desktop registration
  // runs.
  void SetClock(MillisecondClock clock) { clock_ = std::move(clock); }
  void SetRegisterShell(bool on) { registerShell_ = on; }

  bool InitInstance();

  CMainFrame* MainFrame() const { return frame_.get(); }
  const CommandLine& Line() const { return line_; }
  // The run's printer and report font (made at the first call).
  Printouts& Printing() { return *printouts_.Get(); }
  std::uint16_t PreviewPages() const { return previewPages_; }

  // The banner while its window exists, else null.
  CStartupBanner* Banner() const;
  // Step 7 of the start: shows the banner when the frame is not minimised and the command
  // line is empty, and takes the start time either way. Only the first call does anything.
  void OfferBanner();
  // Before step 7, while the frame reaches the screen: builds the banner that OfferBanner will
  // show, when the command line is empty.
  void PrepareBanner();
  // Idle processing: removes the banner once more than 2500 ms have passed since its start
  // time. True while it wants more idle time (the banner is still there).
  bool OnIdle();

  // An open request of a later start, for a path as the file system's bytes. Requests are
  // handled one after another; the failures of those that came while a message was showing
  // are told in one message (OpenRequestQueue).
  void OpenRequested(const QByteArray& path);

  // Before the command line is acted on: the days that runs which have ended left unsaved
  // are named in one question; Yes (the default) restores each in its window, No discards
  // them. True when a day was restored.
  bool OfferRecovery();
  // A signal asks the program to end: every unsaved day's record is written, and the program
  // ends without a question.
  void EndOnSignal();
  // The session ends (logout): with asking allowed, the question of Exit, and false on
  // Cancel; without, the records of the unsaved days are written and kept.
  bool CommitData(bool mayAsk);
  // Whether the program has been asked to end (its event loop may not have run yet).
  bool HasEnded() const { return ended_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void RemoveBanner();
  void ScheduleIdle(std::uint32_t delay);
  void ActOnCommandLine();
  void WriteExitSettings();
  // The open days that hold one of count foods from code first on, added to the personal
  // food file, sum their totals with them and show them.
  void ShowAddedFoods(FoodCode first, int count);
  // View > Review Days: the one review window of the run, made at its first use.
  void ShowReviewDays();
  // The same for the foods of codes, rewritten in place with other values or another portion;
  // and the food lists of every window name them anew.
  void ShowRewrittenFoods(const std::vector<FoodCode>& codes);
  // Each open day that holds a food named sums its totals anew and shows them.
  void RetotalDaysHolding(const std::function<bool(FoodCode)>& named);

  CommandLine line_;
  RunContext run_;
  std::unique_ptr<PersonalFoodFile> personalFoods_;  // closed last
  FoodBook foods_;
  OpenRequestServer* server_;
  std::unique_ptr<OpenRequestQueue> openRequests_;
  DayWindows dayWindows_;
  RunPrintouts printouts_;
  std::unique_ptr<CMainFrame> frame_;
  std::unique_ptr<ReviewDaysWindow> review_;  // a window of its own, in front of the frame or not
  std::unique_ptr<CStartupBanner> banner_;
  std::unique_ptr<PersonalFoodWatch> foodWatch_;
  std::unique_ptr<CStartupBanner> preparedBanner_;  // built, not shown yet
  std::unique_ptr<EndSignals> endSignals_;
  MillisecondClock clock_;
  std::uint32_t bannerStart_ = 0;
  bool bannerOffered_ = false;
  bool idleScheduled_ = false;
  bool registerShell_ = true;
  bool ended_ = false;
  std::uint16_t previewPages_ = 0;
};

}  // namespace kelvora
