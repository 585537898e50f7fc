#include "widgets/number_field.hpp"
#include "widgets/number_in_range.hpp"

#include "common/utility.hpp"
#include "model/real.hpp"
#include "platform/sys/utf8.hpp"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <locale>
#include <sstream>
#include <stdexcept>

namespace kit {

std::optional<std::wstring> field_param(const hl::element& field, const char* name)
{
    if (!field)
        return std::nullopt;
    if (field.has_attribute(name))
        return field.get_attribute(name);
    std::wstring style = field.get_style_attribute((std::string("-") + name).c_str());
    if (style.empty())
        return std::nullopt;
    return style;
}

std::wstring decimal_separator(const hl::element& field)
{
    const std::wstring filter = field_param(field, "filter").value_or(L"");
    const auto at = filter.find_last_of(L",.");
    return at == std::wstring::npos ? std::wstring() : filter.substr(at, 1);
}

int field_decimals(const hl::element& field)
{
    // The last digit after "fdigits:" that a ';' follows.
    const std::wstring format = field_param(field, "format").value_or(L"");
    constexpr std::wstring_view key = L"fdigits:";
    const auto from = format.find(key);
    const auto end = format.rfind(L';');
    if (from == std::wstring::npos || end == std::wstring::npos || end < from + key.size())
        return -1;
    for (auto i = end; i > from + key.size(); --i)
        if (format[i - 1] >= L'0' && format[i - 1] <= L'9')
            return format[i - 1] - L'0';
    return -1;
}

int field_max_digits(const hl::element& field)
{
    const std::wstring text = field.get_style_attribute("-maxdigits");
    if (text.empty())
        return 5;
    if (text.size() > 9 || text.find_first_not_of(L"0123456789") != std::wstring::npos)
        throw std::invalid_argument("-maxdigits is no number");
    return std::stoi(text);
}

float parse_real(const std::wstring& separator, const std::wstring& text)
{
    // The separator of the field becomes the stream's point; the other one ends the number.
    std::string narrow;
    narrow.reserve(text.size());
    for (wchar_t c : text) {
        if (separator == L"," && c == L',')
            narrow += '.';
        else if (separator == L"," && c == L'.')
            narrow += ';';
        else
            narrow += c < 0x80 ? static_cast<char>(c) : '?';
    }
    std::istringstream in(narrow);
    in.imbue(std::locale::classic());
    float v = 0;
    if (!(in >> v))
        return 0;
    return v;
}

namespace {

// Whether text, written with a point, reads back as the model's real of value.
bool keeps(const char* text, float value)
{
    return !std::isfinite(value) || real(parse_real(L".", platform::sys::utf8_to_wide(text))) == real(value);
}

} // namespace

std::wstring format_real(const hl::element& field, float value)
{
    int budget;
    try {
        budget = field_max_digits(field);
    } catch (const std::invalid_argument&) {
        return {};
    }
    const int decimals = field_decimals(field);
    char buf[512];
    // A value finer than the field's decimals or budget takes the fewest more digits that keep it
    // at the step the document holds, so that showing it and reading it back changes nothing.
    if (decimals == -1) {
        for (int digits = budget; digits <= std::max(budget, 9); ++digits) {
            std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
            if (keeps(buf, value))
                break;
        }
    } else {
        char whole[512];
        std::snprintf(whole, sizeof whole, "%.0f", std::trunc(std::fabs(static_cast<double>(value))));
        const int room = budget - static_cast<int>(std::string(whole).size());
        const int fitting = (room < 0 || room >= decimals) ? decimals : room;
        for (int places = fitting; places <= std::max(fitting, 5); ++places) {
            // A half rounds away from zero, as the records round their tenths.
            const double scale = std::pow(10.0, places);
            std::snprintf(buf, sizeof buf, "%.*f", places, std::round(static_cast<double>(value) * scale) / scale);
            if (keeps(buf, value))
                break;
        }
    }
    std::string text = buf;
    // Zeros after the point go, and a point left at the end; an exponent keeps its digits.
    if (text.find_first_of(".,") != std::string::npos && text.find('e') == std::string::npos) {
        while (!text.empty() && text.back() == '0')
            text.pop_back();
        if (!text.empty() && (text.back() == '.' || text.back() == ','))
            text.pop_back();
    }
    std::wstring wide = platform::sys::utf8_to_wide(text);
    replace_dots(wide);
    return wide;
}

namespace {

// A whole-number field, or a byte of an IPv4 field.
bool whole_number_field(const hl::element& f)
{
    if (!f)
        return false;
    if (f.get_element_type() == "caption") {
        const hl::element field = f.parent();
        return field && field.get_attribute("type") == L"ipaddress";
    }
    const std::wstring type = f.get_attribute("type");
    return type == L"number" || (type == L"text" && (field_param(f, "minvalue") || field_param(f, "maxvalue")));
}

// The text a field emptied in focus takes back when it is left or its page committed; none for a
// field that holds text or takes none back.
std::optional<std::wstring> taken_back_text(const hl::element& f)
{
    if (!f || !f.text().empty() || !f.get_state(hl::STATE_FOCUS) || !(whole_number_field(f) || formula_taken_back(f)))
        return std::nullopt;
    std::wstring kept = f.get_attribute("focus_text");
    if (kept.empty())
        return std::nullopt;
    return kept;
}

// The value show_real wrote, by its bits (a value that is no number keeps its own), for a field
// left as it showed it.
constexpr const char* KEPT_REAL = "kept-real";

std::optional<float> kept_real(const hl::element& field)
{
    if (!field.has_attribute(KEPT_REAL))
        return std::nullopt;
    const std::string text = platform::sys::wide_to_utf8(field.get_attribute(KEPT_REAL));
    std::uint32_t bits = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), bits, 16);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return std::bit_cast<float>(bits);
}

} // namespace

void show_real(const hl::element& field, float value)
{
    if (!field)
        return;
    char exact[16];
    const auto end = std::to_chars(exact, exact + sizeof exact, std::bit_cast<std::uint32_t>(value), 16).ptr;
    hl::element(field).set_text(format_real(field, value));
    hl::element(field).set_attribute(KEPT_REAL, platform::sys::utf8_to_wide(std::string(exact, end)));
    hl::method_params recheck(RECHECK_SHOWN);
    field.call_behavior_method(recheck);
}

std::wstring held_text(const hl::element& field)
{
    if (!field)
        return {};
    return taken_back_text(field).value_or(field.text());
}

float read_real(const hl::element& field)
{
    const std::wstring text = held_text(field);
    // Left as shown, the field gives back the value it showed, finer digits and all.
    if (const std::optional<float> kept = kept_real(field); kept && text == format_real(field, *kept))
        return *kept;
    const float v = parse_real(decimal_separator(field), text);
    // format_real always writes a decimal comma, so its text is read back with one.
    return parse_real(L",", format_real(field, v));
}

hl::value control_value(const hl::element& field)
{
    if (!field)
        return {};
    // An emptied field holds no number yet: what it reads is what leaving it puts back.
    if (const std::optional<std::wstring> kept = taken_back_text(field)) {
        if (field.get_attribute("type") != L"number")
            return hl::value(*kept);
        const hl::value number = hl::value::from_string(*kept);
        return number.is_int() || number.is_float() ? number : hl::value();
    }
    return field.get_value();
}

std::optional<int> number_in_range(const hl::element& field)
{
    const hl::value v = control_value(field);
    if (!v.is_int() && !v.is_float())
        return std::nullopt;
    const double x = v.is_int() ? double(v.get(0)) : v.get(0.0);
    auto limit = [&](const char* name) -> std::optional<double> {
        const std::optional<std::wstring> p = field_param(field, name);
        if (!p || p->empty())
            return std::nullopt;
        try {
            return std::stod(*p);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    };
    if (auto lo = limit("minvalue"); lo && x < *lo)
        return std::nullopt;
    if (auto hi = limit("maxvalue"); hi && x > *hi)
        return std::nullopt;
    if (!(x >= -2147483648.0 && x <= 2147483647.0))
        return std::nullopt;
    return int(x);
}

bool set_control_value(const hl::element& field, const hl::value& v)
{
    if (!field)
        return false;
    hl::element(field).set_value(v);
    hl::method_params recheck(RECHECK_SET);
    return field.call_behavior_method(recheck);
}

void keep_text_when_emptied(const hl::element& field, unsigned cmd)
{
    hl::element e = field;
    if (cmd == hl::FOCUS_GOT) {
        // A formula shown refused gives back the one its document holds, not the refused text.
        e.set_attribute("focus_text", e.has_attribute("refused") ? e.get_attribute("kept_text") : e.text());
    } else if (cmd == hl::FOCUS_LOST && e.text().empty() && !e.get_attribute("focus_text").empty()) {
        e.set_text(e.get_attribute("focus_text"));
        e.send_event(hl::EDIT_VALUE_CHANGED, e);
    }
}

bool formula_taken_back(const hl::element& f)
{
    return f && f.test(".formula") && !f.has_attribute("keeps-empty")
           && (f.get_element_type() == "textarea" || f.get_attribute("type") == L"textarea");
}

void take_back_emptied_formula(const hl::element& root)
{
    for (hl::element f : root.find_all(".formula")) {
        if (!f.get_state(hl::STATE_FOCUS) || !formula_taken_back(f))
            continue;
        // Kept as written, it is the text an emptied field takes back from now on.
        if (f.text().empty())
            keep_text_when_emptied(f, hl::FOCUS_LOST);
        else if (!f.has_attribute("refused"))
            f.set_attribute("focus_text", f.text());
    }
    // A whole number emptied (a cut or a key) and committed while focused takes back its text too.
    for (hl::element f : root.find_all("input, widget"))
        if (f.get_state(hl::STATE_FOCUS) && f.text().empty() && whole_number_field(f))
            keep_text_when_emptied(f, hl::FOCUS_LOST);
}

void keep_focused_text(const hl::element& root)
{
    for (hl::element f : root.find_all("[focus_text]"))
        if (f.get_state(hl::STATE_FOCUS))
            keep_text_when_emptied(f, hl::FOCUS_GOT);
}

bool emptied_numbers::handle_focus(hl::element, hl::focus_params& p)
{
    if ((p.cmd & hl::SINKING) && (whole_number_field(p.target) || formula_taken_back(p.target)))
        keep_text_when_emptied(p.target, p.cmd & ~hl::SINKING);
    return false;
}

bool emptied_numbers::handle_event(hl::element, hl::behavior_event_params& p)
{
    // An emptied field holds no number yet: a page would read one it does not hold.
    return p.cmd == (hl::EDIT_VALUE_CHANGED | hl::SINKING) && whole_number_field(p.target) && p.target.text().empty();
}

} // namespace kit
