#pragma once

#include <QLabel>
#include <QTimer>

namespace tovme {

class Workstation;

// The main menu's line about the central database: "Records: N waiting" while the outbox is not
// empty, the last error as its tooltip, and the box when the database refuses the records (once
// per program run). It looks at the workstation's shipper every second; hidden without one.
class RecordsStatusLine final : public QLabel {
    Q_OBJECT
public:
    RecordsStatusLine(Workstation& ws, QWidget* parent = nullptr);

    // Takes the shipper's state now (the timer calls it).
    void refresh();

private:
    Workstation& ws_;
    QTimer timer_;
};

}  // namespace tovme
