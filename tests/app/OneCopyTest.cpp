// Every piece of the program exists once in its process. The running program's objects, as its
// process maps them (/proc/PID/maps), and the module of printing and graphs it loads at the
// first print or graph: for one function of each layer exactly one of them defines it, the one
// that holds the layer, and no function or object of ours is defined in two of them. The symbol
// tables are read from the files (the build folder's are not stripped), locals too: a copy the
// linker hid is still a copy.
#include <cxxabi.h>
#include <elf.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtTest>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "TestEnvironment.h"

using namespace kelvora;

namespace {

constexpr int kProcessTimeoutMs = 30000;

// Where each layer's code is: one function of it (its name as the demangler gives it, without
// the parameters), and the file that must hold it. kv_ids holds constants only.
const struct {
  const char* layer;
  const char* function;
  const char* object;
} kLayers[] = {
    {"kv_base", "kelvora::LoadString", "libkelvora-core.so"},
    {"kv_food", "kelvora::FoodBook::Text", "libkelvora-core.so"},
    {"kv_day", "kelvora::DayModel::Eat", "libkelvora-core.so"},
    {"kv_health", "kelvora::ProjectPlan", "libkelvora-core.so"},
    {"kv_settings", "kelvora::SettingsFile::WriteValue", "libkelvora-core.so"},
    {"kv_printout", "kelvora::AnalysisReport::PrintPage", "libkelvora-core.so"},
    {"kv_framework", "kelvora::ScreenDialogs::Message", "libkelvora-gui.so"},
    {"kv_resources", "kelvora::MainMenu", "libkelvora-gui.so"},
    {"kv_controls", "kelvora::SpinButton::Make", "libkelvora-gui.so"},
    {"kv_view", "kelvora::CRynView::OnInitialUpdate", "libkelvora-gui.so"},
    {"kv_reports", "kelvora::LinkedReports::MakeGraph", "kelvora-reports.so"},
    {"kv_tools", "kelvora::CBodyMassDlg::CBodyMassDlg", "kelvora"},
    {"kv_shell", "kelvora::OpenRequestText", "kelvora"},
    {"kv_app", "kelvora::CRynApp::InitInstance", "kelvora"},
};

QString Demangled(const char* name) {
  int status = 0;
  char* text = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  QString result = QString::fromLatin1(status == 0 && text != nullptr ? text : name);
  std::free(text);
  return result;
}

// The functions and objects of namespace kelvora that the ELF file at path defines, by mangled
// name, each with whether the file offers it to others (a global, not weak, symbol: a function
// defined out of line in its layer's library): from the full symbol table, else the dynamic one.
// Inline functions and template instances are weak, or local where hidden, in every object
// that uses them.
std::map<std::string, bool> DefinedSymbols(const QString& path) {
  std::map<std::string, bool> defined;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return defined;
  const QByteArray bytes = file.readAll();
  const char* data = bytes.constData();
  const auto size = static_cast<std::size_t>(bytes.size());
  if (size < sizeof(Elf64_Ehdr) || std::memcmp(data, ELFMAG, SELFMAG) != 0) return defined;
  Elf64_Ehdr header;
  std::memcpy(&header, data, sizeof header);
  if (header.e_shoff == 0 || header.e_shoff + header.e_shnum * sizeof(Elf64_Shdr) > size)
    return defined;
  const auto section = [&](std::size_t i) {
    Elf64_Shdr shdr;
    std::memcpy(&shdr, data + header.e_shoff + i * sizeof(Elf64_Shdr), sizeof shdr);
    return shdr;
  };
  std::size_t table = header.e_shnum;
  for (std::size_t i = 0; i < header.e_shnum; ++i) {
    const Elf64_Shdr shdr = section(i);
    if (shdr.sh_type == SHT_SYMTAB) table = i;
    if (shdr.sh_type == SHT_DYNSYM && table == header.e_shnum) table = i;
  }
  if (table == header.e_shnum) return defined;
  const Elf64_Shdr symbols = section(table);
  const Elf64_Shdr names = section(symbols.sh_link);
  if (symbols.sh_offset + symbols.sh_size > size || names.sh_offset + names.sh_size > size)
    return defined;
  for (std::size_t at = 0; at + sizeof(Elf64_Sym) <= symbols.sh_size; at += sizeof(Elf64_Sym)) {
    Elf64_Sym symbol;
    std::memcpy(&symbol, data + symbols.sh_offset + at, sizeof symbol);
    const int type = ELF64_ST_TYPE(symbol.st_info);
    if (symbol.st_shndx == SHN_UNDEF || (type != STT_FUNC && type != STT_OBJECT)) continue;
    if (symbol.st_name >= names.sh_size) continue;
    const std::string name(data + names.sh_offset + symbol.st_name);
    // Ours, and not of a file's own unnamed namespace.
    if (name.find("7kelvora") == std::string::npos || name.find("_GLOBAL__N") != std::string::npos)
      continue;
    // GCC's clones of a function (.cold, .constprop) are parts of the same one.
    if (name.find('.') != std::string::npos) continue;
    defined[name] = defined[name] || ELF64_ST_BIND(symbol.st_info) == STB_GLOBAL;
  }
  return defined;
}

// The files the process pid has mapped, once each.
QStringList MappedFiles(qint64 pid) {
  QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
  if (!maps.open(QIODevice::ReadOnly)) return {};
  QStringList files;
  for (const QByteArray& line : maps.readAll().split('\n')) {
    const qsizetype slash = line.indexOf(" /");
    if (slash < 0) continue;
    const QString file = QString::fromLocal8Bit(line.mid(slash + 1).trimmed());
    if (!files.contains(file)) files << file;
  }
  return files;
}

}  // namespace

class OneCopyTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { env_ = std::make_unique<test::Environment>(); }
  void cleanupTestCase() { env_.reset(); }
  void eachLayerOnceInTheRunningProgramAndItsModule();

 private:
  std::unique_ptr<test::Environment> env_;
};

void OneCopyTest::eachLayerOnceInTheRunningProgramAndItsModule() {
  QProcess program;
  program.setWorkingDirectory(env_->Path("work"));
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  program.setProcessEnvironment(environment);
  program.start(KELVORA_PATH, {"-e"});
  QVERIFY(program.waitForStarted(kProcessTimeoutMs));
  // The dynamic loader maps the program's libraries before its code runs.
  QStringList files;
  QTRY_VERIFY_WITH_TIMEOUT(
      (files = MappedFiles(program.processId())).join(' ').contains("libkelvora-gui.so"),
      kProcessTimeoutMs);
  program.terminate();  // SIGTERM ends it as a signal does: nothing to keep
  QVERIFY(program.waitForFinished(kProcessTimeoutMs));
  const QString module =
      QFileInfo(KELVORA_PATH).dir().filePath(QStringLiteral(KV_REPORT_MODULE_FROM_PROGRAM));
  QVERIFY2(QFile::exists(module), qPrintable(module));
  QVERIFY2(!files.contains(QFileInfo(module).canonicalFilePath()), "a start loads no module");
  files << QFileInfo(module).canonicalFilePath();

  // Where each symbol of ours is defined.
  std::map<std::string, QStringList> definedIn;
  std::map<std::string, bool> offered;
  for (const QString& file : files) {
    for (const auto& [name, global] : DefinedSymbols(file)) {
      definedIn[name] << QFileInfo(file).fileName();
      offered[name] = offered[name] || global;
    }
  }
  QVERIFY2(definedIn.size() > 1000, "the program's symbols were not read");
  for (const auto& layer : kLayers) {
    QSet<QString> holders;
    for (const auto& [name, objects] : definedIn)
      if (Demangled(name.c_str()).section(u'(', 0, 0).remove(QLatin1String("[abi:cxx11]")) ==
          QLatin1String(layer.function))
        for (const QString& object : objects) holders << object;
    QVERIFY2(holders == QSet<QString>{layer.object},
             qPrintable(QStringLiteral("%1 (%2) is in %3")
                            .arg(layer.layer, layer.function,
                                 QStringList(holders.begin(), holders.end()).join(", "))));
  }
  // What one object offers, no other object has a copy of.
  QStringList twice;
  for (const auto& [name, objects] : definedIn)
    if (objects.size() > 1 && offered[name])
      twice << Demangled(name.c_str()) + " in " + objects.join(", ");
  QVERIFY2(twice.isEmpty(), qPrintable(twice.mid(0, 20).join('\n')));
}

QTEST_GUILESS_MAIN(OneCopyTest)
#include "OneCopyTest.moc"
