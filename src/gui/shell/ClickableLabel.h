#pragma once

#include <QLabel>

namespace tovme {

// A label that acts on a click, like the "Editor Mode" label of the main menu.
class ClickableLabel final : public QLabel {
    Q_OBJECT
public:
    explicit ClickableLabel(const QString& text, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace tovme
