/*
 * Holds the layouts of two dialogs as constant data: each function builds its template on the
 * first call, keeps it in a local static and hands out a reference to that one object. The
 * reference stays good until the program ends, and later calls cost no rebuilding. Rows are filled
 * by position (kind, id, x, y, width, height, text, style), so a value left out in the middle
 * shifts all that follow.
 */
#include "resources/AppDialogs.h"

#include "base/Catalogue.h"
#include "ids/ControlIds.h"
#include "ids/DialogIds.h"

namespace kelvora {

using namespace ids;

// clang-format off: templates read best one control a line.
const DialogTemplate& AboutBoxTemplate() {
  // Labels with fixed wording have the id -1 and are marked with N_ for translation. The three
  // parenthesised texts are unmarked and sit in controls with ids of their own. The rule and the
  // OK button share a right edge: 55 + 200 = 215 + 40 = 255.
  static const DialogTemplate t{
      kDlgAbout,
      N_("About Kelvora Vantreel"),
      8,
      "Helv",
      80,
      40,
      261,
      99,
      kDialogCaption | kDialogSysMenu | kDialogModalFrame,
      {
          {ControlKind::OwnerDrawButton, kCtlIconButton, 6, 6, 38, 40, "", kStyleDisabled},
          {ControlKind::Static, -1, 55, 6, 133, 8, N_("Kelvora Vantreel for Windows Version 2.0")},
          {ControlKind::BlackRect, -1, 55, 49, 200, 1, ""},
          {ControlKind::Static, -1, 55, 59, 63, 8, N_("Available Memory:")},
          {ControlKind::Static, kCtlFreeMemory, 127, 59, 129, 8, "(Avail mem)"},
          {ControlKind::Static, -1, 55, 67, 64, 8, N_("Math Co-processor:")},
          {ControlKind::Static, kCtlCoprocessor, 127, 67, 129, 8, "(Math coprocessor)"},
          {ControlKind::Static, -1, 55, 75, 70, 8, N_("Disk Space:")},
          {ControlKind::Static, kCtlDiskSpace, 127, 75, 128, 8, "(Disk space)"},
          {ControlKind::DefPushButton, kCtlOk, 215, 6, 40, 14, N_("OK"), kStyleTabStop},
      },
  };
  return t;
}

const DialogTemplate& StartupBannerTemplate() {
  // The notice lines are 8 high and 8 apart, from 36 to 76, so the last ends at 84 of 92.
  static const DialogTemplate t{
      kDlgStartupBanner,
      "",
      8,
      "Helv",
      80,
      40,
      237,
      92,
      kDialogPopup | kDialogModalFrame,
      {
          {ControlKind::OwnerDrawButton, kCtlIconButton, 6, 6, 38, 40, "", kStyleDisabled},
          {ControlKind::Static, -1, 53, 6, 164, 8, N_("Kelvora Vantreel version 2.0")},
          {ControlKind::BlackRect, -1, 53, 30, 184, 1, ""},
          // TRANSLATORS: this and the five texts after it are the lines of one notice, each a
          // line of its own width: break the translation across them as its paragraph reads.
          {ControlKind::Static, -1, 53, 36, 182, 8, N_("This program is protected by copyright.")},
          {ControlKind::Static, -1, 53, 44, 182, 8,
           N_("You may copy and distribute it only under")},
          {ControlKind::Static, -1, 53, 52, 182, 8,
           N_("the GNU General Public License, version 3")},
          {ControlKind::Static, -1, 53, 60, 182, 8, N_("or later. Copying or distributing it in")},
          {ControlKind::Static, -1, 53, 68, 182, 8,
           N_("any other way infringes the copyright and")},
          {ControlKind::Static, -1, 53, 76, 182, 8,
           N_("can lead to civil and criminal penalties.")},
      },
  };
  return t;
}
// clang-format on

}  // namespace kelvora
