#pragma once
// The "plan" behaviour: the mimic-scheme canvas in a page. It keeps the scheme's picture,
// redraws it only after a change, passes the mouse, keys and toolbar drops to the canvas and
// answers the page's calls.

#include "platform/dom/event_handler.hpp"
#include "widgets/msch_canvas.hpp"

#include <functional>
#include <memory>

namespace ORDIK_MODULE_NS {

namespace hl = ::htmlayout;

// Page calls of the canvas: method_id 0-5.
enum plan_method : unsigned {
    PLAN_TAKE_SCHEME = 0,
    PLAN_SET_SCHEME = 1,
    PLAN_LIST_ELEMENTS = 2,
    PLAN_CLEAR = 3,
    PLAN_ZORDER = 4,
    PLAN_ALIGN = 5,
};

class plan_canvas;

struct plan_call : hl::method_params {
    explicit plan_call(plan_method id) : method_params(id) {}
    control_device const* dev = nullptr;
    // In for PLAN_SET_SCHEME; out for PLAN_TAKE_SCHEME.
    msch const* scheme = nullptr;
    int index = 0; // the scheme's slot
    int element = -1;
    int value = 0; // z-order or alignment (bit 7: on the plan)
    // Out: the behaviour that answered.
    plan_canvas* behavior = nullptr;
};

// The value of a scheme (element -1) or element item of the ".nav" list.
int msch_item_value(int scheme, int element);

class plan_canvas : public hl::event_handler, private canvas_host {
public:
    explicit plan_canvas(canvas_profile const& profile);
    ~plan_canvas() override;

    msch_canvas& canvas() { return canvas_; }
    // Marks the picture for redrawing and updates the element (at once with now).
    void refresh(bool now = false);
    // Hears the single selection change: the property panel's business.
    std::function<void(msch_element const*)> on_props;
    // Hears that the channel menus are to follow the single selection.
    std::function<void()> on_chan_selects;
    // Shows a message to the user; a message box when not set.
    std::function<void(std::wstring const&)> on_notify;

protected:
    void attached(hl::element he) override;
    void detached(hl::element he) override;
    bool handle_mouse(hl::element he, hl::mouse_params& p) override;
    bool handle_event(hl::element he, hl::behavior_event_params& p) override;
    bool handle_method_call(hl::element he, hl::method_params& p) override;
    bool on_key(hl::element he, hl::element target, unsigned cmd, unsigned code, unsigned alt) override;
    bool on_draw(hl::element he, unsigned layer, hl::graphics* gfx, hl::rect const& area) override;

private:
    void do_notify(std::wstring const& text) override;
    void do_sync_nav(int scheme, int element) override;
    void do_show_props(msch_element const* e) override;
    void do_list_elements(msch const& s) override;
    void do_show_box(msch_element const& e) override;
    void do_fill_chan_selects() override;
    void show_hint();
    bool inside_canvas(hl::element e) const;

    msch_canvas canvas_;
    hl::element self_, hint_, menu_;
    std::unique_ptr<hl::image> picture_;
    bool dirty_ = true;
    hl::point last_;
    unsigned paints_ = 0;

public:
    // Times the picture was drawn again.
    unsigned paints() const { return paints_; }
};

class plan_factory : public hl::behavior {
public:
    explicit plan_factory(canvas_profile const& profile);

protected:
    hl::event_handler* do_create(hl::element) override;

private:
    canvas_profile const& profile_;
};

} // namespace ORDIK_MODULE_NS
