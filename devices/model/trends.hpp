/*
 * Holds the settings of recorded trends as units that can be edited, compared, stored in documents
 * and turned into fixed-size records. A trend does no protocol work itself: its read, write and
 * verify hooks are empty, and the list that owns the trends by value has those hooks instead.
 * Saving, loading and validation are declared at both levels. The sampling period and the duration
 * belong together, because the period decides which durations are on offer.
 */
#pragma once
// The eight trends the controller records, with their share of the trend memory.

#include "model/field_views.hpp"
#include "model/module_profile.hpp"
#include "model/bytes.hpp"
#include "model/control_enums.hpp"
#include "model/scale.hpp"
#include "common/unit.hpp"

#include <array>
#include <string>

namespace kit {

// Durations of a trend record; each entry holds its number of days.
struct trend_length_definition {
    // The values count from zero in this order, d10 being 0 and y1 being 6, so a value inserted in
    // the middle renumbers those after it.
    enum value_type { d10, d20, m1, m2, m3, m6, y1 };
    struct tag_type {
        wchar_t const* tag;
        wchar_t const* title;
        unsigned days;
    };
    using entry = tagged_enum_entry<value_type, tag_type>;
    using range = std::pair<entry const*, entry const*>;
    static range all();
    // The durations the editor offers for a sampling interval.
    static range available(tagged_enum<trend_period_definition> period);
};

struct trend_sample_definition {
    enum value_type { val, min, max, avg };
    using tag_type = default_tag_type;
    using entry = tagged_enum_entry<value_type, tag_type>;
    static std::pair<entry const*, entry const*> all();
};

class trend : public unit {
public:
    static constexpr unsigned RECORD_SIZE = 28;
    static constexpr unsigned SLOT_SIZE = 40;

    // num() counts from zero, so the unit numbered 0 is shown as "Тренд 1".
    std::wstring name() const override { return L"Тренд " + std::to_wstring(num() + 1); }

    bool is_enabled() const { return enabled_; }
    void set_enabled(bool on) { enabled_ = on; }
    std::wstring const& pos() const { return pos_; }
    // The text passes through korstr first, so pos() can return something other than the argument.
    void set_pos(std::wstring const& t) { pos_ = korstr(t); }
    unsigned chan() const { return chan_; }
    void set_chan(unsigned v) { chan_ = v; }
    tagged_enum<trend_period_definition> period() const { return period_; }
    // Changing the period leaves length_ untouched; a caller that offers durations by period has
    // to look at the length again afterwards.
    void set_period(tagged_enum<trend_period_definition> v) { period_ = v; }
    tagged_enum<trend_length_definition> length() const { return length_; }
    void set_length(tagged_enum<trend_length_definition> v) { length_ = v; }
    tagged_enum<trend_sample_definition> sample() const { return sample_; }
    void set_sample(tagged_enum<trend_sample_definition> v) { sample_ = v; }
    scale const& sc() const { return sc_; }
    void set_sc(scale const& s) { sc_ = s; }

    // Per cent of the trend memory this trend takes.
    double memory_used() const;
    // Only period and duration count here: two trends on different channels, or one enabled and
    // one disabled, still compare as equal in size.
    bool is_size_equal(trend const& o) const { return period_ == o.period_ && length_ == o.length_; }
    bool is_params_equal(trend const& o) const;

    void pack(void* record, unsigned size) const;
    void unpack(void const* record, unsigned size);

    // The trend as its record gives it back, for comparing with the controller's.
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
    // The return type is deduced, so this can be called only after its body has been seen;
    // field_views() gives the entries a type that other files can name.
    static auto const& field_list();

public:
    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<kit::fields::entry_view<trend>> field_views();

private:
    bool enabled_ = false;
    std::wstring pos_;
    // The starting channel comes from a default-constructed module_profile, not from the profile
    // of a particular device.
    unsigned chan_ = module_profile().new_channel;
    tagged_enum<trend_period_definition> period_;
    tagged_enum<trend_length_definition> length_;
    tagged_enum<trend_sample_definition> sample_;
    scale sc_;
};

class trend_list : public unit {
public:
    static constexpr unsigned MAX_TRENDS = 8;

    trend_list() { init(true); }
    trend_list(trend_list const& o) : unit(o), items_(o.items_) { init(false); }
    // The unit base is not assigned, so the target keeps its own unit state and takes over only
    // the trends and their count.
    trend_list& operator=(trend_list const& o)
    {
        items_ = o.items_;
        count_ = o.count_;
        return *this;
    }

    std::wstring name() const override { return L"Тренды"; }

    unsigned size() const { return count_; }
    // The index is not checked and must be below MAX_TRENDS, that is 0 to 7.
    trend& operator[](unsigned i) { return items_[i]; }
    trend const& operator[](unsigned i) const { return items_[i]; }

    double total_memory_used() const;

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

    std::array<trend, MAX_TRENDS> items_;
    unsigned count_ = MAX_TRENDS;
};

} // namespace kit
