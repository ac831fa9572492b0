/*
 * Writes the settings a test workstation reads: the constructor creates the installation folder
 * inside the temporary root. The helpers write the saved model into the ini file, three registry
 * values under Software\\TovmeW, and the language file's exact bytes. Every path comes from the
 * workstation's own installation.
 */
#include "support/TestWorkstation.h"

#include "core/shell/IniFile.h"
#include "core/shell/ModelSettings.h"
#include "core/shell/Registry.h"
#include "support/FileText.h"

namespace tovme::test {

TestWorkstation::TestWorkstation() {
    // create_directories also makes the missing TovmeW folder under the fresh root.
    std::filesystem::create_directories(folder());
}

void TestWorkstation::saveModel(const std::string& model, const std::string& dest,
                                const std::string& tvSystem, const std::string& port) {
    const auto file = ws.installation().iniFile();
    WriteIniValue(kModelSection, kModelKey, file, model);
    WriteIniValue(kDestSection, kDestKey, file, dest);
    WriteIniValue(kTvSystemSection, kTvSystemKey, file, tvSystem);
    WriteIniValue(kPortSection, kPortKey, file, port);
}

void TestWorkstation::setRegistry(const std::string& version, const std::string& create,
                                  const std::string& editorFull) {
    // Each call opens the registry store kept under the temporary root's config folder.
    Registry registry(ws.installation().registryFile());
    registry.SetRegistry("Software\\", "TovmeW", "Version", version);
    registry.SetRegistry("Software\\", "TovmeW", "Create", create);
    registry.SetRegistry("Software\\", "TovmeW", "EditorFull", editorFull);
}

void TestWorkstation::writeLanguageFile(const std::string& text) {
    writeText(ws.installation().languageFile(), text);
}

}  // namespace tovme::test
