#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "core/link/KiroLibrary.h"
#include "core/link/UnitWire.h"

namespace tovme {

// Why a plugin cannot be used.
struct PluginRefusal {
    enum class Kind { None, NoSuchFile, NotAPlugin, OtherAbi, RoutineMissing, Refused, HostFailed };
    Kind kind = Kind::None;
    std::uint32_t pluginAbi = 0;  // OtherAbi: the version the plugin speaks
    std::uint32_t hostAbi = 0;    // ... and the one the host speaks
    std::string routine;          // RoutineMissing
};

// An interface unit from elsewhere: a plugin (include/tovme/unit.h) run by the unit host
// (tovmew-unithost) in a process of its own, spoken to over a socket pair (UnitWire.h).
//
// A call that gets no answer within the call time limit, a host that ends or crashes, and an answer
// that is not the one asked for are a communication failure of that call: the host is stopped and
// the call gives the routine's failure result (not connected, -2; the getters give what an absent
// unit gives: page and address 0, no byte). Every call after it fails the same way until the next
// Kiro_Open, which starts the host anew, as the link check does before every operation.
class PluginUnit final : public KiroLibrary {
public:
    PluginUnit(std::filesystem::path plugin, std::string params, std::filesystem::path host);
    ~PluginUnit() override;
    PluginUnit(const PluginUnit&) = delete;
    PluginUnit& operator=(const PluginUnit&) = delete;

    // Starts the host unless it runs and waits for it to load the plugin. False when the plugin is
    // refused or the host cannot run it: refusal() says why.
    bool start();
    bool hostRunning() const { return socket_ >= 0; }
    // How many hosts were started so far.
    int hostStarts() const { return starts_; }
    // Ends the host: it closes the plugin and exits.
    void stop();

    const PluginRefusal& refusal() const { return refusal_; }
    // The refusal as the technician is told it, naming the file; empty when there is none.
    std::string refusalText() const;
    // How the last communication failure came about, for diagnostics; empty when there was none.
    const std::string& lastFailure() const { return lastFailure_; }

    const std::filesystem::path& plugin() const { return plugin_; }
    const std::string& params() const { return params_; }
    // The plugin's own name and version, once its host has started.
    const std::string& name() const { return name_; }
    const std::string& version() const { return version_; }

    // How long a call may take before it counts as failed (the host is then stopped), and how long
    // the host may take to load the plugin.
    void setCallTimeout(std::chrono::milliseconds limit) { callTimeout_ = limit; }
    void setStartTimeout(std::chrono::milliseconds limit) { startTimeout_ = limit; }
    static constexpr std::chrono::milliseconds kDefaultCallTimeout{5000};
    static constexpr std::chrono::milliseconds kDefaultStartTimeout{10000};

    // --- The library ---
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
    std::int16_t call(unitwire::Routine routine, std::int16_t failure,
                      std::initializer_list<std::int16_t> args = {});
    // Stops the host at once after a failure.
    void fail(const std::string& why);
    void reap(bool kill);

    std::filesystem::path plugin_;
    std::string params_;
    std::filesystem::path host_;
    std::chrono::milliseconds callTimeout_ = kDefaultCallTimeout;
    std::chrono::milliseconds startTimeout_ = kDefaultStartTimeout;
    std::chrono::milliseconds limitSet_{0};  // the call time limit the socket has

    int socket_ = -1;
    int pid_ = -1;
    int starts_ = 0;
    std::uint32_t sequence_ = 0;
    PluginRefusal refusal_;
    std::string lastFailure_;
    std::string name_;
    std::string version_;
};

}  // namespace tovme
