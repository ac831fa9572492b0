#pragma once

#include "core/autotest/ModelDataEnv.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tovme {

class Database;

enum class AutoTestOpen {
    Opened,     // the file is current with its tables MainNT/MainNTB
    NotLoaded,  // the file has neither table set: its path is current, title and buttons stay
    Failed,     // the file could not be compacted or opened (shown); nothing changed
};

// The auto-test file the AutoTest screen works on, and its operations: New, Open, the work table,
// loading and saving one button. Every operation opens the database and closes it again.
class AutoTestFile {
public:
    AutoTestFile(const ModelDataEnv& env, std::filesystem::path processFolder);

    bool isOpen() const { return !path_.empty(); }
    const std::filesystem::path& path() const { return path_; }
    const std::string& title() const { return title_; }
    // The screen's heading: the title, " ----- " with no file open.
    std::string heading() const;
    const std::string& actionTable() const { return actionTable_; }
    const std::string& buttonTable() const { return buttonTable_; }
    const std::filesystem::path& processFolder() const { return processFolder_; }

    // The button an edit or run works on.
    int buttonNo() const { return buttonNo_; }
    const std::string& buttonTitle() const { return buttonTitle_; }
    void setCurrentButton(int buttonNo, std::string title);

    // New: asks for the name, makes the file (create) and shows "The file was made.".
    bool newFile();
    // Makes <Process>/<name>.prs with its Action List and button table, password-protected, and
    // makes it the current file. Refusals and failures are shown; false then, nothing made.
    bool create(const std::string& name);
    // Open of a file chosen in the open dialog: compacts it, protects it with the password,
    // converts the older table names and makes it current.
    AutoTestOpen open(const std::filesystem::path& chosen);
    // Forgets the current file (the AutoTest screen is left).
    void close();

    // The current file, opened exclusively with the password. Raises DbError.
    Database openDatabase() const;

    // Work in the current file, replacing one left behind. False after a failure (shown).
    bool makeWorkTable();
    // Removes Work; no such table (or no file) is not an error.
    void dropWorkTable();
    // The current button's steps into Work. False after a failure (shown).
    bool loadButton();
    // The steps in Work saved as the current button under the current title; a title cut because
    // it was too long becomes the current title. False after a failure (shown).
    bool saveButton();

    // title[n] for n = 1..highest ButtonNo of the button table: the last non-empty ButtonTitle of
    // each button, empty for buttons without one. Index 0 is unused. Empty when there is no file.
    std::vector<std::string> buttonTitles();

private:
    void makeCurrent(const std::filesystem::path& path, std::string title);

    ModelDataEnv env_;
    std::filesystem::path processFolder_;
    std::filesystem::path path_;
    std::string title_;
    std::string actionTable_;
    std::string buttonTable_;
    int buttonNo_ = 0;
    std::string buttonTitle_;
};

}  // namespace tovme
