/*
 * Lists a start folder and its subfolders, depth first, into paths_ and puts the count of
 * subfolders in PathValue. A file-system error while listing one folder ends the listing of that
 * folder only; entries that are not folders are skipped.
 */
#include "core/editors/ClsDirFind.h"

#include <system_error>

namespace tovme {

void ClsDirFind::Clear() {
    paths_.clear();
    PathValue = 0;
}

void ClsDirFind::Execute() {
    // An empty start keeps the previous result, because Clear is not reached.
    if (DirParh.empty()) return;
    Clear();
    std::error_code ec;
    if (!std::filesystem::is_directory(DirParh, ec)) {
        PathValue = -1;
        return;
    }
    paths_.push_back(DirParh);
    list(DirParh, 0);
    PathValue = static_cast<int>(paths_.size()) - 1;
}

void ClsDirFind::list(const std::filesystem::path& folder, int depth) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_directory(typeError)) continue;
        paths_.push_back(it->path());
        // depth starts at 0, so a HierarchyValue of 0 lists only the start folder's direct
        // subfolders.
        if (depth < HierarchyValue) list(it->path(), depth + 1);
    }
}

}  // namespace tovme
