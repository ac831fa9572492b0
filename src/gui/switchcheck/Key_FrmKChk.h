#pragma once

#include "core/switchcheck/SwitchCheck.h"

#include <QWidget>

#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tovme {

class ClickableLabel;

// One of the three switch check screens "Key_FrmKChk1" … "Key_FrmKChk3": the names of up to
// forty-four switches, coloured while shown pressed, and the buttons. The screens are driven by
// Key_SwitchCheck; a screen only shows what it is told and reports its buttons.
class Key_FrmKChk final : public QWidget {
    Q_OBJECT
public:
    Key_FrmKChk(int screen, const SwitchCheckCaptions& captions, QWidget* parent = nullptr);

    int screen() const { return screen_; }
    int labelCount() const { return static_cast<int>(labels_.size()); }

    void setHeading(const QString& text);
    void setIndicator(const QString& text);
    // Name of label `i`; a label without a name is hidden.
    void setName(int i, const QString& name);
    void setLit(int i, bool lit);
    void showProhibition(bool set, const SwitchCheckCaptions& captions);
    void showDisplayMode(bool live);
    // Image1 and Image2: hidden, or an arrow to the left (true) or to the right.
    void setArrow(int image, bool visible, bool left);
    // The window frame's close control reports closedByFrame(); a close the check asks for does not.
    void closeQuietly();

signals:
    void toMenu();
    void prohibition();
    void colorsClear();
    void cycleMemory();
    void imageClicked(int image);
    void closedByFrame();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    int screen_;
    bool closingQuietly_ = false;
    QLineEdit* heading_ = nullptr;
    std::vector<QLabel*> labels_;
    QLabel* indicator_ = nullptr;
    QPushButton* prohibition_ = nullptr;
    QPushButton* colorsClear_ = nullptr;
    QPushButton* cycleMemory_ = nullptr;
    ClickableLabel* images_[2] = {nullptr, nullptr};
};

// The colours of the check: names white, light cyan while shown pressed; the prohibition button
// light blue while released, light red while set (as is "Cycle Memory" in the live display).
inline constexpr char kSwitchWhite[] = "#ffffff";
inline constexpr char kSwitchCyan[] = "#00ffff";
inline constexpr char kLightBlue[] = "#c0c0ff";
inline constexpr char kLightRed[] = "#ffc0c0";

}  // namespace tovme
