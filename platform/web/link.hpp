#pragma once
// The program's side of the page: windows, documents and changes out, input in.

#include "platform/web/canvas_frame.hpp"
#include "platform/web/input.hpp"
#include "platform/web/server.hpp"
#include "platform/web/view.hpp"

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::web {

enum class window_kind { main, child, dialog, popup };

struct window_rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct window_desc {
    window_id id = 0;
    window_id parent = 0;
    window_kind kind = window_kind::main;
    std::string title; // UTF-8
    window_rect rect;
    bool shown = true;
    bool enabled = true;    // a disabled window looks so and takes no input
    node_id host = 0;       // child: the element of the parent's document it is shown in
    int z = 0;              // child: stacking order among its siblings (higher on top)
    bool maximized = false; // child: fills its host
};

// Where a popup goes: at a point of an anchor element (its padding box), below it or beside it.
enum class popup_place { point, below, right };

// Keeps the page a mirror of the program's windows. Changes are collected and sent as one
// batch when the current handler of the io_context returns (so a nested loop that pumps sends
// what was done so far) and at the end of every input event. A page that connects, or
// reconnects after a reload, gets the whole state again.
class client_link {
public:
    client_link(boost::asio::io_context& io, server_options options = {});
    ~client_link();
    client_link(const client_link&) = delete;
    client_link& operator=(const client_link&) = delete;

    std::string url() const { return server_.url(); }
    unsigned short port() const { return server_.port(); }
    bool connected() const { return server_.connected(); }
    // The path under which the page loads the window's "res:" resources: /TOKEN/res/ID/.
    std::string resource_prefix(window_id id) const;

    // Windows. VIEW answers for the window's document and takes its input; it must outlive the
    // window or be destroyed after destroy_window.
    void create_window(const window_desc& desc, view_source& view);
    void move_window(window_id id, window_rect rect);
    void set_title(window_id id, std::string_view title);
    void show_window(window_id id, bool shown);
    // A modal window takes all input; the others refuse it until it stops being modal.
    void set_modal(window_id id, bool modal);
    void destroy_window(window_id id);
    // Everything of the window but its id at once.
    void update_window(const window_desc& desc);
    // The window's document was replaced: send it again.
    void reload_document(window_id id);
    bool has_window(window_id id) const;
    // Whether input to the window is refused because another window is modal.
    bool blocked(window_id id) const;

    // Changes of a document.
    void set_attribute(window_id w, node_id n, std::string_view name, std::optional<std::string_view> value);
    void set_text(window_id w, node_id n, std::string_view text);
    // Replaces the children with the engine's sanitized HTML (nodes carry their ids).
    void set_children(window_id w, node_id n, std::string_view html);
    void remove_node(window_id w, node_id n);
    // Space-separated state names: hover focus checked disabled expanded collapsed current ...
    void set_states(window_id w, node_id n, std::string_view states);
    // A field's value; for text fields the selection may go with it, and ECHO: whether the page
    // may show typed letters at once (the most characters the field takes, 0 any) or not (-1).
    void set_value(window_id w, node_id n, std::string_view value, std::optional<std::pair<int, int>> selection = {},
                   std::optional<int> echo = {});
    void set_focus(window_id w, node_id n);
    // Scrolls the element into view (to the top of its container when TO_TOP).
    void scroll_into_view(window_id w, node_id n, bool to_top);
    void show_popup(window_id w, node_id popup, node_id anchor, popup_place place, int x = 0, int y = 0);
    void hide_popup(window_id w, node_id popup);
    // A canvas's new picture: premultiplied ARGB words, row by row. What differs from the picture
    // the page holds goes, as straight RGBA.
    void canvas_image(window_id w, node_id n, int width, int height, std::vector<std::uint32_t> argb);

    // Requests to the page.
    void print(std::string_view html);
    void help(std::string_view url);
    // Offers the help file at PATH (UTF-8) to the page, which downloads it for the system's
    // viewer (a browser cannot show it). False, and nothing happens, when it is not a file.
    bool show_help_file(const std::string& path);
    void set_progress(window_id w, int percent); // -1: none
    void flash(window_id w, int count);
    void set_busy(bool busy);
    // Text the program put on the clipboard, for the system's clipboard.
    void set_clipboard(std::string_view text);

    // Sends what was collected now.
    void flush();
    // Tells the page the input numbered SEQ was handled (views that acknowledge input themselves).
    void acknowledge(std::uint64_t seq);
    // The input numbered SEQ is being applied now: values, attributes and focus sent from here on
    // answer it and the input before it.
    void applying(std::uint64_t seq) { applied_ = std::max(applied_, seq); }

    // The size the page last reported for an element, if any.
    std::optional<std::pair<int, int>> element_size(window_id w, node_id n) const;

    // Called when a page's socket opens (after it got the whole state).
    void on_page_opened(std::function<void()> handler) { page_opened_ = std::move(handler); }
    // Called when the page's socket closes (a reload closes it too, then opens a new one).
    void on_page_closed(std::function<void()> handler) { page_closed_ = std::move(handler); }
    // Called when a page that was connected has gone and none came back within GRACE.
    void on_page_gone(std::chrono::milliseconds grace, std::function<void()> handler);
    // Whether the page asks the user before it is left (something would be lost).
    void set_leave_question(bool ask);
    // Tells the page that the program has ended and closes its socket (waits at most WAIT for it).
    void end(std::chrono::milliseconds wait = std::chrono::seconds(1));

private:
    struct window_entry {
        window_desc desc;
        view_source* view = nullptr;
        bool modal = false;
    };

    window_entry* find(window_id id);
    const window_entry* find(window_id id) const;
    void push(std::string item);
    void push_window(const window_entry& w);
    void send_snapshot();
    std::string image_item(window_id w, node_id n, const canvas_frame& frame, frame_area area) const;
    void received(std::string_view text);
    void schedule_flush();
    std::optional<served_resource> resource(std::string_view path) const;
    std::optional<served_resource> help_download(std::string_view name) const;

    boost::asio::io_context& io_;
    server server_;
    std::vector<window_entry> windows_;
    std::vector<window_id> modal_;
    // Windows closed since the page last opened, each with the window it came from: keys the
    // page sent to one before it knew go there.
    std::map<window_id, window_id> closed_;
    std::vector<std::string> batch_;
    std::map<std::pair<window_id, node_id>, canvas_frame> images_;
    std::map<std::pair<window_id, node_id>, std::pair<int, int>> sizes_;
    std::function<void()> page_closed_;
    std::function<void()> page_opened_;
    std::function<void()> page_gone_;
    std::chrono::milliseconds grace_{};
    std::unique_ptr<boost::asio::steady_timer> gone_timer_;
    bool leave_question_ = false;
    std::filesystem::path help_file_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool flush_posted_ = false;
    std::uint64_t applied_ = 0; // the latest input of the page being applied
};

} // namespace platform::web
