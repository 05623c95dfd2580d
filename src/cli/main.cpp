#include <cstdio>

int main() {
  std::fputs("kvtool: not yet\n", stderr);
  return 64;
}
