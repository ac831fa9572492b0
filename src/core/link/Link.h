#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/link/KiroLibrary.h"

namespace tovme {

// How the built-in unit is named to the technician.
constexpr char kBuiltInUnitName[] = "built-in simulated camcorder";

// The one link to the interface unit, kept for the whole run in the run-wide state. The
// operations on it (OpenLink, CheckLink, ReadByte, ...) are in MemoryAccess.h.
class Link {
public:
    // One write-permission entry of the configuration file, as texts.
    struct WritePermission {
        std::string page;
        std::string address;
        bool operator==(const WritePermission&) const = default;
    };

    // The unit in use. Until one is attached, a unit that is not connected stands in, so every
    // routine fails with -2 instead of the program failing.
    KiroLibrary& library() const;
    void attach(KiroLibrary& library) { library_ = &library; }
    void detach() { library_ = nullptr; }

    // Which unit is in use, as the technician is shown it; the built-in simulated camcorder unless
    // a describer says otherwise (UnitOnLink.h).
    std::string unitInUse() const;
    void describeUnit(std::function<std::string()> describe) { describe_ = std::move(describe); }
    // False while a unit from elsewhere (a plugin) is in use.
    bool builtInUnit() const { return !describe_; }

    // ReadRetry: whether a failed byte read is repeated. Off when model selection loads, on once an
    // auto-test run has started.
    bool readRetry = false;
    // The write-permission entries of the configuration file as read last.
    std::vector<WritePermission> writePermission;

private:
    KiroLibrary* library_ = nullptr;
    std::function<std::string()> describe_;
};

}  // namespace tovme
