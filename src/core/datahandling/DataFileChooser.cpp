/*
 * Turns the name typed in the Data Load and Save windows into a ".dat" path inside one folder,
 * telling the user through message boxes why a name is refused. open or openExact must set the
 * folder first. pathOf then checks the name and builds the path, and chooseForLoad, chooseForSave
 * and remove all start from it. A successful choose writes the name into the store's serial number
 * and remembers the path. cancel only empties the serial number; the remembered path stays.
 */
#include "core/datahandling/DataFileChooser.h"

#include "core/datahandling/FileNameCheck.h"
#include "core/datahandling/PageStore.h"
#include "core/shell/ErrorMessages.h"
#include "core/shell/Messages.h"
#include "core/shell/PathResolver.h"
#include "core/shell/StringTable.h"
#include "core/shell/TextGetters.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace tovme {

namespace {

constexpr char kTitle[] = "TovmeW";
constexpr char kNoFolderText[] = "This File Not Making.";
constexpr char kSelectInputText[] = "Please Select an Input File";
constexpr char kInputNameText[] = "Input FileName";
constexpr int kCannotBePreserved = 1302;

bool isDataFileName(const std::string& name) {
    // The name must be longer than four characters, so a file called just ".dat" is not listed
    // while "A.DAT" is.
    return name.size() > 4 && EqualsNoCase(std::string_view(name).substr(name.size() - 4), ".dat");
}

}  // namespace

DataFileChooser::DataFileChooser(PageStore& store, Messages& messages, Language language)
    : store_(store), messages_(messages), language_(language) {}

bool DataFileChooser::open(const std::filesystem::path& dataFolder) {
    std::error_code ec;
    // The folder is cleared first, so a failed open leaves no stale folder and later pathOf calls
    // report the missing folder.
    folder_.clear();
    if (!dataFolder.empty() && std::filesystem::is_directory(dataFolder, ec)) {
        const auto usr = ResolvePath(dataFolder, "Usr");
        // create_directory runs only when "Usr" is not already a directory. The error_code
        // overloads report failure through the return value instead of throwing.
        if (std::filesystem::is_directory(usr, ec) || std::filesystem::create_directory(usr, ec)) {
            folder_ = usr;
            return true;
        }
    }
    msgBox(messages_, kNoFolderText, MsgButtons::Ok, MsgIcon::Critical, kTitle);
    return false;
}

std::vector<std::string> DataFileChooser::fileNames() const {
    std::vector<std::string> names;
    std::error_code ec;
    if (folder_.empty()) return names;
    // Iteration stops at the first error and keeps the names gathered so far. A folder that does
    // not exist yields an empty list.
    for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (isDataFileName(name) && it->is_regular_file(ec)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string DataFileChooser::nameOfFile(std::string_view fileName) {
    // For example "TAPE1.dat" gives "TAPE1", and a name of four characters or fewer gives an empty
    // name.
    if (fileName.size() <= 4) return {};
    return std::string(fileName.substr(0, fileName.size() - 4));
}

std::optional<std::filesystem::path> DataFileChooser::pathOf(std::string_view name,
                                                             const char* emptyNameText) {
    if (name.empty()) {
        msgBox(messages_, emptyNameText, MsgButtons::Ok, MsgIcon::Information);
        return std::nullopt;
    }
    if (!CheckFileName(name, messages_)) return std::nullopt;
    // The folder is checked after the name, so an empty or unplain name is reported before a
    // missing folder.
    if (folder_.empty()) {
        msgBox(messages_, kNoFolderText, MsgButtons::Ok, MsgIcon::Critical, kTitle);
        return std::nullopt;
    }
    return ResolvePath(folder_, std::string(name) + ".dat");
}

void DataFileChooser::choose(std::string_view name, std::filesystem::path path) {
    store_.setSerialNo(std::string(name));
    dataFilePath_ = std::move(path);
}

bool DataFileChooser::chooseForLoad(std::string_view name) {
    const auto path = pathOf(name, kSelectInputText);
    if (!path) return false;
    std::error_code ec;
    // The path must be a regular file and must also open for reading; either failure gets the same
    // message.
    if (!std::filesystem::is_regular_file(*path, ec) || !std::ifstream(*path)) {
        ShowLinkError(messages_, language_, -9);
        return false;
    }
    choose(name, *path);
    return true;
}

bool DataFileChooser::chooseForSave(std::string_view name) {
    const auto path = pathOf(name, kInputNameText);
    if (!path) return false;
    std::error_code ec;
    if (std::filesystem::exists(*path, ec)) {
        // On any answer but Yes nothing is chosen, so the serial number and DataFilePath keep
        // their earlier values.
        if (msgBox(messages_, ConfirmText(language_, 2), MsgButtons::YesNoCancel) != MsgAnswer::Yes) {
            msgBox(messages_, LocalText(language_, kCannotBePreserved));
            return false;
        }
    }
    choose(name, *path);
    return true;
}

void DataFileChooser::cancel() {
    store_.setSerialNo({});
}

bool DataFileChooser::remove(std::string_view name) {
    const auto path = pathOf(name, kInputNameText);
    if (!path) return false;
    // The question shows the name as typed, without the ".dat" ending.
    const std::string question = "May I delete the " + std::string(name) + " file?";
    if (msgBox(messages_, question, MsgButtons::OkCancel, MsgIcon::Question, kTitle) != MsgAnswer::Ok)
        return false;
    std::error_code ec;
    // A missing file and a failed delete are reported with the same message.
    if (std::filesystem::is_regular_file(*path, ec) && std::filesystem::remove(*path, ec)) return true;
    ShowLinkError(messages_, language_, -9);
    return false;
}

}  // namespace tovme
