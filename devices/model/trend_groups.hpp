/*
 * Holds the set-up of the trend screens as a fixed array of groups plus a count of those in use. A
 * group refers to trends by number, with 0 for an empty place, and stores values unchecked;
 * validation reports the bad ones later. The list does the controller transfer for its groups,
 * using their pack and unpack on slices of one block.
 */
#pragma once
// Trend screens of the display: up to four groups of up to four trends each.

#include "model/field_views.hpp"
#include "model/bytes.hpp"
#include "model/control_enums.hpp"
#include "common/unit.hpp"

#include <array>
#include <string>

namespace kit {

class trend_group : public unit {
public:
    static constexpr unsigned MAX_TRENDS = 4;
    static constexpr unsigned RECORD_SIZE = 26;
    // The records of place i's colour (from 1) the record cannot hold have the cause COLOR_CAUSE + i.
    static constexpr int COLOR_CAUSE = 100;

    std::wstring name() const override { return L"Группа трендов " + std::to_wstring(num() + 1); }

    std::wstring const& pos() const { return pos_; }
    // The text passes through korstr but is not cut here; packing cuts it to 16 bytes.
    void set_pos(std::wstring const& t) { pos_ = korstr(t); }
    unsigned offset() const { return offset_; }
    void set_offset(unsigned v) { offset_ = v; }
    unsigned scale() const { return scale_; }
    void set_scale(unsigned v) { scale_ = v; }
    tagged_enum<trend_period_definition> period() const { return period_; }
    void set_period(tagged_enum<trend_period_definition> v) { period_ = v; }
    unsigned size() const { return MAX_TRENDS; }
    // Trend shown in place i: 0 none, 1-8 the trend number.
    unsigned operator[](unsigned i) const { return trends_[i]; }
    // Neither the place nor the value assigned is checked: i must be below MAX_TRENDS, and a wrong
    // trend number shows up only in validation.
    unsigned& operator[](unsigned i) { return trends_[i]; }
    unsigned color(unsigned i) const { return colors_[i]; }
    void set_color(unsigned i, unsigned c) { colors_[i] = c; }

    void pack(void* record, unsigned size) const;
    void unpack(void const* record, unsigned size);

    // The group as its record gives it back, for comparing with the controller's.
    trend_group held() const;

    friend bool operator==(trend_group const& a, trend_group const& b);

protected:
    // Empty because a group is never transferred alone: trend_groups moves the records of all its
    // groups at once.
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

private:
    static auto const& field_list();

public:
    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<kit::fields::entry_view<trend_group>> field_views();

private:
    std::wstring pos_;
    unsigned offset_ = 0;
    // 100 is the largest scale and is packed as 0; each step of 10 down adds one.
    unsigned scale_ = 100;
    tagged_enum<trend_period_definition> period_;
    std::array<unsigned, MAX_TRENDS> trends_{};
    std::array<unsigned, MAX_TRENDS> colors_{0, 1, 2, 3};
};

class trend_groups : public unit {
public:
    static constexpr unsigned MAX_GROUPS = 4;
    static constexpr unsigned COUNT_ADDR = 16;

    trend_groups() { init(true); }
    trend_groups(trend_groups const& o) : unit(o), items_(o.items_), count_(o.count_) { init(false); }
    // The unit base is not assigned. Items need no new numbers, as both lists number theirs 0 to 3
    // by place.
    trend_groups& operator=(trend_groups const& o)
    {
        items_ = o.items_;
        count_ = o.count_;
        return *this;
    }

    std::wstring name() const override { return L"Группы трендов"; }

    unsigned size() const { return count_; }
    // Only the count changes, and 9 becomes 4. Going from 4 to 2 and then to 3 brings the third
    // group back with its old contents.
    void resize(unsigned n) { count_ = n < MAX_GROUPS ? n : MAX_GROUPS; }
    bool empty() const { return count_ == 0; }
    trend_group& operator[](unsigned i) { return items_[i]; }
    trend_group const& operator[](unsigned i) const { return items_[i]; }

    friend bool operator==(trend_groups const& a, trend_groups const& b);

protected:
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

private:
    void init(bool named);

    // All four exist at any count; count_ tells how many of them, from the front, are saved,
    // compared and validated.
    std::array<trend_group, MAX_GROUPS> items_;
    unsigned count_ = 0;
};

} // namespace kit
