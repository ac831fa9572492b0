/*
 * Supplies the library a Link hands out and the name of the unit in use. Until a unit is attached,
 * library() returns a NoUnit. NoUnit fails every link, read, write and command routine with -2.
 * Its getters report page 0, address 0 and no byte.
 */
#include "core/link/Link.h"

namespace tovme {

namespace {

// What the workstation talks to before a unit is attached: nothing answers.
class NoUnit final : public KiroLibrary {
public:
    std::int16_t Kiro_Open(std::int16_t) override { return kiro::kNotConnected; }
    void Kiro_Close() override {}
    std::int16_t SKiro_Read(std::int16_t, std::int16_t) override { return kiro::kNotConnected; }
    std::int16_t SKiro_Get_Page() override { return 0; }
    std::int16_t SKiro_Get_Address() override { return 0; }
    // Reports no byte, so a caller of the getters after a failed read sees -1, as after a read the
    // camcorder did not deliver.
    std::int16_t SKiro_Get_Byte() override { return kiro::kNoByte; }
    std::int16_t SKiro_Write(std::int16_t, std::int16_t, std::int16_t) override {
        return kiro::kNotConnected;
    }
    std::int16_t SKiro_Write_Only(std::int16_t, std::int16_t, std::int16_t) override {
        return kiro::kNotConnected;
    }
    std::int16_t SKiro_Set(std::int16_t, std::int16_t, std::int16_t) override { return kiro::kNotConnected; }
    std::int16_t SKiro_Store() override { return kiro::kNotConnected; }
    std::int16_t SKiro_Page_Read(std::int16_t) override { return kiro::kNotConnected; }
    std::int16_t SKiro_Get_Data(std::int16_t, std::int16_t) override { return kiro::kNoByte; }
    // Filling the buffer succeeds; a page write built this way fails only at SKiro_PWrite.
    std::int16_t SKiro_Set_Data(std::int16_t, std::int16_t, std::int16_t) override { return 0; }
    std::int16_t SKiro_PWrite(std::int16_t) override { return kiro::kNotConnected; }
    std::int16_t SKiro_Direct_Page_Set(std::int16_t) override { return kiro::kNotConnected; }
    std::int16_t SKiro_Read_Address(std::int16_t) override { return kiro::kNotConnected; }
    std::int16_t SKiro_Version() override { return kiro::kNotConnected; }
    std::int16_t NKiro_Cmd_Start(std::int16_t, std::int16_t, std::int16_t, std::int16_t) override {
        return kiro::kNotConnected;
    }
    std::int16_t NKiro_Cmd_Stop(std::int16_t, std::int16_t, std::int16_t, std::int16_t) override {
        return kiro::kNotConnected;
    }
    std::int16_t NKiro_Status(std::int16_t) override { return kiro::kNotConnected; }
};

}  // namespace

KiroLibrary& Link::library() const {
    // One shared instance for the whole run, so the returned reference never dangles after
    // detach().
    static NoUnit none;
    return library_ ? *library_ : none;
}

std::string Link::unitInUse() const {
    return describe_ ? describe_() : kBuiltInUnitName;
}

}  // namespace tovme
