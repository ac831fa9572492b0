/*
 * Keeps registry keys in an INI store that each call loads whole and, for a change, rewrites
 * atomically. A key path is app name plus section, so ("Software\\", "TovmeW") gives the section
 * "Software\TovmeW".
 */
#include "core/shell/Registry.h"

#include <optional>
#include <system_error>
#include <utility>

#include "core/shell/AtomicFile.h"
#include "core/shell/IniDocument.h"

namespace tovme {

namespace {

// The size of the buffer the value is read into, 511 bytes plus NUL.
constexpr std::size_t kValueBufferBytes = 512;

// A missing store is an empty document, so the first SetRegistry creates the file. A failed
// existence check or read gives nullopt, and the caller then fails.
std::optional<IniDocument> loadStore(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        if (ec) return std::nullopt;
        return IniDocument();
    }
    auto text = ReadWholeFile(file);
    if (!text) return std::nullopt;
    return IniDocument(*text);
}

}  // namespace

Registry::Registry(std::filesystem::path storeFile) : storeFile_(std::move(storeFile)) {}

// Recorded before any check, so lastKeyPath and lastValueName name the call even when it fails.
void Registry::remember(std::string_view appName, std::string_view section, std::string_view valueName) {
    keyPath_ = std::string(appName) + std::string(section);
    valueName_ = valueName;
}

std::string Registry::GetRegistry(std::string_view MyAppName, std::string_view MySection,
                                  std::string_view MyValue) {
    remember(MyAppName, MySection, MyValue);
    if (keyPath_.empty() || valueName_.empty()) return {};
    const auto store = loadStore(storeFile_);
    if (!store) return {};
    auto value = store->value(keyPath_, valueName_);
    // A value of 512 bytes or more reads as empty; one of 511 bytes is returned.
    if (!value || value->size() >= kValueBufferBytes) return {};
    // Only the text before the first NUL is returned.
    return value->substr(0, value->find('\0'));
}

bool Registry::SetRegistry(std::string_view MyAppName, std::string_view MySection, std::string_view MyValue,
                           std::string_view PutValue) {
    remember(MyAppName, MySection, MyValue);
    auto store = loadStore(storeFile_);
    if (!store || !store->setValue(keyPath_, valueName_, PutValue)) return false;
    // The store's folder is created with the first key, as the registry creates keys.
    std::error_code ec;
    // The folder is created only after the value has been set in memory. A folder that cannot be
    // created fails the call before anything is written.
    if (storeFile_.has_parent_path()) std::filesystem::create_directories(storeFile_.parent_path(), ec);
    return !ec && WriteFileAtomically(storeFile_, store->text());
}

bool Registry::DelRegistry(std::string_view MyAppName, std::string_view MySection, std::string_view MyValue) {
    remember(MyAppName, MySection, MyValue);
    if (keyPath_.empty()) return false;
    auto store = loadStore(storeFile_);
    // Fails when the key's section is not in the store, so deleting a missing key gives false.
    if (!store || !store->removeSection(keyPath_)) return false;
    return WriteFileAtomically(storeFile_, store->text());
}

}  // namespace tovme
