#include "framework/Module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QPluginLoader>

#include "framework/Texts.h"

namespace kelvora {

QString ModulePath(const QString& fromProgram) {
  return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).filePath(fromProgram));
}

QObject* LoadModule(const QString& path, const QString& iid, QString* why) {
  if (path.isEmpty() || !QFileInfo(path).isFile()) {
    // TRANSLATORS: %1 is the module's file, or "the module" where it has no name.
    *why = TrText("%1 is missing").arg(path.isEmpty() ? TrText("the module") : path);
    return nullptr;
  }
  QPluginLoader loader(path);
  // Kept for the run: what it makes lives as long as the windows that show it.
  loader.setLoadHints(QLibrary::PreventUnloadHint);
  // The IID comes from the file's metadata; a module of another version is not loaded at all.
  const QString found = loader.metaData().value(QStringLiteral("IID")).toString();
  if (found.isEmpty()) {
    *why = TrText("%1 is not a module of this program").arg(path);
    return nullptr;
  }
  if (found != iid) {
    // TRANSLATORS: %1 is the module's file, %2 its version, %3 the version the program takes.
    *why = TrText("%1 is a module of another version (%2; this program takes %3)")
               .arg(path, found, iid);
    return nullptr;
  }
  QObject* instance = loader.instance();
  if (instance == nullptr) *why = loader.errorString();
  return instance;
}

}  // namespace kelvora
