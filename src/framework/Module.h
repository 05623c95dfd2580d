// The program's modules: Qt plugins that lie at a path relative to the program's folder (the
// same in the build folder as installed), loaded at their first use and kept for the run.
// A module is taken only when it offers the interface the program asks for, named with its
// version by its IID (Q_DECLARE_INTERFACE); Qt reads that from the file before loading it:
//   QString why;
//   QObject* loaded = LoadModule(ModulePath(KV_REPORT_MODULE_FROM_PROGRAM), kIid, &why);
//   auto* module = qobject_cast<ReportModule*>(loaded);  // null: why says why
#pragma once

#include <QString>

class QObject;

namespace kelvora {

// The path of a module at fromProgram, relative to the running program's folder.
QString ModulePath(const QString& fromProgram);

// The module at path, loaded (once for the run: a second call gives the same object), when its
// IID is iid. Null, with why in why: a path that names no file ("... is missing"), a file that
// is no module of ours, a module of another version (another IID), or what the dynamic loader
// says when it cannot load it.
QObject* LoadModule(const QString& path, const QString& iid, QString* why);

}  // namespace kelvora
