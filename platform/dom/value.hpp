#pragma once
// The engine's value: what controls give and take.

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace htmlayout {

// A point in time: days since 1601-01-01 are not needed here, only a calendar date and a time of day.
struct date_time {
    int year = 1601, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    bool operator==(const date_time&) const = default;
};

class value {
public:
    enum value_type {
        T_UNDEFINED = 0,
        T_NULL = 1,
        T_BOOL = 2,
        T_INT = 3,
        T_FLOAT = 4,
        T_STRING = 5,
        T_DATE = 6,
        T_ARRAY = 9,
        T_MAP = 10,
    };
    using array = std::vector<value>;
    using map = std::vector<std::pair<value, value>>;

    value() = default;
    value(bool v);
    value(int v);
    value(double v);
    value(const wchar_t* v);
    value(std::wstring v);
    value(date_time v);
    value(array v);
    static value make_null();
    static value make_map(map m);

    value_type type() const;
    bool is_undefined() const { return type() == T_UNDEFINED; }
    bool is_null() const { return type() == T_NULL; }
    bool is_bool() const { return type() == T_BOOL; }
    bool is_int() const { return type() == T_INT; }
    bool is_float() const { return type() == T_FLOAT; }
    bool is_string() const { return type() == T_STRING; }
    bool is_date() const { return type() == T_DATE; }
    bool is_array() const { return type() == T_ARRAY; }
    bool is_map() const { return type() == T_MAP; }

    bool get(bool def) const;
    int get(int def) const;
    double get(double def) const;
    std::wstring get(const wchar_t* def) const;
    date_time get_date() const;

    // Array and map access; out of range gives an undefined value.
    int length() const;
    value get_item(int n) const;
    value get_item(const value& key) const;
    void set_item(int n, value v);
    void set_item(const value& key, value v);
    void append(value v);

    // Text form: numbers in the classic notation, arrays as "[a,b]".
    std::wstring to_string() const;
    // JSON text (UTF-8) for the mirror.
    std::string to_json() const;

    // An attribute text read "simply": integer, then float (classic notation), then "true"/"false", else text.
    static value from_string(const std::wstring& text);

    bool operator==(const value& other) const;

private:
    struct null_tag {
        bool operator==(const null_tag&) const = default;
    };
    struct map_box {
        std::vector<value> keys, values;
        bool operator==(const map_box&) const;
    };
    std::variant<std::monostate, null_tag, bool, int, double, std::wstring, date_time, array, map_box> v_;
};

// Defined once value is complete: the variant's converting constructor looks at every alternative.
inline value::value(bool v) : v_(v)
{}
inline value::value(int v) : v_(v)
{}
inline value::value(double v) : v_(v)
{}
inline value::value(const wchar_t* v) : v_(std::wstring(v))
{}
inline value::value(std::wstring v) : v_(std::move(v))
{}
inline value::value(date_time v) : v_(v)
{}
inline value::value(array v) : v_(std::move(v))
{}

} // namespace htmlayout
