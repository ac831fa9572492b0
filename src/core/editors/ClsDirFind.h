#pragma once

#include <filesystem>
#include <vector>

namespace tovme {

// The folder lister of the save-as window: the start folder and its subfolders.
class ClsDirFind {
public:
    std::filesystem::path DirParh;  // start folder
    int HierarchyValue = 0;         // how many levels below the first to descend
    int PathValue = 0;              // count of subfolders found; -1 when the start folder is missing

    // Forgets what the last Execute found.
    void Clear();
    // Nothing happens for an empty DirParh. Otherwise entry 0 is the start folder and entries 1..n
    // its subfolders (full paths, in the order the file system gives them), and PathValue is n.
    void Execute();
    const std::vector<std::filesystem::path>& Paths() const { return paths_; }

private:
    void list(const std::filesystem::path& folder, int depth);

    std::vector<std::filesystem::path> paths_;
};

}  // namespace tovme
