/*
 * Declares a wrapper over the interface unit library through which a run makes its calls, so that
 * the observer learns of every routine. It overrides each KiroLibrary routine and holds references
 * to the real library and to the observer. It owns neither of them, and it has no state of its
 * own.
 */
#pragma once

#include <initializer_list>

#include "core/link/KiroLibrary.h"
#include "core/shell/RunObserver.h"

namespace tovme {

// The interface unit as a run sees it: every routine goes on to `library` and is reported, with
// its arguments and result, to `observer`.
class ObservedKiro final : public KiroLibrary {
public:
    // Only references are kept, so the library and the observer must stay alive as long as this
    // object does.
    ObservedKiro(KiroLibrary& library, RunObserver& observer) : library_(library), observer_(observer) {}

    std::int16_t Kiro_Open(std::int16_t port) override;
    void Kiro_Close() override;
    std::int16_t SKiro_Read(std::int16_t page, std::int16_t address) override;
    std::int16_t SKiro_Get_Page() override;
    std::int16_t SKiro_Get_Address() override;
    std::int16_t SKiro_Get_Byte() override;
    std::int16_t SKiro_Write(std::int16_t page, std::int16_t address, std::int16_t data) override;
    std::int16_t SKiro_Write_Only(std::int16_t page, std::int16_t address, std::int16_t data) override;
    std::int16_t SKiro_Set(std::int16_t page, std::int16_t address, std::int16_t data) override;
    std::int16_t SKiro_Store() override;
    std::int16_t SKiro_Page_Read(std::int16_t page) override;
    std::int16_t SKiro_Get_Data(std::int16_t page, std::int16_t index) override;
    std::int16_t SKiro_Set_Data(std::int16_t page, std::int16_t index, std::int16_t data) override;
    std::int16_t SKiro_PWrite(std::int16_t page) override;
    std::int16_t SKiro_Direct_Page_Set(std::int16_t page) override;
    std::int16_t SKiro_Read_Address(std::int16_t address) override;
    std::int16_t SKiro_Version() override;
    std::int16_t NKiro_Cmd_Start(std::int16_t command, std::int16_t subCommand, std::int16_t arg3,
                                 std::int16_t arg4) override;
    std::int16_t NKiro_Cmd_Stop(std::int16_t command, std::int16_t subCommand, std::int16_t arg3,
                                std::int16_t arg4) override;
    std::int16_t NKiro_Status(std::int16_t channel) override;

private:
    // Shared by every override: it gives the routine name, its arguments and the library's result
    // to the observer, then returns that result.
    std::int16_t report(const char* routine, std::initializer_list<int> args, std::int16_t result);

    // The unit the calls really go to.
    KiroLibrary& library_;
    // Told of each call after the library has answered.
    RunObserver& observer_;
};

}  // namespace tovme
