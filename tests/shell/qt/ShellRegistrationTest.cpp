// The desktop registration of day files: a MIME type and a desktop entry, written when missing
// or out of date, with the program's path quoted as desktop entries quote it.
#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "shell/qt/ShellRegistration.h"

using namespace kelvora;

namespace {

// The first name becomes the MIME type in lower case, application/x-kelvora2x; the second becomes
// its comment, and the extension the glob *.kv2.
const ShellFileType kDayFiles{"Kelvora2x", "Kelvora 2.x File", ".kv2"};

// A file that cannot be opened reads as empty, so a missing file fails the contains checks made on
// it.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Tells a file left alone from one replaced under the same name; 0 means that stat failed.
ino_t Inode(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : ino_t{0};
}

}  // namespace

class ShellRegistrationTest : public QObject {
  Q_OBJECT
 private slots:
  void writesOnce();
  void quotesTheProgramPath();
  void namesThatAreNoXmlAreEscaped();
};

// The three registrations share one data home and each starts from what the one before left: no
// files, files up to date, then a program that has moved. Their order matters.
void ShellRegistrationTest::writesOnce() {
  QTemporaryDir dataHome;
  QVERIFY(dataHome.isValid());
  const QString program = "/opt/kelvora/bin/kelvora";
  const QString mime = dataHome.filePath("mime/packages/kelvora.xml");
  const QString desktop = dataHome.filePath("applications/kelvora.desktop");

  const RegistrationResult first =
      RegisterShellFileTypes(kDayFiles, program, dataHome.path(), false);
  QVERIFY(first.mimeTypeWritten && first.desktopEntryWritten && !first.failed);
  const QByteArray entry = ReadAll(desktop);
  // The line breaks at both ends pin the whole line: a path with no special characters stands
  // without quotes.
  QVERIFY2(entry.contains("\nExec=/opt/kelvora/bin/kelvora -e %f\n"), entry);
  QVERIFY2(entry.contains("\nMimeType=application/x-kelvora2x;\n"), entry);
  const QByteArray xml = ReadAll(mime);
  QVERIFY2(xml.contains("<mime-type type=\"application/x-kelvora2x\">"), xml);
  QVERIFY2(xml.contains("<comment>Kelvora 2.x File</comment>"), xml);
  QVERIFY2(xml.contains("<glob pattern=\"*.kv2\"/>"), xml);

  // Unchanged: nothing is written again (a rewrite would replace the file).
  const ino_t mimeInode = Inode(mime);
  QVERIFY(QFile::setPermissions(desktop, QFile::ReadOwner));  // a write would fail
  const RegistrationResult second =
      RegisterShellFileTypes(kDayFiles, program, dataHome.path(), false);
  QVERIFY(!second.mimeTypeWritten && !second.desktopEntryWritten && !second.failed);
  QCOMPARE(Inode(mime), mimeInode);

  // The program moved: the entry is written anew, the MIME type stays.
  QVERIFY(QFile::setPermissions(desktop, QFile::ReadOwner | QFile::WriteOwner));
  // Only the desktop entry holds the program's path, so the MIME file still matches.
  const RegistrationResult moved =
      RegisterShellFileTypes(kDayFiles, "/usr/bin/kelvora", dataHome.path(), false);
  QVERIFY(!moved.mimeTypeWritten && moved.desktopEntryWritten);
  QVERIFY(ReadAll(desktop).contains("\nExec=/usr/bin/kelvora -e %f\n"));
}

void ShellRegistrationTest::quotesTheProgramPath() {
  QVERIFY(DesktopEntry(kDayFiles, "/home/a b/kelvora")
              .contains("\nExec=\"/home/a b/kelvora\" -e %f\n"));
  // Two rules add up: a dollar sign within quotes takes a backslash, and the entry's string value
  // doubles that backslash. The file holds two backslashes, which the literal writes as four.
  QVERIFY(DesktopEntry(kDayFiles, "/home/x$y/kelvora")
              .contains("\nExec=\"/home/x\\\\$y/kelvora\" -e %f\n"));
  // A lone percent sign would begin a field code like the %f after it, so it is doubled; it calls
  // for no quotes.
  QVERIFY(
      DesktopEntry(kDayFiles, "/home/100%/kelvora").contains("\nExec=/home/100%%/kelvora -e %f\n"));
  QTemporaryDir dataHome;
  // A line break would split the Exec line in two, so such a path is refused and no entry is
  // written.
  const RegistrationResult broken =
      RegisterShellFileTypes(kDayFiles, "/a\nb", dataHome.path(), false);
  QVERIFY(broken.failed && !broken.desktopEntryWritten);
}

void ShellRegistrationTest::namesThatAreNoXmlAreEscaped() {
  // All three fields carry characters that XML reserves, since each lands in a different place: an
  // attribute, an element's text and a second attribute.
  const QByteArray xml = MimeTypeXml({"Odd<&>", "Tom & \"Jerry\" <days>", ".k&v"});
  QVERIFY2(xml.contains("<mime-type type=\"application/x-odd&lt;&amp;&gt;\">"), xml);
  QVERIFY2(xml.contains("<comment>Tom &amp; &quot;Jerry&quot; &lt;days&gt;</comment>"), xml);
  QVERIFY2(xml.contains("<glob pattern=\"*.k&amp;v\"/>"), xml);
}

QTEST_MAIN(ShellRegistrationTest)
#include "ShellRegistrationTest.moc"
