#include "widgets/ip_mask_edit.hpp"

#include "common/utility.hpp"
#include "platform/dom/view.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace kit {

const char* const ip_mask_edit_css = R"css(
input[type="ipaddress"], widget[type="ipaddress"] { style-set: "ip-masked-edit"; }
@set "ip-masked-edit" {
  :root { behavior: ip-mask-edit; display: inline-flex; flow: horizontal; cursor: default; padding: 0;
          height: 1.7em; min-width: 18em; overflow: hidden; }
  caption { behavior: number; display: block; width: *; flex-basis: 0; min-width: 0; padding: 2px; cursor: text; white-space: pre;
            text-align: center; -minvalue: 0; -maxvalue: 255; -maxlength: 3; }
  span { display: block; padding: 1px; width: 5px; text-align: center; }
}
)css";

namespace {

bool is_group(const hl::element& e)
{
    return e && e.get_element_type() == "caption";
}

std::vector<hl::element> groups_of(const hl::element& he)
{
    std::vector<hl::element> groups;
    for (unsigned i = 0, n = he.children_count(); i < n; ++i)
        if (hl::element c = he.child(i); is_group(c))
            groups.push_back(c);
    return groups;
}

hl::element next_group(const hl::element& g)
{
    for (hl::element e = g.next_sibling(); e; e = e.next_sibling())
        if (is_group(e))
            return e;
    return {};
}

hl::element previous_group(const hl::element& g)
{
    for (hl::element e = g.prev_sibling(); e; e = e.prev_sibling())
        if (is_group(e))
            return e;
    return {};
}

int int_of(const hl::value& v)
{
    return v.is_int() ? v.get(0) : -1;
}

// Gives g the focus with its text selected; the group that had it loses its selection.
void move_to(const hl::element& he, hl::element g)
{
    hl::element focused;
    for (unsigned i = 0, n = he.children_count(); i < n; ++i)
        if (hl::element c = he.child(i); c.get_state(hl::STATE_FOCUS))
            focused = c;
    if (focused && !(focused == g)) {
        focused.set_state(0, hl::STATE_FOCUS);
        focused.xcall("setSelection", {hl::value(0), hl::value(0)});
    }
    g.set_state(hl::STATE_FOCUS);
    g.xcall("selectAll", {hl::value(true)});
}

bool inside(const hl::element& e, const hl::element& field)
{
    for (hl::element p = e; p; p = p.parent())
        if (p == field)
            return true;
    return false;
}

// The focusable element after the field (or before it, backward), in document order.
hl::element focusable_beside(const hl::element& field, bool backward)
{
    hl::element before, after;
    bool passed = false;
    for (const hl::element& e : field.root().find_all("*")) {
        if (inside(e, field)) {
            passed = true;
            continue;
        }
        if (!e.test(":focusable"))
            continue;
        if (!passed)
            before = e;
        else if (!after)
            after = e;
    }
    return backward ? before : after;
}

std::optional<long> group_limit(const hl::element& g, const char* name)
{
    const auto text = field_param(g, name);
    if (!text || text->empty() || text->find_first_not_of(L"0123456789") != std::wstring::npos || text->size() > 9)
        return std::nullopt;
    return std::stol(*text);
}

// A group's text after a typed digit is within its length and range.
bool acceptable(const hl::element& g, const std::wstring& text, long most)
{
    if (text.empty() || static_cast<long>(text.size()) > most || text.size() > 9
        || text.find_first_not_of(L"0123456789") != std::wstring::npos)
        return false;
    const long v = std::stol(text);
    const auto lo = group_limit(g, "minvalue");
    const auto hi = group_limit(g, "maxvalue");
    return (!lo || v >= *lo) && (!hi || v <= *hi);
}

// Four decimal groups of 0..255 between points, blanks around them aside.
std::optional<std::vector<int>> dotted_address(std::wstring text)
{
    const auto first = text.find_first_not_of(L" \t\r\n");
    if (first == std::wstring::npos)
        return std::nullopt;
    text = text.substr(first, text.find_last_not_of(L" \t\r\n") - first + 1);
    if (!is_valid_ip(text))
        return std::nullopt;
    std::vector<int> bytes;
    std::size_t start = 0;
    while (true) {
        const auto dot = text.find(L'.', start);
        const std::wstring piece = text.substr(start, dot == std::wstring::npos ? std::wstring::npos : dot - start);
        if (piece.empty() || piece.size() > 3 || piece.find_first_not_of(L"0123456789") != std::wstring::npos)
            return std::nullopt;
        const int v = std::stoi(piece);
        if (v > 255)
            return std::nullopt;
        bytes.push_back(v);
        if (dot == std::wstring::npos)
            break;
        start = dot + 1;
    }
    if (bytes.size() != 4)
        return std::nullopt;
    return bytes;
}

} // namespace

void ip_mask_edit::attached(hl::element he)
{
    if (!groups_of(he).empty())
        return;
    for (int i = 0; i < 4; ++i) {
        if (i)
            he.append(hl::element::create("span", L"."));
        hl::element g = hl::element::create("caption");
        he.append(g);
        g.set_attribute("maxlength", L"3");
        g.set_attribute("tabindex", i ? L"-1" : L"0");
    }
}

void ip_mask_edit::detached(hl::element)
{
    delete this;
}

bool ip_mask_edit::paste(const hl::element& he)
{
    hl::view* v = he.get_view();
    if (!v)
        return false;
    const auto bytes = dotted_address(v->clipboard_text());
    const auto groups = groups_of(he);
    if (!bytes || groups.size() < 4)
        return false;
    for (std::size_t i = 0; i < 4; ++i)
        set_control_value(groups[i], hl::value(std::to_wstring((*bytes)[i])));
    return true;
}

bool ip_mask_edit::handle_key(hl::element he, hl::key_params& p)
{
    if (p.cmd != hl::KEY_DOWN_SINKING && p.cmd != hl::KEY_CHAR_SINKING)
        return false;
    const bool down = p.cmd == hl::KEY_DOWN_SINKING;
    const bool ctrl = (p.alt_state & hl::CONTROL_KEY_PRESSED) != 0;
    const hl::element target = p.target;
    const auto groups = groups_of(he);
    if (groups.empty() || !is_group(target))
        return false;
    if (down) {
        switch (p.key_code) {
        case hl::VK_TAB: {
            if (target == groups.front())
                return false;
            hl::element to = focusable_beside(he, (p.alt_state & hl::SHIFT_KEY_PRESSED) != 0);
            if (!to)
                return false;
            to.set_state(hl::STATE_FOCUS);
            he.update(hl::RESET_STYLE_DEEP);
            return true;
        }
        case hl::VK_RIGHT:
        case hl::VK_LEFT: {
            const int s = int_of(target.xcall("selectionStart"));
            const int e = int_of(target.xcall("selectionEnd"));
            const int n = static_cast<int>(target.text().size());
            const bool right = p.key_code == hl::VK_RIGHT;
            if (ctrl || (s == e && (right ? s == n : s == 0)))
                if (hl::element g = right ? next_group(target) : previous_group(target))
                    move_to(he, g);
            return false;
        }
        case hl::VK_HOME:
            move_to(he, groups.front());
            groups.front().xcall("setSelection", {hl::value(0), hl::value(0)});
            return false;
        case hl::VK_END: {
            const int n = static_cast<int>(groups.back().text().size());
            move_to(he, groups.back());
            groups.back().xcall("setSelection", {hl::value(n), hl::value(n)});
            return false;
        }
        case hl::VK_BACK:
            if (int_of(target.xcall("selectionStart")) == 0 && int_of(target.xcall("selectionEnd")) == 0) {
                target.post_event(PREVIOUS_GROUP, target);
                return true;
            }
            return false;
        default: break;
        }
        if (ctrl && p.key_code == 'V') {
            // Only a whole dotted address goes in; anything else leaves the field as it was.
            paste(he);
            return true;
        }
    }
    wchar_t digit = 0;
    if (down && p.key_code >= '0' && p.key_code <= '9' && !ctrl)
        digit = static_cast<wchar_t>(p.key_code);
    else if (down && p.key_code >= 96 && p.key_code <= 105)
        digit = static_cast<wchar_t>(L'0' + (p.key_code - 96));
    else if (!down && p.key_code >= L'0' && p.key_code <= L'9')
        digit = static_cast<wchar_t>(p.key_code);
    if (!digit)
        return false;

    const int s = int_of(target.xcall("selectionStart"));
    const int e = int_of(target.xcall("selectionEnd"));
    const auto most = group_limit(target, "maxlength");
    const long m = most ? *most : 3;
    std::wstring text = target.text();
    if (s < 0 || s > static_cast<int>(text.size()))
        return false;
    if (e > s && e <= static_cast<int>(text.size()))
        text.erase(s, e - s);
    text.insert(text.begin() + s, digit);
    if (s < m && !acceptable(target, text, m))
        return true;
    if (s >= m - 1)
        target.post_event(NEXT_GROUP, target);
    return false;
}

bool ip_mask_edit::handle_event(hl::element he, hl::behavior_event_params& p)
{
    const unsigned cmd = p.cmd & ~hl::SINKING;
    if (cmd != NEXT_GROUP && cmd != PREVIOUS_GROUP)
        return false;
    const hl::element g = cmd == NEXT_GROUP ? next_group(p.target) : previous_group(p.target);
    if (!g)
        return false;
    move_to(he, g);
    return true;
}

bool ip_mask_edit::handle_method_call(hl::element he, hl::method_params& p)
{
    if (auto* call = dynamic_cast<hl::xcall_params*>(&p))
        return call->name == "mask";
    auto* v = dynamic_cast<hl::value_params*>(&p);
    const auto groups = groups_of(he);
    if (!v || groups.empty())
        return false;
    if (p.method_id == hl::GET_VALUE) {
        hl::value::array bytes;
        for (const auto& g : groups) {
            const hl::value x = control_value(g);
            bytes.push_back(hl::value(x.is_int() ? x.get(0) : 0));
        }
        v->val = hl::value(std::move(bytes));
        return true;
    }
    // Anything but an array leaves the groups as they are (the engine would put it in as text).
    if (!v->val.is_array())
        return true;
    for (int i = 0; i < v->val.length() && i < static_cast<int>(groups.size()); ++i) {
        const hl::value x = v->val.get_item(i);
        set_control_value(groups[i], hl::value(std::to_wstring(x.is_int() ? x.get(0) : 0)));
    }
    return true;
}

} // namespace kit
