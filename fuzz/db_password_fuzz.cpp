// Model databases opened with the workstation's password, as every screen opens them.
#include "DbFuzz.h"

#include "core/shell/db/DatabaseSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tovme::fuzz::OpenAndRead(data, size, tovme::DatabaseSettings{}.password);
    return 0;
}
