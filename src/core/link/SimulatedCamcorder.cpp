/*
 * Builds the invented memory that a simulated interface unit answers with for a model, saves it
 * once per model under the installation's Simulator folder, and hooks a SimulatedUnit into the
 * workstation's link. SimulatedCamcorderFor fills each listed page from an xorshift sequence
 * seeded by the model name. It then lays the write-enable bytes, the sub-page register and the
 * key-input bit on top, in that order, so a later step overwrites an earlier byte at the same
 * address. The file is created only when it is missing.
 */
#include "core/link/SimulatedCamcorder.h"

#include "core/link/SimulatedUnit.h"
#include "core/link/SimulatedUnitFile.h"
#include "core/model/ModelConfig.h"
#include "core/shell/HexText.h"
#include "core/shell/PathResolver.h"

#include <cctype>
#include <cstdint>
#include <string>
#include <system_error>

namespace tovme {

namespace {

// "0".."F" → 0..15, "1A".."1F" → 0x1A..0x1F; -1 for anything else.
int UnitPageOf(const std::string& id) {
    // Takes only one or two hex digits, so "01A" or "G" give -1 before HexToLong sees them;
    // IsUnitPage then decides which values count as pages.
    if (id.empty() || id.size() > 2) return -1;
    for (char c : id)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return -1;
    const int page = HexToLong(id);
    return IsUnitPage(page) ? page : -1;
}

bool IsHexText(const std::string& text, std::size_t digits) {
    if (text.size() != digits) return false;
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// FNV-1a, so a model's made-up bytes are the same on every machine.
std::uint32_t Seed(const std::string& text) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
    return hash;
}

}  // namespace

SimulatedUnitState SimulatedCamcorderFor(const ModelConfig& config) {
    SimulatedUnitState state;
    // Or-ing in 1 keeps the seed nonzero, because xorshift32 stays at 0 forever once it reaches 0.
    std::uint32_t random = Seed(config.model) | 1u;
    for (const auto& id : config.pageIds) {
        const int page = UnitPageOf(id);
        if (page < 0) continue;
        // Each listed page gets all 256 addresses from one running sequence, so the order of
        // pageIds decides which bytes each page receives.
        for (int address = 0; address < 256; ++address) {
            random ^= random << 13;  // xorshift32
            random ^= random >> 17;
            random ^= random << 5;
            state.setByte(page, address, static_cast<int>(random & 0xFF));
        }
    }
    // Control bytes exist even on a page the model does not list.
    for (const auto& entry : config.writeEnable) {
        // An entry must be exactly one page digit and two-digit address and data, or it is
        // skipped. Its byte starts at 00, the value WriteEnableEntries writes when disabling.
        if (!IsHexText(entry.page, 1) || !IsHexText(entry.address, 2) || !IsHexText(entry.data, 2)) continue;
        UnitEnableByte byte{HexToLong(entry.page), HexToLong(entry.address), HexToLong(entry.data)};
        state.writeEnable.push_back(byte);
        state.setByte(byte.page, byte.address, 0x00);
    }
    // The register is kept only on a main page with an address in 0..255. It starts holding
    // normalData, so the unit begins on the main pages.
    if (config.subPage && IsUnitMainPage(config.subPage->page) && config.subPage->address >= 0 &&
        config.subPage->address <= 255) {
        const auto& record = *config.subPage;
        state.subPage =
            UnitSubPageRegister{record.page, record.address, record.subPageData, record.normalData};
        state.setByte(record.page, record.address, record.normalData);
    }
    const auto& key = config.keyInput;
    if (key.isSet() && IsHexText(key.page, 1) && IsHexText(key.address, 2) && key.bit.size() == 1 &&
        key.bit[0] >= '0' && key.bit[0] <= '7') {
        const int page = HexToLong(key.page);
        const int address = HexToLong(key.address);
        const int current = state.byteAt(page, address);
        // Clears the key bit, treating an unset byte (negative) as 0. For example, bit '3' on byte
        // 0xFF gives 0xF7.
        state.setByte(page, address, (current < 0 ? 0 : current) & ~(1 << (key.bit[0] - '0')));
    }
    return state;
}

std::filesystem::path SimulatedCamcorderFile(const std::filesystem::path& root, const ModelRecord& model) {
    const std::filesystem::path folder = root / "Simulator";
    if (!IsPlainName(model.model) || !IsPlainName(model.tvSystem) || !IsPlainName(model.dest))
        return folder / "Camcorder.txt";
    // For example, model X1, TV system NTSC and dest J give X1_NTSC_J.txt.
    const std::string name = model.model + "_" + model.tvSystem + "_" + model.dest + ".txt";
    // The three names are plain, but joined they must still be one.
    return IsPlainName(name) ? folder / name : folder / "Camcorder.txt";
}

bool EnsureSimulatedCamcorder(const std::filesystem::path& root, const ModelRecord& model) {
    const auto file = SimulatedCamcorderFile(root, model);
    std::error_code ec;
    // A file already present is never rebuilt from the configuration; when exists() fails, the
    // file counts as absent.
    if (std::filesystem::exists(file, ec)) return true;
    const ModelConfigRead read = ReadModelConfig(model.cfgPath);
    // An unreadable configuration gives false and writes no file.
    if (read.status != ModelConfigRead::Status::Read) return false;
    return SaveSimulatedUnit(file, SimulatedCamcorderFor(read.config));
}

void UseSimulatedUnit(SimulatedUnit& unit, Workstation& ws) {
    ws.link.attach(unit);
    // The source captures ws by reference and reads ws.current each time it runs, so it follows a
    // change of model; ws must outlive the unit's use of it.
    unit.setCamcorderSource([&ws] {
        const auto& root = ws.installation().root();
        EnsureSimulatedCamcorder(root, ws.current);
        return SimulatedCamcorderFile(root, ws.current);
    });
}

}  // namespace tovme
