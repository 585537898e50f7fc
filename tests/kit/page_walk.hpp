#pragma once
// Every page of a module's editor window walked by what it shows. On a saved configuration that
// uses the page's units, each item of the page's list and each control shown enabled for it is
// used as a user does: a text, number, hexadecimal, time or MAC field typed into key by key (a
// number field its lowest and highest value and one step above the lowest), each option of a list
// or of a cell's menu chosen, a box ticked or a radio button clicked. The cells of a grid are used
// in its first row. The field shows what was typed, the document counts as changed at once,
// and the document saved after the item is left reopens with it in the same control. Then either
// validation refuses it with a record that leads to the control, or the configuration written to
// a controller verifies there and fails against the controller holding the one before. A control
// the edit greys out changes nothing written, whatever it holds: what the record keeps of it
// verifies, or is refused with the record of the unit that reads by it. An item copied onto
// another of its list verifies where it lands. A number, hexadecimal or text field emptied and left
// means no new value: it shows its last one again and the document saves as before, or validation
// refuses it with a record that leads to it (an empty text the record holds writes and verifies).
//
// Items are walked one of each look (the set of controls shown enabled): items that show the same
// controls are taken to be alike. A list of many options is sampled: its first, last and a few
// evenly between.

#include "kit/navigate_walk.hpp"
#include "kit/page_fixture.hpp"
#include "sim/device_fakes.hpp"
#include "widgets/number_field.hpp"

#include "common/unit.hpp"
#include "platform/sys/utf8.hpp"
#include "platform/win/ui.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <cctype>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>
#include <initializer_list>

namespace page_walk {

namespace hl = ::htmlayout;

// A failure the walk knows of: the page's root name, the control ("*": every control of the
// page) and the check, with the reason it stays; on the types named (class names separated by
// blanks), or on every type of the test where none is named.
struct expected_failure {
    const char* tab;
    const char* control;
    const char* check;
    const char* reason;
    const char* types = "";
};

struct finding {
    std::string control;
    std::string check;
    std::string detail;
};

inline std::string narrow(const std::wstring& w)
{
    return platform::sys::wide_to_utf8(w);
}

enum class kind { text, number, select, check, radio, address, hex, time, masked, menu, other };

inline constexpr const char* control_selector =
    "input, widget, select, textarea, button[type='checkbox'], "
    "button[type='radio'], td.input-real, td.input-time, .popupsel";

// A cell of a grid's rows past the first that holds cells: the rows of a grid are alike, one stands
// for them all. A cell with a name of its own is a field of its own (a row of a property table).
inline bool later_row(const hl::element& e)
{
    if (e.get_element_type() != "td" || e.has_attribute("name"))
        return false;
    const hl::element row = e.parent();
    const hl::element table = row ? row.parent() : hl::element();
    if (!table)
        return false;
    for (unsigned i = 0, n = table.children_count(); i < n; ++i)
        if (const hl::element r = table.child(i); r.find_first("td"))
            return r != row;
    return false;
}

// The controls of a page outside its list, the outermost of nested ones, in document order.
inline std::vector<hl::element> controls_of(const hl::element& root)
{
    std::vector<hl::element> out;
    for (const hl::element& e : root.find_all(control_selector)) {
        if (e.select_parent(".nav") || later_row(e))
            continue;
        if (const hl::element up = e.parent(); up && up.select_parent(control_selector))
            continue;
        out.push_back(e);
    }
    return out;
}

inline kind kind_of(const hl::element& e)
{
    const std::wstring type = e.get_attribute("type");
    const std::string tag = e.get_element_type();
    if (type == L"checkbox")
        return kind::check;
    if (e.test(".popupsel"))
        return kind::menu;
    if (e.test("td.input-time"))
        return kind::time;
    if (e.test("td.input-real"))
        return kind::number;
    if (type == L"radio")
        return kind::radio;
    if (tag == "select" || type == L"select" || type == L"select-dropdown")
        return kind::select;
    if (type == L"ipaddress")
        return kind::address;
    if (type == L"hex-number")
        return kind::hex;
    if (type == L"time")
        return kind::time;
    if (type == L"masked")
        return kind::masked;
    if (type == L"number" || kit::field_param(e, "minvalue") || kit::field_param(e, "maxvalue"))
        return kind::number;
    if (type == L"text" || type == L"textarea" || tag == "textarea")
        return kind::text;
    return kind::other;
}

// A control's name in the walk's messages and table: its name, or "limit=" and its set point,
// or its tag and type; with its place among controls named alike where there are several.
inline std::string id_of(const std::vector<hl::element>& all, std::size_t index)
{
    auto base = [](const hl::element& e) {
        if (e.has_attribute("name"))
            return narrow(e.get_attribute("name"));
        if (e.has_attribute("limit"))
            return "limit=" + narrow(e.get_attribute("limit"));
        // A grid cell: the grid's name and the cell's column.
        if (const hl::element row = e.get_element_type() == "td" ? e.parent() : hl::element())
            if (const hl::element table = row.select_parent("table"); table && table.has_attribute("name"))
                return narrow(table.get_attribute("name")) + "[" + std::to_string(e.index() + 1) + "]";
        return e.get_element_type() + ":" + narrow(e.get_attribute("type"));
    };
    const std::string b = base(all[index]);
    unsigned same = 0, before = 0;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (base(all[i]) == b) {
            ++same;
            if (i < index)
                ++before;
        }
    return same > 1 ? b + "#" + std::to_string(before + 1) : b;
}

inline bool usable(const hl::element& e)
{
    return e.enabled() && e.visible() && !e.get_state(hl::STATE_DISABLED) && !e.has_attribute("readonly");
}

// One use of a control: what is typed or the option chosen, or a click; or the field emptied.
struct use {
    kind k = kind::other;
    std::wstring typed;
    hl::value option;
    double number = 0;
    bool emptied = false;
};

// A number as a field shows it, with either separator.
inline double number_of(const std::wstring& text)
{
    std::wstring t = text;
    for (auto& c : t)
        if (c == L'.')
            c = L',';
    return kit::parse_real(L",", t);
}

inline std::wstring number_text(double v, int decimals, const std::wstring& sep)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::wstring out;
    for (const char* c = buf; *c; ++c)
        out += *c == '.' ? (sep.empty() ? L"," : sep) : std::wstring(1, wchar_t(*c));
    return out;
}

inline bool near(double a, double b)
{
    return std::fabs(a - b) <= 1e-4 * std::max(1.0, std::fabs(b));
}

// The items of a menu a cell opens: options, or the cells of a palette.
inline constexpr const char* menu_items = "option, td[value]";

// The options of a list a user can choose, its own one left out, sampled where there are many.
inline std::vector<hl::value> options_to_choose(const hl::element& e, const hl::value& now,
                                                const char* items = "option")
{
    std::vector<hl::value> all;
    for (const hl::element& o : e.find_all(items)) {
        if (o.get_state(hl::STATE_DISABLED) || o.has_attribute("disabled") || !o.has_attribute("value"))
            continue;
        const hl::value v = hl::value::from_string(o.get_attribute("value"));
        if (v.to_string() != now.to_string())
            all.push_back(v);
    }
    constexpr std::size_t most = 4;
    if (all.size() <= most)
        return all;
    std::vector<hl::value> some;
    for (std::size_t i = 0; i < most; ++i)
        some.push_back(all[i * (all.size() - 1) / (most - 1)]);
    return some;
}

// The menu a cell that chooses through a menu opens.
inline hl::element menu_of(const hl::element& e)
{
    const hl::element root = e.root();
    return root ? root.find_first(narrow(e.get_attribute("menu"))) : hl::element();
}

template <class Traits>
std::vector<use> uses_of(const hl::element& e)
{
    std::vector<use> out;
    const kind k = kind_of(e);
    switch (k) {
    case kind::check: out.push_back({k, {}, {}, 0}); break;
    case kind::radio:
        if (!e.get_state(hl::STATE_CHECKED))
            out.push_back({k, {}, {}, 0});
        break;
    case kind::select:
        for (const hl::value& o : options_to_choose(e, Traits::value(e)))
            out.push_back({k, {}, o, 0});
        break;
    case kind::menu:
        if (const hl::element m = menu_of(e))
            for (const hl::value& o : options_to_choose(m, Traits::value(e), menu_items))
                out.push_back({k, {}, o, 0});
        break;
    case kind::address: out.push_back({k, L"10.1.2.3", {}, 0}); break;
    case kind::text: {
        const std::wstring now = Traits::value(e).to_string();
        out.push_back({k, now == L"Ж7" ? L"Ж8" : L"Ж7", {}, 0});
        break;
    }
    case kind::number: {
        const auto lo = kit::field_param(e, "minvalue");
        const auto hi = kit::field_param(e, "maxvalue");
        const std::wstring sep = kit::decimal_separator(e);
        // A field whose key filter has no separator takes whole numbers, whatever its format.
        const bool whole = kit::field_param(e, "filter") && sep.empty();
        const int decimals = whole ? 0 : std::max(0, kit::field_decimals(e));
        const double low = lo ? kit::parse_real(L".", *lo) : 0;
        // The digits a field takes are counted: a value of a wide integer part has fewer decimals.
        int most = 5;
        try {
            most = kit::field_max_digits(e);
        } catch (const std::invalid_argument&) {}
        const auto width = [](double v) { return int(std::to_string(static_cast<long long>(std::trunc(v))).size()); };
        const auto decimals_of = [&](double v) { return std::max(0, std::min(decimals, most - width(v))); };
        const auto own_step = kit::field_param(e, "step");
        const double step =
            own_step && decimals == 0 ? kit::parse_real(L".", *own_step) : std::pow(10.0, -decimals_of(low));
        // One step above the lowest only where the field takes a fraction: it shows the key filter
        // takes the record's step.
        std::vector<double> values{low};
        if (decimals > 0)
            values.push_back(low + step);
        if (hi)
            values.push_back(kit::parse_real(L".", *hi));
        const double now = number_of(Traits::value(e).to_string());
        std::set<std::wstring> seen;
        for (double v : values) {
            const std::wstring t = number_text(v, decimals_of(v), sep);
            if (near(v, now) || !seen.insert(t).second)
                continue;
            out.push_back({k, t, 0, v});
        }
        break;
    }
    case kind::hex: {
        const auto limit = [&](const char* name, int def) {
            const auto t = kit::field_param(e, name);
            return t ? int(kit::parse_real(L".", *t)) : def;
        };
        const hl::value now = Traits::value(e);
        for (int v : {limit("minvalue", 0), limit("maxvalue", 65535)}) {
            wchar_t buf[16];
            std::swprintf(buf, 16, L"%X", unsigned(v));
            if (!now.is_int() || now.get(0) != v)
                out.push_back({k, buf, {}, double(v)});
        }
        break;
    }
    case kind::time:
        for (const wchar_t* t : {L"0:00:01", L"23:59:59"})
            if (e.text() != t)
                out.push_back({k, t, {}, 0});
        break;
    case kind::masked:
        // A MAC address, six groups of two hexadecimal digits.
        if (const std::wstring now = e.text(); now.size() == 17 && now[2] == L'-')
            out.push_back({k, now == L"02-1A-2B-3C-4D-5E" ? L"02-1A-2B-3C-4D-5F" : L"02-1A-2B-3C-4D-5E", {}, 0});
        break;
    case kind::other: break;
    }
    return out;
}

// A number, hexadecimal, address or text field (a formula's too) that shows something, emptied
// and left. An address empties its first byte, as a hexadecimal field its group of digits.
template <class Traits>
std::optional<use> emptying_of(const hl::element& e)
{
    const kind k = kind_of(e);
    if (k == kind::address)
        return use{kind::hex, {}, {}, 0, true};
    if ((k != kind::number && k != kind::hex && k != kind::text) || Traits::value(e).to_string().empty())
        return std::nullopt;
    return use{k, {}, {}, 0, true};
}

// Answers every message box that comes up with its first button, keeping their texts.
struct boxes {
    boxes() : cookie_(platform::win::ui::get().add_idle_handler([this] { return step(); })) {}
    ~boxes() { platform::win::ui::get().remove_handler(cookie_); }
    boxes(const boxes&) = delete;
    boxes& operator=(const boxes&) = delete;

    std::vector<std::wstring> texts;

private:
    bool step()
    {
        platform::win::HWND top = platform::win::ui::get().active_window();
        if (!top || !top->document())
            return false;
        const hl::element text = top->document()->root().find_first("p.text");
        if (!text)
            return false;
        texts.push_back(text.text());
        for (int id : {platform::win::IDOK, platform::win::IDYES}) {
            if (platform::win::HWND b = top->item(id)) {
                b->document()->click(b->element());
                return true;
            }
        }
        return false;
    }
    int cookie_;
};

template <class Traits>
class page_run {
public:
    using device = typename Traits::device;
    using driver = page_fixture::page_driver<Traits>;

    page_run(const device& start, std::string tab, std::vector<expected_failure> expected)
        : tab_(std::move(tab)), expected_(std::move(expected))
    {
        const auto base = std::make_unique<device>();
        sim::load_document(*base, sim::document(start));
        saved_ = sim::document(*base);
        type_ = narrow(base->class_name());
        unit::validator v(*base);
        base->validate(v);
        for (const auto& r : v)
            if (r.type() == unit::validator::record::error)
                base_errors_.insert(r.descr());
        // The configuration walked from reads back as itself.
        try {
            sim::memory_controller ctl(base->raw_mod());
            base->write(ctl);
            if (const std::string lost = lost_in_read(*base, ctl); !lost.empty())
                found("*", "read back", "the configuration walked from: " + lost);
        } catch (const std::exception& x) {
            found("*", "read back", std::string("the configuration walked from: ") + x.what());
        }
    }

    // The items of the page and how each looks: the controls shown enabled, and the options each
    // list of them offers.
    struct survey {
        std::vector<std::string> keys;
        std::vector<std::vector<std::string>> looks;
        std::vector<std::vector<std::string>> offers;
    };
    static survey survey_of(const driver& p)
    {
        survey s;
        for (const hl::element& o : p.root().find_all(".nav option"))
            if (o.has_attribute("value") && !o.get_state(hl::STATE_DISABLED))
                s.keys.push_back(narrow(o.get_attribute("value")));
        if (s.keys.empty())
            s.keys.push_back({});
        for (const auto& key : s.keys) {
            select(p, key);
            std::vector<std::string> look, offer;
            const auto all = controls_of(p.root());
            for (std::size_t i = 0; i < all.size(); ++i) {
                if (!usable(all[i]))
                    continue;
                look.push_back(id_of(all, i));
                const kind k = kind_of(all[i]);
                const hl::element list = k == kind::menu ? menu_of(all[i]) : all[i];
                if (k == kind::select || (k == kind::menu && list))
                    for (const hl::element& o : list.find_all(k == kind::menu ? menu_items : "option"))
                        if (!o.get_state(hl::STATE_DISABLED) && !o.has_attribute("disabled"))
                            offer.push_back(look.back() + "=" + narrow(o.get_attribute("value")));
            }
            s.looks.push_back(look);
            s.offers.push_back(offer);
        }
        return s;
    }

    // How the page looks on a configuration.
    static survey survey_of(const device& start, const std::string& tab)
    {
        auto dev = std::make_unique<device>();
        sim::load_document(*dev, sim::document(start));
        boxes b;
        driver p(*dev, tab);
        return survey_of(p);
    }

    void run()
    {
        std::vector<std::string> keys;
        std::vector<bool> walked;
        std::vector<std::vector<std::string>> looks;
        {
            auto dev = reopened(saved_);
            boxes b;
            driver p(*dev, tab_);
            if (modified(p, *dev, saved_))
                found("*", "change", "the page counts as changed before any edit");
            survey s = survey_of(p);
            keys = std::move(s.keys);
            looks = std::move(s.looks);
            std::set<std::vector<std::string>> seen;
            for (const auto& look : looks)
                walked.push_back(!look.empty() && seen.insert(look).second);
        }
        std::vector<std::size_t> items;
        std::set<std::string> done;
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (walked[i]
                && std::any_of(looks[i].begin(), looks[i].end(), [&](const auto& c) { return !done.contains(c); })) {
                items.push_back(i);
                walk_item(keys, i, done);
                reopen_item(keys, i, done);
                done.insert(looks[i].begin(), looks[i].end());
            }
        for (std::size_t i : items)
            refused_leave(keys, i);
        if (keys.size() > 1)
            pastes(keys, items);
        settle();
    }

private:
    std::unique_ptr<device> reopened(const std::string& text) const
    {
        auto d = std::make_unique<device>();
        sim::load_document(*d, text);
        return d;
    }

    static void select(const driver& p, const std::string& key)
    {
        if (!key.empty())
            p.view().click(p.root().find_first(".nav option[value='" + key + "']"));
    }

    // The document asks on closing: the page holds edits, or what it would save differs.
    static bool modified(const driver& p, const device& d, const std::string& saved)
    {
        try {
            if (p.w.ed->is_modified())
                return true;
        } catch (const std::exception&) {
            return true;
        }
        return sim::document(d) != saved;
    }

    // What a controller holds after the configuration is written to it.
    struct image {
        std::vector<unsigned char> mod, mem;
    };
    static image write(const device& d)
    {
        sim::memory_controller ctl(d.raw_mod());
        d.write(ctl);
        return {ctl.mod, ctl.mem};
    }

    void found(const std::string& control, const std::string& check, const std::string& detail)
    {
        findings_.push_back({control, check, detail});
    }

    // A new document read from the controller.
    static std::unique_ptr<device> read_of(const sim::memory_controller& ctl)
    {
        sim::memory_controller c(ctl.mod);
        c.mem = ctl.mem;
        auto back = std::make_unique<device>();
        back->read(c);
        return back;
    }

    // Whether a new document read from the controller is the document, by the model's own
    // equality of what the controller holds: the document verifies against the controller after
    // the document read back is written to it again. A read sizes its lists as the controller
    // counts them; empty when it is the same.
    static std::string lost_in_read(const device& dev, const sim::memory_controller& ctl)
    {
        try {
            const auto back = read_of(ctl);
            sim::memory_controller again(ctl.mod);
            again.mem = ctl.mem;
            back->write(again);
            dev.verify(again);
        } catch (const std::exception& x) {
            return std::string("the document read back is another: ") + x.what();
        }
        return {};
    }

    // The control at index of the page's controls, with its name.
    static hl::element control_at(const driver& p, std::size_t index, std::string& id)
    {
        const auto all = controls_of(p.root());
        if (index >= all.size())
            return {};
        id = id_of(all, index);
        return all[index];
    }

    static void act(const driver& p, const hl::element& e, const use& u)
    {
        hl::view& v = p.view();
        switch (u.k) {
        case kind::check:
        case kind::radio: v.click(e); break;
        case kind::select: v.user_value(e, u.option); break;
        case kind::menu: {
            // The cell opens its menu; the option is clicked there.
            v.click(e);
            if (const hl::element m = menu_of(e))
                for (const hl::element& o : m.find_all(menu_items))
                    if (hl::value::from_string(o.get_attribute("value")).to_string() == u.option.to_string()) {
                        v.click(o);
                        break;
                    }
            break;
        }
        case kind::address: {
            // Each part of the address typed into its own box.
            const auto parts = e.find_all("caption");
            std::wstring rest = u.typed + L".";
            for (const hl::element& part : parts) {
                const auto dot = rest.find(L'.');
                v.set_focus(part);
                part.xcall("selectAll", {hl::value(true)});
                v.type_text(rest.substr(0, dot));
                rest = rest.substr(dot + 1);
            }
            v.press(hl::VK_TAB);
            break;
        }
        case kind::text:
        case kind::number:
        case kind::hex: {
            // A hexadecimal field is typed into its group of digits.
            const hl::element field = u.k == kind::hex ? e.find_first("caption") : e;
            v.set_focus(field);
            field.xcall("selectAll", {hl::value(true)});
            if (u.emptied)
                v.press(hl::VK_BACK);
            else
                v.type_text(u.typed);
            v.press(hl::VK_TAB);
            break;
        }
        case kind::time:
        case kind::masked: {
            // Digits only: each group steps on to the next when full.
            std::wstring keys;
            for (wchar_t c : u.typed)
                if (c != L':' && c != L'-')
                    keys += c;
            v.set_focus(e);
            v.press(hl::VK_HOME);
            v.type_text(keys);
            v.press(hl::VK_TAB);
            break;
        }
        case kind::other: break;
        }
    }

    // What a control shows, as the walk compares it.
    static std::wstring shown(const hl::element& e)
    {
        switch (kind_of(e)) {
        case kind::check:
        case kind::radio: return e.get_state(hl::STATE_CHECKED) ? L"on" : L"off";
        case kind::time:
        case kind::masked: return e.text();
        default: return Traits::value(e).to_string();
        }
    }

    static bool shows(const hl::element& e, const use& u, const std::wstring& before)
    {
        const std::wstring now = shown(e);
        switch (u.k) {
        case kind::check: return now != before;
        case kind::radio: return now == L"on";
        case kind::select:
        case kind::menu: return now == u.option.to_string();
        case kind::number: return near(number_of(now), u.number);
        case kind::hex: return now == std::to_wstring(static_cast<long long>(u.number));
        case kind::address: {
            std::wstring parts = L"[" + u.typed + L"]";
            for (auto& c : parts)
                if (c == L'.')
                    c = L',';
            return now == parts;
        }
        default: return now == u.typed;
        }
    }

    static std::string what(const std::string& key, const use& u)
    {
        std::string s = key.empty() ? "" : "item " + key + ", ";
        switch (u.k) {
        case kind::check: return s + "ticked";
        case kind::radio: return s + "clicked";
        case kind::select:
        case kind::menu: return s + "option " + narrow(u.option.to_string());
        default: return s + (u.emptied ? "emptied" : "typed \"" + narrow(u.typed) + "\"");
        }
    }

    // The item left for another and the page committed, as a save does; the item shown again.
    static bool leave(const driver& p, const std::vector<std::string>& keys, std::size_t at)
    {
        if (keys.size() > 1)
            select(p, keys[at + 1 < keys.size() ? at + 1 : at - 1]);
        bool done = true;
        try {
            p.w.ed->commit();
        } catch (const std::exception&) {
            done = false;
        }
        // A refusal keeps the item shown, the refused field focused.
        if (done)
            select(p, keys[at]);
        return done;
    }

    static bool focused_on(const driver& p, std::size_t index)
    {
        std::string id;
        const hl::element c = control_at(p, index, id);
        for (const hl::element& f : navigate_walk::focused_fields(p.root()))
            if (c && f.node_id() == c.node_id())
                return true;
        return false;
    }

    // Whether one of the records leads the window to the control at index of the page.
    // An edit that leaves another unit unholdable (a formula on a channel whose kind changed) is
    // refused with that unit's record: it leads to the unit, on its own page.
    enum class lead { control, other_unit, nowhere };
    lead leads_to_control(const driver& p, const std::vector<const unit::validator::record*>& records,
                          std::size_t index) const
    {
        lead found = lead::nowhere;
        for (const auto* r : records) {
            if (!p.w.ed->navigate(*r))
                continue;
            if (p.w.tab(tab_).has_attribute("selected") && focused_on(p, index))
                return lead::control;
            found = lead::other_unit;
        }
        return found;
    }

    // The errors of d's validation that the configuration walked from does not give.
    std::vector<const unit::validator::record*> fresh_errors(const unit::validator& v) const
    {
        std::vector<const unit::validator::record*> out;
        for (const auto& r : v)
            if (r.type() == unit::validator::record::error && !base_errors_.contains(r.descr()))
                out.push_back(&r);
        return out;
    }

    // How a control is set back as it was.
    struct held {
        kind k;
        std::wstring text;
        hl::value value;
        bool checked;
    };
    // A number is held as the field shows it: its value's text has a point where the field may
    // take only a comma.
    static held hold(const hl::element& e)
    {
        const kind k = kind_of(e);
        return {k, k == kind::number ? e.text() : Traits::value(e).to_string(), Traits::value(e),
                e.get_state(hl::STATE_CHECKED)};
    }
    static void put_back(const driver& p, const hl::element& e, const held& h)
    {
        switch (h.k) {
        case kind::check:
            if (e.get_state(hl::STATE_CHECKED) != h.checked)
                p.view().click(e);
            break;
        case kind::radio: break;
        case kind::select:
        case kind::menu:
        case kind::hex:
        case kind::time:
        case kind::masked: p.view().user_value(e, h.value); break;
        default: p.view().user_value(e, hl::value(h.text)); break;
        }
    }

    // Each control of the item used in turn in one window, each use set back after its checks.
    void walk_item(const std::vector<std::string>& keys, std::size_t at, const std::set<std::string>& done)
    {
        const std::string& key = keys[at];
        auto dev = reopened(saved_);
        boxes b;
        driver p(*dev, tab_);
        select(p, key);
        std::string before = saved_;
        image before_image = write(*dev);
        const std::size_t count = controls_of(p.root()).size();
        for (std::size_t index = 0; index < count; ++index) {
            std::string id;
            hl::element e = control_at(p, index, id);
            if (!e || !usable(e) || done.contains(id))
                continue;
            if (kind_of(e) == kind::other) {
                unreached_.insert(id + ": no way to type into it");
                continue;
            }
            std::vector<use> list = uses_of<Traits>(e);
            if (list.empty() && (kind_of(e) == kind::select || kind_of(e) == kind::menu))
                unreached_.insert(id + ": no option of its own to choose");
            if (const auto emptied = emptying_of<Traits>(e))
                list.push_back(*emptied);
            for (const use& u : list) {
                e = control_at(p, index, id);
                if (!e || !usable(e))
                    break;
                ++uses_;
                const held h = hold(e);
                if (u.emptied)
                    emptied_use(p, *dev, keys, at, index, u, before);
                else
                    one_use(p, *dev, keys, at, index, u, before, before_image, &u == &list.front());
                e = control_at(p, index, id);
                if (e && usable(e))
                    put_back(p, e, h);
                leave(p, keys, at);
                // Set back as it was, the document writes what it wrote before.
                if (std::string now = sim::document(*dev); now != before) {
                    before = std::move(now);
                    try {
                        before_image = write(*dev);
                    } catch (const std::exception&) {}
                }
            }
        }
    }

    void one_use(const driver& p, device& dev, const std::vector<std::string>& keys, std::size_t at, std::size_t index,
                 const use& u, const std::string& before, const image& before_image, bool greyed_too)
    {
        const std::string at_what = what(keys[at], u);
        std::string id;
        const auto controls = controls_of(p.root());
        std::vector<bool> was;
        for (const auto& c : controls)
            was.push_back(usable(c));
        const hl::element e = control_at(p, index, id);
        const std::wstring before_text = shown(e);
        act(p, e, u);
        if (!shows(e, u, before_text))
            found(id, "shown", at_what + ": shows \"" + narrow(shown(e)) + "\"");
        if (!modified(p, dev, before))
            found(id, "change", at_what + ": the document does not count as changed");
        std::vector<std::size_t> greyed;
        const auto after = controls_of(p.root());
        for (std::size_t i = 0; i < after.size() && i < was.size(); ++i)
            if (was[i] && !usable(after[i]) && i != index && kind_of(after[i]) != kind::other)
                greyed.push_back(i);
        if (!leave(p, keys, at)) {
            refused_leaving(p, index, id, at_what, "refusal");
            return;
        }
        const std::string text = sim::document(dev);
        if (text == before) {
            found(id, "change", at_what + ": the saved document is as before");
            return;
        }
        device* const back = &dev;
        sim::memory_controller ctl(back->raw_mod());
        std::string failed, check = "verify";
        try {
            back->write(ctl);
            back->verify(ctl);
        } catch (const std::exception& x) {
            failed = x.what();
        }
        if (failed.empty()) {
            failed = lost_in_read(dev, ctl);
            check = "read back";
        }
        if (!failed.empty()) {
            unit::validator v(*back);
            back->validate(v);
            const auto fresh = fresh_errors(v);
            if (fresh.empty())
                found(id, check, at_what + ": " + failed);
            else
                switch (leads_to_control(p, fresh, index)) {
                case lead::control: break;
                case lead::other_unit:
                    elsewhere_.insert(
                        id + ": " + at_what + ", refused by \"" + narrow(fresh.front()->descr()) + "\" of "
                        + (fresh.front()->source() ? narrow(fresh.front()->source()->name()) : std::string("no unit")));
                    break;
                case lead::nowhere:
                    found(id, "refusal",
                          at_what + ": refused by \"" + narrow(fresh.front()->descr()) + "\", which leads nowhere");
                    break;
                }
            p.w.show(tab_);
            select(p, keys[at]);
            return;
        }
        sim::memory_controller old(before_image.mod);
        old.mem = before_image.mem;
        bool passed = true;
        try {
            back->verify(old);
        } catch (const std::exception&) {
            passed = false;
        }
        if (passed)
            found(id, "old verifies", at_what + ": the controller holding the configuration before verifies");
        if (!greyed_too)
            return;
        // An item switched off greys its own name: it keeps its settings for when it is on again.
        for (std::size_t g : greyed) {
            std::string gid;
            if (control_at(p, g, gid) && gid == "pos")
                return;
        }
        for (std::size_t g : greyed)
            greyed_holds(p, dev, keys, at, g, ctl.mem, at_what + " on " + id);
    }

    // The page keeps the item and focuses the field it refused: the control used, or the text its
    // use left unreadable (a slot switched to a formula it does not hold).
    void refused_leaving(const driver& p, std::size_t index, const std::string& id, const std::string& at_what,
                         const char* check)
    {
        if (focused_on(p, index))
            return;
        const auto focused = navigate_walk::focused(p.root());
        if (focused.empty())
            found(id, check, at_what + ": the page refuses to leave the item with no field focused");
        else
            elsewhere_.insert(id + ": " + at_what + ", refused with " + narrow(focused.front()) + " focused");
    }

    // The first line that differs between two documents, as it was and as it is.
    static std::string changed_line(const std::string& before, const std::string& after)
    {
        std::size_t a = 0, b = 0;
        const auto line = [](const std::string& t, std::size_t from) {
            const std::size_t start = std::min(t.find_first_not_of(" \t", from), t.size());
            return t.substr(start, std::min<std::size_t>(std::min(t.find('\n', start), t.size()) - start, 120));
        };
        while (a < before.size() || b < after.size()) {
            const std::size_t ea = std::min(before.find('\n', a), before.size());
            const std::size_t eb = std::min(after.find('\n', b), after.size());
            if (before.compare(a, ea - a, after, b, eb - b) != 0) {
                // From a little before the first character that differs.
                std::size_t i = 0;
                while (a + i < ea && b + i < eb && before[a + i] == after[b + i])
                    ++i;
                const std::size_t back = std::min<std::size_t>(i, 40);
                return "\"" + line(before, a + i - back) + "\" became \"" + line(after, b + i - back) + "\"";
            }
            a = ea + 1;
            b = eb + 1;
        }
        return {};
    }

    // A field emptied and left means no new value: it shows its last one again and the document
    // saves as before, or validation refuses it with a record that leads to it. An empty text the
    // record holds (a name) is a value as any other: it writes and verifies.
    void emptied_use(const driver& p, device& dev, const std::vector<std::string>& keys, std::size_t at,
                     std::size_t index, const use& u, const std::string& before)
    {
        const std::string at_what = what(keys[at], u);
        std::string id;
        hl::element e = control_at(p, index, id);
        const std::wstring was = shown(e);
        act(p, e, u);
        const bool taken_back = shown(e) == was;
        if (!leave(p, keys, at)) {
            refused_leaving(p, index, id, at_what, "emptied");
            return;
        }
        const std::string text = sim::document(dev);
        if (text == before) {
            // An empty text may mean what the text held (an empty formula): the document tells.
            e = control_at(p, index, id);
            if (!taken_back && u.k != kind::text && (!e || shown(e) != was))
                found(id, "emptied",
                      at_what + ": shows \"" + narrow(e ? shown(e) : L"") + "\" while the document keeps \""
                          + narrow(was) + "\"");
            return;
        }
        std::string failed = "the saved document changes: " + changed_line(before, text);
        if (u.k == kind::text && !taken_back) {
            sim::memory_controller ctl(dev.raw_mod());
            try {
                dev.write(ctl);
                dev.verify(ctl);
                return;
            } catch (const std::exception& x) {
                failed = x.what();
            }
        }
        unit::validator v(dev);
        dev.validate(v);
        const auto fresh = fresh_errors(v);
        switch (fresh.empty() ? lead::nowhere : leads_to_control(p, fresh, index)) {
        case lead::control: break;
        case lead::other_unit:
            elsewhere_.insert(id + ": " + at_what + ", refused by \"" + narrow(fresh.front()->descr()) + "\"");
            break;
        case lead::nowhere:
            found(
                id, "emptied",
                at_what + ": " + failed
                    + (fresh.empty() ? ""
                                     : ", refused by \"" + narrow(fresh.front()->descr()) + "\", which leads nowhere"));
            break;
        }
        p.w.show(tab_);
        select(p, keys[at]);
    }

    // A value set into a control the edit greyed out changes nothing written.
    void greyed_holds(const driver& p, device& dev, const std::vector<std::string>& keys, std::size_t at, std::size_t g,
                      const std::vector<unsigned char>& written, const std::string& at_what)
    {
        std::string gid;
        hl::element e = control_at(p, g, gid);
        if (!e || usable(e))
            return;
        const held h = hold(e);
        switch (kind_of(e)) {
        case kind::check:
        case kind::radio:
            if (h.checked)
                e.set_state(0, hl::STATE_CHECKED);
            else
                e.set_state(hl::STATE_CHECKED);
            break;
        case kind::select:
        case kind::menu: {
            const hl::element list = h.k == kind::menu ? menu_of(e) : e;
            const auto other = list ? options_to_choose(list, h.value, h.k == kind::menu ? menu_items : "option")
                                    : std::vector<hl::value>{};
            if (other.empty())
                return;
            p.view().set_value(e, other.back());
            break;
        }
        default: {
            const auto others = uses_of<Traits>(e);
            if (others.empty())
                return;
            p.view().set_value(e, hl::value(others.back().typed));
            break;
        }
        }
        const bool left = leave(p, keys, at);
        // What differs only in a part the controller keeps unused verifies all the same: the record
        // keeps the setting for when the part is in use again. What does not verify is lost.
        try {
            sim::memory_controller ctl(dev.raw_mod());
            dev.write(ctl);
            if (left && ctl.mem != written) {
                dev.verify(ctl);
                kept_.insert(gid + " greyed by " + at_what);
            }
        } catch (const std::exception& x) {
            // A setting kept for another unit that reads by it (the kind of a channel out of use,
            // by which an output's term on it is held) is refused with that unit's record, as the
            // same setting in use is.
            unit::validator v(dev);
            dev.validate(v);
            const auto fresh = fresh_errors(v);
            if (!fresh.empty() && leads_to_control(p, fresh, g) == lead::other_unit) {
                elsewhere_.insert(gid + ": greyed by " + at_what + ", refused by \"" + narrow(fresh.front()->descr())
                                  + "\"");
                p.w.show(tab_);
                select(p, keys[at]);
            } else {
                found(gid, "greyed", at_what + ": " + x.what());
            }
        }
        e = control_at(p, g, gid);
        if (kind_of(e) == kind::check || kind_of(e) == kind::radio)
            e.set_state(h.checked ? unsigned(hl::STATE_CHECKED) : 0u, h.checked ? 0u : unsigned(hl::STATE_CHECKED));
        else
            p.view().set_value(e, h.value);
        leave(p, keys, at);
    }

    // One use of each control set on the item, in turn, as far as they stay enabled; the document
    // saved after the item is left reopens with each in its control.
    void reopen_item(const std::vector<std::string>& keys, std::size_t at, const std::set<std::string>& done)
    {
        auto dev = reopened(saved_);
        std::vector<std::pair<std::size_t, std::wstring>> set;
        std::vector<std::string> ids;
        {
            boxes b;
            driver p(*dev, tab_);
            select(p, keys[at]);
            const std::size_t count = controls_of(p.root()).size();
            for (std::size_t index = 0; index < count; ++index) {
                std::string id;
                const hl::element e = control_at(p, index, id);
                if (!e || !usable(e) || kind_of(e) == kind::other || done.contains(id))
                    continue;
                const auto list = uses_of<Traits>(e);
                if (list.empty())
                    continue;
                act(p, e, list.back());
                set.emplace_back(index, shown(e));
                ids.push_back(id);
            }
            if (!leave(p, keys, at))
                return;
            for (std::size_t i = 0; i < set.size(); ++i) {
                std::string id;
                set[i].second = shown(control_at(p, set[i].first, id));
            }
        }
        const auto back = reopened(sim::document(*dev));
        boxes b;
        driver q(*back, tab_);
        select(q, keys[at]);
        for (std::size_t i = 0; i < set.size(); ++i) {
            std::string id;
            const hl::element e = control_at(q, set[i].first, id);
            if (!e || shown(e) != set[i].second)
                found(ids[i], "reopen",
                      (keys[at].empty() ? "" : "item " + keys[at] + ": ") + "the reopened document shows \""
                          + (e ? narrow(shown(e)) : "") + "\" for \"" + narrow(set[i].second) + "\"");
        }
    }

    // On the item each field typed into, then a formula the page cannot read, and the tab left:
    // the page says why and keeps what it refused. Coming back, each field still shows what was
    // typed, and the document counts as changed.
    void refused_leave(const std::vector<std::string>& keys, std::size_t at)
    {
        const auto& tabs = Traits::tabs();
        const auto away = std::find_if(tabs.begin(), tabs.end(), [&](const auto& t) { return t != tab_; });
        if (away == tabs.end())
            return;
        auto dev = reopened(saved_);
        boxes b;
        driver p(*dev, tab_);
        select(p, keys[at]);
        std::vector<std::size_t> fields;
        std::optional<std::size_t> formula;
        const auto all = controls_of(p.root());
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (!usable(all[i]))
                continue;
            const kind k = kind_of(all[i]);
            if (all[i].get_attribute("class").find(L"formula") != std::wstring::npos && k == kind::text)
                formula = formula ? formula : i;
            else if ((k == kind::text || k == kind::number) && !uses_of<Traits>(all[i]).empty())
                fields.push_back(i);
        }
        if (fields.empty() || !formula)
            return;
        ++uses_;
        std::vector<std::wstring> typed;
        std::string id, formula_id;
        for (std::size_t f : fields) {
            const hl::element e = control_at(p, f, id);
            if (!e || !usable(e) || uses_of<Traits>(e).empty()) {
                typed.emplace_back();
                continue;
            }
            act(p, e, uses_of<Traits>(e).back());
            typed.push_back(shown(control_at(p, f, id)));
        }
        act(p, control_at(p, *formula, formula_id), {kind::text, L"Вход I01 и", {}, 0});
        p.w.show(*away);
        p.w.show(tab_);
        const std::string at_what = (keys[at].empty() ? "" : "item " + keys[at] + ": ")
                                    + std::string("its fields typed, ") + "then \"Вход I01 и\" in " + formula_id
                                    + ", the tab left";
        for (std::size_t n = 0; n < fields.size(); ++n) {
            const hl::element e = control_at(p, fields[n], id);
            if (!typed[n].empty() && (!e || shown(e) != typed[n]))
                found(id, "refused leave",
                      at_what + ": coming back shows \"" + (e ? narrow(shown(e)) : "") + "\" for \"" + narrow(typed[n])
                          + "\"");
        }
        if (!modified(p, *dev, saved_))
            found("*", "refused leave", at_what + ": the document does not count as changed");
    }

    // Items copied onto others of the list: each pasted item verifies where it lands.
    void pastes(const std::vector<std::string>& keys, const std::vector<std::size_t>& items)
    {
        auto dev = reopened(saved_);
        boxes b;
        driver p(*dev, tab_);
        std::set<std::pair<std::size_t, std::size_t>> pairs;
        for (std::size_t n = 0; n < items.size(); ++n) {
            const std::size_t from = items[n];
            pairs.insert({from, from + 1 < keys.size() ? from + 1 : from - 1});
            if (items.size() > 1 && items[(n + 1) % items.size()] != from)
                pairs.insert({from, items[(n + 1) % items.size()]});
        }
        for (const auto& [from, to] : pairs) {
            const std::string at_what = "item " + keys[from] + " pasted onto " + keys[to];
            select(p, keys[to]);
            if (!p.w.ed->can_copy())
                return;
            const std::unique_ptr<unit> was = p.w.ed->copy();
            select(p, keys[from]);
            const std::unique_ptr<unit> u = p.w.ed->copy();
            if (!u || !was)
                return;
            select(p, keys[to]);
            if (!p.w.ed->can_paste(*u))
                continue;
            ++uses_;
            const std::string before = sim::document(*dev);
            p.w.ed->paste(*u);
            if (!leave(p, keys, to)) {
                found("*", "paste", at_what + ": the page refuses to leave the item");
                continue;
            }
            const auto back = reopened(sim::document(*dev));
            sim::memory_controller ctl(back->raw_mod());
            try {
                back->write(ctl);
                back->verify(ctl);
            } catch (const std::exception& x) {
                // The window's own document validated: its records lead in the window.
                unit::validator v(*dev);
                dev->validate(v);
                const auto fresh = fresh_errors(v);
                // A paste that leaves another unit unholdable (an output naming the pasted channel)
                // is refused with that unit's record, on its own page.
                lead found_lead = lead::nowhere;
                for (const auto* r : fresh)
                    if (found_lead != lead::control && p.w.ed->navigate(*r))
                        found_lead = p.w.tab(tab_).has_attribute("selected") ? lead::control : lead::other_unit;
                if (found_lead == lead::other_unit)
                    elsewhere_.insert("paste: " + at_what + ", refused by \"" + narrow(fresh.front()->descr()) + "\"");
                else if (found_lead == lead::nowhere)
                    found("*", "paste", at_what + ": " + x.what());
            }
            p.w.show(tab_);
            select(p, keys[to]);
            p.w.ed->paste(*was);
            leave(p, keys, to);
        }
    }

    bool applies(const expected_failure& e) const
    {
        if (tab_ != e.tab)
            return false;
        const std::string types = std::string(" ") + e.types + " ";
        return types == "  " || types.find(" " + type_ + " ") != std::string::npos;
    }

    bool expected(const finding& f) const
    {
        for (const auto& e : expected_)
            if (applies(e) && (std::string(e.control) == "*" || f.control == e.control) && f.check == e.check)
                return true;
        return false;
    }

    void settle()
    {
        std::set<std::string> kinds;
        for (const auto& f : findings_) {
            if (expected(f))
                continue;
            if (kinds.insert(f.control + "/" + f.check).second)
                ADD_FAILURE() << tab_ << ": " << f.control << " (" << f.check << "): " << f.detail;
        }
        for (const auto& e : expected_) {
            if (!applies(e) || !rows_all_fire_)
                continue;
            bool used = false;
            for (const auto& f : findings_)
                used = used || ((std::string(e.control) == "*" || f.control == e.control) && f.check == e.check);
            EXPECT_TRUE(used) << "expected failure that no longer fails: " << e.tab << " " << e.control << " "
                              << e.check;
        }
        std::string not_reached;
        for (const auto& u : unreached_)
            not_reached += "\n  " + u;
        std::string kept;
        for (const auto& k : kept_)
            kept += "\n  " + k;
        std::string other;
        for (const auto& k : elsewhere_)
            other += "\n  " + k;
        std::cout << tab_ << ": " << uses_ << " uses" << (not_reached.empty() ? "" : ", not reached:" + not_reached)
                  << (other.empty() ? "" : "\nrefused, leading to another field or unit:" + other)
                  << (kept.empty() ? "" : "\ngreyed controls kept in the record, verifying:" + kept) << "\n";
    }

    std::string tab_, type_;
    std::vector<expected_failure> expected_;
    std::string saved_;
    std::set<std::wstring> base_errors_;
    std::vector<finding> findings_;
    std::set<std::string> unreached_, kept_, elsewhere_;
    unsigned uses_ = 0;

public:
    // Under another firmware than the table's own the page may offer less: a row need not fire.
    bool rows_all_fire_ = true;
};

// Walks the page of the editor window on start.
template <class Traits>
void walk(const typename Traits::device& start, const std::string& tab, const std::vector<expected_failure>& expected)
{
    SCOPED_TRACE(tab);
    page_run<Traits> r(start, tab, expected);
    r.run();
}

// The configuration under another firmware: its modification takes the version.
template <class Device, class Version>
Device on_firmware(Device d, const Version& v)
{
    auto m = d.mod();
    m.set_ver(v);
    d.set_mod(m);
    return d;
}

// The configuration as the editor's pages keep it: each page shown and committed, as by a user
// who goes through them (a board the firmware does not offer is not kept).
template <class Traits>
std::unique_ptr<typename Traits::device> as_pages_keep(const typename Traits::device& d)
{
    auto dev = std::make_unique<typename Traits::device>();
    sim::load_document(*dev, sim::document(d));
    boxes b;
    for (const auto& tab : Traits::tabs()) {
        page_fixture::page_driver<Traits> p(*dev, std::string(tab));
        try {
            p.w.ed->commit();
        } catch (const std::exception&) {}
    }
    return dev;
}

// Walks the page on the configuration under the module's lowest firmware, where the page offers
// other controls or options there than on the newest: what is offered under a firmware verifies
// under it, or is refused with a record that leads to it.
template <class Traits>
void walk_lowest(const typename Traits::device& newest, const typename Traits::device& lowest, const std::string& tab,
                 const std::vector<expected_failure>& expected)
{
    SCOPED_TRACE(tab + ", lowest firmware");
    const auto kept = as_pages_keep<Traits>(lowest);
    const auto a = page_run<Traits>::survey_of(newest, tab), b = page_run<Traits>::survey_of(*kept, tab);
    if (a.keys == b.keys && a.looks == b.looks && a.offers == b.offers)
        GTEST_SKIP() << tab << ": the page offers under the lowest firmware what it offers under the newest";
    page_run<Traits> r(*kept, tab, expected);
    r.rows_all_fire_ = false;
    r.run();
}

// The tabs of the family, as test parameters.
template <class Traits>
std::vector<std::string> tabs()
{
    std::vector<std::string> out;
    for (const auto& t : Traits::tabs())
        out.emplace_back(t);
    return out;
}

inline std::string tab_name(const ::testing::TestParamInfo<std::string>& info)
{
    std::string s;
    for (char c : info.param)
        s += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return s;
}

// Reasons shared by the modules' tables.
namespace why {
inline constexpr const char* element_frames =
    "«Отображать границы элементов» is how the designer draws the scheme, not a setting of the configuration";
inline constexpr const char* no_picture =
    "ticked with no picture chosen the scheme has no background to keep until a file is chosen";
inline constexpr const char* map_shown = "«Карта» chooses which map of the stage the page shows: no setting of its own";
inline constexpr const char* function_list =
    "the function list puts a function into the formula text: no setting of its own";
inline constexpr const char* cut_to_screen =
    "the page keeps the element on the screen: a place or size past its edge is cut back to what fits";
inline constexpr const char* trend_on_load =
    "«Использовать при загрузке» says whether a load writes the trend: the document keeps it, the controller has no "
    "place for it";
inline constexpr const char* delay_unit_at_zero =
    "a delay of 0 lasts 0 s in either unit: the record keeps a delay in tenths of a second, not its unit, and an "
    "output's delays compare by how long they last";
inline constexpr const char* icon_symbol =
    "an icon's «Символ» takes one character: of \"Ж7\" typed the field keeps \"Ж\", which the document keeps and "
    "the controller verifies";
inline constexpr const char* unused_output =
    "the setting shows on an output without a formula, which is out of use: verification passes over an output out "
    "of use both in the document and in the controller";
inline constexpr const char* jump_without_cause =
    "a jump without a condition has no target in the record: its «Стадия» is not written while «Условие» is none, "
    "and the stage compares it as unset";
} // namespace why

// The rows of the pages the КОРДА-46 family's modules share.
inline const std::vector<expected_failure> family46_rows = {
    {"calcs", "formula_nav", "change", why::function_list},
    {"msch", "frame_el", "change", why::element_frames},
    {"msch", "frame_el", "reopen", why::element_frames},
};

// The rows of the scheme page the КОРДА-53 modules with a scheme share.
inline const std::vector<expected_failure> scheme53_rows = {
    {"msch", "use_back_img", "change", why::no_picture}, {"msch", "frame_el", "change", why::element_frames},
    {"msch", "frame_el", "reopen", why::element_frames}, {"msch", "pos_x", "shown", why::cut_to_screen},
    {"msch", "pos_x", "change", why::cut_to_screen},     {"msch", "pos_y", "shown", why::cut_to_screen},
    {"msch", "size_x", "shown", why::cut_to_screen},     {"msch", "size_x", "change", why::cut_to_screen},
    {"msch", "size_y", "shown", why::cut_to_screen},
};

// A module's table: the rows it shares and its own.
inline std::vector<expected_failure> with(std::vector<expected_failure> shared,
                                          std::initializer_list<expected_failure> own)
{
    shared.insert(shared.end(), own);
    return shared;
}

} // namespace page_walk

// One test a page of the module's editor window: SUITE walks each on the configuration CONFIG makes,
// with the table EXPECTED.
#define PAGE_WALK_TESTS(suite, Traits, config, expected)                                    \
    class suite : public ::testing::TestWithParam<std::string> {};                          \
    TEST_P(suite, every_control_is_a_change_the_document_keeps_and_the_controller_verifies) \
    {                                                                                       \
        page_walk::walk<Traits>(config, GetParam(), expected);                              \
    }                                                                                       \
    INSTANTIATE_TEST_SUITE_P(pages, suite, ::testing::ValuesIn(page_walk::tabs<Traits>()), page_walk::tab_name)

// One test a page again under the module's lowest firmware: SUITE walks each on LOWEST where it
// looks otherwise than on NEWEST, with the table EXPECTED.
#define PAGE_WALK_LOWEST_FIRMWARE_TESTS(suite, Traits, newest, lowest, expected)            \
    class suite : public ::testing::TestWithParam<std::string> {};                          \
    TEST_P(suite, every_control_the_lowest_firmware_offers_verifies_under_it_or_is_refused) \
    {                                                                                       \
        page_walk::walk_lowest<Traits>(newest, lowest, GetParam(), expected);               \
    }                                                                                       \
    INSTANTIATE_TEST_SUITE_P(pages, suite, ::testing::ValuesIn(page_walk::tabs<Traits>()), page_walk::tab_name)
