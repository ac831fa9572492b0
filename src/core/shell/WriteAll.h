#pragma once

#include <string_view>

namespace tovme {

// Writes all of `content` to the open descriptor `fd`, again after a signal (EINTR) or a short
// write. False when a write fails or writes nothing; part of `content` may then have been written.
bool WriteAll(int fd, std::string_view content);

}  // namespace tovme
