#include "core/shell/DataHandlingGate.h"

#include "core/shell/ErrorMessages.h"
#include "core/shell/Messages.h"
#include "core/shell/TextGetters.h"

#include <cctype>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>

namespace tovme {

namespace {

enum class ReadFailure { None, NotFound, Other };

// The first comma-separated item of the file, leading blanks skipped.
std::optional<std::string> firstItem(const std::filesystem::path& file, ReadFailure& failure) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        failure = ReadFailure::NotFound;
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::string line;
    if (!in || !std::filesystem::is_regular_file(file, ec) || !std::getline(in, line)) {
        failure = ReadFailure::Other;
        return std::nullopt;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto start = line.find_first_not_of(" \t");
    if (start == std::string::npos) return std::string();
    return line.substr(start, line.find(',', start) - start);
}

bool startsWithVersion(const std::string& item) {
    if (item.size() < 7) return false;
    std::string head = item.substr(0, 7);
    for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return head == "version";
}

}  // namespace

bool OpenDataHandling(Workstation& ws) {
    const ModelRecord& model = ws.current;
    if (model.cfgPath.empty()) {
        msgBox(ws.messages(),
               "The " + model.model + " model data is not found.  Please set the model with modelSelection.",
               MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    ReadFailure failure = ReadFailure::None;
    const auto item = firstItem(model.cfgPath, failure);
    if (failure == ReadFailure::NotFound) {
        msgBox(ws.messages(), model.model + "-" + model.dest + MenuText(ws.language, 22), MsgButtons::Ok,
               MsgIcon::Exclamation);
        return false;
    }
    if (!item) {
        ShowLinkError(ws.messages(), ws.language, -5);
        return false;
    }
    if (!startsWithVersion(*item)) {
        msgBox(ws.messages(),
               "The Configuration file for this model is incompatible with this version of TovmeW.\r\n"
               "You must update the file before you can use it.",
               MsgButtons::Ok, MsgIcon::Critical, "File Compatibility Error");
        return false;
    }
    return true;
}

}  // namespace tovme
