#pragma once

#include "core/shell/Workstation.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovme {

class Messages;
class PageStore;

// What the Data Load and Data Save windows decide: which camcorder data file of the model's
// "Usr" folder the technician means. A typed name is one plain file name, never a path.
// On success the name becomes the store's `SerialNo` and DataFilePath() names the file.
class DataFileChooser {
public:
    static constexpr int kSaveNameMaxLength = 10;  // the Save window's name box

    DataFileChooser(PageStore& store, Messages& messages, Language language);

    // Opens the "Usr" folder of `dataFolder` (found without regard to case), making it when the data
    // folder exists without it. No data folder (or no way to make "Usr"): critical box "This File
    // Not Making." titled "TovmeW", and false.
    bool open(const std::filesystem::path& dataFolder);
    // Opens `folder` itself (a backup folder): no "Usr", nothing made. A folder that does not exist
    // opens with no files.
    void openExact(const std::filesystem::path& folder) { folder_ = folder; }
    const std::filesystem::path& folder() const { return folder_; }

    // The data files of the folder ("*.dat" in any case), sorted.
    std::vector<std::string> fileNames() const;
    // The name box text for a file of the list: the file name without its last four characters.
    static std::string nameOfFile(std::string_view fileName);

    // LOAD: an empty name → "Please Select an Input File"; a name that is not plain → refused; a
    // file that cannot be read → "The file does not exist.". Otherwise the file is chosen.
    bool chooseForLoad(std::string_view name);
    // SAVE: an empty name → "Input FileName"; a name that is not plain → refused; an existing file
    // → "Can I overwrite?" (Yes/No/Cancel), anything but Yes → "The file cannot be preserved.".
    // Otherwise the file is chosen.
    bool chooseForSave(std::string_view name);
    // CANCEL: no file chosen, `SerialNo` emptied.
    void cancel();
    // DELETE: an empty name → "Input FileName"; a name that is not plain → refused; then "May I
    // delete the <name> file?" (OK/Cancel). True when the file was deleted; a failed delete shows
    // "The file does not exist.".
    bool remove(std::string_view name);

    // folder + name + ".dat" of the file chosen last; empty before.
    const std::filesystem::path& DataFilePath() const { return dataFilePath_; }

private:
    std::optional<std::filesystem::path> pathOf(std::string_view name, const char* emptyNameText);
    void choose(std::string_view name, std::filesystem::path path);

    PageStore& store_;
    Messages& messages_;
    Language language_;
    std::filesystem::path folder_;
    std::filesystem::path dataFilePath_;
};

}  // namespace tovme
