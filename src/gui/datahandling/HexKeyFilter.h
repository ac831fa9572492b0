#pragma once

#include <QObject>

namespace tovme {

// The key filter of the hexadecimal entry boxes: digits, A–F and the editing keys pass, a–f are
// typed as upper case, every other character is swallowed.
class HexKeyFilter final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tovme
