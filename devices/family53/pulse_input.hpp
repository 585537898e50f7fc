#pragma once
// A pulse-counting input: frequency, running total with its set point, forced reset and filtering.

#include "model/field_views.hpp"
#include "family53/scaled_input.hpp"

namespace kit::family53 {

class pulse_input : public scaled_input {
public:
    real freq() const { return freq_; }
    void set_freq(real v) { freq_ = v; }
    bool is_total() const { return total_; }
    void set_total(bool on) { total_ = on; }
    unsigned lim() const { return lim_; }
    void set_lim(unsigned v) { lim_ = v; }
    // The output that resets the total, as channel number + 1; 0 for none.
    unsigned clear_chan() const { return clear_chan_; }
    void set_clear_chan(unsigned v) { clear_chan_ = v; }
    unsigned filter() const { return filter_; }
    void set_filter(unsigned v) { filter_ = v; }

protected:
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;
    bool do_eq(input const& o) const override;
    std::unique_ptr<input> do_clone() const override { return std::make_unique<pulse_input>(*this); }
    void do_pack(byte_t* record, unsigned size) const override;
    void do_unpack(byte_t const* record, unsigned size) override;

private:
    static auto const& field_list();

public:
    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<kit::fields::entry_view<pulse_input>> field_views();

private:
    real freq_ = 0.01f;
    bool total_ = false;
    unsigned lim_ = 1;
    unsigned clear_chan_ = 0;
    unsigned filter_ = 0;
};

} // namespace kit::family53
