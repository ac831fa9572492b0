#pragma once

namespace tovme {

// A progress bar as long file and camcorder operations drive it.
class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    virtual void setProgressMaximum(int maximum) = 0;
    virtual void setProgressValue(int value) = 0;
};

}  // namespace tovme
