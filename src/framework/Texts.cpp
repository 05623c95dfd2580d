/*
 * Turns the core's UTF-8 texts into QString and prepares labels, paths and file messages for
 * display. Catalogue and string table lookups return string views, which are converted by pointer
 * and size. FileErrorText builds on ShortenedPath, so its messages hold the short form of a path.
 * TranslateQtTexts is the one function here that keeps state: the translator it has installed.
 */
#include "framework/Texts.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "base/Catalogue.h"
#include "base/StringTable.h"

namespace kelvora {

QString TrText(const char* english) {
  const std::string_view text = Tr(english);
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString TrText(const QString& english) {
  if (english.isEmpty()) return english;
  const QByteArray utf8 = english.toUtf8();
  // Tr may return a view into utf8 itself, so utf8 has to live until the result has been compared
  // or converted.
  const std::string_view text = Tr(std::string_view(utf8.constData(), utf8.size()));
  // Untranslated: the same text back, without a copy.
  if (text.data() == utf8.constData()) return english;
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Takes the first of the catalogue's languages that has a qtbase translation in Qt's folder. Once
// one is installed, later calls do nothing; if none loaded, the next call searches again.
void TranslateQtTexts() {
  static QTranslator* qt = nullptr;
  if (qt != nullptr) return;
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  for (const std::string& language : CatalogueLanguages()) {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_") + QString::fromStdString(language), folder))
      continue;
    // An installed translator must stay alive while Qt uses it, so it leaves the unique_ptr; one
    // that fails to load is deleted by it.
    qt = translator.release();
    QCoreApplication::installTranslator(qt);
    return;
  }
}

QString LoadText(int id) {
  const std::string_view text = LoadString(id);
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString FormatLoadText(int id, const QString& arg) {
  // The core's FormatText, so "%1" inside arg is never expanded again.
  const std::string out = FormatText(LoadString(id), arg.toStdString());
  return QString::fromStdString(out);
}

QChar Mnemonic(const QString& text) {
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != u'&') continue;
    if (text[i + 1] != u'&') return text[i + 1];
    // Skips the second half of "&&", which would otherwise look like the start of a mark: "A &&
    // &B" gives B.
    ++i;
  }
  return {};
}

QString WithoutMnemonic(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    // Drops the "&" and keeps what follows, so "&&" becomes "&"; a lone "&" at the end stays.
    if (text[i] == u'&' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

std::filesystem::path ToFsPath(const QString& path) {
  return std::filesystem::path(QFile::encodeName(path).toStdString());
}

QString FromFsPath(const std::filesystem::path& path) {
  return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

QString ShortenedPath(const QString& path) {
  constexpr qsizetype kMax = kShownPathLength;
  const QString dots = QStringLiteral("...");
  if (path.size() <= kMax) return path;
  // Without a '/', lastIndexOf gives -1: folder is then empty and name is the whole path.
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  const QString folder = path.left(slash + 1);  // with its closing '/'
  const QString name = path.mid(slash + 1);
  if (name.size() + dots.size() + 2 > kMax) {
    // No room for any folder: the name's own middle goes too, its start and end (with the
    // extension) stay.
    const qsizetype keep = kMax - 2 * dots.size() - 1;
    // keep is 60 - 6 - 1 = 53: 27 characters from the start and 26 from the end, with ".../" and
    // "..." making 60.
    return dots + QLatin1Char('/') + name.left(keep - keep / 2) + dots + name.right(keep / 2);
  }
  // The folder part's start and end, each up to a '/', around "...".
  const qsizetype room = kMax - name.size() - dots.size();
  // With a 10-character name room is 47 and the search goes back from index 22. A '/' found at 20
  // keeps 21 characters in front and leaves at most 26 for the tail, which moves forward to the
  // next '/'.
  qsizetype head = folder.lastIndexOf(QLatin1Char('/'), std::max<qsizetype>(room / 2 - 1, 0));
  qsizetype tail = folder.size() - (room - (head + 1));
  tail = folder.indexOf(QLatin1Char('/'), std::max<qsizetype>(tail, head + 1));
  return folder.left(head + 1) + dots + folder.mid(tail) + name;
}

QString FileErrorText(FileError error, FileAction action, const QString& path, bool namingFile) {
  const QString shown = ShortenedPath(path);
  QString text = QString::fromStdString(FileErrorMessage(error, action, shown.toStdString()));
  // Looks for the shortened path, because that is the form the message was given.
  if (namingFile && !text.contains(shown)) text = shown + u'\n' + text;
  return text;
}

}  // namespace kelvora
