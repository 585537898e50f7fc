#include "widgets/input_behavior.hpp"

#include "editors/page_fields.hpp"

#include <algorithm>
#include <cmath>
#include <locale>
#include <map>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace kit {

std::optional<float> input_behavior::focus_value;

namespace {

// The keypad's decimal key.
constexpr unsigned VK_DECIMAL = 110;

struct field_limit {
    float value;
    std::wstring text;
};

// A limit of the field in classic notation; throws when it is there but no number.
std::optional<field_limit> read_limit(const hl::element& field, const char* name)
{
    const auto text = field_param(field, name);
    if (!text)
        return std::nullopt;
    std::wistringstream in(*text);
    in.imbue(std::locale::classic());
    float v = 0;
    if (!(in >> v) || !(in >> std::ws).eof())
        throw std::invalid_argument("limit is no number");
    return field_limit{v, *text};
}

// Steps of 0.00001 that a value counts.
float steps(float x)
{
    return std::floor(x / 0.00001f + 0.5f);
}

bool below_min(const hl::element& field, const std::wstring& text)
{
    const auto m = read_limit(field, "minvalue");
    return m && steps(parse_real(decimal_separator(field), text)) < steps(m->value);
}

bool above_max(const hl::element& field, const std::wstring& text)
{
    const auto m = read_limit(field, "maxvalue");
    return m && steps(m->value) < steps(parse_real(decimal_separator(field), text));
}

// Width of a limit's integer part in decimal, minus sign included; 0 without the limit.
int integer_width(const std::optional<field_limit>& m)
{
    if (!m)
        return 0;
    return static_cast<int>(std::to_string(static_cast<long long>(std::trunc(static_cast<double>(m->value)))).size());
}

bool breaks_digits(const hl::element& field, const std::wstring& text, bool count_minus)
{
    const int decimals = field_decimals(field);
    const auto point = text.find_last_of(L",.");
    const int after = point == std::wstring::npos ? -1 : static_cast<int>(text.size() - point - 1);
    if (decimals != -1 && after != -1 && after > decimals)
        return true;
    const int most = field_max_digits(field);
    const auto lo = read_limit(field, "minvalue");
    const auto hi = read_limit(field, "maxvalue");
    const int width = (lo || hi) ? std::max(integer_width(lo), integer_width(hi)) : most;
    const int budget = std::min(most, width + (decimals == -1 ? 0 : decimals));
    const auto counted = std::count_if(text.begin(), text.end(),
                                       [&](wchar_t c) { return c != L',' && c != L'.' && (count_minus || c != L'-'); });
    return counted > budget;
}

// Whether whole-number digits below the minimum can still grow, by further digits, into a number
// within the limits: with a minimum of 2 and a maximum of 20, "1" grows into 10 to 19.
bool grows_into_range(const hl::element& field, const std::wstring& text)
{
    if (text.empty() || text.front() == L'0'
        || !std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; }))
        return false;
    const auto lo = read_limit(field, "minvalue");
    const auto hi = read_limit(field, "maxvalue");
    if (!lo)
        return false;
    const int room = (hi ? integer_width(hi) : 9) - static_cast<int>(text.size());
    double low = std::stod(text), high = low;
    for (int k = 1; k <= room; ++k) {
        low *= 10;
        high = high * 10 + 9;
        if (high >= lo->value && (!hi || low <= hi->value))
            return true;
    }
    return false;
}

// A pattern compiled once: fields ask for it at every key.
const std::wregex& compiled(const std::wstring& pattern)
{
    static std::map<std::wstring, std::wregex> known;
    auto at = known.find(pattern);
    if (at == known.end())
        at = known.emplace(pattern, std::wregex(pattern)).first;
    return at->second;
}

// The whole text the field must match while typing.
const std::wregex& key_pattern(const hl::element& field)
{
    const std::wstring own = field.get_style_attribute("-rxfilter");
    if (!own.empty())
        return compiled(own);
    if (decimal_separator(field) == L",")
        return compiled(
            LR"(^\-?((\d{1,5}\,?\d?)|(\d{1,4}\,?\d{0,2})|(\d{1,3}\,?\d{0,3})|(\d{1,2}\,?\d{0,4})|(\d\,?\d{0,5}))?$)");
    return compiled(
        LR"(^\-?((\d{1,5}\.?\d?)|(\d{1,4}\.?\d{0,2})|(\d{1,3}\.?\d{0,3})|(\d{1,2}\.?\d{0,4})|(\d\.?\d{0,5}))?$)");
}

// The whole text a real-number field must match when it loses focus.
const std::wregex& focus_pattern(const hl::element& field)
{
    const std::wstring own = field.get_style_attribute("-rxfilter");
    return compiled(own.empty() ? std::wstring(LR"([0-9,-]+)") : own);
}

// What a typed character goes in as: a digit, a minus, the field's separator; a point stands for
// the decimal comma. None when the field takes no such key.
std::optional<wchar_t> typed_character(const std::wstring& separator, wchar_t c)
{
    if ((c >= L'0' && c <= L'9') || c == L'-' || (!separator.empty() && c == separator[0]))
        return c;
    if (c == L'.' && separator == L",")
        return L',';
    return std::nullopt;
}

bool is_text_node(const hl::element& e)
{
    return e.get_element_type() == "text";
}

} // namespace

input_behavior::input_behavior() : behavior(hl::HANDLE_KEY, "myinput")
{}

void input_behavior::mark(const hl::element& field, std::wstring text) const
{
    hl::element e = field;
    if (!e)
        return;
    if (e.get_state(hl::STATE_DISABLED)) {
        e.remove_attribute("invalid");
        return;
    }
    if (text.empty())
        text = e.text();
    bool invalid;
    try {
        invalid = (!range_only_marking && breaks_digits(e, text, count_minus_sign)) || below_min(e, text)
                  || above_max(e, text);
    } catch (const std::exception&) {
        return;
    }
    if (invalid)
        e.set_attribute("invalid", L"true");
    else
        e.remove_attribute("invalid");
    e.update(hl::RESET_STYLE_DEEP);
}

bool input_behavior::refuses(const hl::element& field, unsigned cmd, unsigned code) const
{
    const std::wstring separator = decimal_separator(field);
    const bool down = cmd == hl::KEY_DOWN_SINKING;
    enum { erase_before, erase_at, insert } action = insert;
    wchar_t ch = 0;
    if (code == 8)
        action = erase_before;
    else if (down && code == hl::VK_DELETE)
        action = erase_at;
    else if (down && code >= '0' && code <= '9')
        ch = static_cast<wchar_t>(code);
    else if (down && code >= 96 && code <= 105)
        ch = static_cast<wchar_t>(L'0' + (code - 96));
    else if (down && code == hl::VK_OEM_MINUS)
        ch = L'-';
    else if (down && code == hl::VK_OEM_COMMA && separator == L",")
        ch = L',';
    // A point typed stands for the field's decimal comma; the keypad's key gives either.
    else if (down && (code == hl::VK_OEM_PERIOD || code == VK_DECIMAL) && !separator.empty())
        ch = separator[0];
    else if (const auto typed = down ? std::nullopt : typed_character(separator, static_cast<wchar_t>(code)))
        ch = *typed;
    else
        return true;

    const std::wstring text = field.text();
    const hl::value start = field.xcall("selectionStart");
    if (!start.is_int())
        throw std::runtime_error("caret position unknown");
    const int caret = start.get(0);
    const std::wstring selected = field.xcall("selectionText").get(L"");
    if (caret < 0 || caret > static_cast<int>(text.size()))
        throw std::runtime_error("caret outside the text");

    // The text the key would leave.
    std::wstring next = text;
    if (!selected.empty()) {
        if (next.compare(caret, selected.size(), selected) == 0)
            next.erase(caret, selected.size());
        else if (const auto at = next.find(selected); at != std::wstring::npos)
            next.erase(at, selected.size());
        if (action == insert)
            next.insert(next.begin() + std::min<std::size_t>(caret, next.size()), ch);
    } else if (action == erase_at) {
        if (caret < static_cast<int>(next.size()))
            next.erase(caret, 1);
    } else if (action == erase_before) {
        if (caret == 0)
            throw std::runtime_error("nothing before the caret");
        next.erase(caret - 1, 1);
    } else {
        next.insert(next.begin() + caret, ch);
    }

    if (action != insert) {
        if (above_max(field, text) || breaks_digits(field, text, count_minus_sign) || below_min(field, text)
            || below_min(field, next) || next.empty()) {
            mark(field, text);
            return false;
        }
    }
    if (takes(field, next)) {
        mark(field, next);
        return false;
    }
    mark(field, text);
    return true;
}

std::optional<std::wstring> input_behavior::pasted_as_typed(const hl::element& field, const std::wstring& pasted) const
{
    std::wstring text = field.text();
    const int length = static_cast<int>(text.size());
    int a = std::clamp(field.xcall("selectionStart").get(length), 0, length);
    const int b = std::clamp(field.xcall("selectionEnd").get(a), a, length);
    text.erase(a, b - a);
    // Blanks around a copied number are no part of it.
    const auto first = pasted.find_first_not_of(L" \t\r\n");
    if (first == std::wstring::npos)
        return std::nullopt;
    const std::wstring keys = pasted.substr(first, pasted.find_last_not_of(L" \t\r\n") - first + 1);
    const std::wstring separator = decimal_separator(field);
    std::wstring typed;
    try {
        // Each character typed in turn at the caret: the first one over the selection.
        for (wchar_t c : keys) {
            const auto ch = typed_character(separator, c);
            if (!ch)
                return std::nullopt;
            std::wstring next = text;
            next.insert(next.begin() + a, *ch);
            if (!takes(field, next))
                return std::nullopt;
            text = std::move(next);
            typed += *ch;
            ++a;
        }
    } catch (const std::exception&) {
        // A field whose limits are no numbers takes what it is given.
        return pasted;
    }
    return typed;
}

bool input_behavior::takes(const hl::element& field, const std::wstring& next) const
{
    // A first digit of a number above the minimum may be typed on the way to it.
    if (const auto lo = read_limit(field, "minvalue"); lo && below_min(field, next) && next.size() < lo->text.size())
        return true;
    if (below_min(field, next) && grows_into_range(field, next))
        return std::regex_match(next, key_pattern(field)) && !breaks_digits(field, next, count_minus_sign);
    return std::regex_match(next, key_pattern(field)) && !breaks_digits(field, next, count_minus_sign)
           && !above_max(field, next) && !below_min(field, next);
}

bool input_behavior::handle_key(hl::element he, hl::key_params& p)
{
    if (p.cmd != hl::KEY_DOWN_SINKING && p.cmd != hl::KEY_CHAR_SINKING)
        return false;
    const bool down = p.cmd == hl::KEY_DOWN_SINKING;
    const bool shift = (p.alt_state & hl::SHIFT_KEY_PRESSED) != 0;
    try {
        if (down && p.key_code == hl::VK_HOME) {
            if (shift)
                he.xcall("setSelection", {hl::value(0), he.xcall("selectionStart")});
            else
                he.xcall("setSelection", {hl::value(0), hl::value(0)});
            return true;
        }
        if (down && p.key_code == hl::VK_END) {
            const int length = static_cast<int>(he.text().size());
            if (shift) {
                he.xcall("setSelection", {he.xcall("selectionStart"), hl::value(length)});
                return true;
            }
            he.xcall("setSelection", {hl::value(length - 1), hl::value(0)});
            return false;
        }
        if (down && (p.alt_state & hl::CONTROL_KEY_PRESSED) && p.key_code >= 'A' && p.key_code <= 'Z')
            return false;
        // Enter and Escape change no field; they go on to the dialog or page around it.
        if ((down
             && (p.key_code == hl::VK_TAB || p.key_code == hl::VK_RETURN || p.key_code == hl::VK_ESCAPE
                 || (p.key_code >= hl::VK_LEFT && p.key_code <= hl::VK_DOWN)))
            || (!down && (p.key_code == L'\t' || p.key_code == L'\r' || p.key_code == 27))) {
            mark(he);
            return false;
        }
        // A point typed into a field of decimal commas goes in as its comma.
        if (!down && p.key_code == L'.' && decimal_separator(he) == L",") {
            if (!refuses(he, p.cmd, p.key_code))
                he.xcall("insertText", {hl::value(std::wstring(L","))});
            return true;
        }
        return refuses(he, p.cmd, p.key_code);
    } catch (const std::exception&) {
        return false;
    }
}

bool input_behavior::handle_focus(hl::element he, hl::focus_params& p)
{
    const bool comma = decimal_separator(he) == L",";
    try {
        if (!focus_value) {
            const auto lo = read_limit(he, "minvalue");
            const auto hi = read_limit(he, "maxvalue");
            focus_value = comma && lo ? lo->value : comma && hi ? hi->value : 0.0f;
        }
        // A whole-number field left empty takes back the text it had when it got the focus: an
        // emptied field means no new number.
        if ((p.cmd & hl::SINKING) && !comma)
            keep_text_when_emptied(he, p.cmd & ~hl::SINKING);
        if ((p.cmd & hl::SINKING) && comma) {
            const unsigned cmd = p.cmd & ~hl::SINKING;
            if (cmd == hl::FOCUS_GOT) {
                focus_value = read_real(he);
            } else if (cmd == hl::FOCUS_LOST) {
                const std::wstring text = he.text();
                const auto lo = read_limit(he, "minvalue");
                const auto hi = read_limit(he, "maxvalue");
                float shown;
                if (text.empty())
                    shown = *focus_value;
                else if (!std::regex_match(text, focus_pattern(he)))
                    shown = lo ? lo->value : *focus_value;
                else if (below_min(he, text))
                    shown = lo->value;
                else if (above_max(he, text))
                    shown = hi->value;
                else
                    shown = read_real(he);
                show_real(he, shown);
            }
        }
    } catch (const std::exception&) {
        // A field whose limits are no numbers is only marked.
    }
    mark(he);
    return false;
}

bool input_behavior::handle_event(hl::element he, hl::behavior_event_params& p)
{
    if (p.cmd != hl::MENU_ITEM_CLICK) {
        mark(he);
        return false;
    }
    const std::wstring command = p.target.get_attribute("command");
    // Items of other menus, such as a selector cell's choice, are the cell's own.
    if (command.rfind(L"richtext:", 0) != 0)
        return false;
    if (command == L"richtext:copy") {
        copy_buffer = he.xcall("selectionText").get(L"");
    } else if (command == L"richtext:cut") {
        copy_buffer = he.xcall("selectionText").get(L"");
        if (!copy_buffer.empty() && he.enabled() && !he.has_attribute("readonly"))
            he.xcall("insertText", {hl::value(std::wstring())});
    } else if (command == L"richtext:paste") {
        // The text goes in as its keys typed would go in.
        if (copy_buffer.empty())
            he.xcall("insertText", {hl::value(copy_buffer)});
        else if (const auto typed = pasted_as_typed(he, copy_buffer))
            he.xcall("insertText", {hl::value(*typed)});
    } else if (command == L"richtext:undo") {
        he.xcall("undo", {hl::value(true)});
    } else if (command == L"richtext:selectall") {
        he.xcall("selectAll", {hl::value(true)});
    }
    mark(he);
    return true;
}

bool input_behavior::handle_method_call(hl::element he, hl::method_params& p)
{
    // A paste asks what the field takes of the text: its keys typed, or nothing.
    if (auto* offer = dynamic_cast<hl::xcall_params*>(&p); offer && offer->name == "textOffered") {
        const std::wstring pasted = offer->argv.empty() ? std::wstring() : offer->argv[0].get(L"");
        const auto typed = pasted_as_typed(he, pasted);
        offer->retval = typed ? hl::value(*typed) : hl::value(false);
        return true;
    }
    if (p.method_id != RECHECK_SHOWN && p.method_id != RECHECK_SET)
        return false;
    mark(he);
    return true;
}

bool input_behavior::handle_mouse(hl::element, hl::mouse_params& p)
{
    if (p.cmd != (hl::MOUSE_WHEEL | hl::SINKING))
        return false;
    hl::element e = p.target;
    if (is_text_node(e))
        e = e.parent().parent();
    std::wstring behaviour = e.get_style_attribute("behavior");
    std::transform(behaviour.begin(), behaviour.end(), behaviour.begin(), ::towlower);
    if (behaviour != L"popup-selector")
        return false;
    step_selector(e, p.button_state);
    return true;
}

void input_behavior::step_selector(const hl::element& selector, unsigned wheel) const
{
    const hl::element menu = selector.root().find_first(selector.get_attribute("menu"));
    const std::vector<hl::element> options = menu ? menu.find_all("option") : std::vector<hl::element>{};
    if (!options.empty()) {
        const int n = static_cast<int>(options.size());
        const int v = selector.get_attribute_int("value", 0);
        const std::string current = "[value='" + std::to_string(v) + "']";
        int i = n;
        for (int k = 0; k < n; ++k)
            if (options[k].test(current)) {
                i = k;
                break;
            }
        const int j = wheel == hl::WHEEL_BACK ? i - 1 : i + 1;
        const hl::element& chosen = j == -1  ? options.back()
                                    : j == n ? options.front()
                                    : j > n  ? options.back()
                                             : options[j];
        set_menu_value(selector, hl::value(chosen.get_attribute_int("value", 0)), std::nullopt);
        // A colour list shows the chosen item's swatch, not only its text.
        if (selector.test(".colors"))
            if (hl::element caption = selector.find_first("caption"))
                caption.set_html(chosen.get_html(false));
    }
    if (menu)
        for (hl::element hovered : menu.parent().find_all("td:hover"))
            if (!(hovered == selector))
                hovered.set_state(0, hl::STATE_HOVER);
}

} // namespace kit
