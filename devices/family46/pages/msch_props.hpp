#pragma once
// The property table beside the mimic-scheme canvas: it shows the selected element's fields, or
// the scheme's own (background picture, background colour, element frames), and writes every
// edit into the canvas's copy of the scheme at once.

#include "widgets/plan.hpp"
#include "model/mimic.hpp"
#include "model/model_host.hpp"
#include "platform/dom/event_handler.hpp"

#include <array>
#include <string>
#include <vector>

namespace kit::family46 {

namespace hl = ::htmlayout;

class family_device;
struct page_profile;

struct msch_page_profile;

// The scheme page profile of the device's module.
msch_page_profile const& msch_page_of(family_device const& dev);

class msch_props : public hl::event_handler {
public:
    // page: the page container holding the table "[name='props']"; plan: the canvas behaviour.
    msch_props(model_host& dev, hl::element const& page, plan_canvas& plan, page_profile const& pages,
               msch_page_profile const& msch_page);
    ~msch_props() override;

    // The element's fields, or the scheme's with none.
    void show(msch_element const* e);
    // Refills the channel menus for the single selection.
    void fill_chan_selects();
    // Loads the picture file as the scheme's background (removes it for an empty path); a
    // failure is shown and leaves the scheme as it was.
    void set_background(std::wstring const& path);

protected:
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;

private:
    struct banner_fields {
        hl::element cap, color, back, transp, font, text1, text2, status, brk;
        std::vector<hl::element> lims, lim_caps;
    };
    struct button_fields {
        hl::element color, back, text;
    };

    bool on_click(hl::element src);
    bool on_change(hl::element src);
    bool on_edit(hl::element src);
    void show_scheme();
    void show_element(msch_element const& e);
    void set_titles();
    // The channel row's caption and the tooltips of the channel, edit and banner colour fields by
    // the element's kind.
    void retitle_by_kind(msch_element_definition::value_type k);
    void fill_menus();
    // The single selected element of the canvas's copy; null without one.
    msch_element* element();
    void refresh();
    // The panel shown again for the element, the element fitted, the canvas redrawn.
    void reshow();
    // Fits the element the panel edits.
    void fit_shown();
    // The fitted box of the element in the position and size fields.
    void show_box(msch_element const& e);
    void edit_box(hl::element src, msch_element& e, int value);
    void save_background();
    void browse_background();
    void enable_back_fields(bool use_image);

    model_host& dev_;
    plan_canvas& plan_;
    page_profile const& pages_;
    msch_page_profile const& msch_page_;
    hl::element table_;
    hl::element chans_, chan_caption_, block_chan_, pos_x_, pos_y_, size_x_, size_y_, font_, font_caption_, digits_;
    hl::element color_, legend_color_, back_, back_caption_, transp_, text_, text_caption_, icon_, dir_, size_mode_;
    hl::element chan_param_, compl_dir_, value_edit_, edit_caption_, trend_period_, trend_legend_, trend_thick_;
    std::array<hl::element, 4> trend_chans_, trend_colors_;
    hl::element color_limits_, status_, status_caption_, static_transparent_, invers_, button_type_, clockwise_;
    hl::element use_back_img_, back_img_, browse_back_img_, save_back_img_, back_color_, frame_el_;
    std::array<banner_fields, 4> banners_;
    hl::element ban_hand_, ban_arrow_, list_type_, move_butt_, move_mode_, move_num_;
    std::array<button_fields, 2> buttons_;
    hl::element chan_menu_, trend_menu_;
    std::vector<hl::element> bound_;
};

} // namespace kit::family46
