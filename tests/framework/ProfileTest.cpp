// The settings file as the windows see it: its place, and texts as QString. The file's own
// rules are tested with the core (tests/settings).
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "framework/Profile.h"

using kelvora::Profile;

// The tests share one temporary home, and the environment is pointed into it before any of them
// runs. Those that read or write settings take a fresh path each, so no test sees another's keys.
class ProfileTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir home_;
  int fileNumber_ = 0;

  // The number goes up first, so the paths are cfg1/test.ini, cfg2/test.ini and so on. The folder
  // is not made here: a write has to create it.
  QString NewPath() { return home_.filePath(QString("cfg%1/test.ini").arg(++fileNumber_)); }

  static QByteArray ReadRaw(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

 private slots:
  // Runs once, before the tests, so that default paths lead into home_ and not to the user's own
  // settings.
  void initTestCase() {
    QVERIFY(home_.isValid());
    qputenv("HOME", home_.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home_.filePath("config").toUtf8());
    qputenv("XDG_DATA_HOME", home_.filePath("data").toUtf8());
  }

  void defaultPathFollowsTheEnvironment() {
    QCOMPARE(Profile::DefaultPath(), home_.filePath("config/kelvora.ini"));
    // An empty variable counts as unset, so the path falls back to .config under HOME.
    qputenv("XDG_CONFIG_HOME", "");
    QCOMPARE(Profile::DefaultPath(), home_.filePath(".config/kelvora.ini"));
    qputenv("XDG_CONFIG_HOME", home_.filePath("config").toUtf8());
  }

  void missingFileGivesDefaultsAndIsNotCreatedByReads() {
    const Profile profile(NewPath());
    QCOMPARE(profile.GetInt("Fat Warning", "Percent", 30), std::uint16_t(30));
    QCOMPARE(profile.GetString("Recent File List", "File1", "none"), QString("none"));
    QVERIFY(!QFileInfo::exists(profile.FilePath()));
    QVERIFY(!QFileInfo::exists(QFileInfo(profile.FilePath()).absolutePath()));
  }

  void stringsRoundTrip_data() {
    QTest::addColumn<QString>("value");
    QTest::newRow("path") << QString("/home/u/days/monday.kv2");
    QTest::newRow("blanks at both ends") << QString("  /tmp/a b.kv2  ");
    QTest::newRow("only blanks") << QString("   ");
    QTest::newRow("quoted already") << QString("\"x\"");
    QTest::newRow("one quote") << QString("\"");
    QTest::newRow("equals and brackets") << QString("a=b [c]; d");
    // Empty but not null: it is stored as a value, while a null QString removes the key.
    QTest::newRow("empty") << QString("");
    QTest::newRow("non-ASCII") << QString::fromUtf8("/tmp/Müsli ☕.kv2");
  }
  void stringsRoundTrip() {
    QFETCH(QString, value);
    Profile profile(NewPath());
    QVERIFY(profile.WriteString("Recent File List", "File1", value));
    // Section and key are found whatever their case. The default differs from every row, so a lost
    // value cannot pass.
    QCOMPARE(profile.GetString("recent file list", "file1", "default"), value);
  }

  void nullStringRemovesTheKey() {
    Profile profile(NewPath());
    QVERIFY(profile.WriteString("S", "A", "1"));
    QVERIFY(profile.WriteString("S", "B", "2"));
    QVERIFY(profile.WriteString("s", "a", QString()));
    // The section keeps its heading, in the case first written, and the other key stays.
    QCOMPARE(ReadRaw(profile.FilePath()), QByteArray("[S]\nB=2\n"));
    QCOMPARE(profile.GetString("S", "A", "gone"), QString("gone"));
    // Removing from a missing file creates nothing.
    Profile missing(NewPath());
    // Removing what is not there still counts as success.
    QVERIFY(missing.WriteString("S", "A", QString()));
    QVERIFY(!QFileInfo::exists(missing.FilePath()));
  }
};

// No windows are used, so a QCoreApplication is enough and no display is needed.
QTEST_GUILESS_MAIN(ProfileTest)
#include "ProfileTest.moc"
