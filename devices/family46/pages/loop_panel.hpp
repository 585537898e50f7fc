#pragma once
// One control-loop fieldset of the regulators page: the loop variable and its colour, the
// filter time and dead zone, the output limits, the task settings and two coefficient groups.
// The panel binds the fields and moves the loop settings between them and a regulator; it keeps
// no model data and has no handler of its own.

#include "editors/loop_fields.hpp"
#include "family46/pages/color_options.hpp"
#include "model/regulators.hpp"
#include "platform/dom/event_handler.hpp"

#include <optional>
#include <string>
#include <vector>

namespace kit::family46 {

namespace hl = ::htmlayout;

class family_device;

// The six colours of a loop variable, by the index a regulator stores.
extern const named_color loop_colors[6];

// The dead zone in per cent of the variable's scale; none without a span.
std::optional<double> dead_zone_share(float dead_space, float low, float high);
// The dead zone as a share of the variable's scale, "(0.50%)"; empty without a span.
std::wstring dead_zone_percent(float dead_space, float low, float high);

// The dropdown lists the analog inputs, the calculated channels and the enabled analog external
// channels, keyed by channel + offset; an offset of 1 puts "нет" first.
void fill_analog_channels(const hl::element& select, const family_device& dev, int offset);

// Selects the option of a stored channel value (the channel number + offset); a value the list
// does not offer gets an option of its own, so that it is kept when the page is read back.
void set_channel_value(const hl::element& select, unsigned value, int offset);

class loop_panel {
public:
    loop_panel() = default;
    // Binds the fields of the fieldset; page handles the events of chan, dead_space,
    // max_delta_butt and is_restr_task.
    loop_panel(hl::event_handler* page, const hl::element& fieldset);

    explicit operator bool() const { return bool(fieldset_); }
    // Stops sending the fields' events to page.
    void detach(hl::event_handler* page);

    // Refills the variable, hand-task and colour lists from the device.
    void fill_lists(const family_device& dev);
    void show(const regulator& r);
    void read(regulator& r) const;
    // The unit of the variable after the dead-zone caption (with_unit) and the dead zone in
    // per cent of its scale beside the field. With reset the dead zone first becomes 0.2 % of the
    // scale. Where the module checks the dead zone's share, a share below 0.1 % or above the
    // whole scale is shown in red.
    void update_dead_zone(const family_device& dev, bool with_unit, bool reset = false);

    // Every number field, for the filtered-input behaviour.
    std::vector<hl::element> number_fields() const;

    hl::element fieldset_, chan_cap_, chan_, chan_color_, Tf_, Umin_, Umax_, hand_chan_, dead_space_, dead_meas_,
        dead_perc_, is_restr_task_, min_task_, max_task_, max_delta_butt_, max_delta_, hand_prec_, cgroup_num_;
    std::vector<hl::element> Ko_, Kp_, Ti_, Td_;

private:
    void set_titles();
};

} // namespace kit::family46
