/*
 * Runs a four-field IPv4 entry control on top of HTML input elements. WM_CREATE makes sure the
 * fields exist and attaches one event handler, which turns keys into focus moves and edits into
 * field_edited calls. The fields' own text is the source of every read, whether by number, packed
 * address or dotted text, while last_ only remembers the last known value of each field so that an
 * edit is notified once per real change. Values set by the program go through set_field, which
 * updates last_ and sends no IPN_FIELDCHANGED.
 */
#include "platform/win/ip_address.hpp"

#include "platform/win/ui.hpp"

#include <algorithm>

namespace platform::win {

using elem = htmlayout::element;

namespace {

// 0..255 from a field's text; -1 for a blank or unreadable one.
int octet(const std::wstring& text)
{
    // The length limit also bounds the sum below to 999, so v cannot overflow.
    if (text.empty() || text.size() > 3)
        return -1;
    int v = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9')
            return -1;
        v = v * 10 + (c - L'0');
    }
    // "007" gives 7, while "256" gives -1 and not 255; only tidy and set_field clamp.
    return v > 255 ? -1 : v;
}

} // namespace

class ip_address::events : public htmlayout::event_handler {
public:
    explicit events(ip_address& ip) : event_handler(htmlayout::HANDLE_KEY | htmlayout::HANDLE_BEHAVIOR_EVENT), ip_(ip)
    {}

protected:
    bool on_key(elem, elem target, unsigned cmd, unsigned code, unsigned alt) override
    {
        // Ctrl combinations are left alone so that shortcuts still reach the input.
        if (cmd != htmlayout::KEY_CHAR || (alt & htmlayout::CONTROL_KEY_PRESSED))
            return false;
        const int f = ip_.field_of(target);
        if (f < 0)
            return false;
        // Both characters are swallowed in every field, but the focus moves only from a field that
        // has text and has a successor. A second "." typed in an empty field therefore skips
        // nothing.
        if (code == L'.' || code == L' ') {
            if (!target.get_value().get(L"").empty() && f < 3)
                ip_.focus_field(f + 1);
            return true;
        }
        // Code 8 is backspace. In an empty field it steps back to the previous one; with text
        // present it falls through and the input deletes as usual.
        if (code == 8 && target.get_value().get(L"").empty() && f > 0) {
            ip_.focus_field(f - 1);
            return true;
        }
        return false;
    }
    bool on_event(elem, elem target, unsigned cmd, std::uintptr_t) override
    {
        if (cmd != htmlayout::EDIT_VALUE_CHANGED)
            return false;
        if (const int f = ip_.field_of(target); f >= 0)
            ip_.field_edited(f);
        return false; // the dialog hears EN_CHANGE
    }

private:
    ip_address& ip_;
};

ip_address::ip_address() = default;

ip_address::~ip_address()
{
    // Called here, while this class's part of the object still exists, because a virtual
    // do_message call made later, from the base destructor, would no longer reach this override.
    destroy();
}

std::intptr_t ip_address::do_message(unsigned msg, std::uintptr_t wparam, std::intptr_t lparam)
{
    switch (msg) {
    case WM_CREATE: {
        elem e = element();
        // Markup that already brings exactly four octet inputs is kept; any other content is
        // replaced by four inputs with dots between them.
        if (e.find_all("input.octet").size() != 4) {
            e.clear();
            for (int i = 0; i < 4; ++i) {
                if (i) {
                    elem dot = elem::create("span", L".");
                    e.append(dot);
                    dot.set_attribute("class", L"dot");
                }
                elem f = elem::create("input");
                f.set_attribute("type", L"text");
                f.set_attribute("class", L"octet");
                f.set_attribute("maxlength", L"3");
                f.set_attribute("style", L"-filter: 0~9");
                e.append(f);
            }
        }
        events_ = std::make_unique<events>(*this);
        e.attach_event_handler(events_.get(), events_->subscription());
        break;
    }
    case WM_DESTROY: events_.reset(); break;
    // The state is set on each input as well as on the control, since the base still gets the
    // message after the loop. The second argument of set_state names the bits to clear.
    case WM_ENABLE:
        for (int i = 0; i < 4; ++i)
            if (elem f = field_element(i)) {
                if (wparam)
                    f.set_state(0, htmlayout::STATE_DISABLED);
                else
                    f.set_state(htmlayout::STATE_DISABLED);
            }
        break;
    case IPM_CLEARADDRESS: clear_address(); return 0;
    case IPM_SETADDRESS: set_address(static_cast<std::uint32_t>(lparam)); return 1;
    case IPM_GETADDRESS: {
        std::uint32_t a = 0;
        const int n = get_address(a);
        // A zero lparam is allowed: the caller then gets only the count of filled fields.
        if (lparam)
            *reinterpret_cast<std::uint32_t*>(lparam) = a;
        return n;
    }
    case IPM_ISBLANK: return is_blank();
    default: break;
    }
    return control_window::do_message(msg, wparam, lparam);
}

elem ip_address::field_element(int index)
{
    // The fields are looked up anew on each call, so no element is cached. An index outside the
    // list gives an empty element, which callers test for.
    auto all = element().find_all("input.octet");
    return index >= 0 && index < static_cast<int>(all.size()) ? all[static_cast<std::size_t>(index)] : elem();
}

int ip_address::field_of(elem e)
{
    for (int i = 0; i < 4; ++i)
        if (field_element(i) == e)
            return i;
    return -1;
}

int ip_address::field(int index)
{
    elem f = field_element(index);
    return f ? octet(f.get_value().get(L"")) : -1;
}

void ip_address::set_field(int index, int value)
{
    elem f = field_element(index);
    if (!f)
        return;
    // Any negative value becomes -1, which blanks the field, and 300 becomes 255.
    value = value < 0 ? -1 : std::min(value, 255);
    f.set_value(htmlayout::value(value < 0 ? std::wstring() : std::to_wstring(value)));
    // Recorded here so that an edit event arriving with this same value is not taken for a user's
    // change in field_edited.
    last_[static_cast<std::size_t>(index)] = value;
}

int ip_address::get_address(std::uint32_t& address)
{
    int filled = 0;
    address = 0;
    for (int i = 0; i < 4; ++i) {
        const int v = field(i);
        if (v >= 0)
            ++filled;
        // A blank field still shifts the address, as 0, so the others keep their places: 192,
        // blank, 2, 1 gives 0xC0000201 and a count of 3.
        address = (address << 8) | static_cast<std::uint32_t>(std::max(v, 0));
    }
    return filled;
}

void ip_address::set_address(std::uint32_t address)
{
    // Field 0 is the highest byte: 0xC0A80001 is shifted by 24, 16, 8 and 0 and gives 192, 168, 0,
    // 1.
    for (int i = 0; i < 4; ++i)
        set_field(i, static_cast<int>((address >> (8 * (3 - i))) & 0xFF));
}

void ip_address::clear_address()
{
    for (int i = 0; i < 4; ++i)
        set_field(i, -1);
}

bool ip_address::is_blank()
{
    for (int i = 0; i < 4; ++i)
        if (field(i) >= 0)
            return false;
    return true;
}

std::wstring ip_address::do_get_text() const
{
    // The cast is needed because the field readers are not const; nothing is modified through it.
    auto* self = const_cast<ip_address*>(this);
    if (self->is_blank())
        return {};
    std::wstring out;
    for (int i = 0; i < 4; ++i)
        out += (i ? L"." : L"") + std::to_wstring(std::max(self->field(i), 0));
    return out;
}

void ip_address::do_set_text(const std::wstring& text)
{
    std::size_t pos = 0;
    for (int i = 0; i < 4; ++i) {
        // Past the end there is no part left, and substr would throw. For "10.1" pos is 5 after
        // the second part, with a size of 4, so fields 2 and 3 are blanked.
        if (pos > text.size()) {
            set_field(i, -1);
            continue;
        }
        std::size_t end = text.find(L'.', pos);
        // The last field takes all that remains, so "1.2.3.4.5" leaves "4.5" for it, which octet
        // rejects, and the field is blanked.
        if (end == std::wstring::npos || i == 3)
            end = text.size();
        std::wstring part = text.substr(pos, end - pos);
        // For a part of blanks alone the first erase gets npos and empties it; the second then
        // gets npos + 1, which is 0, and does nothing.
        part.erase(0, part.find_first_not_of(L' '));
        part.erase(part.find_last_not_of(L' ') + 1);
        set_field(i, octet(part));
        pos = end + 1;
    }
}

int ip_address::tidy(int index)
{
    elem f = field_element(index);
    const std::wstring text = f.get_value().get(L"");
    std::wstring digits;
    // Characters other than digits are dropped and so are digits after the third: "1a2" becomes
    // "12". With one to three digits, stoi below can neither throw nor overflow.
    for (wchar_t c : text)
        if (c >= L'0' && c <= L'9' && digits.size() < 3)
            digits += c;
    if (digits.empty()) {
        if (!text.empty())
            f.set_value(htmlayout::value(std::wstring()));
        return -1;
    }
    const int raw = std::stoi(digits), v = std::min(raw, 255);
    // Written back only when the text must change, so the input is not disturbed at every
    // keystroke. "300" becomes "255", while "007" stays as typed and counts as 7.
    if (digits != text || raw > 255)
        f.set_value(htmlayout::value(std::to_wstring(v)));
    return v;
}

void ip_address::field_edited(int index)
{
    const int v = tidy(index);
    if (v != last_[static_cast<std::size_t>(index)]) {
        // Stored before the parent is told, so that a set_field call made by its handler is not
        // overwritten afterwards.
        last_[static_cast<std::size_t>(index)] = v;
        nmipaddress n;
        n.field = index;
        n.value = v;
        notify_parent(n.hdr, IPN_FIELDCHANGED);
    }
    // The parent's handler may have destroyed the control or changed the field, hence the check
    // and the fresh read. The test is on length, not value: "025" moves on, "25" waits for another
    // digit or a separator.
    if (is_created() && index < 3 && field_element(index).get_value().get(L"").size() == 3)
        focus_field(index + 1);
}

void ip_address::focus_field(int index)
{
    if (elem f = field_element(index)) {
        f.get_view()->set_focus(f);
        // With the old content selected, the next digit typed replaces it.
        f.xcall("selectAll");
    }
}

} // namespace platform::win
