/*
 * Forwards each interface unit routine to the wrapped library and then reports the call to the run
 * observer, so the run's record holds every routine in the order it was made. Each wrapper makes
 * the real call first, because its result is an argument to report. report then hands the routine
 * name, the arguments widened to int, and that result to observer_.libraryCalled. The result goes
 * back to the caller unchanged, so the observer only adds a record and never alters what the
 * library said.
 */
#include "core/link/ObservedKiro.h"

namespace tovme {

// The arguments are copied into a vector that the RunCall carries; a routine without arguments,
// such as SKiro_Store, reports an empty one.
std::int16_t ObservedKiro::report(const char* routine, std::initializer_list<int> args, std::int16_t result) {
    observer_.libraryCalled(RunCall{routine, std::vector<int>(args), result});
    return result;
}

std::int16_t ObservedKiro::Kiro_Open(std::int16_t port) {
    return report("Kiro_Open", {port}, library_.Kiro_Open(port));
}
// Kiro_Close has no result of its own, so it is reported with 0, and only after the library has
// closed, like every other routine.
void ObservedKiro::Kiro_Close() {
    library_.Kiro_Close();
    report("Kiro_Close", {}, 0);
}
std::int16_t ObservedKiro::SKiro_Read(std::int16_t page, std::int16_t address) {
    return report("SKiro_Read", {page, address}, library_.SKiro_Read(page, address));
}
std::int16_t ObservedKiro::SKiro_Get_Page() {
    return report("SKiro_Get_Page", {}, library_.SKiro_Get_Page());
}
std::int16_t ObservedKiro::SKiro_Get_Address() {
    return report("SKiro_Get_Address", {}, library_.SKiro_Get_Address());
}
std::int16_t ObservedKiro::SKiro_Get_Byte() {
    return report("SKiro_Get_Byte", {}, library_.SKiro_Get_Byte());
}
// The argument list keeps the routine's own order (page, address, data), so the observer's record
// can be read against the library signature.
std::int16_t ObservedKiro::SKiro_Write(std::int16_t page, std::int16_t address, std::int16_t data) {
    return report("SKiro_Write", {page, address, data}, library_.SKiro_Write(page, address, data));
}
std::int16_t ObservedKiro::SKiro_Write_Only(std::int16_t page, std::int16_t address, std::int16_t data) {
    return report("SKiro_Write_Only", {page, address, data}, library_.SKiro_Write_Only(page, address, data));
}
std::int16_t ObservedKiro::SKiro_Set(std::int16_t page, std::int16_t address, std::int16_t data) {
    return report("SKiro_Set", {page, address, data}, library_.SKiro_Set(page, address, data));
}
std::int16_t ObservedKiro::SKiro_Store() {
    return report("SKiro_Store", {}, library_.SKiro_Store());
}
std::int16_t ObservedKiro::SKiro_Page_Read(std::int16_t page) {
    return report("SKiro_Page_Read", {page}, library_.SKiro_Page_Read(page));
}
std::int16_t ObservedKiro::SKiro_Get_Data(std::int16_t page, std::int16_t index) {
    return report("SKiro_Get_Data", {page, index}, library_.SKiro_Get_Data(page, index));
}
std::int16_t ObservedKiro::SKiro_Set_Data(std::int16_t page, std::int16_t index, std::int16_t data) {
    return report("SKiro_Set_Data", {page, index, data}, library_.SKiro_Set_Data(page, index, data));
}
std::int16_t ObservedKiro::SKiro_PWrite(std::int16_t page) {
    return report("SKiro_PWrite", {page}, library_.SKiro_PWrite(page));
}
std::int16_t ObservedKiro::SKiro_Direct_Page_Set(std::int16_t page) {
    return report("SKiro_Direct_Page_Set", {page}, library_.SKiro_Direct_Page_Set(page));
}
std::int16_t ObservedKiro::SKiro_Read_Address(std::int16_t address) {
    return report("SKiro_Read_Address", {address}, library_.SKiro_Read_Address(address));
}
std::int16_t ObservedKiro::SKiro_Version() {
    return report("SKiro_Version", {}, library_.SKiro_Version());
}
// Both command routines report all four arguments in order: command, subCommand, arg3, arg4.
std::int16_t ObservedKiro::NKiro_Cmd_Start(std::int16_t command, std::int16_t subCommand, std::int16_t arg3,
                                           std::int16_t arg4) {
    return report("NKiro_Cmd_Start", {command, subCommand, arg3, arg4},
                  library_.NKiro_Cmd_Start(command, subCommand, arg3, arg4));
}
std::int16_t ObservedKiro::NKiro_Cmd_Stop(std::int16_t command, std::int16_t subCommand, std::int16_t arg3,
                                          std::int16_t arg4) {
    return report("NKiro_Cmd_Stop", {command, subCommand, arg3, arg4},
                  library_.NKiro_Cmd_Stop(command, subCommand, arg3, arg4));
}
// The channel is the only argument reported; the result is whatever status the library gave,
// negative codes included.
std::int16_t ObservedKiro::NKiro_Status(std::int16_t channel) {
    return report("NKiro_Status", {channel}, library_.NKiro_Status(channel));
}

}  // namespace tovme
