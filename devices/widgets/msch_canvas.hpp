#pragma once
// The editing surface of a mimic scheme: a working copy of one scheme, its selection, the mouse
// and key editing, the element clipboard, and its painting into a picture. The scheme and device
// types are the module's; what else varies by module (plan size, element limit, drawers, which
// kinds get handles, new-element defaults, hints, frame colours) comes from its profile; the page
// around it hears of changes through a host.

#include "model/mimic.hpp"
#include "platform/dom/geometry.hpp"
#include "platform/dom/graphics.hpp"
#include "widgets/msch_symbols.hpp"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {

class control_device;
template <class Scheme, class Device>
class basic_msch_canvas;

// What one element drawer is given: the graphics, the device, the element and its cached box,
// which the drawer may replace with the box it actually draws.
template <class Scheme, class Device>
struct basic_element_drawing {
    htmlayout::graphics& g;
    Device const* dev;
    typename Scheme::element const& e;
    canvas_box& box;
    basic_msch_canvas<Scheme, Device> const& canvas;
};

template <class Scheme, class Device>
struct basic_canvas_profile {
    using element = typename Scheme::element;
    using drawer = void (*)(basic_element_drawing<Scheme, Device>&);
    int width = 272;
    int height = 452;
    unsigned (*max_elements)(Device const&) = nullptr;
    // Brings one element to its size and into the plan.
    void (*fit)(Device const&, element&) = nullptr;
    // The drawer of each element kind; null draws nothing.
    std::array<drawer, 16> drawers{};
    // Kinds whose single selection shows corner handles.
    bool (*has_handles)(element const&) = nullptr;
    // A new element of the kind dropped from the toolbar: its kind and defaults.
    void (*make_dropped)(Device const&, element&, int kind) = nullptr;
    // The description after the element's name in the hover hint; empty for none.
    std::wstring (*describe)(Device const*, element const&) = nullptr;
    // The sample number a value element shows.
    std::wstring (*sample_text)(Device const*, element const&) = nullptr;
    // Preview states of the element in the context menu (0: no menu), the shown one, and choosing.
    unsigned (*preview_states)(element const&) = nullptr;
    unsigned (*preview_state)(element const&) = nullptr;
    void (*set_preview_state)(element&, unsigned) = nullptr;
    // What the working copy keeps of the scheme it was made from beyond the copy itself.
    void (*adopt)(Scheme& copy, Scheme const& from) = nullptr;
    // The geometry of the symbols the families share.
    msch_symbols symbols;
    htmlayout::color hover_color = htmlayout::rgbt(230, 200, 20, 250);
    // Line width of the frame of the alignment reference in a multiple selection.
    double reference_frame_width = 1;
};

// The page side of the canvas.
template <class Scheme>
class basic_canvas_host {
public:
    using element = typename Scheme::element;
    virtual ~basic_canvas_host() = default;
    void notify(std::wstring const& text) { do_notify(text); }
    // The scheme/element list follows the selection; element -1 is the scheme itself.
    void sync_nav(int scheme, int element) { do_sync_nav(scheme, element); }
    // The property panel shows the element, or the scheme for null.
    void show_props(element const* e) { do_show_props(e); }
    // The element list of the scheme changed.
    void list_elements(Scheme const& s) { do_list_elements(s); }
    // The single selected element's box, as the panel shows it.
    void show_box(element const& e) { do_show_box(e); }
    void fill_chan_selects() { do_fill_chan_selects(); }

protected:
    virtual void do_notify(std::wstring const&) {}
    virtual void do_sync_nav(int, int) {}
    virtual void do_show_props(element const*) {}
    virtual void do_list_elements(Scheme const&) {}
    virtual void do_show_box(element const&) {}
    virtual void do_fill_chan_selects() {}
};

inline constexpr wchar_t const* MSCH_LIMIT_TEXT = L"Превышено максимальное количество элементов на мнемосхеме";

// The z-order and alignment commands of the page.
enum class msch_zorder { top, up, down, bottom };
enum class msch_align { left, right, hcenter, top, bottom, vcenter };

template <class Scheme, class Device>
class basic_msch_canvas {
public:
    using scheme_type = Scheme;
    using device_type = Device;
    using element = typename Scheme::element;
    using profile_type = basic_canvas_profile<Scheme, Device>;
    using host_type = basic_canvas_host<Scheme>;

    static constexpr int DEAD_ZONE = 5;
    static constexpr int HANDLE_HALF = 5;
    static constexpr unsigned MAX_SCHEMES = 8;

    basic_msch_canvas(profile_type const& profile, host_type& host);
    ~basic_msch_canvas();
    basic_msch_canvas(basic_msch_canvas const&) = delete;
    basic_msch_canvas& operator=(basic_msch_canvas const&) = delete;

    profile_type const& profile() const { return profile_; }
    Device const* device() const { return dev_; }
    Scheme const& scheme() const { return scheme_; }
    int scheme_index() const { return index_; }

    // Shows a copy of the scheme of slot index; selects element alone when it exists.
    void set_scheme(Device const& dev, Scheme const& s, int index, int element = -1);
    // The copy for the page to store: an element no edit touched keeps the size and place it came
    // with.
    Scheme const& take_scheme();
    // Removes every element.
    void clear();
    void zorder_selected(msch_zorder how);
    // Aligns the selection on the element selected last, or on the plan when relative.
    void align_selected(msch_align how, bool to_plan);

    // Selection; element -1 is none.
    void select(int e, bool add);
    std::vector<unsigned> const& selection() const { return selection_; }
    bool single_selected() const { return scheme_.size() > 0 && selection_.size() == 1; }
    element const* selected_element() const;
    // The single selected element of the copy, for the property panel to edit; null without one.
    element* edit_selected() { return single_selected() ? &scheme_[selection_.front()] : nullptr; }
    bool multi_selected() const { return scheme_.size() > 0 && selection_.size() >= 2; }
    element const* last_selected() const;
    bool is_selected(unsigned i) const;

    int element_at(htmlayout::point p) const;
    canvas_box handle_rect(unsigned i, unsigned corner) const;
    bool hit_handle(htmlayout::point p);
    int handle() const { return handle_; }
    canvas_box const& box(unsigned i) const { return boxes_[i]; }

    // Mouse in plan coordinates; each answers whether it handled the event.
    bool press(htmlayout::point p, bool main_button, bool shift_only);
    bool move(htmlayout::point p);
    bool release();
    bool mouse_down() const { return mouse_down_; }
    // A toolbar button dropped at p: is_elem tells whether it is an element button, kind its value.
    void drop(bool is_elem, int kind, htmlayout::point p);
    // Key down; ctrl and shift held. Answers whether it handled the key.
    bool key(unsigned code, bool ctrl, bool shift);

    int hovered() const { return hovered_; }
    // Answers whether the hovered element changed.
    bool set_hover(int e);
    std::wstring hover_text(element const& e) const;
    // The hint of the hovered element; empty when none.
    std::wstring hint() const;

    // Preview states the context menu offers for the single selection; 0 when no menu.
    unsigned preview_states() const;
    unsigned preview_state() const;
    void set_preview(unsigned state);

    // Background picture from the copy's PNG bytes; false when they are not a picture.
    bool has_background() const { return back_ != nullptr; }
    htmlayout::image const* background() const { return back_.get(); }
    bool frames(int scheme) const;
    void set_frames(int scheme, bool on);
    std::wstring const& back_path(int scheme) const;
    void set_back_path(int scheme, std::wstring const& path);
    // Rebuilds the background picture from the copy's bytes.
    bool reload_background();
    // Converts the picture file at path into the scheme's background and remembers the path;
    // an empty path removes the background. A picture that cannot be read or does not fit the
    // controller's memory is told to the host and leaves the scheme as it was.
    bool set_background(std::wstring const& path);
    // Writes the background's PNG bytes unchanged to path; false when there are none or the
    // file cannot be written.
    bool save_background(std::wstring const& path) const;
    // The copy edited by the property panel; refresh afterwards.
    Scheme& edit_scheme() { return scheme_; }
    // Brings every element to its size and into the plan.
    void refit();
    // Brings the single selected element, which the panel edits, to its size and into the plan.
    void refit_selected();
    // The same where the element is no longer as `was`: a field committed unchanged keeps the
    // size the controller held.
    void refit_selected_from(element const& was);

    // Paints the scheme, the selection and the hover into target (the plan's size).
    void paint(htmlayout::image& target);
    std::wstring sample_value_text(element const& e) const;

private:
    void fit(unsigned i);
    void fit_selection();
    void show_single();
    void turn_around_and_limit();
    bool leaves_plan(element const& e) const;
    void draw_element(htmlayout::graphics& g, unsigned i);

    struct scheme_props {
        std::wstring back_path;
        bool frames = false;
    };

    profile_type const& profile_;
    host_type& host_;
    Device const* dev_ = nullptr;
    Scheme scheme_;
    int index_ = 0;
    std::array<canvas_box, Scheme::MAX_ELEMENTS_LARGE> boxes_{};
    std::vector<unsigned> selection_;
    std::vector<element> clipboard_;
    int hovered_ = -1;
    bool fresh_click_ = false;
    bool mouse_down_ = false;
    // Whether the drag under way has moved or resized an element.
    bool dragged_ = false;
    int handle_ = -1;
    htmlayout::point start_, last_;
    std::array<scheme_props, MAX_SCHEMES> props_{};
    std::unique_ptr<htmlayout::image> back_;
};

// The КОРДА-46 kind of scheme.
using canvas_host = basic_canvas_host<msch>;
using canvas_profile = basic_canvas_profile<msch, control_device>;
using element_drawing = basic_element_drawing<msch, control_device>;
using msch_canvas = basic_msch_canvas<msch, control_device>;
extern template class basic_msch_canvas<msch, control_device>;

} // namespace kit
