#pragma once
// Interface groups: the operator screens of trends, bar graphs, signalling and, on layouts that have
// them, analog values, each a titled list of trend or channel references, in lists with their own
// count bytes and records.

#include "model/field_views.hpp"
#include "model/bytes.hpp"
#include "model/control_enums.hpp"
#include "common/tagged_enum.hpp"
#include "common/unit.hpp"
#include "family53/profile.hpp"

#include <array>
#include <string>
#include <utility>

namespace kit::family53 {

class family_device;

struct bar_orientation_definition {
    enum value_type { vert6, vert8, horz12 };
    struct tag_type {
        wchar_t const* tag;
        wchar_t const* title;
        unsigned bars;
    };
    using entry = tagged_enum_entry<value_type, tag_type>;
    static std::pair<entry const*, entry const*> all();
};

// What every group has: its index, a title of 19 characters on the controller.
class iface_group : public unit {
public:
    static constexpr unsigned TITLE_WIDTH = 19;

    std::wstring const& pos() const { return pos_; }
    void set_pos(std::wstring const& t) { pos_ = korstr(t); }

protected:
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    // "Не задано наименование для <what> %02d" when the title is empty.
    void check_title(validator& v, wchar_t const* what) const;

    std::wstring pos_;
};

class trend_group : public iface_group {
public:
    static constexpr unsigned MAX_TRENDS = 12;
    // The record of the layouts with 12 trends; record_size() is the module's.
    static constexpr unsigned RECORD_SIZE = 34;
    static unsigned record_size() { return module_profile().trend_group_record; }

    std::wstring name() const override { return L"Группа трендов " + std::to_wstring(num() + 1); }

    // 12 trends on the screen instead of 8.
    bool is_full() const { return full_; }
    void set_full(bool on) { full_ = on; }
    // Horizontal orientation, on layouts with the flag.
    bool is_horz() const { return horz_; }
    void set_horz(bool on) { horz_ = on; }
    // Vertical shift of the trend area, per cent.
    unsigned offset() const { return offset_; }
    void set_offset(unsigned v) { offset_ = v; }
    // Vertical scale, per cent.
    unsigned scale() const { return scale_; }
    void set_scale(unsigned v) { scale_ = v; }
    tagged_enum<trend_period_definition> period() const { return period_; }
    void set_period(tagged_enum<trend_period_definition> v) { period_ = v; }
    // Slot i: a trend number counted from 1, 0 for none.
    unsigned& operator[](unsigned i) { return trends_[i]; }
    unsigned operator[](unsigned i) const { return trends_[i]; }
    // The slots shown: 12 when full, else 8.
    unsigned size() const { return full_ ? 12 : 8; }
    // The slots a group of the layout keeps: 12, or 8 where no group shows 12.
    static unsigned slots() { return module_profile().trend_group_full ? MAX_TRENDS : 8; }

    void pack(void* record, unsigned len) const;
    void unpack(void const* record, unsigned len);

    friend bool operator==(trend_group const& a, trend_group const& b);

protected:
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

private:
    static auto const& field_list();

public:
    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<kit::fields::entry_view<trend_group>> field_views();

private:
    bool full_ = false;
    bool horz_ = false;
    unsigned offset_ = 0;
    unsigned scale_ = 100;
    tagged_enum<trend_period_definition> period_{trend_period_definition::m1};
    std::array<unsigned, MAX_TRENDS> trends_{};
};

class bar_group : public iface_group {
public:
    static constexpr unsigned MAX_BARS = 16;
    // The record of the layouts with orientations; record_size() is the module's.
    static constexpr unsigned RECORD_SIZE = 44;
    static unsigned record_size() { return module_profile().bar_group_record; }

    std::wstring name() const override { return L"Группа барграфов " + std::to_wstring(num() + 1); }

    tagged_enum<bar_orientation_definition> orientation() const { return orientation_; }
    void set_orientation(tagged_enum<bar_orientation_definition> v) { orientation_ = v; }
    // Horizontal orientation, on layouts with the flag.
    bool is_horz() const { return horz_; }
    void set_horz(bool on) { horz_ = on; }
    // Slot i: channel number + 1, 0 for none.
    unsigned& operator[](unsigned i) { return bars_[i]; }
    unsigned operator[](unsigned i) const { return bars_[i]; }
    // The bar graphs shown: 16 or 8 by the horizontal flag, 6, 8 or 12 by the orientation, else 4.
    unsigned size() const;
    // The slots a group of the layout keeps: 16 with the horizontal flag, 12 with orientations, else 4.
    static unsigned slots();

    void pack(void* record, unsigned len) const;
    void unpack(void const* record, unsigned len);

    friend bool operator==(bar_group const& a, bar_group const& b);

protected:
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

private:
    static auto const& field_list();

public:
    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<kit::fields::entry_view<bar_group>> field_views();

private:
    tagged_enum<bar_orientation_definition> orientation_;
    bool horz_ = false;
    std::array<unsigned, MAX_BARS> bars_{};
};

// Where signalling cells start in their record under p, and how many the record keeps.
unsigned signal_cells_at(family_profile const& p);
unsigned signal_cells(family_profile const& p);

// A signalling group.
class analog_group : public iface_group {
public:
    static constexpr unsigned MAX_ANALOG = 50;
    // The record of the layouts with the enlarged view; record_size() is the module's.
    static constexpr unsigned RECORD_SIZE = 120;
    static unsigned record_size() { return module_profile().signal_group_record; }
    // Cell s lies in column s / 10 and row s % 10.
    static constexpr unsigned COL_COUNT = 5, ROW_COUNT = 10;
    static constexpr unsigned LARGE_COL_COUNT = 3, LARGE_ROW_COUNT = 6;

    std::wstring name() const override { return L"Гр. сигнализации " + std::to_wstring(num() + 1); }

    // The enlarged view: fewer, bigger cells.
    bool is_large() const { return large_; }
    void set_large(bool on) { large_ = on; }
    // Cell i: channel number + 1, 0 for none.
    unsigned& operator[](unsigned i) { return cells_[i]; }
    unsigned operator[](unsigned i) const { return cells_[i]; }
    unsigned size() const { return MAX_ANALOG; }
    // Whether the view shows cell s.
    bool is_shown(unsigned s) const;

    void pack(void* record, unsigned len) const;
    void unpack(void const* record, unsigned len);

    // The title and the cells; the view does not count.
    friend bool operator==(analog_group const& a, analog_group const& b);

protected:
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

private:
    static auto const& field_list();

public:
    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<kit::fields::entry_view<analog_group>> field_views();

private:
    bool large_ = false;
    std::array<unsigned, MAX_ANALOG> cells_{};
};

// A group of analog values: 24 cells, column by column.
class value_group : public iface_group {
public:
    static constexpr unsigned MAX_ANALOG = 24;
    static constexpr unsigned RECORD_SIZE = 67;
    // Cell s lies in column s / 6 and row s % 6.
    static constexpr unsigned COL_COUNT = 4, ROW_COUNT = 6;
    static unsigned record_size() { return RECORD_SIZE; }

    std::wstring name() const override { return L"Группа аналоговых " + std::to_wstring(num() + 1); }

    // Cell i: channel number + 1, 0 for none.
    unsigned& operator[](unsigned i) { return cells_[i]; }
    unsigned operator[](unsigned i) const { return cells_[i]; }
    unsigned size() const { return MAX_ANALOG; }

    void pack(void* record, unsigned len) const;
    void unpack(void const* record, unsigned len);

    friend bool operator==(value_group const& a, value_group const& b);

protected:
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

private:
    static auto const& field_list();

public:
    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<kit::fields::entry_view<value_group>> field_views();

private:
    std::array<unsigned, MAX_ANALOG> cells_{};
};

// Where a list of groups lies in the controller: its count byte and its records.
struct group_block {
    wchar_t const* name;
    unsigned count_offsets::*count;
    area memory_map::*records;

    // The count byte for the device's layout and firmware.
    unsigned count_addr(family_device const& d) const;
};

// A list of groups of which the first size() are in use; every record travels, used or not.
template <class G, unsigned N>
class group_list : public unit {
public:
    using group = G;
    static constexpr unsigned MAX_GROUPS = N;

    explicit group_list(group_block const& where) : where_(&where) { init(true); }
    group_list(group_list const& o) : unit(o), where_(o.where_), count_(o.count_), groups_(o.groups_) { init(false); }
    group_list& operator=(group_list const& o)
    {
        count_ = o.count_;
        groups_ = o.groups_;
        return *this;
    }

    std::wstring name() const override { return where_->name; }

    unsigned size() const { return count_; }
    void resize(unsigned n) { count_ = n < N ? n : N; }
    bool empty() const { return count_ == 0; }
    G& operator[](unsigned i) { return groups_[i]; }
    G const& operator[](unsigned i) const { return groups_[i]; }

    friend bool operator==(group_list const& a, group_list const& b)
    {
        if (a.count_ != b.count_)
            return false;
        for (unsigned i = 0; i < a.count_; ++i)
            if (!(a.groups_[i] == b.groups_[i]))
                return false;
        return true;
    }

protected:
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

private:
    // Numbers the groups; with `named` titles them by their names.
    void init(bool named);

    group_block const* where_;
    unsigned count_ = 0;
    std::array<G, N> groups_;
};

class trend_ifaces : public group_list<trend_group, 16> {
public:
    static group_block const block;
    trend_ifaces() : group_list(block) {}
};

class bar_ifaces : public group_list<bar_group, 16> {
public:
    static group_block const block;
    bar_ifaces() : group_list(block) {}
};

// The signalling groups.
class analog_ifaces : public group_list<analog_group, 8> {
public:
    static group_block const block;
    analog_ifaces() : group_list(block) {}
};

class value_ifaces : public group_list<value_group, 8> {
public:
    static group_block const block;
    value_ifaces() : group_list(block) {}
};

class iface_groups : public unit {
public:
    std::wstring name() const override { return L"Интерфейсные группы"; }

    trend_ifaces trend_screens;
    bar_ifaces bar_screens;
    // Analog values: on layouts without them the list stays empty and out of exchanges and documents.
    value_ifaces value_screens;
    analog_ifaces analog_screens;

    friend bool operator==(iface_groups const& a, iface_groups const& b)
    {
        return a.trend_screens == b.trend_screens && a.bar_screens == b.bar_screens
               && a.value_screens == b.value_screens && a.analog_screens == b.analog_screens;
    }

protected:
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;
};

} // namespace kit::family53
