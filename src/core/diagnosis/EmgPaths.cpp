/*
 * Builds the paths of the EMG data file and of the code description files under <model
 * root>/SelfTest, through ResolvePath. A file name is tested with IsPlainName first, and a name
 * that fails gives an empty path for the caller to test.
 */
#include "core/diagnosis/EmgPaths.h"

#include "core/shell/PathResolver.h"

namespace tovme {

namespace fs = std::filesystem;

namespace {

// Japanese takes "j-"; every other language takes "e-".
const char* languageLetter(Language language) {
    return language == Language::Japanese ? "j-" : "e-";
}

fs::path descriptionFile(const fs::path& modelRoot, const std::string& name) {
    if (!IsPlainName(name)) return {};
    return ResolvePath(modelRoot, fs::path("SelfTest") / "EMG" / name);
}

}  // namespace

fs::path EmgDataFolder(const fs::path& modelRoot) {
    return ResolvePath(modelRoot, "SelfTest");
}

fs::path EmgDataFile(const fs::path& modelRoot, std::string_view model) {
    const std::string name = std::string(model) + ".emg";
    // An empty model is refused on its own, before the full name is tested.
    if (model.empty() || !IsPlainName(name)) return {};
    return ResolvePath(modelRoot, fs::path("SelfTest") / name);
}

fs::path EmgDescriptionFile(const fs::path& modelRoot, std::string_view deckType, std::string_view code,
                            Language language) {
    // Example: deck "A", code "1F", Japanese gives SelfTest/EMG/MAj-1F.emg.
    return descriptionFile(modelRoot,
                           "M" + std::string(deckType) + languageLetter(language) + std::string(code) + ".emg");
}

fs::path EmgFallbackDescriptionFile(const fs::path& modelRoot, Language language) {
    return descriptionFile(modelRoot, std::string("MD") + languageLetter(language) + "NN.emg");
}

}  // namespace tovme
