#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace tovme {

// One field value: empty (Null), a whole number, a real number or a text.
class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(int v) : data_(std::int64_t{v}) {}
    Value(long v) : data_(std::int64_t{v}) {}
    Value(long long v) : data_(std::int64_t{v}) {}
    Value(double v) : data_(v) {}
    Value(std::string v) : data_(std::move(v)) {}
    Value(std::string_view v) : data_(std::string(v)) {}
    Value(const char* v) : data_(std::string(v)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(data_); }
    bool isInteger() const { return std::holds_alternative<std::int64_t>(data_); }
    bool isReal() const { return std::holds_alternative<double>(data_); }
    bool isText() const { return std::holds_alternative<std::string>(data_); }

    // The value as text: numbers in decimal, Null as the empty text.
    std::string text() const;
    // The value as a whole number: texts are read as decimal numbers (surrounding blanks allowed),
    // Null is 0. A text that is not a number raises a DbError (TypeMismatch).
    std::int64_t integer() const;

    bool operator==(const Value& other) const = default;

    const std::variant<std::monostate, std::int64_t, double, std::string>& data() const { return data_; }

private:
    std::variant<std::monostate, std::int64_t, double, std::string> data_;
};

}  // namespace tovme
