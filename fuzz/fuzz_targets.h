#pragma once
// The bodies of the fuzz targets. Each *_fuzz.cpp defines one of these and,
// when built as a fuzzer (FH_FUZZ_MAIN), the LLVMFuzzerTestOneInput that
// calls it; the test binary links the same functions to replay the corpora.
//
// Every function takes any bytes at all and returns 0. A fault it can see
// for itself (an invariant of the game broken by the input) aborts, so the
// fuzzer records the input as a crash; the sanitizers catch the rest.
#include <cstddef>
#include <cstdint>

namespace fh::fuzz {

// The bytes as the saved game: the store opens them, and when the title
// offers Continue it is pressed and the restored game plays for a while.
int storeFuzzOne(const uint8_t* data, size_t size);

// The bytes as an automation script against a fresh headless game.
int scriptFuzzOne(const uint8_t* data, size_t size);

// The bytes as the snow layer's background list.
int xmlFuzzOne(const uint8_t* data, size_t size);

}  // namespace fh::fuzz

#ifdef FH_FUZZ_MAIN
#define FH_FUZZ_TARGET(fn)                                                      \
  extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {     \
    return fn(data, size);                                                      \
  }
#else
#define FH_FUZZ_TARGET(fn)
#endif
