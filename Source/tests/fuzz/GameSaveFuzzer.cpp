/*
 * Hands each libFuzzer input, with CheckGameSave as callback, to Fuzz and returns its result.
 */
#include "GameSaveCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return FuzzSupport::Fuzz(&FuzzChecks::CheckGameSave, data, size);
}
