/*
 * Converts a Value to text or to a whole number for each alternative of its variant.
 */
#include "core/shell/db/Value.h"

#include "core/shell/db/DbError.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace tovme {

std::string Value::text() const {
    if (const auto* s = std::get_if<std::string>(&data_)) return *s;
    if (const auto* i = std::get_if<std::int64_t>(&data_)) return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&data_)) {
        std::ostringstream out;
        // 15 significant digits: 0.1 gives "0.1" and 1e20 gives "1e+20".
        out.precision(15);
        out << *d;
        return out.str();
    }
    return {};
}

std::int64_t Value::integer() const {
    if (const auto* i = std::get_if<std::int64_t>(&data_)) return *i;
    // llround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    if (const auto* d = std::get_if<double>(&data_)) return static_cast<std::int64_t>(std::llround(*d));
    if (const auto* s = std::get_if<std::string>(&data_)) {
        std::string_view t = *s;
        while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
        while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
        // from_chars takes '-' but not '+', so " +12 " gives 12.
        if (!t.empty() && t.front() == '+') t.remove_prefix(1);
        std::int64_t result = 0;
        const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), result);
        // An empty or all-blank text raises rather than giving 0, and so does a number beyond the
        // 64-bit range.
        if (t.empty() || ec != std::errc() || end != t.data() + t.size())
            throw DbError(DbErrorKind::TypeMismatch, "Data type mismatch: '" + *s + "' is not a number.");
        return result;
    }
    return 0;
}

}  // namespace tovme
