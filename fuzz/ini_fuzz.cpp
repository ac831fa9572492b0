// Private-profile files (TovmeW.ini, Language.dat's neighbours, registry.ini): read, then changed
// in place as the settings are.
#include "FuzzSupport.h"

#include "core/shell/IniDocument.h"
#include "core/shell/IniFile.h"

#include <cstdlib>

using namespace tovme;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::Bytes(data, size);
    const auto path = fuzz::WriteScratchFile("TovmeW.ini", data, size);
    ReadIniValue("ModelName", "Model", path);
    ReadIniValue("portaddress", "PORT", path);

    // A document that is not changed is written back byte for byte.
    IniDocument document{bytes};
    if (document.text() != bytes) std::abort();
    document.value("PortAddress", "Port");
    if (document.setValue("PortAddress", "Port", "3BC") && document.value("PortAddress", "Port") != "3BC")
        std::abort();
    document.removeSection("Printer");
    // What was written reads back the same.
    const IniDocument reread{document.text()};
    if (reread.text() != document.text()) std::abort();

    WriteIniValue("Destination", "Dest", path, "U2");
    DeleteIniSection("NT/PAL", path);
    return 0;
}
