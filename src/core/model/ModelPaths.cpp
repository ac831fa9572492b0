/*
 * Builds the model folder, destination folder and cfg file paths under the model root. Every name
 * must pass IsPlainName before it joins a path, or the result is an empty path. Each path goes
 * through ResolvePath. ApplyModelPaths fills all three paths of a record from its own names.
 */
#include "core/model/ModelPaths.h"

#include "core/shell/PathResolver.h"

namespace tovme {

namespace fs = std::filesystem;

fs::path ModelFolder(const fs::path& modelRoot, std::string_view model) {
    if (!IsPlainName(model)) return {};
    return ResolvePath(modelRoot, fs::path(std::string(model)));
}

fs::path DestFolder(const fs::path& modelRoot, std::string_view model, std::string_view tvSystem,
                    std::string_view dest) {
    if (!IsPlainName(model) || !IsPlainName(tvSystem) || !IsPlainName(dest)) return {};
    return ResolvePath(modelRoot, fs::path(std::string(model)) / std::string(tvSystem) / std::string(dest));
}

std::string CfgFileName(std::string_view model, std::string_view dest) {
    // Model "AB" and destination "EU" give "AB-EU.cfg".
    return std::string(model) + "-" + std::string(dest) + ".cfg";
}

fs::path CfgPath(const fs::path& modelRoot, std::string_view model, std::string_view tvSystem,
                 std::string_view dest) {
    const fs::path folder = DestFolder(modelRoot, model, tvSystem, dest);
    // An empty folder means a name failed the check, so no file path is built.
    if (folder.empty()) return {};
    const std::string name = CfgFileName(model, dest);
    // The joined name is checked again as a whole before it becomes part of the path.
    if (!IsPlainName(name)) return {};
    return ResolvePath(folder, name);
}

void ApplyModelPaths(ModelRecord& record, const fs::path& modelRoot) {
    record.modelFolder = ModelFolder(modelRoot, record.model);
    record.destFolder = DestFolder(modelRoot, record.model, record.tvSystem, record.dest);
    record.cfgPath = CfgPath(modelRoot, record.model, record.tvSystem, record.dest);
}

}  // namespace tovme
