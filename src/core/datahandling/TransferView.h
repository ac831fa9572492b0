#pragma once

#include "core/datahandling/ProgressSink.h"

#include <string>

namespace tovme {

// What the page transfers show on the data handling screen while they run. The grids show the
// page store, so a repaint is all it takes to show what a transfer put there.
class TransferView : public ProgressSink {
public:
    // Set_Picture modes: the transfer arrow and the READ, WRITE and Restore buttons.
    static constexpr int kNoArrow = 0;       // no arrow, buttons enabled
    static constexpr int kReadingArrow = 1;  // camcorder → computer, buttons disabled
    static constexpr int kWritingArrow = 2;  // computer → camcorder, buttons disabled

    // Shows tab `tab` (the page list has selected it already).
    virtual void selectTab(int tab) = 0;
    virtual void setProgressVisible(bool visible) = 0;
    // The status line ("Reading: 5").
    virtual void setStatus(const std::string& text) = 0;
    virtual void setStatusVisible(bool visible) = 0;
    virtual void Set_Picture(int mode) = 0;
    // The hourglass pointer on (true) or off again; calls come in pairs.
    virtual void setHourglass(bool on) = 0;
    // Paints what changed now, in the middle of the transfer.
    virtual void repaint() = 0;
};

// Shows nothing: for transfers run without a screen (the command line, benchmarks).
class QuietTransferView final : public TransferView {
public:
    void setProgressMaximum(int) override {}
    void setProgressValue(int) override {}
    void selectTab(int) override {}
    void setProgressVisible(bool) override {}
    void setStatus(const std::string&) override {}
    void setStatusVisible(bool) override {}
    void Set_Picture(int) override {}
    void setHourglass(bool) override {}
    void repaint() override {}
};

}  // namespace tovme
