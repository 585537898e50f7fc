#pragma once
// The "plan" behaviour: the mimic-scheme canvas in a page. It keeps the scheme's picture,
// redraws it only after a change, passes the mouse, keys and toolbar drops to the canvas and
// answers the page's calls. Each module registers it with its own scheme types and profile.

#include "platform/dom/event_handler.hpp"
#include "widgets/msch_canvas.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kit {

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

template <class Scheme, class Device>
class basic_plan_canvas;

template <class Scheme, class Device>
struct basic_plan_call : hl::method_params {
    explicit basic_plan_call(plan_method id) : method_params(id) {}
    Device const* dev = nullptr;
    // In for PLAN_SET_SCHEME; out for PLAN_TAKE_SCHEME.
    Scheme const* scheme = nullptr;
    int index = 0; // the scheme's slot
    int element = -1;
    int value = 0; // z-order or alignment (bit 7: on the plan)
    // Out: the behaviour that answered.
    basic_plan_canvas<Scheme, Device>* behavior = nullptr;
};

// The value of a scheme (element -1) or element item of the ".nav" list.
int msch_item_value(int scheme, int element);

// "Состояние 1" to "Состояние count": the preview states of an element as its menu names them.
std::vector<std::wstring> state_titles(unsigned count);
// The canvas's context menu emptied and filled with one option per state, its value the state's
// index, the current state marked "active".
void fill_state_menu(hl::element menu, unsigned count, unsigned current);

template <class Scheme, class Device>
class basic_plan_canvas : public hl::event_handler, private basic_canvas_host<Scheme> {
public:
    using canvas_type = basic_msch_canvas<Scheme, Device>;
    using element = typename Scheme::element;
    using call_type = basic_plan_call<Scheme, Device>;

    explicit basic_plan_canvas(basic_canvas_profile<Scheme, Device> const& profile);
    ~basic_plan_canvas() override;

    canvas_type& canvas() { return canvas_; }
    // Marks the picture for redrawing and updates the element (at once with now).
    void refresh(bool now = false);
    // Hears the single selection change: the property panel's business.
    std::function<void(element const*)> on_props;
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
    void do_show_props(element const* e) override;
    void do_list_elements(Scheme const& s) override;
    void do_show_box(element const& e) override;
    void do_fill_chan_selects() override;
    void show_hint();
    bool inside_canvas(hl::element e) const;

    canvas_type canvas_;
    hl::element self_, hint_, menu_;
    std::unique_ptr<hl::image> picture_;
    bool dirty_ = true;
    hl::point last_;
    unsigned paints_ = 0;

public:
    // Times the picture was drawn again.
    unsigned paints() const { return paints_; }
};

template <class Scheme, class Device>
class basic_plan_factory : public hl::behavior {
public:
    using profile_type = basic_canvas_profile<Scheme, Device>;
    explicit basic_plan_factory(profile_type const& profile);
    // The profile asked of source when a canvas is made: after the module has bound its tables.
    explicit basic_plan_factory(profile_type const& (*source)());

protected:
    hl::event_handler* do_create(hl::element) override;

private:
    profile_type const* profile_ = nullptr;
    profile_type const& (*source_)() = nullptr;
};

// The КОРДА-46 kind of scheme.
using plan_call = basic_plan_call<msch, control_device>;
using plan_canvas = basic_plan_canvas<msch, control_device>;
using plan_factory = basic_plan_factory<msch, control_device>;
extern template class basic_plan_canvas<msch, control_device>;
extern template class basic_plan_factory<msch, control_device>;

} // namespace kit
