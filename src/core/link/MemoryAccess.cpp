#include "core/link/MemoryAccess.h"

#include "core/link/KiroLibrary.h"
#include "core/model/ModelConfig.h"
#include "core/shell/ErrorMessages.h"
#include "core/shell/HexText.h"
#include "core/shell/Messages.h"
#include "core/shell/StringTable.h"

#include <optional>
#include <string>
#include <vector>

namespace tovme {

namespace {

// The library takes 16-bit arguments. A hex text too long for that would have stopped the old
// program with an overflow; here it becomes a value every routine refuses.
std::int16_t KiroArgument(std::string_view hexText) {
    const std::int32_t value = HexToLong(hexText);
    return static_cast<std::int16_t>(value < 0 || value > 0x7FFF ? 0x7FFF : value);
}

// Hex text of a 16-bit result without leading zeros, as the old program printed it: -1 is "FFFF".
std::string HexResult(std::int16_t value) {
    static const char kDigits[] = "0123456789ABCDEF";
    unsigned number = static_cast<std::uint16_t>(value);
    std::string text;
    do {
        text.insert(text.begin(), kDigits[number & 0xF]);
        number >>= 4;
    } while (number != 0);
    return text;
}

void ShowPlain(Workstation& ws, const std::string& text) {
    msgBox(ws.messages(), text, MsgButtons::Ok, MsgIcon::None, {});
}

// The write-enable entries of the current model's configuration file, kept as the write-permission
// table; nullopt when the file cannot be read.
std::optional<std::vector<WriteEnableEntry>> ReadWritePermission(Workstation& ws) {
    const ModelConfigRead read = ReadModelConfig(ws.current.cfgPath);
    if (read.status != ModelConfigRead::Status::Read) return std::nullopt;
    ws.link.writePermission.clear();
    for (const auto& entry : read.config.writeEnable)
        ws.link.writePermission.push_back({entry.page, entry.address});
    return read.config.writeEnable;
}

}  // namespace

std::int16_t OpenLink(Workstation& ws) {
    return ws.link.library().Kiro_Open(KiroArgument(ws.current.port));
}

bool CheckLink(Workstation& ws) {
    KiroLibrary& kiro = ws.link.library();
    kiro.Kiro_Close();
    kiro.Kiro_Open(KiroArgument(ws.current.port));  // a unit that did not open fails the read below
    const auto entries = ReadWritePermission(ws);
    if (!entries) return false;
    if (entries->empty()) return true;
    const WriteEnableEntry& first = entries->front();
    if (KiroReadFailed(kiro.SKiro_Read(KiroArgument(first.page), KiroArgument(first.address)))) {
        // The English text in every language.
        ShowPlain(ws, LoadText(5125));
        kiro.Kiro_Close();
        return false;
    }
    return true;
}

std::string ReadByte(Workstation& ws, std::string_view page, std::string_view address) {
    KiroLibrary& kiro = ws.link.library();
    const std::int16_t pageNumber = KiroArgument(page);
    const std::int16_t addressNumber = KiroArgument(address);
    std::int16_t result = kiro.SKiro_Read(pageNumber, addressNumber);
    if (KiroReadFailed(result)) {
        if (result > 999 || !ws.link.readRetry) return "xx";
        for (int retry = 0; retry < 6 && result < 0; ++retry)
            result = kiro.SKiro_Read(pageNumber, addressNumber);
        if (result < 0) {
            ShowLinkError(ws.messages(), ws.language, kiro::kBusy);
            return std::to_string(result);
        }
    }
    kiro.SKiro_Get_Page();
    kiro.SKiro_Get_Address();
    kiro.SKiro_Get_Byte();
    return HexResult(kiro.SKiro_Get_Byte());
}

void WriteByte(Workstation& ws, std::string_view page, std::string_view address, std::string_view data,
               int& errorFlag) {
    const std::int16_t result =
        ws.link.library().SKiro_Write(KiroArgument(page), KiroArgument(address), KiroArgument(data));
    if (KiroFailed(result)) errorFlag = 1;
}

void SelectSubPage(Workstation& ws, int page, int address, int data) {
    KiroLibrary& kiro = ws.link.library();
    std::int16_t result = kiro.SKiro_Write_Only(0, 1, 0x80);
    if (result != 0) ShowPlain(ws, "Error: WE  " + std::to_string(result));
    result = kiro.SKiro_Set(static_cast<std::int16_t>(page), static_cast<std::int16_t>(address),
                            static_cast<std::int16_t>(data));
    if (result != 0) ShowPlain(ws, "Error: Set = " + std::to_string(result));
    result = kiro.SKiro_Store();
    if (result != 0) ShowPlain(ws, "Error: Store = " + std::to_string(result));
}

void WriteEnableEntries(Workstation& ws, bool enable) {
    const auto entries = ReadWritePermission(ws);
    if (!entries) return;
    int ignored = 0;
    for (const auto& entry : *entries)
        WriteByte(ws, entry.page, entry.address, enable ? entry.data : "00", ignored);
}

}  // namespace tovme
