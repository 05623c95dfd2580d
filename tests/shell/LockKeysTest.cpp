// The lock keys from the kernel's keyboard LEDs, where there is no X server to ask.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TempFolder.h"
#include "shell/LockKeys.h"

namespace kelvora {
namespace {

namespace fs = std::filesystem;

class LedsFolder : public test::TempFolderTest {
 protected:
  void Led(const std::string& name, const std::string& brightness) {
    fs::create_directories(folder_ / name);
    std::ofstream(folder_ / name / "brightness") << brightness;
  }
};

TEST_F(LedsFolder, EachKeyFromItsLedsAnyOfThemLit) {
  Led("input3::capslock", "1\n");
  Led("input3::numlock", "0\n");
  Led("input3::scrolllock", "0\n");
  Led("input7::scrolllock", "255\n");  // a second keyboard
  Led("phy0-led", "1\n");              // no key's
  EXPECT_EQ(KernelLockKeyStates(folder_), (LockKeyStates{true, false, true}));
}

TEST_F(LedsFolder, NoKeysLedsGiveNothing) {
  EXPECT_EQ(KernelLockKeyStates(folder_), std::nullopt);
  Led("phy0-led", "1\n");
  Led("input3::capslock", "");  // unreadable
  EXPECT_EQ(KernelLockKeyStates(folder_), std::nullopt);
  EXPECT_EQ(KernelLockKeyStates(folder_ / "missing"), std::nullopt);
  EXPECT_EQ(X11LockKeyStates(nullptr), std::nullopt);
}

}  // namespace
}  // namespace kelvora
