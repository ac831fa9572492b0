#pragma once

#include <QFunctionPointer>

#include <filesystem>
#include <string>

namespace tovme {

// The parts of the workstation built as modules of their own (lib<name>.so in the folder of the unit
// plugins, DefaultPluginFolder()): what only a few windows need is loaded when first used, not at
// every start.

// Where the modules are looked for: DefaultPluginFolder() unless set. An empty folder sets it back.
std::filesystem::path ModuleFolder();
void SetModuleFolder(const std::filesystem::path& folder);

// The function `symbol` of the module `file` in ModuleFolder(), loading the module on first use. It
// stays loaded for the program's life: objects it made outlive any one caller. Null, with the
// reason in `reason`, when the module or the function is not there.
QFunctionPointer ModuleFunction(const char* file, const char* symbol, std::string& reason);

template <typename Function>
Function* ModuleFunctionOf(const char* file, const char* symbol, std::string& reason) {
    return reinterpret_cast<Function*>(ModuleFunction(file, symbol, reason));
}

}  // namespace tovme
