#pragma once
// The part of a channel with a measuring scale: scale limits and dead zone, accounting
// statistics, the eight set points with their enable boxes, the rate intervals, the set-point
// delays and the self-disconnection flag.

#include "common/unit.hpp"
#include "model/scale.hpp"
#include "platform/dom/event_handler.hpp"

#include <cstddef>
#include <optional>
#include <vector>

namespace kit {

namespace hl = ::htmlayout;

class scaled_input;

// Tooltips of the set-point boxes and values, in the order LL, L, LT, HT, H, HH, V-, V+.
inline constexpr std::size_t limit_count = 8;
extern const wchar_t* const limit_box_titles[limit_count];
extern const wchar_t* const limit_value_titles[limit_count];

// The tooltips a family gives the panel's fields; a null text leaves the field without one.
struct scale_titles {
    const wchar_t* stat = nullptr;
    const wchar_t* low = nullptr;
    const wchar_t* high = nullptr;
    // In the page's order of the set points.
    std::vector<const wchar_t*> boxes, values;
};

// What the panel shows of any family's scaled input: statistics kind, scale and set points in
// the page's order.
struct scale_values {
    int stat = 0;
    scale sc;
    std::vector<limit> limits;
};

// The field of a record about a set point or the hysteresis below panel, found by the record's text
// where its cause is shared with other fields of the page; null for another record.
hl::element named_scaled_field(const hl::element& panel, const unit::validator::record& r);

class scaled_input_editor : protected hl::event_handler {
public:
    static const scale_titles default_titles;

    // Binds the fields below root; the alarm-off flag may also be below root's parent.
    explicit scaled_input_editor(const hl::element& root, const scale_titles& titles = default_titles);
    ~scaled_input_editor() override;

    // Shows the input; none leaves the fields as they are.
    void show(const scaled_input* in);
    // Writes the panel into in; nothing while no input is shown.
    void apply(scaled_input& in) const;
    // The statistics, scale and set points of another family's input; none leaves the fields
    // as they are and nothing is read back.
    void show_values(const std::optional<scale_values>& v);
    // What the fields hold; nullopt while no input is shown.
    std::optional<scale_values> read_values() const;
    // The field of a validation cause: 1 low, 2 high, 5 dead zone, 6 and 7 the rate intervals
    // where the page has them, other causes from 3 the set point cause - 3; null for anything else.
    hl::element field_for(int cause) const;
    void update_states();

protected:
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;
    bool on_key(hl::element he, hl::element target, unsigned cmd, unsigned code, unsigned alt) override;

private:
    // The rate interval of set point i ("V-" and "V+"); null for the others.
    hl::element speed_of(std::size_t i) const;

    bool bound_ = false;
    hl::element stat_, low_, high_, zero_, speed_down_, speed_up_;
    std::vector<hl::element> boxes_, values_;
    hl::element delay_on_, delay_off_, alarm_, self_;
};

} // namespace kit
