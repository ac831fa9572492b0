#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace tovme {

class Messages;

// The two runs of the conversion screen over all models: Convert Files and Restore. They ask
// and report through Messages and show progress through `status`; the screen stays a thin window.

// The fixed explanation the conversion screen shows.
extern const char* const kConversionExplanation;

enum class ConversionEnd {
    Finished,
    EndProgram,  // the technician answered No to "Do you want to continue?": the caller ends the program
};

struct ConversionRunResult {
    ConversionEnd end = ConversionEnd::Finished;
    int count = 0;              // files converted or restored
    bool stampWritten = false;  // Language.dat was rewritten
};

using StatusLine = std::function<void(const std::string&)>;

// For each model folder: status "Converting Model: <folder>", convert its NTSC/U2 file; a file that
// cannot be converted asks whether to continue. Then the summary box, and the stamp of the
// program version is written to `languageFile`.
ConversionRunResult ConvertFiles(const std::filesystem::path& modelRoot,
                                 const std::filesystem::path& languageFile, Messages& messages,
                                 const StatusLine& status);

// For each model folder: status "Restoring Model: <folder>", copy the .old file back. With at least
// one restored, an existing `languageFile` gets the stamp 2.1, so the next start asks again.
ConversionRunResult RestoreFiles(const std::filesystem::path& modelRoot,
                                 const std::filesystem::path& languageFile, Messages& messages,
                                 const StatusLine& status);

}  // namespace tovme
