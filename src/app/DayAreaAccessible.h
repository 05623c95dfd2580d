// The day windows' area as screen readers see it. Its windows are plain parts, which Orca
// does not call again ("layered pane", "KVT1") whenever the focus comes back to a day from a
// dialog: the main window's title names the day already. Instead, going to another day's
// window says that day's title.
#pragma once

class QMdiArea;

namespace kelvora {

void InstallDayAreaAccessible(QMdiArea* area);

}  // namespace kelvora
