#include "core/shell/WriteAll.h"

#include <cerrno>
#include <cstddef>

#include <unistd.h>

namespace tovme {

bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0 && errno == EINTR) continue;
        // Nothing written for a non-empty request would only repeat: a failure, not a loop.
        if (written <= 0) return false;
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace tovme
