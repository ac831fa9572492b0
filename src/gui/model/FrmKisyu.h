#pragma once

#include "core/model/ModelSelection.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;

namespace tovme {

class Workstation;

// The model selection screen: model, destination, television system and port of the interface
// unit, and the check of the unit's firmware version. Shown modally from the main menu; leaving it
// shows the main menu again.
class FrmKisyu final : public QDialog {
    Q_OBJECT
public:
    // `showMenu` brings the main menu back when the screen is left.
    FrmKisyu(Workstation& ws, std::function<void()> showMenu, QWidget* parent = nullptr);

    // The screen's load; the saved settings follow from Timer1 once the event loop runs. False,
    // after its message, when there is no model data and the program must end.
    bool Load();
    // Captions from the string table in the current language.
    void SetCaptions();

    const ModelSelection& selection() const { return selection_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Escape does nothing: the screen is left by "To Menu" or its close control.
    void reject() override {}

private:
    void buildLayout();
    QComboBox* makeCombo(const char* name);
    void showSelection();
    void loadSavedSettings();
    void toMenu();
    void checkVersion();

    Workstation& ws_;
    ModelSelection selection_;
    std::function<void()> showMenu_;

    QLabel* modelLabel_ = nullptr;
    QLabel* destLabel_ = nullptr;
    QLabel* portLabel_ = nullptr;
    QLabel* unitLabel_ = nullptr;  // which interface unit is in use
    QComboBox* models_ = nullptr;
    QComboBox* dests_ = nullptr;
    QComboBox* ports_ = nullptr;
    QGroupBox* tvFrame_ = nullptr;
    QRadioButton* ntsc_ = nullptr;
    QRadioButton* pal_ = nullptr;
    QGroupBox* languageFrame_ = nullptr;
    QRadioButton* japanese_ = nullptr;
    QRadioButton* english_ = nullptr;
    QPushButton* versionCheck_ = nullptr;
    QPushButton* toMenu_ = nullptr;
    QTimer* timer_ = nullptr;
};

}  // namespace tovme
