// Model databases (.adb, .prs, .kch, ...): any bytes as the file, opened without a password as
// the converter and the table makers open them, then read as the screens read them.
#include "DbFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tovme::fuzz::OpenAndRead(data, size, "");
    return 0;
}
