#pragma once
// The recorded channels of a КОРДА-42 controller: up to sixteen trends that share the
// controller's trend memory.

#include "family42/profile.hpp"
#include "model/bytes.hpp"
#include "model/field_views.hpp"
#include "model/scale.hpp"
#include "model/text.hpp"
#include "common/unit.hpp"

#include <string>
#include <utility>
#include <vector>

namespace kit::family42 {

struct trend_count_definition {
    using value_type = unsigned;
    using entry = tagged_enum_entry<value_type, default_tag_type>;
    static std::pair<entry const*, entry const*> all();
};

struct period_tag {
    wchar_t const* tag;
    wchar_t const* title;
    double seconds;
    unsigned memory_factor;
};

struct trend_period_definition {
    using value_type = unsigned;
    using entry = tagged_enum_entry<value_type, period_tag>;
    static std::pair<entry const*, entry const*> all();
};

struct length_tag {
    wchar_t const* tag;
    wchar_t const* title;
    unsigned days;
    unsigned memory_days;
};

struct trend_length_definition {
    using value_type = unsigned;
    using entry = tagged_enum_entry<value_type, length_tag>;
    static std::pair<entry const*, entry const*> all();
    // The lengths offered for a period and a trend count.
    static std::pair<entry const*, entry const*> available(unsigned period, unsigned count);
};

using trend_count = tagged_enum<trend_count_definition>;
using trend_period = tagged_enum<trend_period_definition>;
using trend_length = tagged_enum<trend_length_definition>;

class trend : public unit {
public:
    static constexpr unsigned RECORD_SIZE = 27, WRITTEN = 23, WRITTEN_SHORT = 21;

    std::wstring name() const override { return name(num()); }
    static std::wstring name(unsigned i);

    bool is_enabled() const { return enabled_; }
    void set_enabled(bool on) { enabled_ = on; }
    std::wstring const& pos() const { return pos_; }
    void set_pos(std::wstring const& text) { pos_ = text; }
    unsigned eu() const { return eu_; }
    void set_eu(unsigned v) { eu_ = v; }
    unsigned chan() const { return chan_; }
    void set_chan(unsigned c) { chan_ = c; }
    trend_period period() const { return period_; }
    void set_period(trend_period p) { period_ = p; }
    trend_length length() const { return length_; }
    void set_length(trend_length l) { length_ = l; }
    scale const& sc() const { return sc_; }
    void set_sc(scale const& s) { sc_ = s; }
    bool use_on_write() const { return use_on_write_; }
    void set_use_on_write(bool on) { use_on_write_ = on; }
    scale const& disp_sc() const { return disp_sc_; }
    void set_disp_sc(scale const& s) { disp_sc_ = s; }

    // Percent of the controller's trend memory the trend takes.
    double memory_used() const;
    // Period and length equal: the trend keeps its place in memory.
    bool is_size_equal(trend const& o) const { return period_ == o.period_ && length_ == o.length_; }
    // The other compared settings equal.
    bool is_params_equal(trend const& o) const
    {
        return enabled_ == o.enabled_ && same_text(pos_, o.pos_, 9) && eu_ == o.eu_ && chan_ == o.chan_ && sc_ == o.sc_;
    }
    // The display limits equal as the record keeps them, in whole percent.
    bool is_disp_equal(trend const& o) const;
    // What the controller holds equal: it gets the display limits only when they are written.
    bool is_held_equal(trend const& o) const
    {
        return is_size_equal(o) && is_params_equal(o) && (!use_on_write_ || is_disp_equal(o));
    }
    friend bool operator==(trend const& a, trend const& b)
    {
        return a.is_size_equal(b) && a.is_params_equal(b) && a.use_on_write_ == b.use_on_write_ && a.is_disp_equal(b);
    }

    // `reg_code`: the record's code of the first regulator.
    // A regulator's channel travels as its number from `reg_code` on, in the numbering `num`.
    void pack(byte_t* r, unsigned reg_code = 30, numbering const& num = family_numbering) const;
    void unpack(byte_t const* r, unsigned reg_code = 30, numbering const& num = family_numbering);

private:
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

    static auto const& field_list();

public:
    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<kit::fields::entry_view<trend>> field_views();

private:
    bool enabled_ = false;
    std::wstring pos_;
    unsigned eu_ = 0;
    unsigned chan_ = 1;
    trend_period period_{6u};
    trend_length length_{0u};
    scale sc_;
    bool use_on_write_ = false;
    scale disp_sc_;
};

class trend_list : public unit {
public:
    static constexpr unsigned MAX_TRENDS = 16;

    explicit trend_list(profile const& prof);
    trend_list(trend_list const& o);
    trend_list& operator=(trend_list const& o);

    std::wstring name() const override { return L"Тренды"; }
    trend_count count() const { return count_; }
    void set_count(trend_count c);
    unsigned size() const { return size_; }
    trend const& operator[](unsigned i) const { return trends_[i]; }
    trend& operator[](unsigned i) { return trends_[i]; }
    double total_memory_used() const;

    friend bool operator==(trend_list const& a, trend_list const& b);

private:
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

    void renumber();

    profile const* prof_;
    trend_count count_{4u};
    trend trends_[MAX_TRENDS];
    unsigned size_ = 4;
};

// The mask of the trends a write changed: a change of size re-initialises that trend and every
// later one, any other change that trend only; empty when nothing changed.
std::uint32_t trends_reinit_mask(trend_list const& old, trend_list const& now);

} // namespace kit::family42
