#include "cli/CliSession.h"

#include "core/model/ModelPaths.h"
#include "core/shell/Installation.h"
#include "core/shell/LanguageFile.h"
#include "core/shell/ModelSettings.h"

#include "core/modeldata/ModelDataChecker.h"
#include "core/model/ModelConfig.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace tovme {

namespace {

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// `name` as the folder under `parent` spells it, so that the model, its simulated camcorder, its
// records and its backups are one whatever case was typed; `name` itself when no folder matches
// or when one matches exactly.
std::string FolderSpelling(const std::filesystem::path& parent, const std::string& name) {
    std::error_code ec;
    if (name.empty() || std::filesystem::is_directory(parent / name, ec)) return name;
    for (std::filesystem::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string folder = it->path().filename().string();
        if (it->is_directory(ec) && SameNameIgnoringCase(folder, name)) return folder;
    }
    return name;
}

}  // namespace

CliSession::CliSession(const CliOptions& options, std::ostream& err, std::istream& in, bool interactive)
    : json_(options.json),
      clock_(options.noPauses ? std::unique_ptr<Clock>(std::make_unique<SkippingClock>())
                              : std::make_unique<SystemClock>()),
      messages_(err, in, interactive, options.json, options.answers) {
    ws_ = std::make_unique<Workstation>(Installation::locate(options.root), messages_, *clock_);
    ReadLanguageFile(*ws_);
    ReadModelSettings(*ws_);
    ModelRecord& current = ws_->current;
    if (!options.model.empty()) current.model = options.model;
    if (!options.dest.empty()) current.dest = options.dest;
    if (!options.tvSystem.empty()) current.tvSystem = options.tvSystem;
    if (current.tvSystem.empty()) current.tvSystem = "NTSC";
    if (current.port.empty()) current.port = "378";
    const auto modelRoot = ws_->installation().modelRoot();
    current.model = FolderSpelling(modelRoot, current.model);
    if (!current.model.empty())
        current.dest = FolderSpelling(modelRoot / current.model / current.tvSystem, current.dest);
    ApplyModelPaths(current, ws_->installation().modelRoot());
    // The simulated camcorder of the chosen model answers on the link, as in the workstation,
    // unless a plugin is chosen.
    unit_ = std::make_unique<UnitOnLink>(
        *ws_, *clock_, ChooseUnit(options.unit, ws_->installation().iniFile(), UnitPluginFolders()));
}

CliSession::~CliSession() = default;

void CliSession::requireModel() const {
    const ModelRecord& current = ws_->current;
    if (!std::filesystem::is_directory(ws_->installation().modelRoot()))
        throw UsageError("no model folder in " + ws_->installation().root().string() + " (give --root DIR)");
    if (current.model.empty() || current.dest.empty())
        throw UsageError("no model chosen: give --model M --dest D --system NTSC|PAL");
    if (current.cfgPath.empty() || !std::filesystem::is_regular_file(current.cfgPath))
        throw UsageError("no configuration for model " + current.model + " " + current.tvSystem + " " +
                         current.dest + " (see: tovmew-cli models)");
    // A damaged configuration would send reads and writes to the wrong pages, or none.
    const ModelConfigRead config = ReadModelConfig(current.cfgPath);
    std::string problems;
    if (config.status != ModelConfigRead::Status::Read) problems = "\n  the file cannot be read";
    for (const ConfigProblem& problem : config.problems)
        problems += "\n  line " + std::to_string(problem.line) + ": " + ConfigProblemText(problem.kind);
    if (!problems.empty())
        throw std::runtime_error("the configuration " + current.cfgPath.string() + " is damaged:" + problems);
}

}  // namespace tovme
