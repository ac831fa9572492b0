/*
 * Drives the conversion screen's two batch runs over every non-reserved model folder, in
 * FillFolderList order. Each run reports progress per folder through the optional status callback.
 * It turns a failed file into a Yes/No question, and a No ends the run at once with EndProgram. A
 * run that reaches the end shows a summary box and may update the version stamp in the language
 * file. The result's count is the number of folders whose file was converted or restored.
 */
#include "core/model/ConversionRuns.h"

#include "core/model/ConfigConversion.h"
#include "core/model/FolderList.h"
#include "core/model/VersionStamp.h"
#include "core/shell/Messages.h"

#include <system_error>

namespace tovme {

namespace fs = std::filesystem;

const char* const kConversionExplanation =
    "This program converts TovmeW cfg files to version 3.0. Original cfg files will be saved under the "
    "same name + \".old\". You can always revert to version 2.1 by clicking the Restore Button.";

namespace {

bool continueAfterMissing(Messages& messages, const std::string& text) {
    return msgBox(messages, text, MsgButtons::YesNo, MsgIcon::Critical, "Err: File Not Found") ==
           MsgAnswer::Yes;
}

void report(const StatusLine& status, const std::string& text) {
    if (status) status(text);
}

}  // namespace

ConversionRunResult ConvertFiles(const fs::path& modelRoot, const fs::path& languageFile, Messages& messages,
                                 const StatusLine& status) {
    ConversionRunResult result;
    for (const auto& folder : FillFolderList(modelRoot, ReservedModelFolders())) {
        report(status, "Converting Model: " + folder);
        const fs::path file = ConversionFile(modelRoot, folder);
        // kAlreadyConverted neither counts nor asks, so converted files pass silently; only
        // kConvertFileError raises the question, whether the file was missing, unreadable or
        // empty, or a copy failed.
        const int outcome = ConvertConfigFile(file);
        if (outcome == kConvertDone) {
            ++result.count;
        } else if (outcome == kConvertFileError &&
                   !continueAfterMissing(messages,
                                         file.string() + " - Not Found. Do you want to continue?")) {
            // Ending early skips the summary box and the stamp, so stampWritten stays false.
            result.end = ConversionEnd::EndProgram;
            return result;
        }
    }
    if (result.count > 0) {
        msgBox(messages,
               "Your cfg Files have been converted to TovmeW Version 3.0. \r\n"
               "You can always go back to Version 2.1 by clicking the Restore Button.\r\n\r\n" +
                   std::to_string(result.count) + "  Files converted.",
               MsgButtons::Ok, MsgIcon::Information, "File Conversion Completed");
    } else {
        msgBox(messages, "No files were found to convert.", MsgButtons::Ok, MsgIcon::Information,
               "No Files Found");
    }
    // The stamp is written even when no file was converted.
    result.stampWritten = WriteVersionStamp(languageFile);
    return result;
}

ConversionRunResult RestoreFiles(const fs::path& modelRoot, const fs::path& languageFile, Messages& messages,
                                 const StatusLine& status) {
    ConversionRunResult result;
    for (const auto& folder : FillFolderList(modelRoot, ReservedModelFolders())) {
        report(status, "Restoring Model: " + folder);
        const fs::path file = ConversionFile(modelRoot, folder);
        if (RestoreConfigFile(file)) {
            ++result.count;
        } else if (!continueAfterMissing(messages,
                                         file.string() + " - Not Found. Do you want To continue? ")) {
            result.end = ConversionEnd::EndProgram;
            return result;
        }
    }
    if (result.count > 0) {
        msgBox(messages,
               "Your cfg files have been restored back to TovmeW version 2.1.\r\n"
               "You may convert again to version 3.0 by clicking the Convert Files Button.\r\n\r\n" +
                   std::to_string(result.count) + "  Files Restored",
               MsgButtons::Ok, MsgIcon::Information, "Files Restored");
        std::error_code ec;
        // The 2.1 stamp is written only when something was restored and the language file already
        // exists; an error from exists counts as a missing file.
        if (fs::exists(languageFile, ec)) result.stampWritten = WriteRestoredVersionStamp(languageFile);
    } else {
        msgBox(messages, "No files were restored.", MsgButtons::Ok, MsgIcon::Information, "No Files Found");
    }
    return result;
}

}  // namespace tovme
