#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/shell/Workstation.h"

namespace tovme {

// <model root>/SelfTest/<model>.emg, matched without regard to case; empty when `model` is not one
// plain file name.
std::filesystem::path EmgDataFile(const std::filesystem::path& modelRoot, std::string_view model);

// <model root>/SelfTest
std::filesystem::path EmgDataFolder(const std::filesystem::path& modelRoot);

// The description of EMG code `code` (its two hex digits) for mechanism deck `deckType`:
// <model root>/SelfTest/EMG/M<deck>j-<code>.emg in Japanese, M<deck>e-<code>.emg in English.
// Empty when the name would not be one plain file name.
std::filesystem::path EmgDescriptionFile(const std::filesystem::path& modelRoot, std::string_view deckType,
                                         std::string_view code, Language language);

// The file shown when a code has no description of its own: MDj-NN.emg or MDe-NN.emg, "NN" as it
// stands.
std::filesystem::path EmgFallbackDescriptionFile(const std::filesystem::path& modelRoot, Language language);

}  // namespace tovme
