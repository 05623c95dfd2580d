#include "framework/Texts.h"

#include <string>
#include <string_view>

#include "base/StringTable.h"

namespace kelvora {

QString LoadText(int id) {
  const std::string_view text = LoadString(id);
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString FormatLoadText(int id, const QString& arg) {
  // The core's FormatText, so "%1" inside arg is never expanded again.
  const std::string out = FormatText(LoadString(id), arg.toStdString());
  return QString::fromStdString(out);
}

}  // namespace kelvora
