#pragma once
// Trends: up to 72 channels recorded over time in the controller's trend memory, of which the
// first 24, 48 or 72 are in use.

#include "model/field_views.hpp"
#include "model/bytes.hpp"
#include "model/control_enums.hpp"
#include "common/tagged_enum.hpp"
#include "common/unit.hpp"
#include "family53/version.hpp"
#include "model/scale.hpp"

#include <array>
#include <string>
#include <utility>

namespace kit::family53 {

// The number of trends in use; the value is the number.
struct trend_count_definition {
    enum value_type { c24 = 24, c48 = 48, c72 = 72 };
    using tag_type = default_tag_type;
    using entry = tagged_enum_entry<value_type, tag_type>;
    using range = std::pair<entry const*, entry const*>;
    static range all();
};

// The time span a trend keeps; each entry holds the days of its title.
struct trend_length_definition {
    enum value_type { d1, d2, d3, d4, d5, d10, m1, m2, m3, m6, y1 };
    struct tag_type {
        wchar_t const* tag;
        wchar_t const* title;
        unsigned days;
    };
    using entry = tagged_enum_entry<value_type, tag_type>;
    using range = std::pair<entry const*, entry const*>;
    static range all();
    // The lengths a trend of that period may have with that many trends: from "1 сут" up to a
    // maximum by period and count.
    static range available(tagged_enum<trend_period_definition> period, tagged_enum<trend_count_definition> count);
};

struct trend_store_definition {
    enum value_type { always, pred, avar };
    using tag_type = default_tag_type;
    using entry = tagged_enum_entry<value_type, tag_type>;
    static std::pair<entry const*, entry const*> all();
};

struct trend_sample_definition {
    enum value_type { val, min, max, avg };
    using tag_type = default_tag_type;
    using entry = tagged_enum_entry<value_type, tag_type>;
    static std::pair<entry const*, entry const*> all();
};

class trend : public unit {
public:
    static constexpr unsigned RECORD_SIZE = 22;
    static constexpr unsigned SLOT_SIZE = 30;
    static constexpr unsigned POS_WIDTH = 9;
    // The cause of the record about the trend's unit.
    static constexpr int EU_CAUSE = 4;

    std::wstring name() const override { return L"Тренд " + std::to_wstring(num() + 1); }

    bool is_enabled() const { return enabled_; }
    void set_enabled(bool on) { enabled_ = on; }
    std::wstring const& pos() const { return pos_; }
    void set_pos(std::wstring const& t) { pos_ = t; }
    // Unit of measure index (general::eu).
    unsigned eu() const { return eu_; }
    void set_eu(unsigned v) { eu_ = v; }
    // The channel number recorded.
    unsigned chan() const { return chan_; }
    void set_chan(unsigned v) { chan_ = v; }
    tagged_enum<trend_period_definition> period() const { return period_; }
    void set_period(tagged_enum<trend_period_definition> v) { period_ = v; }
    tagged_enum<trend_length_definition> length() const { return length_; }
    void set_length(tagged_enum<trend_length_definition> v) { length_ = v; }
    tagged_enum<trend_store_definition> store() const { return store_; }
    void set_store(tagged_enum<trend_store_definition> v) { store_ = v; }
    tagged_enum<trend_sample_definition> sample() const { return sample_; }
    void set_sample(tagged_enum<trend_sample_definition> v) { sample_ = v; }
    scale const& sc() const { return sc_; }
    void set_sc(scale const& s) { sc_ = s; }

    // Per cent of the trend memory this trend takes.
    double memory_used() const;
    // Period and length equal: the trend's memory stays where it is.
    bool is_size_equal(trend const& o) const { return period_ == o.period_ && length_ == o.length_; }
    // Enabled, scale and channel equal: what the recorded values mean stays.
    bool is_params_equal(trend const& o) const;

    void pack(void* record, unsigned size) const;
    void unpack(void const* record, unsigned size);

    // The trend as its record gives it back (the label cut to its field), to compare with the
    // controller's.
    trend held() const;

    friend bool operator==(trend const& a, trend const& b);

protected:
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
    static std::vector<kit::fields::entry_view<trend>> field_views();

private:
    bool enabled_ = false;
    std::wstring pos_;
    unsigned eu_ = 0;
    unsigned chan_ = 0;
    tagged_enum<trend_period_definition> period_{trend_period_definition::m1};
    tagged_enum<trend_length_definition> length_;
    tagged_enum<trend_store_definition> store_;
    tagged_enum<trend_sample_definition> sample_;
    scale sc_;
};

class trend_list : public unit {
public:
    static constexpr unsigned MAX_TRENDS = 72;
    // Bytes of the re-initialisation mask: a bit per trend.
    static constexpr unsigned MASK_SIZE = 12;

    trend_list() { init(true); }
    trend_list(trend_list const& o) : unit(o), count_(o.count_), size_(o.size_), items_(o.items_) { init(false); }
    trend_list& operator=(trend_list const& o)
    {
        count_ = o.count_;
        size_ = o.size_;
        items_ = o.items_;
        init(false);
        return *this;
    }

    std::wstring name() const override { return L"Тренды"; }

    tagged_enum<trend_count_definition> count() const { return count_; }
    void set_count(tagged_enum<trend_count_definition> c);
    // The slots in use.
    unsigned size() const { return size_; }
    trend& operator[](unsigned i) { return items_[i]; }
    trend const& operator[](unsigned i) const { return items_[i]; }

    // Per cent of the trend memory the trends in use take, enabled or not.
    double total_memory_used() const;

    // The trends whose controller memory must be re-initialised when this list replaces
    // `previous`: trend i is bit i % 8 of byte i / 8.
    std::array<byte_t, MASK_SIZE> reinit_mask(trend_list const& previous) const;

    friend bool operator==(trend_list const& a, trend_list const& b);

protected:
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

private:
    void init(bool named);

    tagged_enum<trend_count_definition> count_;
    unsigned size_ = 24;
    std::array<trend, MAX_TRENDS> items_;
};

} // namespace kit::family53
