// The string table as QString.
#pragma once

#include <QString>

namespace kelvora {

QString LoadText(int id);
// LoadText(id) with "%1" replaced by arg.
QString FormatLoadText(int id, const QString& arg);

}  // namespace kelvora
