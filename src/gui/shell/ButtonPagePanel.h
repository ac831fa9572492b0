#pragma once

#include <QWidget>

#include <array>

class QLabel;
class QPushButton;

namespace tovme {

struct OpenFileRequest;

// The twelve sequence buttons of a menu screen (adjustment, auto test) in two columns of six — odd
// buttons left, even right, top to bottom — with Prev, the page label and Next below them. A left
// click is `clicked`; any other click offers the screen's popup when the button is let go.
class ButtonPagePanel final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kButtons = 12;

    explicit ButtonPagePanel(QWidget* parent = nullptr);

    QPushButton* CmdButton(int k) const { return CmdButton_[static_cast<std::size_t>(k - 1)]; }
    QPushButton* CmdPage(int index) const { return CmdPage_[static_cast<std::size_t>(index)]; }
    QLabel* LblPage() const { return LblPage_; }

signals:
    void clicked(int k);
    void otherClicked(int k);
    void previous();
    void next();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<QPushButton*, kButtons> CmdButton_{};
    std::array<QPushButton*, 2> CmdPage_{};
    QLabel* LblPage_ = nullptr;
};

// A push button with the system's control name that never takes Enter as its own.
QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& text = {});

// The standard file-open dialog (`CommonDialog1`) for an Open command; the chosen path, or an empty
// text when the technician cancels.
QString ChooseFileToOpen(QWidget* parent, const OpenFileRequest& request);

}  // namespace tovme
