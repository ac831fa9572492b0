#include "core/link/SimulatedUnit.h"
#include "core/shell/Clock.h"
#include "tovme/unit.h"

#include <cstdio>
#include <memory>
#include <string>

// libtovme-unit-sim.so: the built-in simulated camcorder as an interface unit plugin. The parameter
// text is the camcorder's file (SimulatedUnitFile.h); a file that does not exist yet starts as a
// blank camcorder there, as with the built-in unit.

namespace {

#define STRINGIFY_(x) #x
#define STRINGIFY(x) STRINGIFY_(x)

tovme::SystemClock clock_;
std::unique_ptr<tovme::SimulatedUnit> unit_;

// Every routine of the table is a plain function in front of the one unit.
tovme::SimulatedUnit& U() {
    return *unit_;
}

void Close() {
    unit_.reset();
}

const tovme_unit kTable = {
    TOVME_UNIT_ABI_VERSION,
    Close,
    "TovmeW simulated camcorder",
    STRINGIFY(TOVME_VERSION_MAJOR) "." STRINGIFY(TOVME_VERSION_MINOR),
    [](int16_t port) { return U().Kiro_Open(port); },
    [] { U().Kiro_Close(); },
    [](int16_t page, int16_t address) { return U().SKiro_Read(page, address); },
    [] { return U().SKiro_Get_Page(); },
    [] { return U().SKiro_Get_Address(); },
    [] { return U().SKiro_Get_Byte(); },
    [](int16_t page, int16_t address, int16_t data) { return U().SKiro_Write(page, address, data); },
    [](int16_t page, int16_t address, int16_t data) { return U().SKiro_Write_Only(page, address, data); },
    [](int16_t page, int16_t address, int16_t data) { return U().SKiro_Set(page, address, data); },
    [] { return U().SKiro_Store(); },
    [](int16_t page) { return U().SKiro_Page_Read(page); },
    [](int16_t page, int16_t index) { return U().SKiro_Get_Data(page, index); },
    [](int16_t page, int16_t index, int16_t data) { return U().SKiro_Set_Data(page, index, data); },
    [](int16_t page) { return U().SKiro_PWrite(page); },
    [](int16_t page) { return U().SKiro_Direct_Page_Set(page); },
    [](int16_t address) { return U().SKiro_Read_Address(address); },
    [] { return U().SKiro_Version(); },
    [](int16_t command, int16_t sub, int16_t arg3, int16_t arg4) {
        return U().NKiro_Cmd_Start(command, sub, arg3, arg4);
    },
    [](int16_t command, int16_t sub, int16_t arg3, int16_t arg4) {
        return U().NKiro_Cmd_Stop(command, sub, arg3, arg4);
    },
    [](int16_t channel) { return U().NKiro_Status(channel); },
};

}  // namespace

extern "C" const tovme_unit* tovme_unit_entry(uint32_t abi_version, const char* params) {
    // Only one version so far: the table says which it is, and the host compares.
    (void)abi_version;
    const std::string file = params ? params : "";
    if (file.empty()) {
        std::fprintf(stderr, "libtovme-unit-sim: give the camcorder file as the parameter text\n");
        return nullptr;
    }
    try {
        unit_ = std::make_unique<tovme::SimulatedUnit>(clock_);
        std::string error;
        if (!unit_->plugIn(file, &error)) {
            std::fprintf(stderr, "libtovme-unit-sim: %s: %s\n", file.c_str(), error.c_str());
            unit_.reset();
            return nullptr;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "libtovme-unit-sim: %s\n", e.what());
        unit_.reset();
        return nullptr;
    }
    return &kTable;
}
