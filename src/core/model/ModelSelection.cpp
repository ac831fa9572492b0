#include "core/model/ModelSelection.h"

#include "core/link/MemoryAccess.h"
#include "core/model/FolderList.h"
#include "core/model/InterfaceVersion.h"
#include "core/model/ModelPaths.h"
#include "core/shell/ErrorMessages.h"
#include "core/shell/IniFile.h"
#include "core/shell/LanguageFile.h"
#include "core/shell/Messages.h"
#include "core/shell/ModelSettings.h"
#include "core/shell/PathResolver.h"

#include <system_error>

namespace tovme {

namespace fs = std::filesystem;

namespace {

bool IsFolder(const fs::path& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

}  // namespace

ModelSelection::ModelSelection(Workstation& ws)
    : ws_(ws),
      // Installations copied from Windows may spell the model folder in another case.
      modelRoot_(ResolvePath(ws.installation().root(), ws.installation().modelRoot().filename())),
      port_(ports().front()),
      tvSystem_("NTSC"),
      language_(ws.language) {}

const std::vector<std::string>& ModelSelection::ports() {
    static const std::vector<std::string> list{"378", "3BC", "278"};
    return list;
}

bool ModelSelection::Load() {
    loading_ = true;
    ws_.link.readRetry = false;
    if (!IsFolder(ws_.current.modelFolder)) ws_.current.modelFolder.clear();
    if (!IsFolder(modelRoot_)) {
        msgBox(ws_.messages(),
               "There is no Model data.  \r\nPlease put the Model data, and start up TovmeW again. ",
               MsgButtons::Ok, MsgIcon::Critical, "TovmeW");
        loading_ = false;
        return false;
    }
    tvSystem_ = "NTSC";
    ws_.current.tvSystem = tvSystem_;
    models_ = FillFolderList(modelRoot_, ReservedModelFolders());
    // Selecting the first model is a selection like any other: it lists that model's destinations.
    if (!models_.empty()) ChooseModel(models_.front());
    port_ = ports().front();
    language_ = ws_.language;
    loading_ = false;
    return true;
}

void ModelSelection::LoadSavedSettings() {
    const fs::path ini = ws_.installation().iniFile();
    const std::string model = ReadIniValue(kModelSection, kModelKey, ini);
    const std::string port = ReadIniValue(kPortSection, kPortKey, ini);
    const std::string tvSystem = ReadIniValue(kTvSystemSection, kTvSystemKey, ini) == "PAL" ? "PAL" : "NTSC";
    const std::string dest = ReadIniValue(kDestSection, kDestKey, ini);

    if (!port.empty()) port_ = port;
    // The destinations listed must be those of the model and system shown, or "To Menu" would save
    // one model while the run works on another.
    if (!model.empty()) model_ = model;
    if (tvSystem != tvSystem_)
        ChooseTvSystem(tvSystem);
    else if (!model.empty())
        ChooseModel(model_);
    if (!dest.empty()) ChooseDestination(dest);
}

void ModelSelection::fillDestinations() {
    dests_.clear();
    if (IsPlainName(model_) && IsPlainName(tvSystem_))
        dests_ =
            FillFolderList(ResolvePath(modelRoot_, fs::path(model_) / tvSystem_), ReservedModelFolders());
    dest_ = dests_.empty() ? std::string() : dests_.front();
    applyToRun();
}

void ModelSelection::ChooseModel(const std::string& model) {
    model_ = model;
    fillDestinations();
    if (dest_.empty() && !loading_) {
        msgBox(ws_.messages(), "This Model is Not Supported, or does not Exist.");
        // One more look, in case the folder has just been put in place; never a second message.
        fillDestinations();
    }
}

void ModelSelection::ChooseDestination(const std::string& dest) {
    dest_ = dest;
    applyToRun();
}

void ModelSelection::ChooseTvSystem(const std::string& tvSystem) {
    tvSystem_ = tvSystem;
    ChooseModel(model_);
}

void ModelSelection::SetPort(const std::string& port) {
    port_ = port;
}

void ModelSelection::ChooseLanguage(Language language) {
    language_ = language;
    WriteLanguageFile(ws_, language);
}

void ModelSelection::applyToRun() {
    ws_.current.model = model_;
    ws_.current.tvSystem = tvSystem_;
    ws_.current.dest = dest_;
    ApplyModelPaths(ws_.current, modelRoot_);
}

bool ModelSelection::openLinkOnChosenPort() {
    // The port chosen here is the one to prove: opening on the old one could never succeed when
    // the unit has been moved to another port, and the screen could then not be left.
    const std::string before = ws_.current.port;
    ws_.current.port = port_;
    const std::int16_t result = OpenLink(ws_);
    if (result < 0) {
        ws_.current.port = before;
        ShowUnitError(ws_.messages(), ws_.language, result);
        return false;
    }
    return true;
}

bool ModelSelection::ToMenu() {
    if (!openLinkOnChosenPort()) return false;
    WriteLanguageFile(ws_, language_);
    applyToRun();
    // The choice holds for this run either way; the technician must know that it will not be
    // there at the next start.
    if (!SaveModelSettings(ws_))
        msgBox(ws_.messages(), ModelSettingsNotSavedText(ws_.language, ws_.installation().iniFile()),
               MsgButtons::Ok, MsgIcon::Exclamation, "TovmeW");
    ws_.modelConfirmed = true;
    return true;
}

bool ModelSelection::Close() {
    if (!openLinkOnChosenPort()) return false;
    ws_.language = language_;
    applyToRun();
    return true;
}

void ModelSelection::CheckInterfaceVersion() {
    tovme::CheckInterfaceVersion(ws_);
}

}  // namespace tovme
