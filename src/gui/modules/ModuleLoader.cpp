#include "gui/modules/ModuleLoader.h"

#include "core/link/UnitChoice.h"

#include <dlfcn.h>

#include <map>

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
    // Only the windows' thread asks. A module is opened once per folder, never closed; one that is
    // missing is not looked for again. The loader's own words name the file or library missing
    // (QLibrary's tried other names and told of the last).
    struct Module {
        void* handle = nullptr;
        std::string reason;
    };
    static std::map<std::filesystem::path, Module> modules;
    const std::filesystem::path path = ModuleFolder() / file;
    auto [at, first] = modules.try_emplace(path);
    Module& module = at->second;
    if (first) {
        module.handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module.handle == nullptr) module.reason = dlerror();
    }
    if (module.handle == nullptr) {
        reason = module.reason;
        return nullptr;
    }
    dlerror();
    void* function = dlsym(module.handle, symbol);
    if (function == nullptr) {
        const char* error = dlerror();
        reason = error ? error : path.string() + ": " + symbol;
        return nullptr;
    }
    return reinterpret_cast<QFunctionPointer>(function);
}

}  // namespace tovme
