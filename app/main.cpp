#include <cstdio>

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  std::puts("fernhollow " FH_VERSION);
  return 0;
}
