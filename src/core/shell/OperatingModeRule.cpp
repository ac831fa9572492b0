/*
 * Turns the registry values under Software\TovmeW into an operating mode, and DecideOperatingMode
 * fixes it for the run. It must run before any later ReadOperatingMode call, because the
 * editorFlag and modeFixed it sets decide what those calls return.
 */
#include "core/shell/OperatingModeRule.h"

#include "core/shell/Registry.h"

namespace tovme {

OperatingMode ReadOperatingMode(const Workstation& ws) {
    // A run that started in EditorFull keeps it without reading the registry again.
    if (ws.editorFlag) return OperatingMode::EditorFull;
    Registry registry(ws.installation().registryFile());
    const auto value = [&registry](const char* name) {
        return registry.GetRegistry("Software\\", "TovmeW", name);
    };
    // Any other Version, or Create not "1", gives Normal whatever EditorFull says.
    if (value("Version") != "2.1" || value("Create") != "1") return OperatingMode::Normal;
    if (value("EditorFull") != "1") return OperatingMode::Create;
    return ws.modeFixed ? OperatingMode::Lowered : OperatingMode::EditorFull;
}

std::string OperatingModeText(OperatingMode mode) {
    switch (mode) {
        case OperatingMode::Normal:
            return "Normal";
        case OperatingMode::Create:
            return "Create";
        case OperatingMode::EditorFull:
            return "EditorFull";
        case OperatingMode::Lowered:
            break;
    }
    return {};
}

void DecideOperatingMode(Workstation& ws) {
    ws.operatingMode = ReadOperatingMode(ws);
    if (ws.operatingMode == OperatingMode::EditorFull) ws.editorFlag = true;
    ws.modeFixed = true;
}

}  // namespace tovme
