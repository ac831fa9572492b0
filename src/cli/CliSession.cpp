#include "cli/CliSession.h"

#include "core/model/ModelPaths.h"
#include "core/shell/Installation.h"
#include "core/shell/LanguageFile.h"
#include "core/shell/ModelSettings.h"

#include <filesystem>

namespace tovme {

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
    ApplyModelPaths(current, ws_->installation().modelRoot());
    // The simulated camcorder of the chosen model answers on the link, as in the workstation,
    // unless a plugin is chosen.
    unit_ = std::make_unique<UnitOnLink>(
        *ws_, *clock_, ChooseUnit(options.unit, ws_->installation().iniFile(), DefaultPluginFolder()));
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
}

}  // namespace tovme
