#include "gui/modules/ModuleLoader.h"

#include "core/link/UnitChoice.h"
#include "core/shell/SharedLibrary.h"

#include <map>
#include <memory>

namespace tovme {

namespace {

std::filesystem::path& ChosenFolder() {
    static std::filesystem::path folder;
    return folder;
}

}  // namespace

std::filesystem::path ModuleFolder() {
    return ChosenFolder().empty() ? DefaultPluginFolder() : ChosenFolder();
}

void SetModuleFolder(const std::filesystem::path& folder) {
    ChosenFolder() = folder;
}

QFunctionPointer ModuleFunction(const char* file, const char* symbol, std::string& reason) {
    // Only the windows' thread asks. A module is opened once per folder and never closed; one that
    // is missing is not looked for again.
    static std::map<std::filesystem::path, std::unique_ptr<SharedLibrary>> modules;
    const std::filesystem::path path = ModuleFolder() / file;
    auto& module = modules[path];
    if (!module) module = std::make_unique<SharedLibrary>(path.c_str());
    void* function = nullptr;
    if (!module->bind(function, symbol)) {
        reason = module->reason();
        return nullptr;
    }
    return reinterpret_cast<QFunctionPointer>(function);
}

}  // namespace tovme
