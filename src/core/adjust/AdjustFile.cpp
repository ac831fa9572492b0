/*
 * Builds the single list of step fields that an adjustment file's step table and its working table
 * are both made from.
 */
#include "core/adjust/AdjustFile.h"

namespace tovme {

const std::vector<FieldDef>& AdjustStepFields() {
    // The static is built on the first call and returned by reference, so every caller shares one
    // list in creation order.
    static const std::vector<FieldDef> fields = {
        MakeFieldDef("ButNo", 3, ""),    MakeFieldDef("ButtonTitle", 10, "60"),
        MakeFieldDef("No", 3, ""),       MakeFieldDef("Page", 10, "1"),
        MakeFieldDef("Addr", 10, "2"),   MakeFieldDef("Data", 10, "2"),
        MakeFieldDef("Mask", 10, "4"),   MakeFieldDef("Action", 10, "8"),
        MakeFieldDef("Wait", 3, ""),     MakeFieldDef("Ok", 3, ""),
        MakeFieldDef("Ng", 3, ""),       MakeFieldDef("Times", 3, ""),
        MakeFieldDef("Interval", 3, ""), MakeFieldDef("Comment", 10, "75"),
    };
    return fields;
}

}  // namespace tovme
