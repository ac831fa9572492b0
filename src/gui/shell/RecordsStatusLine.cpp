#include "gui/shell/RecordsStatusLine.h"

#include "core/records/CentralTexts.h"
#include "core/records/RecordShipper.h"
#include "core/shell/Messages.h"
#include "core/shell/Workstation.h"
#include "gui/shell/TextColour.h"

namespace tovme {

RecordsStatusLine::RecordsStatusLine(Workstation& ws, QWidget* parent) : QLabel(parent), ws_(ws) {
    setObjectName("lblRecordsWaiting");
    hide();
    // Without a shipper the line never shows.
    if (!ws_.recordShipper) return;
    SetTextColour(*this, QColor(0x80, 0x40, 0x00));
    connect(&timer_, &QTimer::timeout, this, &RecordsStatusLine::refresh);
    timer_.start(1000);
}

void RecordsStatusLine::refresh() {
    if (!ws_.recordShipper) return;
    const RecordShipper::Status status = ws_.recordShipper->status();
    setText(QString::fromStdString(RecordsWaitingText(status.waiting)));
    setToolTip(QString::fromStdString(status.lastError));
    setVisible(status.waiting > 0);
    if (auto refusal = ws_.recordShipper->takeRefusal()) {
        // The box waits for the technician; the timer must not stack more of them meanwhile.
        timer_.stop();
        msgBox(ws_.messages(), *refusal, MsgButtons::Ok, MsgIcon::Exclamation, "TovmeW");
        timer_.start(1000);
    }
}

}  // namespace tovme
