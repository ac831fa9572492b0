#pragma once

#include "core/datahandling/ProgressSink.h"
#include "core/editors/EvrEditor.h"

#include <QDialog>

#include <array>
#include <filesystem>
#include <functional>
#include <optional>

class QAction;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace tovme {

class PageGrid;
struct MenuScreens;

// The EVR editor "EVR_Editor": standard data files made page by page over the shared page store.
// The logic is EvrEditor's; the grids are the data handling screen's PageGrid showing the
// editor's own entries.
class ECyo_FrmDchkStart final : public QDialog, private ProgressSink {
    Q_OBJECT
public:
    explicit ECyo_FrmDchkStart(Workstation& ws, QWidget* parent = nullptr);

    void Form_Load();

    // The file dialogs of Load File and Save File: start folder → the chosen file, or nullopt.
    using FileChooser =
        std::function<std::optional<std::filesystem::path>(const std::filesystem::path& folder)>;
    void setFileChoosers(FileChooser open, FileChooser save) {
        chooseLoad_ = std::move(open);
        chooseSave_ = std::move(save);
    }

    EvrEditor& editor() { return editor_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void showTabs();
    void refreshGrid(int page);
    void load();
    void save();
    void setProgressMaximum(int maximum) override;
    void setProgressValue(int value) override;

    Workstation& ws_;
    EvrEditor editor_;
    FileChooser chooseLoad_;
    FileChooser chooseSave_;
    bool syncing_ = false;
    QTabWidget* SSTab1_ = nullptr;
    std::array<PageGrid*, EvrEditor::kTabs> grids_{};
    std::array<QPushButton*, EvrEditor::kTabs> CmdPageSet_{};
    QLineEdit* TxtTitle_ = nullptr;
    QProgressBar* ProgressBar1_ = nullptr;
};

// The data-creating menu's "* EVR data".
void RegisterEvrEditor(MenuScreens& screens, Workstation& ws);

}  // namespace tovme
