#pragma once
// The engine window: one document, its style sheets, behaviours, events, focus, popups,
// timers and the change journal for a mirror. Runs headless; a browser may mirror it.

#include "platform/dom/element.hpp"
#include "platform/dom/event_handler.hpp"
#include "platform/dom/mirror.hpp"
#include "platform/dom/style.hpp"

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace htmlayout {

class view;
class image;

// The engine's attach request: a behaviour name met in a style sheet.
struct attach_request {
    element he;
    std::string name;
    event_handler* handler = nullptr; // the answer
    unsigned groups = 0;              // the handler's event groups
};

// Where the fields of a view copy to and paste from. A view without one keeps its own text.
class clipboard_store {
public:
    virtual ~clipboard_store() = default;
    std::wstring text() const { return do_text(); }
    void set_text(const std::wstring& t) { do_set_text(t); }

protected:
    virtual std::wstring do_text() const = 0;
    virtual void do_set_text(const std::wstring& t) = 0;
};

// The hosting window: answers data and behaviour requests, hears notices.
class host {
public:
    virtual ~host() = default;
    // Data of a URL the document refers to ("res:..."); nullopt when there is none.
    std::optional<std::string> load_data(view& v, const std::string& url) { return do_load_data(v, url); }
    bool attach_behavior(view& v, attach_request& r) { return do_attach_behavior(v, r); }
    void document_complete(view& v) { do_document_complete(v); }

protected:
    virtual std::optional<std::string> do_load_data(view&, const std::string&) { return std::nullopt; }
    virtual bool do_attach_behavior(view&, attach_request&) { return false; }
    virtual void do_document_complete(view&) {}
};

class view {
public:
    explicit view(host* h = nullptr);
    ~view();
    view(const view&) = delete;
    view& operator=(const view&) = delete;

    void set_host(host* h) { host_ = h; }
    host* get_host() const { return host_; }

    // Loads a document from memory; "res:" URLs it names are asked of the host.
    bool load_html(std::string_view html);
    element root() const;
    element get_element_by_id(std::uint64_t node_id) const;
    element focus_element() const;

    // Master style sheets apply to every view; appended text adds rules and style sets.
    static void append_master_css(std::string_view css);
    // The text appended to the master style sheet so far.
    static const std::string& master_css();
    // Whether the document or the master sheet defines any style set.
    bool has_style_sets() const;
    // The style set an element is the root of (its name, empty for none), and whether the master
    // sheet gives that set's rules; cheaper than its whole style.
    std::pair<std::wstring, bool> style_set_root(const node* n);

    // Input, as the user gives it; each call ends by delivering posted events and flushing changes.
    bool mouse(element target, unsigned cmd, point pos = {}, unsigned buttons = MAIN_MOUSE_BUTTON, unsigned alt = 0);
    void click(element target, point pos = {}, unsigned alt = 0);
    void double_click(element target, point pos = {}, unsigned alt = 0);
    void context_click(element target, point pos = {});
    void wheel(element target, bool forward, point pos = {});
    bool key(unsigned cmd, unsigned code, unsigned alt = 0);
    // One key stroke: key down, its character (0: none), then posted events, then key up.
    void key_press(unsigned vk, unsigned ch, unsigned alt = 0);
    void type_text(const std::wstring& text);  // a key stroke for each character
    void press(unsigned vk, unsigned alt = 0); // a key stroke without a printable character
    // A key stroke in a field as a mirror saw it: the field first takes the text and selection shown.
    void field_key(element field, const std::wstring& text, int sel_start, int sel_end, unsigned vk, unsigned ch,
                   unsigned alt = 0);
    // A value the user gave a control in a mirror; the control's change event follows.
    void user_value(element he, const value& v);
    void set_focus(element e, bool by_mouse = false);
    // Drags source and drops it on target at pos (relative to target); copy as with Ctrl held.
    bool drag(element source, element target, point pos = {}, bool copy = false);
    // Chooses an item of the shown popup (a click on it).
    void choose(element item) { click(item); }

    // Events.
    bool send_event(element target, unsigned code, element source = {}, std::uintptr_t reason = 0);
    void post_event(element target, unsigned code, element source = {}, std::uintptr_t reason = 0);
    bool deliver_posted(); // true when something was delivered
    bool call_method(element he, method_params& p);
    value get_value(element he);
    void set_value(element he, const value& v);
    // Delivers posted events and flushes the journal, as a message loop turn does; also inside
    // the handling of an event (a loop run by a handler).
    void pump();

    // Timers on a headless clock.
    void start_timer(element he, unsigned ms, std::uintptr_t id);
    void stop_timer(element he, std::uintptr_t id);
    void advance_time(unsigned ms);
    std::optional<unsigned> next_timer_due() const;

    // Mouse capture.
    void set_capture(element he);
    void release_capture();
    element capture() const;

    // Popups.
    void show_popup(element popup, element anchor, point pos, unsigned placement);
    void hide_popup(element popup);
    void hide_popups();
    element popup() const; // the top popup, null when none is shown
    element popup_owner(element popup) const;

    // Geometry as the client reports it; headless defaults otherwise.
    void set_size(int width, int height);
    void set_element_box(std::uint64_t node_id, rect border_box);
    rect location(const node* n, unsigned kind) const;

    // Redraw and restyle.
    void update(element he, unsigned flags);
    // Picture of the last draw of an element (null when it has none).
    const image* surface_of(element he) const;

    // Mirror.
    void set_mirror(mirror* m) { mirror_ = m; }
    void flush_changes();
    std::string mirror_html() const;
    std::vector<change> take_changes(); // the pending batch without a mirror

    // The clipboard text the fields use: the store's when one is set, else the view's own.
    void set_clipboard(clipboard_store* c) { clipboard_ = c; }
    std::wstring clipboard_text() const { return clipboard_ ? clipboard_->text() : own_clipboard_; }
    void set_clipboard_text(const std::wstring& t);

    // ---- engine internals: used by elements and built-in controls ----
    void journal(change_kind k, node* n, const std::string& name = {});
    void adopt(node* subtree);  // nodes entering the document
    void forget(node* subtree); // nodes leaving it
    void bind_behaviors(node* subtree);
    std::shared_ptr<const computed_style> style_of(const node* n);
    void invalidate_styles() { ++style_generation_; }
    // Only the styles a change of N's attributes or states can alter: those of N's subtree and,
    // where a rule joins siblings (+, ~), of the siblings after it with theirs (selectors look at
    // ancestors and earlier siblings).
    void invalidate_styles_from(node* n);
    // Only the styles a change of PARENT's children can alter: those below it (positions), and
    // every style when it had no children before (its :empty).
    void invalidate_styles_below(node* parent, bool was_empty);
    std::shared_ptr<const selector_list> selector(std::string_view text);
    void set_state(node* n, unsigned to_set, unsigned to_clear);
    void attach_handler(node* n, event_handler* h, unsigned groups, bool from_style);
    void detach_handler(node* n, event_handler* h);
    void detach_all(node* n);                   // detach notices, controls dropped
    element load_menu(const std::wstring& url); // a context menu named by url(res:...)
    std::optional<std::string> load_data(const std::string& url);
    bool text_changed(node* n, bool by_user); // after an edit changed a control's text

private:
    struct posted {
        node_ref target, source;
        unsigned code;
        std::uintptr_t reason;
    };
    struct timer {
        node_ref target;
        std::uintptr_t id;
        unsigned interval;
        unsigned long long due;
    };
    struct popup_entry {
        node_ref popup, anchor;
        point pos;
    };

    // Input in progress: when the outermost scope ends, posted events are delivered and changes flushed.
    class input_scope {
    public:
        explicit input_scope(view& v) : v_(v) { ++v_.input_depth_; }
        ~input_scope() { v_.end_input(); }
        input_scope(const input_scope&) = delete;
        input_scope& operator=(const input_scope&) = delete;

    private:
        view& v_;
    };
    // Holds a depth one level up for its lifetime.
    class depth_hold {
    public:
        explicit depth_hold(int& depth) : depth_(depth) { ++depth_; }
        ~depth_hold() { --depth_; }
        depth_hold(const depth_hold&) = delete;
        depth_hold& operator=(const depth_hold&) = delete;

    private:
        int& depth_;
    };

    std::vector<node_ref> chain(node* target) const;
    template <class P, class Call>
    bool dispatch(node* target, unsigned group, P& p, unsigned code, Call call, bool sink = true, bool bubble = true);
    bool run_default(node* target, const std::function<bool(control&, node&)>& f);
    void end_input();
    void reset_document();
    void load_styles(node* n);
    void focus_to(node* n, bool by_mouse);
    void move_focus(bool backward);
    bool open_context_menu(node* target, point pos);

    host* host_ = nullptr;
    mirror* mirror_ = nullptr;
    clipboard_store* clipboard_ = nullptr;
    std::wstring own_clipboard_;
    node_ref root_;
    style_sheet sheet_;
    rule_indexes rule_indexes_; // of the master sheet's lists and of sheet_'s
    unsigned style_generation_ = 1;
    // The rules that name style sets, of the master sheet and of the document, and the sizes of
    // the sheets they were taken from (sheets only grow).
    std::vector<style_rule> master_naming_, document_naming_;
    std::pair<std::size_t, std::size_t> naming_from_{0, 0};
    // Whether a rule of the master sheet or of the document joins an element such as N (by its
    // tag) to a later sibling (+, ~); the tags such rules join, whether one joins any element, and
    // the sizes of the sheets' rules and sets they were found from.
    bool joins_later_siblings(const node* n);
    std::set<std::string> sibling_tags_;
    bool any_sibling_ = true;
    std::array<std::size_t, 4> sibling_rules_from_{};
    std::uint64_t next_id_ = 1;
    std::unordered_map<std::uint64_t, node*> ids_;
    std::unordered_map<std::string, std::shared_ptr<const selector_list>> selectors_;
    std::map<std::wstring, node_ref> menus_;
    node_ref focus_, capture_, hover_;
    std::deque<posted> posted_;
    std::vector<timer> timers_;
    unsigned long long now_ = 0;
    std::vector<popup_entry> popups_;
    int input_depth_ = 0;
    int width_ = 800, height_ = 600;
    std::map<std::uint64_t, std::unique_ptr<image>> surfaces_;
    std::vector<node_ref> redraws_; // updated without "now": drawn when input ends
    void redraw(node* n);           // elements below n that draw, into their pictures
    void redraw_pending();

    struct journal_entry {
        change_kind kind;
        node_ref n;
        std::string name;
    };
    std::vector<journal_entry> journal_;
    std::set<std::tuple<int, const node*, std::string>> journaled_;
    bool document_changed_ = false;
};

// The view whose document holds n, or null.
view* view_of(const node* n);

} // namespace htmlayout
