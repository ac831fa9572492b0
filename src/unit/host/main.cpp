/*
 * Runs one interface unit plugin in a process of its own. After the argument and descriptor checks
 * it closes the other descriptors, loads the plugin and sends a Hello saying whether the routine
 * table is ready. It then reads fixed-size Call records from the socket and dispatches each to the
 * plugin's routine. For each call it sends back an Answer carrying the call's sequence and
 * routine, until a receive or a send fails. The socket helpers loop over partial transfers, and
 * receiving spins briefly before it blocks.
 */
#include "core/link/UnitWire.h"
#include "tovme/unit.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

// tovmew-unithost PLUGIN [PARAMS]: loads one interface unit plugin and answers the workstation's
// calls over the socket on file descriptor 3 (core/link/UnitWire.h), until the workstation closes it.
// A plugin that crashes takes only this process down.

using namespace tovme::unitwire;

namespace {

// Loops because send may take fewer bytes than asked. MSG_NOSIGNAL turns a closed peer into an
// error instead of a SIGPIPE that would end the process. Zero sent counts as failure, so the loop
// cannot spin without progress.
bool sendAll(const void* data, std::size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t sent = send(kHostFd, bytes, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        bytes += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

// What has come within a few tens of microseconds, without sleeping: a run's calls follow each
// other closely, and the sleep and wake-up of a blocking receive are most of a call's cost.
ssize_t receiveWithoutSleeping(void* data, std::size_t size) {
    // Polls with non-blocking receives for up to 40 µs. Data, end of socket (0) or any error other
    // than would-block or interrupt returns at once.
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(40);
    do {
        const ssize_t got = recv(kHostFd, data, size, MSG_DONTWAIT);
        if (got >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) return got;
    } while (std::chrono::steady_clock::now() < until);
    // Would-block is set explicitly because the last recv may have left EINTR, and receiveAll only
    // falls back to a blocking receive on EAGAIN or EWOULDBLOCK.
    errno = EAGAIN;
    return -1;
}

// False at the end of the socket.
bool receiveAll(void* data, std::size_t size) {
    char* bytes = static_cast<char*>(data);
    while (size > 0) {
        ssize_t got = receiveWithoutSleeping(bytes, size);
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) got = recv(kHostFd, bytes, size, 0);
        if (got < 0 && errno == EINTR) continue;
        // A result of 0 is the workstation's orderly shutdown; returning false here ends the call
        // loop in main.
        if (got <= 0) return false;
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

template <std::size_t N>
void copyText(char (&to)[N], const char* from) {
    // Copies at most N - 1 characters and leaves the last byte as the field had it, so a long text
    // is cut short. A null source leaves the field unchanged.
    if (from) std::strncpy(to, from, N - 1);
}

// The routines of the table, in the order of Routine.
const void* RoutineAt(const tovme_unit& unit, Routine routine) {
    // The array order must match the Routine enumerators one for one, because Load indexes this
    // and kRoutineNames by the same number to find and name a missing routine.
    const void* const pointers[kRoutineCount] = {
        reinterpret_cast<const void*>(unit.Kiro_Open),
        reinterpret_cast<const void*>(unit.Kiro_Close),
        reinterpret_cast<const void*>(unit.SKiro_Read),
        reinterpret_cast<const void*>(unit.SKiro_Get_Page),
        reinterpret_cast<const void*>(unit.SKiro_Get_Address),
        reinterpret_cast<const void*>(unit.SKiro_Get_Byte),
        reinterpret_cast<const void*>(unit.SKiro_Write),
        reinterpret_cast<const void*>(unit.SKiro_Write_Only),
        reinterpret_cast<const void*>(unit.SKiro_Set),
        reinterpret_cast<const void*>(unit.SKiro_Store),
        reinterpret_cast<const void*>(unit.SKiro_Page_Read),
        reinterpret_cast<const void*>(unit.SKiro_Get_Data),
        reinterpret_cast<const void*>(unit.SKiro_Set_Data),
        reinterpret_cast<const void*>(unit.SKiro_PWrite),
        reinterpret_cast<const void*>(unit.SKiro_Direct_Page_Set),
        reinterpret_cast<const void*>(unit.SKiro_Read_Address),
        reinterpret_cast<const void*>(unit.SKiro_Version),
        reinterpret_cast<const void*>(unit.NKiro_Cmd_Start),
        reinterpret_cast<const void*>(unit.NKiro_Cmd_Stop),
        reinterpret_cast<const void*>(unit.NKiro_Status),
    };
    return pointers[static_cast<std::size_t>(routine)];
}

// Loads the plugin and fills `hello`; the table when it is ready.
const tovme_unit* Load(const char* file, const char* params, Hello& hello) {
    std::error_code ec;
    // The file is checked first, so a missing plugin is reported as NoSuchFile rather than as a
    // dlopen error.
    if (!std::filesystem::is_regular_file(file, ec)) {
        hello.status = HelloStatus::NoSuchFile;
        return nullptr;
    }
    // RTLD_NOW resolves every symbol at load, so an unresolvable one fails here rather than at
    // some later call. RTLD_LOCAL keeps the plugin's symbols from resolving for libraries loaded
    // later.
    void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    auto* entry = library ? reinterpret_cast<tovme_unit_entry_fn>(dlsym(library, TOVME_UNIT_ENTRY_NAME)) : nullptr;
    if (!entry) {
        // dlerror reports the latest dlopen or dlsym failure. It can be null when dlsym found the
        // symbol but its value is null, hence the fallback text.
        const char* why = dlerror();
        std::fprintf(stderr, "tovmew-unithost: %s\n", why ? why : "no entry function");
        copyText(hello.detail, why);
        hello.status = HelloStatus::NotAPlugin;
        return nullptr;
    }
    const tovme_unit* unit = entry(TOVME_UNIT_ABI_VERSION, params);
    if (!unit) {
        hello.status = HelloStatus::Refused;
        return nullptr;
    }
    // The plugin's ABI version is reported even when it differs, so the Hello shows both versions.
    hello.abi = unit->abi_version;
    if (unit->abi_version != TOVME_UNIT_ABI_VERSION) {
        hello.status = HelloStatus::OtherAbi;
        // Once the entry has returned a table, every later refusal calls close so the plugin can
        // release what its entry set up.
        if (unit->close) unit->close();
        return nullptr;
    }
    // Every routine must be present; the first missing one is named in detail.
    for (std::size_t i = 0; i < kRoutineCount; ++i) {
        if (RoutineAt(*unit, static_cast<Routine>(i))) continue;
        hello.status = HelloStatus::RoutineMissing;
        copyText(hello.detail, std::string(kRoutineNames[i]).c_str());
        if (unit->close) unit->close();
        return nullptr;
    }
    copyText(hello.name, unit->name);
    copyText(hello.version, unit->version);
    hello.status = HelloStatus::Ready;
    return unit;
}

// Unpacks the fixed argument array to each routine's own arity; slots a routine does not take are
// ignored. Kiro_Close returns nothing, so it is answered with 0.
std::int16_t Dispatch(const tovme_unit& u, const Call& call) {
    const std::int16_t* a = call.args;
    switch (static_cast<Routine>(call.routine)) {
        case Routine::Kiro_Open: return u.Kiro_Open(a[0]);
        case Routine::Kiro_Close: u.Kiro_Close(); return 0;
        case Routine::SKiro_Read: return u.SKiro_Read(a[0], a[1]);
        case Routine::SKiro_Get_Page: return u.SKiro_Get_Page();
        case Routine::SKiro_Get_Address: return u.SKiro_Get_Address();
        case Routine::SKiro_Get_Byte: return u.SKiro_Get_Byte();
        case Routine::SKiro_Write: return u.SKiro_Write(a[0], a[1], a[2]);
        case Routine::SKiro_Write_Only: return u.SKiro_Write_Only(a[0], a[1], a[2]);
        case Routine::SKiro_Set: return u.SKiro_Set(a[0], a[1], a[2]);
        case Routine::SKiro_Store: return u.SKiro_Store();
        case Routine::SKiro_Page_Read: return u.SKiro_Page_Read(a[0]);
        case Routine::SKiro_Get_Data: return u.SKiro_Get_Data(a[0], a[1]);
        case Routine::SKiro_Set_Data: return u.SKiro_Set_Data(a[0], a[1], a[2]);
        case Routine::SKiro_PWrite: return u.SKiro_PWrite(a[0]);
        case Routine::SKiro_Direct_Page_Set: return u.SKiro_Direct_Page_Set(a[0]);
        case Routine::SKiro_Read_Address: return u.SKiro_Read_Address(a[0]);
        case Routine::SKiro_Version: return u.SKiro_Version();
        case Routine::NKiro_Cmd_Start: return u.NKiro_Cmd_Start(a[0], a[1], a[2], a[3]);
        case Routine::NKiro_Cmd_Stop: return u.NKiro_Cmd_Stop(a[0], a[1], a[2], a[3]);
        case Routine::NKiro_Status: return u.NKiro_Status(a[0]);
    }
    return -7;  // data format: a call this host does not know
}

}  // namespace

int main(int argc, char** argv) {
    // What a manual page and a curious technician ask of it.
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::printf("Usage: tovmew-unithost PLUGIN [PARAMS]\n"
                    "Runs one interface unit plugin of the TovmeW workstation in a process of its own and\n"
                    "answers the workstation's calls over the socket on file descriptor 3 until the\n"
                    "workstation closes it. The workstation starts it; it is not started by hand.\n\n"
                    "Options:\n"
                    "  --help     show this text\n"
                    "  --version  show the version\n");
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("tovmew-unithost %d.%d\n", TOVME_VERSION_MAJOR, TOVME_VERSION_MINOR);
        return 0;
    }
    // Status 2 for wrong usage. It is also returned when descriptor 3 is not open (F_GETFD fails),
    // as happens when the host is started by hand.
    if (argc < 2 || argc > 3 || fcntl(kHostFd, F_GETFD) < 0) {
        std::fprintf(stderr, "usage: tovmew-unithost PLUGIN [PARAMS], started by the workstation with "
                             "its socket on file descriptor 3\n");
        return 2;
    }
    // Only the socket stays open; a plugin that prints must not write into the answers.
    close_range(kHostFd + 1, ~0u, 0);
    dup2(STDERR_FILENO, STDOUT_FILENO);

    Hello hello;
    hello.hostAbi = TOVME_UNIT_ABI_VERSION;
    const tovme_unit* unit = Load(argv[1], argc == 3 ? argv[2] : "", hello);
    // The Hello is sent whether or not the plugin loaded. A refused load exits 0, since the Hello
    // carries its status. Status 1 is returned only when a loaded plugin's Hello could not be
    // sent.
    if (!sendAll(&hello, sizeof hello) || !unit) return unit ? 1 : 0;

    Call call;
    while (receiveAll(&call, sizeof call)) {
        Answer answer{call.sequence, call.routine, 0};
        // A routine number at or beyond kRoutineCount is answered with -7 without calling the
        // plugin.
        answer.result = call.routine < kRoutineCount ? Dispatch(*unit, call) : std::int16_t{-7};
        if (!sendAll(&answer, sizeof answer)) break;
    }
    // Reached when the workstation closes the socket or an answer cannot be sent; the plugin gets
    // its close call either way.
    if (unit->close) unit->close();
    return 0;
}
