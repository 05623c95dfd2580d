/*
 * Runs kvtool on the command line's arguments and turns the outcome into the exit status: that of
 * RunKvtool, kExitOutput when standard output failed, or kExitInternal after a standard exception.
 */
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "base/AtomicFile.h"
#include "base/Catalogue.h"
#include "cli/Commands.h"
#include "cli/PdfOutput.h"

int main(int argc, char** argv) {
  using namespace kelvora::cli;
  kelvora::IgnoreFileSizeSignal();
  try {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    // Never destroyed: the process ends right after the run, and with it what the run left.
    static auto* const processEnd = new ProcessEnd;
    const int status = RunKvtool(args, std::cout, std::cerr, processEnd);
    // Flushed before the test, because a full disk may show only once the buffered output is
    // really written.
    std::cout.flush();
    if (!std::cout) {
      std::cerr << "kvtool: " << kelvora::Tr("cannot write the output") << '\n';
      return kExitOutput;
    }
    return status;
  } catch (const std::bad_alloc&) {
    std::cerr << "kvtool: " << kelvora::Tr("out of memory") << '\n';
  } catch (const std::exception& e) {
    std::cerr << "kvtool: " << e.what() << '\n';
  }
  return kExitInternal;
}
