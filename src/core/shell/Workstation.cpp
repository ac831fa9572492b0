/*
 * Builds the run-wide state. records is declared earlier, so it reads the ini file before
 * installation_ moves the parameter away.
 */
#include "core/shell/Workstation.h"

#include "core/datahandling/PageStore.h"
#include "core/records/RecordShipper.h"

namespace tovme {

Workstation::Workstation(Installation installation, Messages& messages, Clock& clock)
    : records(ReadRecordSettings(installation.iniFile())),
      installation_(std::move(installation)),
      messages_(messages),
      clock_(clock),
      pageStore_(std::make_unique<PageStore>()) {}

// Defined here, where PageStore and RecordShipper are complete, as their unique_ptr members need.
Workstation::~Workstation() = default;

}  // namespace tovme
