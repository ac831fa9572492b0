#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tovme {

// The per-user registry key of the workstation (Software\TovmeW), kept as a section of an INI file
// (Installation::registryFile()) whose name is the key path; values are strings. Each call reads
// or rewrites the file; no call raises an error or shows anything.
class Registry {
public:
    explicit Registry(std::filesystem::path storeFile);

    // The string value `MyValue` of the key `MyAppName + MySection`; empty when the key or the
    // value is missing, the store cannot be read, or the value does not fit the 512-byte buffer
    // the value is read into (511 bytes and the terminating NUL).
    std::string GetRegistry(std::string_view MyAppName, std::string_view MySection, std::string_view MyValue);

    // Creates the key where needed and sets the value; true on success.
    bool SetRegistry(std::string_view MyAppName, std::string_view MySection, std::string_view MyValue,
                     std::string_view PutValue);

    // Deletes the whole key `MyAppName + MySection` (MyValue is not used); true when it existed
    // and is gone.
    bool DelRegistry(std::string_view MyAppName, std::string_view MySection, std::string_view MyValue);

    // The key path and value name of the last call.
    const std::string& lastKeyPath() const { return keyPath_; }
    const std::string& lastValueName() const { return valueName_; }

private:
    void remember(std::string_view appName, std::string_view section, std::string_view valueName);

    std::filesystem::path storeFile_;
    std::string keyPath_;
    std::string valueName_;
};

}  // namespace tovme
