// Part of every core test program: the tests expect English, whatever the language of the one
// who runs them; a test that wants another language sets it itself. kvtool, which the tests
// run, inherits it. (A property of CTest cannot carry it: the discovery of GoogleTest's
// tests keeps only the first variable of a list.)
#include <cstdlib>

namespace {

const bool kEnglish = [] {
  setenv("LC_ALL", "C.UTF-8", 1);
  unsetenv("LANGUAGE");
  return true;
}();

}  // namespace
