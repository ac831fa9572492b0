#pragma once

#include "core/shell/Workstation.h"

namespace tovme {

// Language.dat in the installation folder: line 1 "Font=1" (Japanese) or "Font=2" (English),
// line 2 the version stamp, which is kept verbatim and written back with every change of line 1.

// Reads the file: a first line ending in 1 or 2 sets ws.language (any other ending leaves it as it
// is); the second line becomes ws.languageFileTail. False, with nothing changed, when the file
// cannot be read.
bool ReadLanguageFile(Workstation& ws);

// Sets ws.language and writes "Font=1" or "Font=2" and then ws.languageFileTail, CR LF lines.
// True when the file was written.
bool WriteLanguageFile(Workstation& ws, Language language);

}  // namespace tovme
