// The settings file: defaults, first write, rewrites that keep the rest, bad values.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "framework/Profile.h"

using kelvora::Profile;

class ProfileTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir home_;
  int fileNumber_ = 0;

  QString NewPath() { return home_.filePath(QString("cfg%1/test.ini").arg(++fileNumber_)); }

  static void WriteRaw(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  }
  static QByteArray ReadRaw(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

 private slots:
  void initTestCase() {
    QVERIFY(home_.isValid());
    qputenv("HOME", home_.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home_.filePath("config").toUtf8());
    qputenv("XDG_DATA_HOME", home_.filePath("data").toUtf8());
  }

  void defaultPathFollowsTheEnvironment() {
    QCOMPARE(Profile::DefaultPath(), home_.filePath("config/profiletest.ini"));
    qputenv("XDG_CONFIG_HOME", "");
    QCOMPARE(Profile::DefaultPath(), home_.filePath(".config/profiletest.ini"));
    qputenv("XDG_CONFIG_HOME", home_.filePath("config").toUtf8());
    kelvora::SetAppProfilePath({});
    QCOMPARE(kelvora::AppProfile().FilePath(), home_.filePath("config/profiletest.ini"));
  }

  void missingFileGivesDefaultsAndIsNotCreatedByReads() {
    const Profile profile(NewPath());
    QCOMPARE(profile.GetInt("Fat Warning", "Percent", 30), std::uint16_t(30));
    QCOMPARE(profile.GetString("Recent File List", "File1", "none"), QString("none"));
    QVERIFY(!QFileInfo::exists(profile.FilePath()));
    QVERIFY(!QFileInfo::exists(QFileInfo(profile.FilePath()).absolutePath()));
  }

  void firstWriteCreatesFolderAndFile() {
    Profile profile(NewPath());
    QVERIFY(profile.WriteInt("Caloric Need", "Age", 41));
    QCOMPARE(ReadRaw(profile.FilePath()), QByteArray("[Caloric Need]\nAge=41\n"));
    QVERIFY(profile.WriteInt("Caloric Need", "Weight", 150));
    QVERIFY(profile.WriteInt("BMI", "Sex", 0));
    QCOMPARE(ReadRaw(profile.FilePath()),
             QByteArray("[Caloric Need]\nAge=41\nWeight=150\n\n[BMI]\nSex=0\n"));
    QCOMPARE(profile.GetInt("Caloric Need", "Weight", 180), std::uint16_t(150));
    // Only the file itself is left in the folder: no temporary files.
    QCOMPARE(QDir(QFileInfo(profile.FilePath()).absolutePath())
                 .entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList{"test.ini"});
  }

  void rewriteKeepsEverythingElseAndMatchesNamesWithoutCase() {
    Profile profile(NewPath());
    const QByteArray before =
        "; written by hand\n"
        "[Fat Warning]\n"
        "Percent = 25\n"
        "Colour=red\n"
        "\n"
        "[Other]\n"
        "junk line without equals\n"
        "Percent=77\n"
        "\n"
        "[fat warning]\n"
        "Percent=12\n";
    WriteRaw(profile.FilePath(), before);
    // The first section of a name is the one read and written.
    QCOMPARE(profile.GetInt("FAT WARNING", "percent", 30), std::uint16_t(25));
    QVERIFY(profile.WriteInt("fat Warning", "PERCENT", 40));
    QByteArray expected = before;
    expected.replace("Percent = 25\n", "PERCENT=40\n");
    QCOMPARE(ReadRaw(profile.FilePath()), expected);
    // A new key goes to the end of its section, before the blank line.
    QVERIFY(profile.WriteInt("Fat Warning", "Extra", 1));
    expected.replace("Colour=red\n", "Colour=red\nExtra=1\n");
    QCOMPARE(ReadRaw(profile.FilePath()), expected);
    QCOMPARE(profile.GetInt("Other", "Percent", 0), std::uint16_t(77));
  }

  void windowsLineEndsAreKept() {
    Profile profile(NewPath());
    WriteRaw(profile.FilePath(), "[A]\r\nX=1\r\n");
    QCOMPARE(profile.GetInt("A", "X", 0), std::uint16_t(1));
    QVERIFY(profile.WriteInt("A", "Y", 2));
    QVERIFY(profile.WriteInt("A", "X", 3));
    QCOMPARE(ReadRaw(profile.FilePath()), QByteArray("[A]\r\nX=3\r\nY=2\r\n"));
  }

  // A file that an editor started with UTF-8's byte-order mark: its first section is read,
  // a write goes into it rather than into a second section of the same name, and the mark
  // stays where it was.
  void byteOrderMarkBeforeTheFirstSection() {
    Profile profile(NewPath());
    const QByteArray bom = "\xEF\xBB\xBF";
    WriteRaw(profile.FilePath(), bom + "[Recent File List]\nFile1=/days/mon.kv2\n");
    QCOMPARE(profile.GetString("Recent File List", "File1"), QString("/days/mon.kv2"));
    QVERIFY(profile.WriteString("Recent File List", "File2", "/days/tue.kv2"));
    QVERIFY(profile.WriteString("Recent File List", "File1", "/days/wed.kv2"));
    QCOMPARE(ReadRaw(profile.FilePath()),
             bom + "[Recent File List]\nFile1=/days/wed.kv2\nFile2=/days/tue.kv2\n");
    // A key on the first line, and a file of the mark alone.
    WriteRaw(profile.FilePath(), bom + "X=1\n[S]\nK=2\n");
    QCOMPARE(profile.GetInt("S", "K", 0), std::uint16_t(2));
    WriteRaw(profile.FilePath(), bom);
    QVERIFY(profile.WriteInt("S", "K", 3));
    QCOMPARE(ReadRaw(profile.FilePath()), bom + "[S]\nK=3\n");
  }

  void integerValues_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("expected");
    const int def = 1234;
    QTest::newRow("plain") << QByteArray("42") << 42;
    QTest::newRow("blanks around") << QByteArray("  42 \t") << 42;
    QTest::newRow("leading zeros") << QByteArray("007") << 7;
    QTest::newRow("zero") << QByteArray("0") << 0;
    QTest::newRow("largest") << QByteArray("65535") << 65535;
    QTest::newRow("too large") << QByteArray("65536") << def;
    QTest::newRow("huge") << QByteArray("99999999999999999999999") << def;
    QTest::newRow("negative") << QByteArray("-5") << def;
    QTest::newRow("plus sign") << QByteArray("+5") << def;
    QTest::newRow("trailing letters") << QByteArray("42abc") << def;
    QTest::newRow("inner blank") << QByteArray("4 2") << def;
    QTest::newRow("hex") << QByteArray("0x10") << def;
    QTest::newRow("fraction") << QByteArray("4.5") << def;
    QTest::newRow("empty") << QByteArray("") << def;
    QTest::newRow("quoted") << QByteArray("\"42\"") << 42;
  }
  void integerValues() {
    QFETCH(QByteArray, text);
    QFETCH(int, expected);
    const Profile profile(NewPath());
    WriteRaw(profile.FilePath(), "[S]\nK=" + text + "\n");
    QCOMPARE(int(profile.GetInt("S", "K", 1234)), expected);
  }

  void integersAreWrittenAsSignedText() {
    Profile profile(NewPath());
    QVERIFY(profile.WriteInt("S", "Neg", -5));
    QVERIFY(profile.WriteInt("S", "Big", 70000));
    QCOMPARE(ReadRaw(profile.FilePath()), QByteArray("[S]\nNeg=-5\nBig=70000\n"));
    QCOMPARE(profile.GetInt("S", "Neg", 9), std::uint16_t(9));
    QCOMPARE(profile.GetInt("S", "Big", 9), std::uint16_t(9));
  }

  void neverCached() {
    Profile profile(NewPath());
    QVERIFY(profile.WriteInt("S", "K", 1));
    QCOMPARE(profile.GetInt("S", "K", 0), std::uint16_t(1));
    WriteRaw(profile.FilePath(), "[S]\nK=2\n");
    QCOMPARE(profile.GetInt("S", "K", 0), std::uint16_t(2));
    QFile::remove(profile.FilePath());
    QCOMPARE(profile.GetInt("S", "K", 0), std::uint16_t(0));
    // A change made outside between two writes survives the second write.
    QVERIFY(profile.WriteInt("S", "K", 3));
    WriteRaw(profile.FilePath(), ReadRaw(profile.FilePath()) + "[T]\nL=4\n");
    QVERIFY(profile.WriteInt("S", "K", 5));
    QCOMPARE(profile.GetInt("T", "L", 0), std::uint16_t(4));
  }

  void stringsRoundTrip_data() {
    QTest::addColumn<QString>("value");
    QTest::newRow("path") << QString("/home/u/days/monday.kv2");
    QTest::newRow("blanks at both ends") << QString("  /tmp/a b.kv2  ");
    QTest::newRow("only blanks") << QString("   ");
    QTest::newRow("quoted already") << QString("\"x\"");
    QTest::newRow("one quote") << QString("\"");
    QTest::newRow("equals and brackets") << QString("a=b [c]; d");
    QTest::newRow("empty") << QString("");
    QTest::newRow("non-ASCII") << QString::fromUtf8("/tmp/Müsli ☕.kv2");
  }
  void stringsRoundTrip() {
    QFETCH(QString, value);
    Profile profile(NewPath());
    QVERIFY(profile.WriteString("Recent File List", "File1", value));
    QCOMPARE(profile.GetString("recent file list", "file1", "default"), value);
  }

  void valuesThatCannotStandOnOneLineAreRefused() {
    Profile profile(NewPath());
    QVERIFY(profile.WriteString("S", "File1", "/tmp/a.kv2"));
    const QByteArray before = ReadRaw(profile.FilePath());
    QVERIFY(!profile.WriteString("S", "File1", "/tmp/a\n[Evil]\nX=1"));
    QVERIFY(!profile.WriteString("S", "File1", QString("a") + QChar(0) + "b"));
    QVERIFY(!profile.WriteString("S", "K=ey", "x"));
    QVERIFY(!profile.WriteString("S]x", "Key", "x"));
    QVERIFY(!profile.WriteInt("", "Key", 1));
    // A line longer than the reader takes could never be read back.
    QVERIFY(!profile.WriteString("S", "File1", QString(20000, 'x')));
    QCOMPARE(ReadRaw(profile.FilePath()), before);
  }

  void nullStringRemovesTheKey() {
    Profile profile(NewPath());
    QVERIFY(profile.WriteString("S", "A", "1"));
    QVERIFY(profile.WriteString("S", "B", "2"));
    QVERIFY(profile.WriteString("s", "a", QString()));
    QCOMPARE(ReadRaw(profile.FilePath()), QByteArray("[S]\nB=2\n"));
    QCOMPARE(profile.GetString("S", "A", "gone"), QString("gone"));
    // Removing from a missing file creates nothing.
    Profile missing(NewPath());
    QVERIFY(missing.WriteString("S", "A", QString()));
    QVERIFY(!QFileInfo::exists(missing.FilePath()));
  }

  void malformedFilesAreSurvived() {
    Profile profile(NewPath());
    QByteArray garbage;
    for (int i = 0; i < 70000; ++i) garbage += char((i * 7919) % 256);
    garbage += "\n[S]\nK=7\n";
    WriteRaw(profile.FilePath(), garbage);
    QCOMPARE(profile.GetInt("S", "K", 0), std::uint16_t(7));
    QVERIFY(profile.WriteInt("S", "K", 8));
    QCOMPARE(profile.GetInt("S", "K", 0), std::uint16_t(8));
    QVERIFY(ReadRaw(profile.FilePath()).startsWith(garbage.left(60000)));

    // A huge line is kept but never read as a key, and keys after it still count.
    WriteRaw(profile.FilePath(), "[S]\n" + QByteArray(100000, 'x') + "=1\nK=9\n");
    QCOMPARE(profile.GetInt("S", QString(100000, 'x'), 0), std::uint16_t(0));
    QCOMPARE(profile.GetInt("S", "K", 0), std::uint16_t(9));

    // Past the first MiB nothing is read.
    WriteRaw(profile.FilePath(), "[S]\n" + QByteArray(3 << 20, 'y') + "\nK=9\n");
    QCOMPARE(profile.GetInt("S", "K", 0), std::uint16_t(0));
    QVERIFY(profile.WriteInt("S", "K", 10));
    QCOMPARE(profile.GetInt("S", "K", 0), std::uint16_t(10));
  }

  void aFolderInPlaceOfTheFileIsNotTouched() {
    Profile profile(NewPath());
    QVERIFY(QDir().mkpath(profile.FilePath()));
    QCOMPARE(profile.GetInt("S", "K", 5), std::uint16_t(5));
    QVERIFY(!profile.WriteInt("S", "K", 1));
    QVERIFY(QFileInfo(profile.FilePath()).isDir());
  }
};

QTEST_GUILESS_MAIN(ProfileTest)
#include "ProfileTest.moc"
