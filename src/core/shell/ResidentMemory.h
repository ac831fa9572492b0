#pragma once

namespace tovme {

// This process's resident memory (VmRSS) in KiB, or -1 when it cannot be read.
long ResidentKiB();

}  // namespace tovme
