#pragma once

#include <thread>

namespace tovme {

// Reads the font configuration on a thread of its own while the application connects to the
// display, so that the first words on screen (the splash) do not wait for it on the main thread.
// Made before the QApplication; the thread is joined when the object goes.
class FontWarmUp {
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

private:
    std::thread thread_;
};

}  // namespace tovme
