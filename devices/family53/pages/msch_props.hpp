#pragma once
// The property table beside the scheme canvas: the single selected element's fields, or the
// scheme's own background settings; rows switch by attributes of the table and its stylesheet.

#include "family53/pages/msch_canvas.hpp"

#include "platform/dom/event_handler.hpp"

#include <array>
#include <string>

namespace kit::family53 {

namespace hl = ::htmlayout;

class msch_props : public hl::event_handler {
public:
    msch_props(family_device& dev, hl::element const& page, plan_canvas& plan);
    ~msch_props() override;
    msch_props(msch_props const&) = delete;
    msch_props& operator=(msch_props const&) = delete;

    // The element's fields, or the scheme's for null.
    void show(msch::element const* e);
    void show_box(msch::element const& e);
    void fill_chan_selects();
    void set_background(std::wstring const& path);

protected:
    bool handle_event(hl::element he, hl::behavior_event_params& p) override;

private:
    void show_scheme();
    void refresh();
    bool on_click(hl::element src);
    bool on_change(hl::element src);
    void browse_background();
    void save_background();

    family_device& dev_;
    plan_canvas& plan_;
    hl::element table_;
    hl::element chans_, icon_, pos_x_, pos_y_, size_x_, size_y_, font_, digits_, color_, back_, transp_, dir_, text_,
        text_caption_, trend_period_, trend_legend_, trend_thick_, color_limits_, status_, status_caption_, invers_,
        use_back_img_, back_img_, browse_back_img_, save_back_img_, value_edit_, back_color_, frame_el_;
    std::array<hl::element, 5> limits_;
    std::array<hl::element, 4> trend_chans_;
};

} // namespace kit::family53
