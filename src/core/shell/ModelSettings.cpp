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
    // One replacement of the file, so a crash never leaves a model with another model's
    // destination; a refused value does not keep the others from being saved.
    return WriteIniValues(file, {{kModelSection, kModelKey, current.model},
                                 {kPortSection, kPortKey, current.port},
                                 {kTvSystemSection, kTvSystemKey, current.tvSystem},
                                 {kDestSection, kDestKey, current.dest}});
}

std::string ModelSettingsNotSavedText(Language language, const std::filesystem::path& iniFile) {
    if (language == Language::Japanese)
        return "機種の選択を " + iniFile.string() + " に保存できませんでした。\n次に起動したときは前の機種になります。";
    return "The model chosen could not be saved in " + iniFile.string() +
           ".\nThe next start of the program will begin with the model saved before.";
}

}  // namespace tovme
