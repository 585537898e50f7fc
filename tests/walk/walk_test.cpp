// The page walk and the page fuzzer on the pages of a small editor: on a sound page they find
// nothing, and on each page with one fault planted they fail, naming the check that caught it.
#include "findings.hpp"
#include "kit/page_walk.hpp"
#include "kit/walk/page_fuzz.hpp"

#include "editors/device_editor.hpp"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace walk_test {

namespace {

namespace hl = ::htmlayout;

constexpr std::array<std::string_view, 37> tab_names = {
    "sound",    "unread",   "unequal", "replaced", "past",    "throws",  "misread", "uncounted", "astray",  "reformats",
    "greys",    "unloaded", "formula", "forgets",  "emptied", "listed",  "pasted",  "unwritten", "unseen",  "channels",
    "second",   "branch",   "last",    "counted",  "swapped", "looks",   "parted",  "blurs",     "blanked", "sticky",
    "swallows", "refuses",  "lingers", "unopened", "clipped", "unsaved", "hushed"};

// Whether the page shows a list of two items.
bool has_items(std::string_view tab)
{
    return tab == "listed" || tab == "pasted" || tab == "sticky";
}

// Whether the page shows the list of channels, on two modules.
bool has_channels(std::string_view tab)
{
    return tab == "channels" || tab == "second" || tab == "branch" || tab == "last" || tab == "looks"
           || tab == "parted";
}

// Whether the page shows a channel of the second module by a field of its own, "label": its items
// are of two looks.
bool has_two_looks(std::string_view tab)
{
    return tab == "looks" || tab == "parted";
}

// Whether the page shows a count from 0 to 65535.
bool has_count(std::string_view tab)
{
    return tab == "counted" || tab == "swapped" || tab == "clipped";
}

// The channel whose record keeps one letter, on the channel pages but "channels" and "looks": the
// second of the list, the first of the second module (on "branch" and "parted"), the last.
std::size_t narrow_channel(std::string_view tab)
{
    return tab == "second" ? 1 : tab == "branch" || tab == "parted" ? 3 : tab == "last" ? 5 : std::size_t(-1);
}

// The record of one page: a name of up to eight letters, a switch, a formula of up to eight
// letters, and two items, the first of eight letters, the second of one.
struct section {
    std::wstring name = L"А";
    bool on = false;
    std::wstring fml = L"Вход 1";
    std::array<std::wstring, 2> items = {L"Первый", L"В"};
    std::array<std::wstring, 6> channels = {L"А", L"Б", L"В", L"Г", L"Д", L"Е"};
    // Both bytes alike, as those of the count's lowest and highest.
    int count = 0x0101;
    // How often a commit has changed the switch, which no save writes nor load reads.
    int switched = 0;
};

constexpr std::size_t text_size = 16, record_size = 1 + 2 * text_size;
constexpr unsigned count_at = 0x38, items_at = 0x40, channels_at = 0x80;
constexpr std::array<std::size_t, 2> item_letters = {8, 1};

// A page's record as the unit a validation record names: it saves as the document holds it.
class section_unit : public unit {
public:
    section_unit(const section& s, std::size_t at) : s_(s), at_(at) {}
    std::wstring name() const override
    {
        return L"Страница " + std::wstring(tab_names[at_].begin(), tab_names[at_].end());
    }

private:
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage& s) const override
    {
        s.put(L"name", s_.name, true);
        s.put(L"on", s_.on);
        s.put(L"fml", s_.fml, true);
        s.put(L"item1", s_.items[0], true);
        s.put(L"item2", s_.items[1], true);
        if (has_channels(tab_names[at_]))
            for (std::size_t k = 0; k < s_.channels.size(); ++k)
                s.put(L"channel" + std::to_wstring(k + 1), s_.channels[k], true);
        // On page "clipped" the count is kept as a list of its two bytes, the high one first.
        if (tab_names[at_] == "clipped") {
            s.put(L"byte", s_.count >> 8);
            s.put(L"byte", s_.count & 0xFF);
        } else if (has_count(tab_names[at_])) {
            s.put(L"count", s_.count);
        }
    }
    void do_load(const s11n::storage&) override {}
    void do_validate(validator&) const override {}

    section s_;
    std::size_t at_;
};

// Each page's record in the controller: the switch, then the letters of the name and of the
// formula, two bytes each; the items after it.
// On pages "past" and "astray" the controller keeps one letter, and on "astray" validation refuses
// a longer name with a record of no unit; on page "unequal" the comparison leaves the switch out;
// on page "misread" the read leaves it out, on page "unloaded" the load; on page "greys" the switch ticked greys the name,
// and the write refuses a name of more than a letter there; on page "unwritten" a switch off is
// neither written nor compared, and the write passes as done; on page "unseen" the read leaves the
// switch out and the comparison too. A channel's record keeps eight letters, one on the narrow
// channel of its page. A count is written low byte first; on page "swapped" the read takes the
// high byte first. On page "refuses" validation refuses the switch on, naming the page's record as
// its unit. On page "lingers" the record is written with the switch off once commits have changed
// the switch three times: a device that lives on from one document to the next carries it on. On
// page "unopened" a document saved with the switch on does not load. On page "clipped" the write
// keeps the count below 32768 and the comparison compares what the write keeps. On page "unsaved"
// the record is written with the switch on once a commit has changed it, until the document is
// opened again. On page "hushed" a switch on sends the record where the controller refuses it,
// and the write and the comparison take the refusal for done.
class toy : public device {
public:
    std::wstring name() const override { return L"Образец"; }
    std::wstring class_name() const override { return L"walk_toy"; }
    std::unique_ptr<device> clone() const override { return std::make_unique<toy>(*this); }
    std::unique_ptr<editor> make_editor(void* parent) override;
    std::vector<unsigned char> raw_mod() const override { return {1}; }
    bool is_same(const std::vector<unsigned char>&) const override { return false; }
    const importer* imp() const override { return nullptr; }
    const exporter* exp() const override { return nullptr; }

    std::array<section, tab_names.size()> sections;

private:
    // The record validation last refused on page "refuses".
    mutable std::shared_ptr<section_unit> refused_;
    static unsigned address(std::size_t i) { return 0x100 * unsigned(i); }
    // Past the controller's memory: it refuses every exchange there.
    static constexpr unsigned refused_at = 0x7FFFFF00;
    static bool hushed(std::size_t i, const section& s) { return tab_names[i] == "hushed" && s.on; }
    static int kept_count(std::size_t i, const section& s)
    {
        return tab_names[i] == "clipped" ? std::min(s.count, 0x7FFF) : s.count;
    }
    static std::size_t letters(std::size_t i) { return tab_names[i] == "past" || tab_names[i] == "astray" ? 1 : 8; }
    static std::vector<unsigned char> bytes_of(protocol& p, unsigned at, std::size_t size)
    {
        std::vector<unsigned char> b(size);
        p.read_mem(at, b.data(), unsigned(b.size()));
        return b;
    }
    static std::wstring text_in(const std::vector<unsigned char>& b, std::size_t from)
    {
        std::wstring out;
        for (std::size_t k = from; k + 1 < from + text_size && (b[k] || b[k + 1]); k += 2)
            out += wchar_t(b[k] | b[k + 1] << 8);
        return out;
    }
    static void put_text(std::vector<unsigned char>& b, std::size_t from, const std::wstring& t, std::size_t letters)
    {
        for (std::size_t k = 0; k < std::min(t.size(), letters); ++k) {
            b[from + 2 * k] = static_cast<unsigned char>(t[k]);
            b[from + 2 * k + 1] = static_cast<unsigned char>(t[k] >> 8);
        }
    }
    static unsigned item_at(std::size_t i, std::size_t k) { return address(i) + items_at + unsigned(text_size * k); }
    static unsigned channel_at(std::size_t i, std::size_t k)
    {
        return address(i) + channels_at + unsigned(text_size * k);
    }
    static std::size_t channel_letters(std::size_t i, std::size_t k)
    {
        return k == narrow_channel(tab_names[i]) ? 1 : text_size / 2;
    }
    void do_read(protocol& p) override
    {
        for (std::size_t i = 0; i < sections.size(); ++i) {
            const auto b = bytes_of(p, address(i), record_size);
            section& s = sections[i];
            if (has_count(tab_names[i])) {
                const auto c = bytes_of(p, address(i) + count_at, 2);
                s.count = tab_names[i] == "swapped" ? c[0] << 8 | c[1] : c[0] | c[1] << 8;
            }
            s.name = text_in(b, 1).substr(0, letters(i));
            s.on = tab_names[i] != "misread" && tab_names[i] != "unseen" && b[0] != 0;
            s.fml = text_in(b, 1 + text_size);
            for (std::size_t k = 0; k < s.items.size(); ++k)
                s.items[k] = text_in(bytes_of(p, item_at(i, k), text_size), 0).substr(0, item_letters[k]);
            for (std::size_t k = 0; k < s.channels.size(); ++k)
                s.channels[k] = text_in(bytes_of(p, channel_at(i, k), text_size), 0);
        }
    }
    void do_write(protocol& p) const override
    {
        for (std::size_t i = 0; i < sections.size(); ++i) {
            const section& s = sections[i];
            if (tab_names[i] == "greys" && s.on && s.name.size() > 1)
                throw std::runtime_error("название не записывается");
            std::vector<unsigned char> b(record_size);
            b[0] = (s.on && !(tab_names[i] == "lingers" && s.switched >= 3))
                   || (tab_names[i] == "unsaved" && s.switched > 0);
            put_text(b, 1, s.name, letters(i));
            put_text(b, 1 + text_size, s.fml, text_size / 2);
            // A switch off written from the letters on: the controller keeps the switch it had.
            const unsigned from = tab_names[i] == "unwritten" && !s.on ? 1 : 0;
            if (hushed(i, s)) {
                try {
                    p.write_mem(refused_at, b.data(), unsigned(b.size()));
                } catch (const std::exception&) {}
            } else {
                p.write_mem(address(i) + from, b.data() + from, unsigned(b.size() - from));
            }
            if (has_count(tab_names[i])) {
                const int count = kept_count(i, s);
                const std::array<unsigned char, 2> c = {static_cast<unsigned char>(count),
                                                        static_cast<unsigned char>(count >> 8)};
                p.write_mem(address(i) + count_at, c.data(), unsigned(c.size()));
            }
            for (std::size_t k = 0; k < s.items.size(); ++k) {
                std::vector<unsigned char> item(text_size);
                put_text(item, 0, s.items[k], item_letters[k]);
                p.write_mem(item_at(i, k), item.data(), unsigned(item.size()));
            }
            for (std::size_t k = 0; k < s.channels.size(); ++k) {
                std::vector<unsigned char> channel(text_size);
                put_text(channel, 0, s.channels[k], channel_letters(i, k));
                p.write_mem(channel_at(i, k), channel.data(), unsigned(channel.size()));
            }
        }
    }
    void do_verify(protocol& p) const override
    {
        for (std::size_t i = 0; i < sections.size(); ++i) {
            const section& s = sections[i];
            if (hushed(i, s)) {
                try {
                    bytes_of(p, refused_at, record_size);
                } catch (const std::exception&) {}
                continue;
            }
            const auto b = bytes_of(p, address(i), record_size);
            bool same = text_in(b, 1) == s.name && text_in(b, 1 + text_size) == s.fml
                        && (tab_names[i] == "unequal" || tab_names[i] == "unseen"
                            || (tab_names[i] == "unwritten" && !s.on) || (b[0] != 0) == s.on);
            for (std::size_t k = 0; k < s.items.size(); ++k)
                same = same && text_in(bytes_of(p, item_at(i, k), text_size), 0) == s.items[k];
            if (has_count(tab_names[i])) {
                const auto c = bytes_of(p, address(i) + count_at, 2);
                same = same && (c[0] | c[1] << 8) == kept_count(i, s);
            }
            for (std::size_t k = 0; k < s.channels.size(); ++k)
                same = same && text_in(bytes_of(p, channel_at(i, k), text_size), 0) == s.channels[k];
            if (!same)
                throw std::runtime_error("запись страницы " + std::string(tab_names[i]) + " другая");
        }
    }
    void do_save(s11n::storage& node) const override
    {
        device::do_save(node);
        for (std::size_t i = 0; i < sections.size(); ++i)
            section_unit(sections[i], i).save(node.put_child(std::wstring(tab_names[i].begin(), tab_names[i].end())));
    }
    void do_load(const s11n::storage& node) override
    {
        device::do_load(node);
        for (std::size_t i = 0; i < sections.size(); ++i) {
            const s11n::storage& s = node.get_child(std::wstring(tab_names[i].begin(), tab_names[i].end()));
            s.get(L"name", sections[i].name);
            if (tab_names[i] != "unloaded")
                s.get(L"on", sections[i].on);
            if (tab_names[i] == "unopened" && sections[i].on)
                throw std::runtime_error("страница unopened не открывается со включённым");
            s.get(L"fml", sections[i].fml);
            s.get(L"item1", sections[i].items[0]);
            s.get(L"item2", sections[i].items[1]);
            if (has_channels(tab_names[i]))
                for (std::size_t k = 0; k < sections[i].channels.size(); ++k)
                    s.get(L"channel" + std::to_wstring(k + 1), sections[i].channels[k]);
            if (tab_names[i] == "clipped") {
                std::vector<int> b;
                for (const s11n::storage& c : s)
                    if (c.name_view() == L"byte")
                        b.push_back(std::stoi(c.value()));
                if (b.size() == 2)
                    sections[i].count = b[0] << 8 | b[1];
            } else if (has_count(tab_names[i])) {
                s.get(L"count", sections[i].count);
            }
        }
    }
    void do_validate(validator& v) const override
    {
        for (std::size_t i = 0; i < sections.size(); ++i) {
            if (tab_names[i] == "astray")
                v.check(sections[i].name.size() <= 1, L"Название длиннее буквы", nullptr, 0);
            if (tab_names[i] == "refuses" && sections[i].on) {
                refused_ = std::make_shared<section_unit>(sections[i], i);
                v.check(false, L"Страница не включается", refused_.get(), 0);
            }
        }
    }
    void do_read_passwords(protocol&, std::vector<unsigned char>&) const override {}
    void do_write_passwords(protocol&, const std::vector<unsigned char>&) const override {}
};

// Throws on a click of the box of page "throws".
struct throwing_handler : hl::event_handler {
    throwing_handler() : event_handler(hl::HANDLE_BEHAVIOR_EVENT) {}
    bool on_event(hl::element, hl::element target, unsigned cmd, std::uintptr_t) override
    {
        if ((cmd == hl::BUTTON_CLICK || cmd == hl::BUTTON_STATE_CHANGED) && target.get_attribute("name") == L"on")
            throw std::runtime_error("обработчик страницы");
        return false;
    }
};

// A page of a name field and a box over its record, and on some a formula or a count. On page
// "unread" it leaves the box unread; on page "replaced" it shows the first letter of the name for
// the name; on page "uncounted" a tick is no edit until the page is left; on page "reformats" the
// name drops what is not a letter as it is typed; on page "greys" the box ticked greys the name. A
// formula ending in «и» is refused, and the page keeps what was typed when it is shown again, but
// on page "forgets"; on page "swallows" it is not refused but dropped with all that was typed; a
// formula emptied takes back its text, but on page "emptied", whose field
// keeps it empty and validation says nothing. On page "blurs" a name with a digit, or none, is
// refused with no field focused; on page "blanked" a formula emptied stays empty in its field while
// the record keeps the formula.
class toy_page : public editor, private hl::event_handler {
public:
    toy_page(section& s, std::string_view tab, hl::element root)
        : event_handler(hl::HANDLE_BEHAVIOR_EVENT),
          s_(s),
          tab_(tab),
          name_(root.find_first("[name='name']")),
          on_(root.find_first("[name='on']")),
          fml_(root.find_first("[name='fml']")),
          count_(root.find_first("[name='count']"))
    {
        if (tab_ == "throws")
            root.attach_event_handler(&thrower_, hl::HANDLE_BEHAVIOR_EVENT);
        root.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    }
    void* hwnd() override { return nullptr; }
    bool is_modified() override
    {
        return name_.get_value().to_string() != s_.name || (tab_ != "uncounted" && checked() != s_.on)
               || (fml_ && formula() != s_.fml) || (count_ && count() != s_.count);
    }
    void refresh() override
    {
        // Shown again after a refusal, the page shows what was typed.
        if (std::exchange(refused_, false) && tab_ != "forgets")
            return;
        if (fml_)
            fml_.set_value(hl::value(s_.fml));
        if (count_)
            count_.set_value(hl::value(s_.count));
        name_.set_value(hl::value(tab_ == "replaced" ? s_.name.substr(0, 1) : s_.name));
        if (s_.on)
            on_.set_state(hl::STATE_CHECKED);
        else
            on_.set_state(0, hl::STATE_CHECKED);
        grey();
    }
    void commit() override
    {
        if (fml_ && formula().ends_with(L"и")) {
            if (tab_ == "swallows") {
                refresh();
                return;
            }
            refused_ = true;
            throw std::runtime_error("формула не дописана");
        }
        if (const std::wstring n = name_.get_value().to_string();
            tab_ == "blurs" && (n.empty() || n.find_first_of(L"0123456789") != std::wstring::npos)) {
            name_.set_state(0, hl::STATE_FOCUS);
            on_.set_state(0, hl::STATE_FOCUS);
            throw std::runtime_error("название без цифр");
        }
        s_.name = name_.get_value().to_string();
        if (checked() != s_.on)
            ++s_.switched;
        if (tab_ != "unread")
            s_.on = checked();
        if (fml_ && !(tab_ == "blanked" && formula().empty()))
            s_.fml = formula();
        if (count_)
            s_.count = count();
    }
    bool can_copy() override { return false; }
    std::unique_ptr<unit> copy() override { return nullptr; }
    bool can_paste(const unit&) override { return false; }
    void paste(const unit&) override {}

private:
    bool checked() const { return on_.get_state(hl::STATE_CHECKED); }
    std::wstring formula() const { return fml_.get_value().to_string(); }
    int count() const { return count_.get_value().get(0); }
    void grey()
    {
        if (tab_ == "greys" && checked())
            name_.set_state(hl::STATE_DISABLED);
        else
            name_.set_state(0, hl::STATE_DISABLED);
    }
    bool on_event(hl::element, hl::element target, unsigned cmd, std::uintptr_t) override
    {
        if ((cmd == hl::BUTTON_CLICK || cmd == hl::BUTTON_STATE_CHANGED) && target == on_)
            grey();
        if (cmd == hl::EDIT_VALUE_CHANGED && target == name_ && tab_ == "reformats") {
            std::wstring letters = name_.get_value().to_string();
            std::erase_if(letters, [](wchar_t c) { return c >= L'0' && c <= L'9'; });
            if (letters != name_.get_value().to_string())
                name_.set_value(hl::value(letters));
        }
        return false;
    }

    section& s_;
    std::string_view tab_;
    hl::element name_, on_, fml_, count_;
    throwing_handler thrower_;
    bool refused_ = false;
};

// An item of a list page, as copied and pasted.
struct item : unit {
    std::wstring text;
    std::wstring name() const override { return L"Элемент"; }
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage&) const override {}
    void do_load(const s11n::storage&) override {}
    void do_validate(validator&) const override {}
};

// A page of a list of items, each a name, the one selected shown: a name edited is cut to the
// letters the page takes the item's record to keep as the item is left. A paste is taken as typed,
// but on pages "pasted" and "sticky", where the name pasted is kept whole; on "sticky" an item
// holding more letters than its record keeps is refused and cannot be left. The channel pages take each record to
// keep eight letters. On the pages of two looks a channel of the second module is shown by the
// field "label", the other field greyed.
class items_page : public editor, private hl::event_handler {
public:
    items_page(std::span<std::wstring> items, std::string_view tab, hl::element root)
        : event_handler(hl::HANDLE_BEHAVIOR_EVENT),
          items_(items),
          tab_(tab),
          nav_(root.find_first(".nav")),
          name_(root.find_first("[name='name']")),
          label_(has_two_looks(tab) ? root.find_first("[name='label']") : hl::element())
    {
        root.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    }
    void* hwnd() override { return nullptr; }
    bool is_modified() override { return shown() != items_[at_]; }
    void refresh() override
    {
        if (label_) {
            (field() == label_ ? name_ : label_).set_state(hl::STATE_DISABLED);
            field().set_state(0, hl::STATE_DISABLED);
        }
        field().set_value(hl::value(items_[at_]));
    }
    void commit() override
    {
        if (tab_ == "sticky" && items_[at_].size() > letters())
            throw std::runtime_error("название длиннее записи");
        if (is_modified())
            items_[at_] = shown().substr(0, letters());
    }
    bool can_copy() override { return true; }
    std::unique_ptr<unit> copy() override
    {
        auto u = std::make_unique<item>();
        u->text = items_[at_];
        return u;
    }
    bool can_paste(const unit& u) override { return dynamic_cast<const item*>(&u) != nullptr; }
    void paste(const unit& u) override
    {
        const std::wstring& text = dynamic_cast<const item&>(u).text;
        items_[at_] = tab_ == "pasted" || tab_ == "sticky" ? text : text.substr(0, letters());
        refresh();
    }

private:
    hl::element field() const { return label_ && at_ >= 3 ? label_ : name_; }
    std::wstring shown() const { return field().get_value().to_string(); }
    std::size_t letters() const { return has_channels(tab_) ? text_size / 2 : item_letters[at_]; }
    bool on_event(hl::element, hl::element target, unsigned cmd, std::uintptr_t) override
    {
        if ((cmd & ~hl::SINKING) != hl::SELECT_SELECTION_CHANGED || !(target == nav_))
            return false;
        const long key = std::wcstol(nav_.get_value().to_string().c_str(), nullptr, 10);
        if (key < 1 || std::size_t(key) > items_.size() || std::size_t(key - 1) == at_)
            return false;
        // A refused item stays shown.
        try {
            commit();
        } catch (const std::exception&) {
            return true;
        }
        at_ = std::size_t(key - 1);
        refresh();
        return false;
    }

    std::span<std::wstring> items_;
    std::string_view tab_;
    hl::element nav_, name_, label_;
    std::size_t at_ = 0;
};

std::unique_ptr<editor> toy::make_editor(void* parent)
{
    return std::make_unique<kit::device_editor>(static_cast<platform::win::HWND>(parent), [this](hl::element root) {
        std::vector<std::unique_ptr<editor>> pages;
        for (std::size_t i = 0; i < tab_names.size(); ++i) {
            const hl::element page = root.find_first("div[name='" + std::string(tab_names[i]) + "']");
            if (has_items(tab_names[i]))
                pages.push_back(std::make_unique<items_page>(sections[i].items, tab_names[i], page));
            else if (has_channels(tab_names[i]))
                pages.push_back(std::make_unique<items_page>(sections[i].channels, tab_names[i], page));
            else
                pages.push_back(std::make_unique<toy_page>(sections[i], tab_names[i], page));
        }
        return pages;
    });
}

struct traits {
    using device = toy;
    using frame = kit::device_editor;
    using page = editor;
    static const auto& tabs() { return tab_names; }
    static hl::value value(const hl::element& e) { return e.get_value(); }
};

// The failures the walk of the page reports with the table given, on the configuration start.
std::vector<std::string> failures_of(std::string_view tab, const std::vector<page_walk::expected_failure>& rows = {},
                                     const toy& start = toy{})
{
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        page_walk::walk<traits>(start, std::string(tab), rows);
    }
    std::vector<std::string> out;
    for (int i = 0; i < results.size(); ++i)
        out.push_back(results.GetTestPartResult(i).message());
    return out;
}

// The failures one part of the walk of the page by every item reports with the table given, the
// first items shared among first_parts parts.
std::vector<std::string> failures_of_part(std::string_view tab, const std::vector<page_walk::expected_failure>& rows,
                                          unsigned part, unsigned first_parts = 1)
{
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        page_walk::walk<traits>(toy{}, std::string(tab), rows, part, page_walk::walk_parts, first_parts);
    }
    std::vector<std::string> out;
    for (int i = 0; i < results.size(); ++i)
        if (results.GetTestPartResult(i).failed())
            out.push_back(results.GetTestPartResult(i).message());
    return out;
}

// The parts of the walk by every item, the first items shared among first_parts parts.
unsigned parts_with(unsigned first_parts)
{
    return first_parts + page_walk::walk_parts - 1;
}

// The failures the walk of the page by every item reports with the table given, all its parts
// walked.
std::vector<std::string> failures_by_every_item(std::string_view tab,
                                                const std::vector<page_walk::expected_failure>& rows = {},
                                                unsigned first_parts = 1)
{
    std::vector<std::string> out;
    for (unsigned part = 0; part < parts_with(first_parts); ++part) {
        const auto one = failures_of_part(tab, rows, part, first_parts);
        out.insert(out.end(), one.begin(), one.end());
    }
    return out;
}

using walk_findings::has;
using walk_findings::joined;

TEST(page_walk_finds, nothing_on_a_sound_page)
{
    // A page of a name and a box; with a formula; a list of items; a list of channels; with a count.
    for (const char* tab : {"sound", "formula", "listed", "channels", "counted"}) {
        const auto failures = failures_of(tab);
        EXPECT_TRUE(failures.empty()) << tab << ":" << joined(failures);
    }
}

TEST(page_walk_finds, the_fault_planted_in_each_page)
{
    const struct {
        const char* tab;
        const char* failure;
    } cases[] = {
        // The box is never taken into the record: the document saved after it is as before.
        {"unread", "unread: on (change)"},
        // The record's comparison leaves the switch out: a controller holding the one before verifies.
        {"unequal", "unequal: on (old verifies)"},
        // The page shows the first letter for the name: the reopened document shows another name.
        {"replaced", "replaced: name (reopen)"},
        // The field takes more letters than the controller keeps: what is written does not verify.
        {"past", "past: name (verify)"},
        // The read leaves the switch out: a new document read from the controller is another.
        {"misread", "misread: on (read back)"},
        // A tick is no edit until the page is left: closing would not ask.
        {"uncounted", "uncounted: on (change): ticked: the document does not count as changed"},
        // Validation refuses the name with a record the window cannot lead with.
        {"astray", "astray: name (refusal)"},
        // The field drops the digit typed.
        {"reformats", "reformats: name (shown)"},
        // A name set while greyed makes the write fail.
        {"greys", "greys: name (greyed)"},
        // The load leaves the switch out: the document saved and reopened loses it.
        {"unloaded", "unloaded: on (reopen)"},
        // The read leaves the switch out, and the comparison too: only the bytes written part.
        {"unseen", "unseen: on (read back)"},
        // The read takes the count's bytes the other way round: only its middle, 32768, reads back
        // as another (128).
        {"swapped", "swapped: count (read back): typed \"32768\""},
        // The write keeps the count below 32768 and the comparison compares what it keeps: only
        // the document read back holds another count, the second of its list of bytes.
        {"clipped", "clipped: count (read back): typed \"32768\""},
        // A switch changed is written on until the document is opened again: set back, the
        // document writes another image than it does saved and reopened.
        {"unsaved",
         "unsaved: on (written reopened): ticked, set back: saved and reopened, the document writes "
         "other bytes: memory: 1 bytes differ, 0x2300: 01 → 00"},
        // The controller refuses the record and the write and the comparison pass as done: only
        // the document read back holds another switch.
        {"hushed", "hushed: on (read back)"},
        // Shown again after refusing a formula, the page shows the document's name for the one typed.
        {"forgets",
         "forgets: name (typed kept): its fields typed, then \"Вход I01 и\" in fml, the tab left: "
         "coming back shows \"А\" for \"Ж7\""},
        // A formula the page cannot read is dropped with the fields typed beside it, unrefused: the
        // edits are gone and closing would not ask.
        {"swallows",
         "swallows: * (typed kept): its fields typed, then \"Вход I01 и\" in fml, the tab left: the document does "
         "not count as changed"},
        // A formula emptied is kept empty: neither taken back nor refused.
        {"emptied", "emptied: fml (emptied): emptied: the saved document changes"},
        // A name with a digit is refused with no field focused, and so is an emptied one.
        {"blurs", "blurs: name (refusal): typed \"Ж7\": the page refuses to leave the item with no field focused"},
        {"blurs", "blurs: name (emptied): emptied: the page refuses to leave the item with no field focused"},
        // A formula emptied shows empty while the document keeps the formula.
        {"blanked", "blanked: fml (emptied): emptied: shows \"\" while the document keeps \"Вход 1\""},
        // A name pasted is kept whole, and the item holding it is refused: it cannot be left.
        {"sticky", "sticky: * (paste): item 1 pasted onto 2: the page refuses to leave the item"},
        // A name pasted is kept whole where the item's record keeps one letter of it.
        {"pasted",
         "pasted: * (paste): item 1 pasted onto 2: Образец: ошибка верификации. запись страницы pasted другая"},
    };
    for (const auto& c : cases)
        if (const auto failures = failures_of(c.tab); !has(failures, c.failure))
            ADD_FAILURE() << c.tab << ": no \"" << c.failure << "\" among" << joined(failures);
}

// The section of the page named, in a configuration of the toy.
section& of(toy& d, std::string_view tab)
{
    return d.sections[std::size_t(std::find(tab_names.begin(), tab_names.end(), tab) - tab_names.begin())];
}

// A read that changes a value the bytes and the comparison pass over (a count the write keeps
// short of its highest, a record the controller refused and the device took for written): the
// document read back is compared with the document as trees, every value of a list in its order.
TEST(page_walk_finds, a_value_the_read_takes_otherwise_where_the_bytes_and_the_comparison_pass)
{
    toy clipped, hushed, sound;
    of(clipped, "clipped").count = 32768;
    of(hushed, "hushed").on = true;
    of(sound, "clipped").count = 32767;
    const struct {
        const toy& d;
        const char* found;
    } cases[] = {
        {clipped, "the document read back holds another value: clipped[1]/byte[1]: \"128\" → \"127\""},
        {hushed, "the document read back holds another value: hushed[1]/on[1]: \"1\" → \"0\""},
        {sound, ""},
    };
    const page_walk::read_kept none;
    for (const auto& c : cases) {
        // Compared by its bytes and by verification only, the document read back is the same.
        EXPECT_EQ(page_walk::write_back(c.d, page_walk::taken::read_back, true).failed, "");
        EXPECT_EQ(page_walk::write_back(c.d, page_walk::taken::read_back, true, nullptr, nullptr, &none).failed,
                  c.found);
    }
    // What the configuration walked from reads back otherwise is no finding of a step.
    const page_walk::read_kept kept = page_walk::kept_in_read(clipped);
    EXPECT_EQ(kept.at.size(), 2u);
    EXPECT_EQ(page_walk::write_back(clipped, page_walk::taken::read_back, true, nullptr, nullptr, &kept).failed, "");
}

// Faults a configuration of their own shows: one with the page's switch on, or a name of two
// letters.
TEST(page_walk_finds, the_fault_planted_on_a_configuration_of_its_own)
{
    const struct {
        const char* tab;
        void (*shape)(section&);
        const char* failure;
    } cases[] = {
        // The read leaves the switch out: the configuration walked from does not read back.
        {"misread", [](section& s) { s.on = true; },
         "misread: * (read back): the configuration walked from: the document read back is another"},
        // The page shows one letter of the name: it holds an edit before any.
        {"replaced", [](section& s) { s.name = L"АБ"; },
         "replaced: * (change): the page counts as changed before any edit"},
        // The switch cleared is not written, and the write passes: the controller keeps it on.
        {"unwritten", [](section& s) { s.on = true; }, "unwritten: on (old verifies)"},
    };
    for (const auto& c : cases) {
        toy start;
        c.shape(of(start, c.tab));
        if (const auto failures = failures_of(c.tab, {}, start); !has(failures, c.failure))
            ADD_FAILURE() << c.tab << ": no \"" << c.failure << "\" among" << joined(failures);
    }
}

// A channel whose record keeps one letter where the page takes eight, on a later item of the list
// only: the second, the first of the second module, the last. The walk of the first items passes
// over it; the walk by every item finds it, and finds nothing on the sound list.
TEST(page_walk_finds, the_fault_planted_on_a_later_item)
{
    EXPECT_TRUE(failures_by_every_item("channels").empty()) << joined(failures_by_every_item("channels"));
    for (const char* tab : {"second", "branch", "last"}) {
        const auto first = failures_of(tab);
        EXPECT_TRUE(first.empty()) << tab << ":" << joined(first);
        const std::string failure = std::string(tab) + ": name (verify)";
        if (const auto every = failures_by_every_item(tab); !has(every, failure))
            ADD_FAILURE() << tab << ": no \"" << failure << "\" among" << joined(every);
    }
}

// A row of later items stands for its finding there, and is stale where the later items that show
// its control find nothing, or no later item shows it.
TEST(page_walk_finds, a_row_of_later_items_standing_for_its_failure_and_rows_that_find_nothing)
{
    using page_walk::check;
    const char* why = "a channel's record keeps one letter";
    const auto kept =
        failures_by_every_item("branch", page_walk::on_later_items({{"branch", "name", check::verify, why}}));
    EXPECT_TRUE(kept.empty()) << joined(kept);
    const auto stale = failures_by_every_item(
        "channels",
        page_walk::on_later_items({{"channels", "name", check::verify, why}, {"channels", "on", check::change, why}}));
    EXPECT_TRUE(has(stale, "expected failure that no longer fails: channels name verify on later items"))
        << joined(stale);
    EXPECT_TRUE(has(stale, "expected failure that no longer fails: channels on change on later items"))
        << joined(stale);
}

// The pages "looks" and "parted" show a channel of the second module by a field of its own: their
// first items are the first channel of each module, shared between two parts. On "parted" the
// first channel of the second module keeps one letter: the part that walks it, the second, finds
// it, and no other part does.
TEST(page_walk_finds, the_fault_planted_on_a_first_item_past_the_first_part)
{
    const auto sound = failures_by_every_item("looks", {}, 2);
    EXPECT_TRUE(sound.empty()) << joined(sound);
    for (unsigned part = 0; part < parts_with(2); ++part) {
        const auto failures = failures_of_part("parted", {}, part, 2);
        if (part == 1)
            EXPECT_TRUE(has(failures, "parted: label (verify)")) << joined(failures);
        else
            EXPECT_TRUE(failures.empty()) << "part " << part << ":" << joined(failures);
    }
}

// A row past the first part is held by the part that walks the first item showing its control:
// it stands for its finding there, and is stale there where the item finds nothing. One whose
// control no first item shows is stale in part 0. No other part tells of the row.
TEST(page_walk_finds, a_row_past_the_first_part_held_by_the_part_that_shows_its_control)
{
    using page_walk::check;
    const char* why = "a channel's record keeps one letter";
    const struct {
        page_walk::expected_failure row;
        // The part that fails, and how; none: no part fails.
        unsigned part;
        const char* failure;
    } cases[] = {
        {{"parted", "label", check::verify, why}, 0, nullptr},
        {{"looks", "label", check::verify, why},
         1,
         "expected failure that no longer fails: looks label verify past the first part"},
        {{"looks", "on", check::change, why},
         0,
         "expected failure that no longer fails: looks on change past the first part"},
    };
    for (const auto& c : cases) {
        const auto rows = page_walk::past_first_part({c.row}, c.row.where, c.row.what, c.row.check);
        for (unsigned part = 0; part < parts_with(2); ++part) {
            const auto failures = failures_of_part(c.row.where, rows, part, 2);
            if (c.failure && part == c.part)
                EXPECT_TRUE(failures.size() == 1 && has(failures, c.failure))
                    << c.row.where << " " << c.row.what << ", part " << part << ":" << joined(failures);
            else
                EXPECT_TRUE(failures.empty())
                    << c.row.where << " " << c.row.what << ", part " << part << ":" << joined(failures);
        }
    }
}

TEST(page_walk_finds, an_exception_a_handler_throws)
{
    EXPECT_THROW(page_walk::walk<traits>(toy{}, "throws", {}), std::runtime_error);
}

TEST(page_walk_finds, a_row_standing_for_its_failure_and_a_row_that_no_longer_fails)
{
    using page_walk::check;
    const auto kept = failures_of("unread", {{"unread", "on", check::change, "the box is not read"},
                                             {"unread", "on", check::reopen, "the box is not read"}});
    EXPECT_TRUE(kept.empty()) << joined(kept);
    const auto stale = failures_of("sound", {{"sound", "on", check::change, "the box is not read"}});
    EXPECT_TRUE(has(stale, "expected failure that no longer fails: sound on change")) << joined(stale);
    // A row of the control under another check, or of another control, stands for none of its
    // findings, and finds nothing.
    const auto other = failures_of("unread", {{"unread", "on", check::verify, "the box is not read"},
                                              {"unread", "name", check::change, "the box is not read"},
                                              {"unread", "on", check::reopen, "the box is not read"}});
    EXPECT_TRUE(has(other, "unread: on (change)")) << joined(other);
    EXPECT_TRUE(has(other, "expected failure that no longer fails: unread on verify")) << joined(other);
    EXPECT_TRUE(has(other, "expected failure that no longer fails: unread name change")) << joined(other);
}

// The page fuzzer's input on a page: the tab, then actions, each its code and its bytes. On a
// sound page it ends; on a page with its fault planted it stops with the failure.
TEST(page_fuzz_finds, the_fault_planted_in_each_page)
{
    const auto code = [](page_fuzz::op o) { return std::uint8_t(o); };
    // The box clicked; or the name given the focus, two letters typed into it and the page
    // committed.
    const std::vector<std::uint8_t> tick = {code(page_fuzz::op::click), 1},
                                    typed = {code(page_fuzz::op::focus), 0,  code(page_fuzz::op::type),  16,
                                             code(page_fuzz::op::type),  16, code(page_fuzz::op::commit)},
                                    there_and_back = {code(page_fuzz::op::click), 1, code(page_fuzz::op::commit),
                                                      code(page_fuzz::op::click), 1};
    const struct {
        std::string_view tab;
        const std::vector<std::uint8_t>& actions;
        // The check the fuzzer stops on, and a part of how it failed; none: it ends.
        std::optional<page_fuzz::check> fails;
        std::string part = "";
    } cases[] = {
        {"sound", tick, std::nullopt},
        {"sound", typed, std::nullopt},
        {"throws", tick, page_fuzz::check::escaped, "a click"},
        {"past", typed, page_fuzz::check::controller},
        {"misread", tick, page_fuzz::check::controller, "the document read back is another"},
        {"unloaded", tick, page_fuzz::check::reopen},
        {"unopened", tick, page_fuzz::check::reopen, "it does not open: .*страница unopened не открывается"},
        {"unseen", tick, page_fuzz::check::controller,
         "the document read back writes other bytes than the controller held"},
        {"uncounted", tick, page_fuzz::check::counted, "the last commit on «uncounted»"},
        {"hushed", tick, page_fuzz::check::controller, "the document read back holds another value"},
        {"unsaved", there_and_back, page_fuzz::check::written_reopened,
         "the last commit on «unsaved»: saved and reopened, the document writes other bytes: memory: 1 bytes differ, "
         "0x2300: 01 → 00"},
    };
    const std::string start = sim::document(toy{});
    for (const auto& c : cases) {
        std::vector<std::uint8_t> input = {
            std::uint8_t(std::find(tab_names.begin(), tab_names.end(), c.tab) - tab_names.begin())};
        input.insert(input.end(), c.actions.begin(), c.actions.end());
        const auto one = [&] {
            page_fuzz::one<traits>(start, input.data(), input.size());
            std::exit(0);
        };
        if (c.fails)
            EXPECT_EXIT(one(), ::testing::KilledBySignal(SIGABRT),
                        std::string("page fuzz: ") + page_fuzz::name_of(*c.fails) + ": .*" + c.part)
                << c.tab;
        else
            EXPECT_EXIT(one(), ::testing::ExitedWithCode(0), "") << c.tab;
    }
}

// Inputs of the page fuzzer run one after another in one window, each the index of its tab and
// its actions.
void run_inputs(const std::string& start, const std::vector<std::vector<std::uint8_t>>& inputs)
{
    for (const auto& in : inputs)
        page_fuzz::one<traits>(start, in.data(), in.size());
    std::exit(0);
}

std::uint8_t tab_index(std::string_view tab)
{
    return std::uint8_t(std::find(tab_names.begin(), tab_names.end(), tab) - tab_names.begin());
}

// Each input starts from its device made afresh: what a device keeps that no save writes (on page
// "lingers", how often the switch was changed) does not reach the next input, even where the input
// before left the document as it started. Three changes in one input do fail: the document then
// writes another image than it does saved and reopened.
TEST(page_fuzz_finds, nothing_an_input_before_left_in_its_device)
{
    const auto code = [](page_fuzz::op o) { return std::uint8_t(o); };
    const std::uint8_t lingers = tab_index("lingers"), click = code(page_fuzz::op::click),
                       commit = code(page_fuzz::op::commit);
    // The box ticked and committed, then cleared: the document is as it started.
    const std::vector<std::uint8_t> there_and_back = {lingers, click, 1, commit, click, 1}, once = {lingers, click, 1},
                                    thrice = {lingers, click, 1, commit, click, 1, commit, click, 1};
    const std::string start = sim::document(toy{});
    EXPECT_EXIT(run_inputs(start, {there_and_back, once, there_and_back, once}), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(run_inputs(start, {thrice}), ::testing::KilledBySignal(SIGABRT),
                std::string("page fuzz: ") + page_fuzz::name_of(page_fuzz::check::written_reopened)
                    + ": the last commit on «lingers»: .* 0x2000: 00 → 01");
}

// A unit validation refuses takes only itself out of the judgement: the switch of page "refuses"
// put on beside a name too long for page "past" is put back, and the write of "past" still fails;
// with a sound page beside it, or alone, nothing does.
TEST(page_fuzz_finds, the_fault_beside_a_unit_validation_refuses)
{
    const auto code = [](page_fuzz::op o) { return std::uint8_t(o); };
    const auto typed_then_refused = [&](std::string_view tab) {
        return std::vector<std::uint8_t>{tab_index(tab),
                                         code(page_fuzz::op::focus),
                                         0,
                                         code(page_fuzz::op::type),
                                         16,
                                         code(page_fuzz::op::type),
                                         16,
                                         code(page_fuzz::op::commit),
                                         code(page_fuzz::op::tab),
                                         tab_index("refuses"),
                                         code(page_fuzz::op::click),
                                         1};
    };
    const std::string start = sim::document(toy{});
    EXPECT_EXIT(run_inputs(start, {typed_then_refused("past")}), ::testing::KilledBySignal(SIGABRT),
                std::string("page fuzz: ") + page_fuzz::name_of(page_fuzz::check::controller)
                    + ": after «refuses», the units refused put back \\(Страница refuses\\): .*запись страницы "
                      "past другая");
    EXPECT_EXIT(run_inputs(start, {typed_then_refused("sound"), {tab_index("refuses"), code(page_fuzz::op::click), 1}}),
                ::testing::ExitedWithCode(0), "");
}

// The fuzzer stops on a configuration that does not reopen as itself, whatever the input does; and
// on its file with a number written otherwise that validation lets through and the controller
// fails.
TEST(page_fuzz_finds, the_fault_of_the_configuration_started_from_and_of_its_file)
{
    toy on;
    of(on, "unloaded").on = true;
    const std::string unloaded = sim::document(on);
    // The input shows the page and does nothing.
    const auto shown = [&] {
        const std::uint8_t sound = 0;
        page_fuzz::one<traits>(unloaded, &sound, 1);
        std::exit(0);
    };
    EXPECT_EXIT(shown(), ::testing::KilledBySignal(SIGABRT),
                std::string("page fuzz: ") + page_fuzz::name_of(page_fuzz::check::start));
    // Each number of the file written 1 in turn: the read leaves the switch of "misread" out.
    const auto each_number = [] {
        page_fuzz::files<traits> f(sim::document(toy{}));
        for (unsigned leaf = 0; leaf < 256; ++leaf) {
            const std::array<std::uint8_t, 3> input = {0, std::uint8_t(leaf), 2};
            f.one(page_fuzz::reader(input.data(), input.size()));
        }
        std::exit(0);
    };
    EXPECT_EXIT(each_number(), ::testing::KilledBySignal(SIGABRT),
                std::string("page fuzz: ") + page_fuzz::name_of(page_fuzz::check::file) + ": with /misread/on = 1");
    // The switch of "misread" written 1 beside that of "refuses", which validation refuses: the
    // unit refused is put back, and the read still fails. The one of "refuses" alone is put back
    // to the file started from, which holds. (A record alike in another place would be put back
    // with it: the name of "refuses" tells the two apart.)
    toy apart;
    of(apart, "refuses").name = L"Р";
    s11n::storage tree = sim::tree(apart);
    const auto leaves = page_fuzz::number_leaves(tree);
    const auto leaf = [&](const std::string& path) {
        const auto at = std::find_if(leaves.begin(), leaves.end(), [&](const auto& l) { return l.first == path; });
        EXPECT_NE(at, leaves.end()) << path;
        const auto i = std::size_t(at - leaves.begin());
        // The leaf, then the number 1.
        return std::vector<std::uint8_t>{std::uint8_t(i >> 8), std::uint8_t(i), 2};
    };
    const auto with = [&](std::vector<std::vector<std::uint8_t>> numbers) {
        page_fuzz::files<traits> f(sim::document(apart));
        std::vector<std::uint8_t> input;
        for (const auto& n : numbers)
            input.insert(input.end(), n.begin(), n.end());
        f.one(page_fuzz::reader(input.data(), input.size()));
        std::exit(0);
    };
    EXPECT_EXIT(with({leaf("/refuses/on"), leaf("/misread/on")}), ::testing::KilledBySignal(SIGABRT),
                std::string("page fuzz: ") + page_fuzz::name_of(page_fuzz::check::file)
                    + ": with /refuses/on = 1, /misread/on = 1, the units refused put back \\(Страница refuses\\)");
    EXPECT_EXIT(with({leaf("/refuses/on"), leaf("/sound/on")}), ::testing::ExitedWithCode(0), "");
}

// The seeds of the file mode write every number of the file once, no more of them in one input
// than it takes.
TEST(page_fuzz_finds, every_number_of_the_file_from_its_seeds)
{
    toy many;
    s11n::storage tree = sim::tree(many);
    const std::size_t count = page_fuzz::number_leaves(tree).size();
    ASSERT_GT(count, 8u);
    std::vector<unsigned> written(count);
    for (const auto& seed : page_fuzz::files<traits>(sim::document(many)).seeds()) {
        ASSERT_EQ(seed.size() % 3, 0u);
        EXPECT_LE(seed.size() / 3, page_fuzz::file_numbers_at_most);
        for (std::size_t k = 0; k + 2 < seed.size(); k += 3)
            ++written[(std::size_t(seed[k]) << 8 | seed[k + 1]) % count];
    }
    EXPECT_EQ(std::count(written.begin(), written.end(), 1u), std::ptrdiff_t(count));
}

} // namespace

} // namespace walk_test
