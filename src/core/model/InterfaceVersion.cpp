#include "core/model/InterfaceVersion.h"

#include "core/link/KiroLibrary.h"
#include "core/link/MemoryAccess.h"
#include "core/shell/HexText.h"
#include "core/shell/IniFile.h"
#include "core/shell/Messages.h"
#include "core/shell/ModelSettings.h"

namespace tovme {

std::string InterfaceVersionText(std::int16_t result) {
    // A failed read would otherwise come out as a made-up version such as "0.15-2".
    if (KiroFailed(result)) return {};
    return std::to_string(result / 256) + "." + std::to_string((result & 0xFF) / 16) +
           std::to_string(result % 16);
}

std::string ReadInterfaceVersion(Workstation& ws) {
    const std::string saved = ReadIniValue(kPortSection, kPortKey, ws.installation().iniFile());
    const std::int32_t port = HexToLong(saved);
    KiroLibrary& kiro = ws.link.library();
    // A port text too long for the library's argument is one no unit answers on.
    if (kiro.Kiro_Open(static_cast<std::int16_t>(port < 0 || port > 0x7FFF ? 0x7FFF : port)) != 0) return {};
    const std::int16_t result = kiro.SKiro_Version();
    kiro.Kiro_Close();
    return InterfaceVersionText(result);
}

void CheckInterfaceVersion(Workstation& ws) {
    if (!CheckLink(ws)) return;
    const std::string version = ReadInterfaceVersion(ws);
    if (version == kLatestInterfaceVersion)
        msgBox(ws.messages(), "interface unit Version." + version + ".  This is the latest version. ",
               MsgButtons::Ok, MsgIcon::Information, "TovmeW");
    else
        msgBox(ws.messages(), "interface unit Version." + version + ". The latest and exchange. ",
               MsgButtons::Ok, MsgIcon::Exclamation, "TovmeW");
}

}  // namespace tovme
