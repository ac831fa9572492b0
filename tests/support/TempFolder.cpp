/*
 * Makes a unique folder under the system temporary folder with mkdtemp, and throws when that
 * fails. The folder is removed recursively on destruction, and errors are ignored so the
 * destructor never throws.
 */
#include "support/TempFolder.h"

#include <stdexcept>
#include <string>
#include <system_error>
#include <unistd.h>

namespace tovme::test {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tovme-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace tovme::test
