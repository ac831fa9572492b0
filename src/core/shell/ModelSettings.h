#pragma once

#include "core/shell/Workstation.h"

namespace tovme {

// Sections and keys of TovmeW.ini that hold the current model.
inline constexpr char kModelSection[] = "ModelName";
inline constexpr char kModelKey[] = "Model";
inline constexpr char kTvSystemSection[] = "NT/PAL";
inline constexpr char kTvSystemKey[] = "NP";
inline constexpr char kDestSection[] = "Destination";
inline constexpr char kDestKey[] = "Dest";
inline constexpr char kPortSection[] = "PortAddress";
inline constexpr char kPortKey[] = "Port";

// Reads model, television system, destination and port from TovmeW.ini into ws.current.
// 1 when model, destination and port are all non-empty (the model counts as set), else 0; the
// television system is read but not required.
int ReadModelSettings(Workstation& ws);

// Writes the four values of ws.current to TovmeW.ini. 1 when every write succeeded, else 0.
int SaveModelSettings(const Workstation& ws);

// Told when SaveModelSettings failed: the choice holds for this run only.
std::string ModelSettingsNotSavedText(Language language, const std::filesystem::path& iniFile);

}  // namespace tovme
