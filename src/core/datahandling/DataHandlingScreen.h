#pragma once

#include "core/datahandling/NotSupportedWarning.h"
#include "core/datahandling/PageCompare.h"
#include "core/datahandling/PageList.h"
#include "core/datahandling/PageTransfers.h"
#include "core/datahandling/TransferView.h"
#include "core/datahandling/WriteVerify.h"
#include "core/shell/Workstation.h"

#include <bitset>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tovme {

class PageStore;

// What READ and WRITE show beyond the transfer: the short activity word and whether the grids
// redraw while the transfer runs.
class DataScreenView : public TransferView {
public:
    virtual void setActivity(const std::string& word) = 0;  // Label3: "Reading", "Writing"
    virtual void setGridRedraw(bool on) = 0;
};

// The data handling screen without its window: its model, system and destination lists, the page
// list and the run-wide page store it shows, and what each of its events does. The window mirrors
// these into its controls and forwards the technician's actions.
class DataHandlingScreen {
public:
    static constexpr char kToMenuQuestion[] = "All Unsaved Data will be Lost. Do you want to continue?";
    static constexpr char kWriteCompletedText[] = "Data Write Completed.";
    static constexpr char kWriteCompletedTitle[] = "Data Write";
    static constexpr char kNoInformationText[] = "No Infomation";
    static constexpr char kNotSupportedText[] = "This Model is Not Supported, or does not Exist.";

    explicit DataHandlingScreen(Workstation& ws);

    // --- What the controls show ---
    const std::vector<std::string>& models() const { return models_; }  // CmbModelName
    const std::string& model() const { return model_; }
    const std::vector<std::string>& tvSystems() const { return systems_; }  // CmbTypeMoth
    const std::string& tvSystem() const { return system_; }
    const std::vector<std::string>& destinations() const { return dests_; }  // CmbTypeName
    const std::string& destination() const { return dest_; }
    // RichTextBox1: the model information text, shown once the start-up selection has run.
    const std::string& information() const { return information_; }
    bool informationShown() const { return informationShown_; }
    // The model's data folder (model, system, destination); the data files live in its "Usr".
    const std::filesystem::path& DataFolder() const { return dataFolder_; }
    PageList& pages() { return pages_; }
    const PageList& pages() const { return pages_; }
    PageStore& store();
    const PageStore& store() const;
    bool loading() const { return loading_; }

    // --- Events ---
    // Form_Load: the page store's pages 0–F emptied, the page list of the current model, the link
    // opened, the model list and the saved model. False when the link did not open: the unit error
    // was shown and the screen stays without model lists.
    bool Load();
    // The one-shot start-up selection after load: the saved model, system and destination chosen
    // as if by hand, and the information text shown.
    void StartUpSelection();
    // A model picked in CmbModelName: its systems and the destinations of the first, as if the
    // first of each was picked.
    void ChooseModel(const std::string& model);
    // A system picked in CmbTypeMoth. A system without destinations is reported and the other
    // system is tried once.
    void ChooseTvSystem(const std::string& tvSystem);
    // A destination picked in CmbTypeName: the store's pages 0–F emptied, the information text and
    // the page list of the model for that destination.
    void ChooseDestination(const std::string& dest);

    // --- The Page, Address and Data boxes ---
    // The technician changed the Data box (typing, pasting or the scroll bar): two characters other
    // than "xx" are stored at Page/Address (a change marks the cell edited); an emptied box empties
    // the cell.
    void DataChanged(std::string_view page, std::string_view address, std::string_view text);
    // Enter in the Data box: "XX" or "-1" store a byte the camcorder does not have ("XX"); anything
    // else is stored as the byte its hex digits give. Returns the box's new text (two digits or "XX").
    std::string DataEntered(std::string_view page, std::string_view address, std::string_view text);
    // Restore: the reference back into the cell at Page/Address. Returns the Data box's new text.
    std::string Restore(std::string_view page, std::string_view address);

    // --- READ and WRITE ---
    enum class RunResult { Ignored, NoLink, Ran };
    bool locked() const { return lockout_; }
    // Timer3's tick: clicks are taken again.
    void Timer3Tick() { lockout_ = false; }
    // READ: ignored while locked; the link check; the write-enable bytes on and off; the transfer.
    RunResult Read(const TransferRequest& request, DataScreenView& view);
    // WRITE: as READ, with the write-enable bytes on around the transfer; "Data Write Completed."
    // when everything was written. With backups on, the camcorder is backed up first (once per
    // camcorder and run) and a backup that fails stops the write. With verify on, what the
    // camcorder took is read back, and differences are shown instead of "Data Write Completed.".
    RunResult Write(const TransferRequest& request, DataScreenView& view);

    // --- Safe writes: the menu's ticks, remembered in TovmeW.ini ---
    bool verifyWrites() const { return verifyWrites_; }
    void setVerifyWrites(bool on);
    bool backupWrites() const { return backupWrites_; }
    void setBackupWrites(bool on);
    // What the last WRITE read back (empty without verify) and the backup it saved (empty if none).
    const VerifyReport& lastVerify() const { return lastVerify_; }
    const std::filesystem::path& lastBackup() const { return lastBackup_; }
    // Where the backups of the screen's model and destination are kept.
    std::filesystem::path backupFolder() const;

    // --- Compare ---
    struct Comparison {
        bool active = false;
        bool withStore = false;             // the store (left) against a file; else two files
        std::filesystem::path left, right;  // the files; `left` empty for the store
        std::vector<CompareDifference> differences;
    };
    // The store against a data or standard file, over the pages of the tabs. False, compare mode
    // unchanged, when the file cannot be used (the reason was shown).
    bool CompareWithFile(const std::filesystem::path& file);
    // One file against another, over every page.
    bool CompareFiles(const std::filesystem::path& left, const std::filesystem::path& right);
    // The store changed (read, edited, loaded): the store's comparison is made again.
    void RefreshComparison();
    void EndCompare();
    const Comparison& comparison() const { return comparison_; }
    // The addresses of store page `page` that differ from the compared file; none outside a
    // comparison with the store.
    std::bitset<256> compareMarks(int page) const;

    // To Menu: true when the technician agrees to leave.
    bool ConfirmToMenu();
    // Form_Unload: the link closed, the screen's model, system and destination (and the run's
    // port) written to TovmeW.ini and made the current model.
    void Unload();
    // The hidden Command1: the sub-page register in decimal.
    std::string SubPageRegisterText() const;

private:
    void modelChange(const std::string& model);
    void systemChange(const std::string& tvSystem, bool retry);
    void destinationChange(const std::string& dest);
    void recomputePaths();
    void loadPageList();
    void loadInformation();
    std::vector<std::string> listFolders(const std::filesystem::path& folder) const;

    Workstation& ws_;
    std::filesystem::path modelRoot_;
    PageList pages_;
    NotSupportedWarning warning_;
    std::vector<std::string> models_;
    std::vector<std::string> systems_;
    std::vector<std::string> dests_;
    std::string model_;
    std::string system_;
    std::string dest_;
    std::string information_;
    bool informationShown_ = false;
    std::filesystem::path dataFolder_;
    bool loading_ = false;         // model changes are ignored while the screen loads
    bool systemChanging_ = false;  // a system change is running the model change
    bool lockout_ = false;         // READ and WRITE ignored until Timer3 ticks
    bool verifyWrites_ = true;
    bool backupWrites_ = true;
    VerifyReport lastVerify_;
    Comparison comparison_;
    std::shared_ptr<const PageStore> comparedFile_;  // the right side of a comparison with the store
    std::filesystem::path lastBackup_;
};

}  // namespace tovme
