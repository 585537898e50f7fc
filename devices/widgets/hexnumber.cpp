/*
 * Runs a hexadecimal number field made of a "0x" span, an editable caption and optional step
 * buttons. attached builds these children; get and set convert between the caption's text and an
 * integer. Buttons, wheel and arrow keys all end in step_up or step_down, which read with get and
 * write with set. Limits and step are read from the element's attributes at each call.
 */
#include "widgets/hexnumber.hpp"

#include <cstdio>
#include <cwchar>

namespace kit {

const char* const hexnumber_css = R"css(
input[type="hex-number"], widget[type="hex-number"] { style-set: "hex-edit"; }
@set "hex-edit" {
  :root { behavior: hexnumber; display: inline-grid; grid-template-columns: auto 1fr auto; width: 7em; cursor: text;
          white-space: nowrap; text-align: right; color: windowtext; vertical-align: middle; }
  :root:disabled { color: graytext; }
  :root:invalid { color: red; }
  span { display: block; grid-row: 1 / span 2; align-self: center; padding: 2px; }
  caption { behavior: edit; display: block; grid-row: 1 / span 2; min-width: 0; padding: 2px; cursor: text;
            white-space: pre; -filter: "0~9A~Fa~f"; }
  button { behavior: clickable; display: block; grid-column: 3; box-sizing: border-box; width: 15px; min-height: 9px;
           margin: 0; padding: 0 2px; font-size: 7px; line-height: 7px; text-align: center; color: windowtext;
           border: 1px solid #999; background: #eee; cursor: default; }
  :root:disabled button { color: graytext; }
}
)css";

namespace {

int setting(const hl::element& he, const char* name, int def)
{
    return he.has_attribute(name) ? he.get_attribute_int(name, def) : def;
}

int min_of(const hl::element& he)
{
    return setting(he, "minvalue", 0);
}

int max_of(const hl::element& he)
{
    return setting(he, "maxvalue", 65535);
}

// Gives an empty element when there is no caption, which attached uses to tell whether the field
// is already built.
hl::element group_of(const hl::element& he)
{
    for (unsigned i = 0, n = he.children_count(); i < n; ++i)
        if (hl::element c = he.child(i); c.get_element_type() == "caption")
            return c;
    return {};
}

hl::element button_of(const hl::element& he, const char* cls)
{
    for (unsigned i = 0, n = he.children_count(); i < n; ++i)
        if (hl::element c = he.child(i); c.get_element_type() == "button" && c.test(std::string(".") + cls))
            return c;
    return {};
}

} // namespace

// Returns an empty value for text that isn't hexadecimal, otherwise the number brought within the
// limits.
hl::value hexnumber::get(const hl::element& he)
{
    const hl::value shown = control_value(group_of(he));
    std::wstring text = shown.is_string() ? shown.get(L"") : std::wstring();
    // The prefix is dropped only when something follows it: "0x1F" becomes "1F", while "0x" alone
    // is rejected below because of its x.
    if (text.size() > 2 && text[0] == L'0' && (text[1] == L'x' || text[1] == L'X'))
        text = text.substr(2);
    if (text.empty() || text.find_first_not_of(L"0123456789ABCDEFabcdef") != std::wstring::npos)
        return {};
    const long long most = max_of(he);
    long long v = 0;
    for (wchar_t c : text) {
        // Setting bit 0x20 turns a capital letter into a small one, so F and f both give 15.
        v = v * 16 + (c <= L'9' ? c - L'0' : (c | 0x20) - L'a' + 10);
        // Stopping at the first excess keeps any number of digits from overflowing. With the
        // default maximum, "12345" runs 1, 18, 291, 4660, 74565 and then becomes 65535.
        if (v > most)
            break;
    }
    if (v >= most)
        v = most;
    // Checked last, so the minimum wins if the two limits cross.
    if (v < min_of(he))
        v = min_of(he);
    return hl::value(static_cast<int>(v));
}

void hexnumber::set(const hl::element& he, const hl::value& v)
{
    // Anything but an integer goes to the caption unformatted.
    if (!v.is_int()) {
        set_control_value(group_of(he), v);
        return;
    }
    const int size = setting(he, "size", 1);
    wchar_t buf[32];
    // size is the least number of digits, not a cut: 31 with size 4 shows "001F". The precision is
    // at least 1 because with 0 the value zero would print nothing.
    std::swprintf(buf, 32, L"%.*X", size > 1 ? size : 1, static_cast<unsigned>(v.get(0)));
    set_control_value(group_of(he), hl::value(std::wstring(buf)));
}

// Starts from the minimum when the text has no readable number. The sum is compared as long long
// so that it can't overflow; 65530 with step 16 stops at 65535.
void hexnumber::step_up(const hl::element& he)
{
    const hl::value v = get(he);
    const int step = setting(he, "step", 0), most = max_of(he);
    if (!v.is_int())
        set(he, hl::value(min_of(he)));
    else
        set(he, hl::value(static_cast<long long>(v.get(0)) + step < most ? v.get(0) + step : most));
}

// The mirror of step_up: unreadable text starts from the maximum, and 5 with step 16 stops at a
// minimum of 0.
void hexnumber::step_down(const hl::element& he)
{
    const hl::value v = get(he);
    const int step = setting(he, "step", 0), least = min_of(he);
    if (!v.is_int())
        set(he, hl::value(max_of(he)));
    else
        set(he, hl::value(least < static_cast<long long>(v.get(0)) - step ? v.get(0) - step : least));
}

void hexnumber::attached(hl::element he)
{
    // An element that already has its caption keeps its children; building again would double
    // them.
    if (group_of(he))
        return;
    he.append(hl::element::create("span", L"0x"));
    hl::element group = hl::element::create("caption");
    he.append(group);
    if (he.has_attribute("size"))
        group.set_attribute("maxlength", he.get_attribute("size"));
    // Without a step there are no buttons, and since the wheel and key handlers look for the
    // buttons, they do nothing either.
    if (setting(he, "step", 0) != 0) {
        for (bool const plus : {true, false}) {
            hl::element b = hl::element::create("button", plus ? L"\u25B2" : L"\u25BC");
            he.append(b);
            b.set_attribute("class", plus ? L"plus" : L"minus");
        }
    }
    // A negative initial value leaves the caption empty. set applies no limits; they take effect
    // when get reads the text.
    if (he.has_attribute("value") && setting(he, "value", -1) >= 0)
        set(he, hl::value(setting(he, "value", 0)));
}

bool hexnumber::handle_event(hl::element he, hl::behavior_event_params& p)
{
    if (p.cmd != hl::BUTTON_CLICK)
        return false;
    if (p.target == button_of(he, "plus"))
        step_up(he);
    else if (p.target == button_of(he, "minus"))
        step_down(he);
    else
        return false;
    return true;
}

bool hexnumber::handle_mouse(hl::element he, hl::mouse_params& p)
{
    if (p.cmd != hl::MOUSE_WHEEL)
        return false;
    // Every wheel state other than WHEEL_BACK counts as a step up.
    if (p.button_state == hl::WHEEL_BACK && button_of(he, "minus"))
        step_down(he);
    else if (p.button_state != hl::WHEEL_BACK && button_of(he, "plus"))
        step_up(he);
    else
        return false;
    return true;
}

bool hexnumber::handle_key(hl::element he, hl::key_params& p)
{
    if (p.cmd != hl::KEY_DOWN)
        return false;
    if (p.key_code == hl::VK_UP && button_of(he, "plus"))
        step_up(he);
    else if (p.key_code == hl::VK_DOWN && button_of(he, "minus"))
        step_down(he);
    else
        return false;
    return true;
}

bool hexnumber::handle_focus(hl::element he, hl::focus_params& p)
{
    // The sinking phase reaches the field before its caption. The flag is masked off to pass the
    // bare command, and false lets the caption still receive the event.
    if ((p.cmd & hl::SINKING) && p.target == group_of(he))
        keep_text_when_emptied(p.target, p.cmd & ~hl::SINKING);
    return false;
}

bool hexnumber::handle_method_call(hl::element he, hl::method_params& p)
{
    // The cast gives null for method calls that carry no value, which stay unhandled. Of the rest,
    // each one but GET_VALUE is taken as a set.
    auto* v = dynamic_cast<hl::value_params*>(&p);
    if (!v)
        return false;
    if (p.method_id == hl::GET_VALUE)
        v->val = get(he);
    else
        set(he, v->val);
    return true;
}

} // namespace kit
