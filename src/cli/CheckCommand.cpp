/*
 * Checks the installation's model data, opening its databases with the workstation's password, and
 * reports each finding as JSON or as one text line per finding. The command fails when there is
 * any finding.
 */
#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "core/modeldata/ModelDataChecker.h"

#include <nlohmann/json.hpp>

#include <ostream>

namespace tovme {

int CheckCommand(CliSession& session, std::ostream& out) {
    Workstation& ws = session.ws();
    const auto modelRoot = ws.installation().modelRoot();
    if (!std::filesystem::is_directory(modelRoot))
        throw UsageError("no model folder in " + ws.installation().root().string() + " (give --root DIR)");
    const ModelDataCheck check = CheckInstallation(ws.installation().root(), ws.database.password);
    if (session.json()) {
        nlohmann::json findings = nlohmann::json::array();
        for (const auto& f : check.findings)
            findings.push_back({{"file", f.file}, {"place", f.place}, {"problem", f.problem}});
        out << nlohmann::json{{"files", check.filesChecked}, {"findings", findings}}.dump() << "\n";
    } else {
        for (const auto& f : check.findings) out << f.file << ": " << f.place << ": " << f.problem << "\n";
        out << check.filesChecked << " files checked, " << check.findings.size() << " findings\n";
    }
    // Exit 1 as soon as there is even one finding, so scripts can rely on the status alone.
    return check.findings.empty() ? kExitOk : kExitFailed;
}

}  // namespace tovme
