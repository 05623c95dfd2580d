// The module of printing and graphs as the program loads it: the module built beside the
// program offers the interface under this version's IID; a module of another version, a file
// that is no module and a path that names nothing are refused, each saying so.
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "framework/CustomControl.h"
#include "framework/DialogTemplate.h"
#include "framework/Module.h"
#include "framework/ScriptedDialogs.h"
#include "ids/ControlIds.h"
#include "view/ReportModule.h"

using namespace kelvora;

namespace {

// The program's module folder, from this test's folder: both lie one folder below the build
// folder's top.
QString ModuleFolder() { return QFileInfo(ModulePath(KV_REPORT_MODULE_FROM_PROGRAM)).path(); }

}  // namespace

class ReportModuleTest : public QObject {
  Q_OBJECT
 private slots:
  void refusedModules_data();
  void refusedModules();
  void theProgramsModuleOffersPrintingAndGraphs();
};

void ReportModuleTest::refusedModules_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<QString>("why");
  const QString iid = QStringLiteral(KV_REPORT_MODULE_IID);
  QTest::newRow("another version")
      << QString(KV_OTHER_VERSION_REPORTS)
      << QString(
             "%1 is a module of another version "
             "(org.kelvora.Vantreel.ReportModule/1.0; this program takes %2)")
             .arg(KV_OTHER_VERSION_REPORTS, iid);
  const QString library = ModuleFolder() + "/libkelvora-core.so";
  QTest::newRow("no module") << library << library + " is not a module of this program";
  QTest::newRow("missing") << "/nowhere/kelvora-reports.so"
                           << "/nowhere/kelvora-reports.so is missing";
  // An empty path must not open the program itself.
  QTest::newRow("empty") << QString() << "the module is missing";
}

void ReportModuleTest::refusedModules() {
  QFETCH(QString, path);
  QFETCH(QString, why);
  QString said;
  QCOMPARE(LoadModule(path, KV_REPORT_MODULE_IID, &said), nullptr);
  QCOMPARE(said, why);
}

void ReportModuleTest::theProgramsModuleOffersPrintingAndGraphs() {
  QString why;
  QObject* loaded =
      LoadModule(ModulePath(KV_REPORT_MODULE_FROM_PROGRAM), KV_REPORT_MODULE_IID, &why);
  QVERIFY2(loaded != nullptr, qPrintable(why));
  // The run's module is that one, and a second load gives the same.
  ScriptedDialogs dialogs;
  QStringList messages;
  dialogs.message = [&](const QString& text, MessageButtons, MessageIcon) {
    messages << text;
    return MessageResult::Ok;
  };
  ReportModule* module = LoadReportModule(dialogs);
  QVERIFY2(module != nullptr, qPrintable(messages.join('\n')));
  QCOMPARE(dynamic_cast<QObject*>(module), loaded);
  QCOMPARE(LoadModule(ModulePath(KV_REPORT_MODULE_FROM_PROGRAM), KV_REPORT_MODULE_IID, &why),
           loaded);
  // Its graph control is the one the dialogs' templates name.
  QWidget parent;
  const ControlTemplate graph{
      ControlKind::Custom, ids::kCtlGraphBmi, 0, 0, 100, 60, "", 0, kGraphClass, {}};
  std::unique_ptr<QWidget> made(module->MakeGraph(graph, &parent));
  QVERIFY(made != nullptr);
  QCOMPARE(made->metaObject()->className(), "kelvora::GraphControl");
  QVERIFY(messages.isEmpty());
}

QTEST_MAIN(ReportModuleTest)
#include "ReportModuleTest.moc"
