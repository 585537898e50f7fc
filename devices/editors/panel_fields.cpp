#include "editors/panel_fields.hpp"

#include "widgets/number_field.hpp"

namespace kit {

void set_titles(std::initializer_list<std::pair<hl::element, const wchar_t*>> titles)
{
    for (const auto& [e, text] : titles)
        hl::element(e).set_attribute("title", text);
}

bool is_checked(const hl::element& e)
{
    return e && control_value(e).get(0) != 0;
}

bool flag_of(const hl::element& select)
{
    const hl::value v = control_value(select);
    return v.is_bool() ? v.get(false) : v.to_string() == L"true";
}

void set_checked(const hl::element& e, bool on)
{
    if (e)
        set_control_value(e, hl::value(on));
}

int int_value(const hl::element& e, int def)
{
    if (!e)
        return def;
    const hl::value v = control_value(e);
    if (v.is_int())
        return v.get(def);
    if (v.is_string()) {
        const hl::value parsed = hl::value::from_string(v.get(L""));
        return parsed.is_int() ? parsed.get(def) : def;
    }
    return def;
}

void show_block(const hl::element& e, bool shown)
{
    hl::element(e).set_style_attribute("display", shown ? L"block" : L"none");
}

void set_element_state(const hl::element& e, unsigned bits, bool on)
{
    if (on)
        hl::element(e).set_state(bits, 0, true);
    else
        hl::element(e).set_state(0, bits, true);
}

void enable(const hl::element& e, bool on)
{
    const bool was_on = e && !e.get_state(hl::STATE_DISABLED);
    set_element_state(e, hl::STATE_DISABLED, !on);
    // A number field opened again is marked by what it holds, a value past its range included.
    if (e && on && !was_on) {
        hl::method_params recheck(RECHECK_SHOWN);
        e.call_behavior_method(recheck);
    }
}

std::wstring field_text(const hl::element& e)
{
    if (!e)
        return {};
    const hl::value v = control_value(e);
    if (v.is_undefined() || v.is_null())
        return {};
    return v.is_string() ? v.get(L"") : v.to_string();
}

void append_enum_option(const hl::element& target, int value, const wchar_t* caption)
{
    hl::element option = hl::element::create("option", caption);
    hl::element(target).append(option);
    option.set_attribute("value", std::to_wstring(value));
}

void finish_enum_options(const hl::element& select, unsigned count)
{
    enable(select, count >= 2);
}

} // namespace kit
