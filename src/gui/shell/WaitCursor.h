#pragma once

namespace tovme {

// The hourglass while long work runs in a user action; the normal pointer returns when it ends.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace tovme
