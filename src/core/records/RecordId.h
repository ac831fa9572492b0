#pragma once

#include <string>
#include <string_view>

namespace tovme {

// A new random record id: a UUID in its lower-case text form.
std::string NewRecordId();

// The id of a record written before records carried one: a name-based UUID of the record's bytes,
// so the same file gets the same id wherever and however often it is read.
std::string DerivedRecordId(std::string_view content);

// True for a UUID in its 36-character text form.
bool IsRecordId(std::string_view text);

}  // namespace tovme
