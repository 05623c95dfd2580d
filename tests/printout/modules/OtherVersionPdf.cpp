// kvtool's PDF module as another release would build it: its entry points, another version.
// Its document must never be asked for.
#include <cstdlib>

extern "C" __attribute__((visibility("default"))) const char* kelvora_pdf_module_version() {
  return "1.0";
}

extern "C" __attribute__((visibility("default"))) void* kelvora_new_pdf_document(const void*) {
  std::abort();
}
