#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tovme::test {

// What a save path said about one save: whether it worked, the boxes it showed and, for a path
// that shows nothing itself, the reason it gave.
struct SaveReport {
    bool saved = false;
    std::vector<std::string> shown;
    std::string reason;
};

// One kind of file the workstation saves, in a folder of its own, with two full contents that
// tell each other apart. save() goes through the program's own save path and read() through its
// own reader.
class SavedFile {
public:
    virtual ~SavedFile() = default;
    virtual const char* name() const = 0;
    virtual std::filesystem::path file() const = 0;
    // Saves content 0 or 1.
    virtual SaveReport save(int version) = 0;
    // The content the program's reader finds: 0 or 1, or nullopt when the file does not open cleanly.
    virtual std::optional<int> read() = 0;
    // Whether every save of a content gives the same bytes; where not, read() alone tells it.
    virtual bool sameBytesEverySave() const { return true; }
    // How many files one save that broke off can leave beside the file.
    virtual std::size_t leftoversOfOneSave() const { return 1; }
};

// The kinds: a camcorder data file of 256 pages, a model configuration file saved by the model
// setting editor, TovmeW.ini through the model settings, a database compacted in place (content 0
// is the file before compaction, 1 the compacted one) and a simulated camcorder's file.
std::vector<std::string> SavedFileKinds();
std::unique_ptr<SavedFile> MakeSavedFile(const std::string& kind, const std::filesystem::path& folder);

// The files beside `file` in its folder (a temporary that a save left behind, for one).
std::vector<std::string> OthersBeside(const std::filesystem::path& file);

}  // namespace tovme::test
