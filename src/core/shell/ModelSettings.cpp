#include "core/shell/ModelSettings.h"

#include "core/shell/IniFile.h"

namespace tovme {

int ReadModelSettings(Workstation& ws) {
    const auto file = ws.installation().iniFile();
    ModelRecord& current = ws.current;
    current.model = ReadIniValue(kModelSection, kModelKey, file);
    current.tvSystem = ReadIniValue(kTvSystemSection, kTvSystemKey, file);
    current.dest = ReadIniValue(kDestSection, kDestKey, file);
    current.port = ReadIniValue(kPortSection, kPortKey, file);
    return (!current.model.empty() && !current.dest.empty() && !current.port.empty()) ? 1 : 0;
}

int SaveModelSettings(const Workstation& ws) {
    const auto file = ws.installation().iniFile();
    const ModelRecord& current = ws.current;
    // Every write is tried, so one refused value does not keep the others from being saved.
    int ok = WriteIniValue(kModelSection, kModelKey, file, current.model);
    ok &= WriteIniValue(kPortSection, kPortKey, file, current.port);
    ok &= WriteIniValue(kTvSystemSection, kTvSystemKey, file, current.tvSystem);
    ok &= WriteIniValue(kDestSection, kDestKey, file, current.dest);
    return ok;
}

}  // namespace tovme
