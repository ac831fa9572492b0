#pragma once

#include <QScrollBar>

namespace tovme {

// The scroll bar beside the Address and Data boxes: FF at the top, 00 at the bottom, a page at 16.
// The upper arrow and a click above the handle raise the value, as the bar shows it.
class ByteScrollBar final : public QScrollBar {
    Q_OBJECT
public:
    explicit ByteScrollBar(QWidget* parent = nullptr);
};

}  // namespace tovme
