// The parts of the program that work without windows: the command line, open requests, the
// About box texts and the settings index.

#include <QFileInfo>
#include <QtTest>
#include <fstream>

#include "TestEnvironment.h"
#include "app/CommandLine.h"
#include "app/OpenRequestQueue.h"
#include "app/RynApp.h"
#include "app/SystemInfo.h"
#include "framework/DocumentManager.h"
#include "framework/FileDialogs.h"
#include "framework/Settings.h"
#include "framework/Texts.h"
#include "ids/StringIds.h"

using namespace kelvora;

// The slots share one test environment, built before the first test and dropped after the last. Qt
// Test runs init() before each test function and before each row of a data-driven one, so no
// settings file survives from one case to the next. A slot ending in _data fills the table that
// the slot of the same name fetches row by row.
class AppPiecesTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { env_ = std::make_unique<test::Environment>(); }
  void cleanupTestCase() { env_.reset(); }
  // The result of remove() is ignored because a missing file is the usual case here: many tests
  // never write settings.
  void init() { QFile::remove(env_->profile.FilePath()); }

  void commandLine_data();
  void commandLine();
  void handOffMakesPathsAbsolute();
  void commandLineKeepsTheBytesOfAName();
  void openFailuresMessage();
  void fileDialogRefusesNamesItCannotCarry();
  void aboutTexts_data();
  void aboutTexts();
  void memAvailable();
  void floatingPointUnit();
  void settingsDefaultsWithoutFile();
  void settingsMovedIntoRange_data();
  void settingsMovedIntoRange();
  void settingsWrittenAsSignedDecimal();
  void fatWarningAsStoredForTheView();

 private:
  // Lives across all tests, so what a test leaves in it, such as queued dialog answers or recorded
  // messages, is still there for the next one. Only the settings file is reset by init().
  std::unique_ptr<test::Environment> env_;
};

void AppPiecesTest::commandLine_data() {
  QTest::addColumn<QStringList>("args");
  // The enum travels as an int, which QFETCH can carry without a metatype of its own;
  // commandLine() casts the parsed kind the same way.
  QTest::addColumn<int>("kind");
  QTest::addColumn<QString>("path");
  using K = CommandLine::Kind;
  QTest::newRow("empty") << QStringList{} << int(K::Empty) << QString();
  // A list holding one empty string counts as no arguments at all, although the list itself is not
  // empty.
  QTest::newRow("only empty arguments") << QStringList{""} << int(K::Empty) << QString();
  QTest::newRow("-e") << QStringList{"-e"} << int(K::OpenOption) << QString();
  QTest::newRow("-E") << QStringList{"-E"} << int(K::OpenOption) << QString();
  QTest::newRow("/e") << QStringList{"/e"} << int(K::OpenOption) << QString();
  // A word that merely begins with "-e" is the option as well, and the rest of the word is not
  // taken for a path.
  QTest::newRow("-embedding") << QStringList{"-embedding"} << int(K::OpenOption) << QString();
  QTest::newRow("-e file") << QStringList{"-e", "/days/mon.kv2"} << int(K::OpenOption)
                           << QString("/days/mon.kv2");
  // A name with a blank that arrives split in two is joined again with one blank: "/my" and
  // "days/mon.kv2" give "/my days/mon.kv2".
  QTest::newRow("-e file with blank") << QStringList{"-e", "/my", "days/mon.kv2"}
                                      << int(K::OpenOption) << QString("/my days/mon.kv2");
  QTest::newRow("path") << QStringList{"mon.kv2"} << int(K::Path) << QString("mon.kv2");
  QTest::newRow("path joined by blanks")
      << QStringList{"my", "day.kv2"} << int(K::Path) << QString("my day.kv2");
  // On this system "/e..." is the start of an absolute path, not an option.
  QTest::newRow("absolute path under /export")
      << QStringList{"/export/mon.kv2"} << int(K::Path) << QString("/export/mon.kv2");
  // An unknown dash word is no error; it is kept as a file name.
  QTest::newRow("-x is a path") << QStringList{"-x"} << int(K::Path) << QString("-x");
}

void AppPiecesTest::commandLine() {
  QFETCH(QStringList, args);
  QFETCH(int, kind);
  QFETCH(QString, path);
  const CommandLine line = ParseCommandLine(args);
  QCOMPARE(int(line.kind), kind);
  QCOMPARE(line.path, path);
}

void AppPiecesTest::handOffMakesPathsAbsolute() {
  // Without a path there is nothing to hand over, so the request is empty, with or without the
  // option.
  QCOMPARE(HandOffRequest(ParseCommandLine(QStringList{})), QByteArray());
  QCOMPARE(HandOffRequest(ParseCommandLine(QStringList{"-e"})), QByteArray());
  // A relative name is resolved against the work folder. The option leaves no trace in the
  // request, so both argument lists below must give the same bytes.
  const QByteArray expected = "[open(\"" + env_->Work("mon day.kv2").toUtf8() + "\")]";
  QCOMPARE(HandOffRequest(ParseCommandLine(QStringList{"mon", "day.kv2"})), expected);
  QCOMPARE(HandOffRequest(ParseCommandLine(QStringList{"-e", "mon day.kv2"})), expected);
}

// Arguments as the system gives them keep their bytes, valid UTF-8 or not, up to the request
// that hands them to the running instance.
void AppPiecesTest::commandLineKeepsTheBytesOfAName() {
  // The bytes FF and FE never occur in UTF-8, so this name would not survive a trip through
  // QString and back.
  const QByteArray bad = "bad\xff\xfe.kv2";
  // The list of QByteArray selects the overload that works on raw bytes. Its result holds the name
  // twice: file with the exact bytes, path with the decoded text.
  const CommandLine path = ParseCommandLine(QList<QByteArray>{bad});
  QCOMPARE(int(path.kind), int(CommandLine::Kind::Path));
  QCOMPARE(path.file, bad);
  QCOMPARE(path.path, QFile::decodeName(bad));
  // E9 would open a longer UTF-8 sequence, and the joining blank after it makes it invalid. The
  // join must therefore happen on bytes, before any decoding.
  const CommandLine option = ParseCommandLine(QList<QByteArray>{"-e", "/d/x\xe9", "y.kv2"});
  QCOMPARE(int(option.kind), int(CommandLine::Kind::OpenOption));
  QCOMPARE(option.file, QByteArray("/d/x\xe9 y.kv2"));
  // The expected request is put together from the encoded folder and the raw name. Decoding the
  // whole path first would replace FF and FE with U+FFFD and name another file.
  QCOMPARE(HandOffRequest(path),
           "[open(\"" + QFile::encodeName(env_->Path("work")) + "/" + bad + "\")]");
  QCOMPARE(HandOffRequest(option), QByteArray("[open(\"/d/x\xe9 y.kv2\")]"));
}

// One failure gives its own message; several name their files, a few of them, and how many
// more there were.
void AppPiecesTest::openFailuresMessage() {
  using Failure = DocumentManager::OpenFailure;
  // Begins with a line break because this failure puts the path alone on the line above its text.
  const QString notFound =
      "\nCannot find this file.\nPlease verify that the correct path and file name are given.";
  const std::vector<Failure> one{{FileError::NotFound, "/d/a.kv2"}};
  QCOMPARE(OpenFailuresMessage(one), "/d/a.kv2" + notFound);
  // The place of the path depends on the error: on its own line for a bad format, inside the
  // sentence for denied access. A blank line parts the two messages.
  const std::vector<Failure> two{{FileError::BadClass, "/d/a.kv2"},
                                 {FileError::AccessDenied, "/d/b.kv2"}};
  QCOMPARE(OpenFailuresMessage(two),
           QString("/d/a.kv2\nUnexpected file format.\n\n"
                   "Unable to read from /d/b.kv2, it is opened by someone else."));
  std::vector<Failure> many;
  // Ten failures exceed the number spelled out: the first three get full messages and the other 10
  // - 3 = 7 are only counted.
  for (int i = 0; i < 10; ++i) many.push_back({FileError::NotFound, QString("/d/%1.kv2").arg(i)});
  QCOMPARE(OpenFailuresMessage(many), "/d/0.kv2" + notFound + "\n\n/d/1.kv2" + notFound +
                                          "\n\n/d/2.kv2" + notFound + "\n\nand 7 more.");

  // A path of 40 KB is named as the recent-file list names it: its start, "...", the end of
  // its folders and the whole file name, in 60 characters; alone or among others.
  const QString deep = "/tmp/" + QString("folder-of-many-days/").repeated(2000) + "day.kv2";
  // The path has 5 + 20 * 2000 + 7 = 40012 characters, far beyond the 60 that may be shown.
  const std::vector<Failure> longOne{{FileError::NotFound, deep}};
  // For a missing file the path is the first line of the message, so cutting at the first line
  // break isolates the shortened name.
  const QString shown = OpenFailuresMessage(longOne).section('\n', 0, 0);
  QVERIFY2(shown.size() <= 60 && shown.startsWith("/tmp/folder-of-many-days/") &&
               shown.contains("...") && shown.endsWith("/folder-of-many-days/day.kv2"),
           qPrintable(shown));
  QCOMPARE(OpenFailuresMessage(longOne), shown + notFound);
  // The same path fails twice on purpose: failures are not merged by file, and each message
  // carries the same shortened name.
  const std::vector<Failure> longTwo{{FileError::BadClass, deep}, {FileError::NotFound, deep}};
  QCOMPARE(OpenFailuresMessage(longTwo),
           shown + "\nUnexpected file format.\n\n" + shown + notFound);
}

// A name the file dialog cannot carry (not valid text: it gives U+FFFD for the bytes) is said
// to be unusable, instead of the file being called missing; a name with U+FFFD that does
// exist is taken.
void AppPiecesTest::fileDialogRefusesNamesItCannotCarry() {
  // The stray byte is appended after encoding, since a QString could not hold it.
  const QByteArray bad = QFile::encodeName(env_->Work("bad")) + "\xff.kv2";
  // The file really exists under these bytes; only its decoded name leads nowhere.
  std::ofstream(bad.constData()) << std::string(12, '\0');
  const QString shown = QFile::decodeName(bad);
  QVERIFY(shown.contains(QChar::ReplacementCharacter));
  // EF BF BD is the valid UTF-8 form of U+FFFD, so this name contains the replacement character
  // legitimately. Refusing each name with that character would wrongly reject it.
  const QString real = env_->Work(QString::fromUtf8("real\xef\xbf\xbd.kv2"));
  QVERIFY(test::WriteFile(real, test::EmptyDayBytes()));
  env_->messages.clear();
  // One answer is used up per dialog call, in this order: open, save, open.
  env_->chosenPaths = {shown, shown, real};
  QCOMPARE(GetOpenFilePath(env_->dialogs, nullptr, "Kelvora (*.kv2)"), QString());
  QCOMPARE(GetSaveFilePath(env_->dialogs, nullptr, "Kelvora (*.kv2)", QString(), "kv2"), QString());
  QCOMPARE(GetOpenFilePath(env_->dialogs, nullptr, "Kelvora (*.kv2)"), real);
  const QString message = shown +
                          "\nThe name of this file is not valid text, so it cannot be used here.\n"
                          "Please rename the file, or open it from the command line.";
  // Two refusals give one message each; the accepted third name adds none.
  QCOMPARE(env_->messages, (QStringList{message, message}));
}

void AppPiecesTest::aboutTexts_data() {
  QTest::addColumn<std::optional<std::uint64_t>>("bytes");
  QTest::addColumn<QString>("text");
  QTest::newRow("1023 bytes") << std::optional<std::uint64_t>(1023) << QString("0 KB Free");
  // Kilobytes are rounded down: 1024 and 2047 bytes both give 1, and 1023 gives 0.
  QTest::newRow("1024 bytes") << std::optional<std::uint64_t>(1024) << QString("1 KB Free");
  QTest::newRow("2047 bytes") << std::optional<std::uint64_t>(2047) << QString("1 KB Free");
  // 5 * 2^32 / 1024 = 20971520. The low 32 bits of this byte count are all zero, so a calculation
  // narrowed to 32 bits would show 0 KB.
  QTest::newRow("above 4 GB") << std::optional<std::uint64_t>(std::uint64_t{5} << 32)
                              << QString("20971520 KB Free");
  // An empty optional means the amount could not be found out, which must read differently from 0
  // KB.
  QTest::newRow("failed") << std::optional<std::uint64_t>() << QString("Unavailable");
}

void AppPiecesTest::aboutTexts() {
  QFETCH(std::optional<std::uint64_t>, bytes);
  QFETCH(QString, text);
  QCOMPARE(FreeMemoryText(bytes), text);
  QCOMPARE(FreeDiskText(bytes), text);
  QCOMPARE(CoprocessorText(true), QString("Present"));
  QCOMPARE(CoprocessorText(false), QString("Not present"));
}

void AppPiecesTest::memAvailable() {
  const QByteArray meminfo =
      "MemTotal:       16318828 kB\nMemFree:         1234567 kB\n"
      "MemAvailable:    8123456 kB\nBuffers:          100 kB\n";
  // The kB figure is turned into bytes: 8123456 * 1024 = 8318418944, already more than 32 bits can
  // hold.
  QCOMPARE(MemAvailableBytes(meminfo), std::optional<std::uint64_t>(8123456ull * 1024));
  // A missing line, a value that is no number and an empty text all give nullopt, which
  // FreeMemoryText shows as "Unavailable".
  QCOMPARE(MemAvailableBytes("MemTotal: 1 kB\n"), std::nullopt);
  QCOMPARE(MemAvailableBytes("MemAvailable: lots kB\n"), std::nullopt);
  QCOMPARE(MemAvailableBytes(QByteArray()), std::nullopt);
}

void AppPiecesTest::floatingPointUnit() {
  QVERIFY(CpuInfoHasFpu("processor\t: 0\nflags\t\t: fpu vme de pse tsc\n"));
  QVERIFY(!CpuInfoHasFpu("processor\t: 0\nflags\t\t: vme de pse tsc\n"));
  // ARM systems list their abilities under "Features" and call the unit "fp", so both spellings
  // have to be recognised.
  QVERIFY(CpuInfoHasFpu("processor\t: 0\nFeatures\t: fp asimd evtstrm\n"));
  // No flags at all: the processor is taken to have one, as every x86-64 processor does.
  QVERIFY(CpuInfoHasFpu(QByteArray()));
  // The real sources answer on this machine.
  const SystemFacts facts = SystemFacts::FromSystem();
  // Only the presence of a value is checked, as the amounts differ from machine to machine.
  QVERIFY(facts.freeMemory().has_value());
  QVERIFY(facts.freeDiskSpace().has_value());
}

void AppPiecesTest::settingsDefaultsWithoutFile() {
  struct Expected {
    Setting setting;
    // Has the return type of ReadSetting, because QCOMPARE wants both sides to be of one type.
    std::uint16_t value;
  };
  const Expected expected[] = {
      {Setting::DesirableHeight, 66},
      {Setting::DesirableFrame, 1},
      {Setting::DesirableSex, 0},
      {Setting::CaloricAge, 40},
      {Setting::CaloricWeight, 180},
      {Setting::CaloricActivity, 10},
      {Setting::BmiWeight, 180},
      {Setting::BmiHeight, 85},
      {Setting::BmiSex, 1},
      {Setting::PlanCurrentWeight, 180},
      {Setting::PlanActivityLevel, 5},
      {Setting::PlanDays, 60},
      {Setting::FatWarningPercent, 30},
      {Setting::GraphNutrient, 1},
      {Setting::PreviewPages, 0},
  };
  for (const Expected& e : expected) QCOMPARE(ReadSetting(e.setting, env_->profile), e.value);
  // Reading must not create the file: a default is returned, not stored.
  QVERIFY(!QFileInfo::exists(env_->profile.FilePath()));
  // Every entry names its own section and key.
  for (const SettingInfo& a : SettingsIndex())
    for (const SettingInfo& b : SettingsIndex())
      if (&a != &b)
        QVERIFY(QString(a.section) != QString(b.section) || QString(a.key) != QString(b.key));
}

void AppPiecesTest::settingsMovedIntoRange_data() {
  QTest::addColumn<int>("setting");
  QTest::addColumn<QByteArray>("stored");
  QTest::addColumn<int>("read");
  // Takes the stored value as text, just as it stands after the equals sign, so that rows can also
  // hold words and negative numbers.
  auto row = [](const char* name, Setting s, const char* stored, int read) {
    QTest::newRow(name) << int(s) << QByteArray(stored) << read;
  };
  // Numbers outside the range move to the nearer limit, here 75 from above and 57 from below.
  row("height 90 becomes 75", Setting::DesirableHeight, "90", 75);
  row("height 10 becomes 57", Setting::DesirableHeight, "10", 57);
  row("height in range", Setting::DesirableHeight, "70", 70);
  row("frame 7 becomes 2", Setting::DesirableFrame, "7", 2);
  row("sex 5 counts as 1", Setting::DesirableSex, "5", 1);
  row("bmi sex 0 stays 0", Setting::BmiSex, "0", 0);
  row("activity 0 becomes 1", Setting::CaloricActivity, "0", 1);
  row("bmi weight 401 becomes 400", Setting::BmiWeight, "401", 400);
  row("bmi weight 52 stays", Setting::BmiWeight, "52", 52);
  row("plan days 366 becomes 365", Setting::PlanDays, "366", 365);
  row("nutrient 4 stays", Setting::GraphNutrient, "4", 4);
  // The nutrient is an exception to the nearest limit: 4 is still accepted, but 5 falls back to 1.
  row("nutrient 5 becomes 1", Setting::GraphNutrient, "5", 1);
  row("fat warning 120 becomes 99", Setting::FatWarningPercent, "120", 99);
  row("not a number reads as the default", Setting::DesirableHeight, "tall", 66);
  // A negative number is not raised to the lower limit; like a word, it gives the default, here
  // 60.
  row("negative reads as the default", Setting::PlanDays, "-5", 60);
}

void AppPiecesTest::settingsMovedIntoRange() {
  QFETCH(int, setting);
  QFETCH(QByteArray, stored);
  QFETCH(int, read);
  const SettingInfo& info = InfoOf(Setting(setting));
  // Section and key come from the index. For a height of 90 the file reads "[Recommended Weight]",
  // then "Height=90".
  QVERIFY(test::WriteFile(env_->profile.FilePath(),
                          "[" + QByteArray(info.section) + "]\n" + info.key + "=" + stored + "\n"));
  QCOMPARE(int(ReadSetting(Setting(setting), env_->profile)), read);
}

void AppPiecesTest::settingsWrittenAsSignedDecimal() {
  QVERIFY(WriteSetting(Setting::DesirableHeight, 75, env_->profile));
  // The sign must reach the file: the same value taken as an unsigned 16-bit number would be
  // written as 65533.
  QVERIFY(WriteSetting(Setting::PlanCurrentWeight, -3, env_->profile));
  QFile file(env_->profile.FilePath());
  // The file is read directly, since ReadSetting would hide how the number is spelled.
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray text = file.readAll();
  QVERIFY2(text.contains("[Recommended Weight]") && text.contains("Height=75"), text);
  QVERIFY2(text.contains("[Weight Control Plan]") && text.contains("Current Weight=-3"), text);
  QCOMPARE(ReadSetting(Setting::DesirableHeight, env_->profile), std::uint16_t{75});
  // Text entries are addressed by their SettingInfo instead of the Setting value, but go through
  // the same profile file.
  QVERIFY(WriteTextSetting(InfoOf(Setting::RecentFile2), "/days/tue.kv2", env_->profile));
  QCOMPARE(ReadTextSetting(InfoOf(Setting::RecentFile2), env_->profile), QString("/days/tue.kv2"));
}

void AppPiecesTest::fatWarningAsStoredForTheView() {
  QVERIFY(test::WriteFile(env_->profile.FilePath(), "[Fat Warning]\nPercent=100\n"));
  // ReadStoredSetting returns the number as it stands in the file, while ReadSetting moves it into
  // range, so the same entry gives 100 here and 99 below.
  QCOMPARE(ReadStoredSetting(Setting::FatWarningPercent, env_->profile), std::uint16_t{100});
  QCOMPARE(ReadSetting(Setting::FatWarningPercent, env_->profile), std::uint16_t{99});
}

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included here, after the definition.
QTEST_MAIN(AppPiecesTest)
#include "AppPiecesTest.moc"
