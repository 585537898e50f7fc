#include "platform/web/link.hpp"

#include "platform/web/css_dialect.hpp"
#include "platform/sys/text.hpp"

#include <boost/asio/post.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace platform::web {

using json = nlohmann::json;

namespace {

std::string dump(const json& j)
{
    // Texts from data may hold broken UTF-8: they go out with replacement characters.
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

const char* kind_name(window_kind k)
{
    switch (k) {
    case window_kind::main: return "main";
    case window_kind::child: return "child";
    case window_kind::dialog: return "dialog";
    case window_kind::popup: return "popup";
    }
    return "main";
}

// Reads a number member as int, 0 when absent or not a number.
long long number(const json& m, const char* key)
{
    auto it = m.find(key);
    if (it == m.end() || !it->is_number())
        return 0;
    if (it->is_number_float()) {
        double d = it->get<double>();
        if (!(d > -1e9 && d < 1e9))
            return 0;
        return static_cast<long long>(d);
    }
    if (it->is_number_unsigned())
        return static_cast<long long>(std::min<std::uint64_t>(it->get<std::uint64_t>(), 1ull << 53));
    return it->get<long long>();
}

int small(const json& m, const char* key)
{
    return static_cast<int>(std::clamp<long long>(number(m, key), -1000000000, 1000000000));
}

std::string text(const json& m, const char* key)
{
    auto it = m.find(key);
    return it != m.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool flag(const json& m, const char* key)
{
    auto it = m.find(key);
    return it != m.end() && it->is_boolean() && it->get<bool>();
}

struct kind_name_pair {
    std::string_view name;
    input_kind kind;
};

constexpr kind_name_pair input_kinds[] = {
    {"click", input_kind::click},
    {"dblclick", input_kind::double_click},
    {"key", input_kind::key},
    {"value", input_kind::value},
    {"focus", input_kind::focus},
    {"wheel", input_kind::wheel},
    {"mousedown", input_kind::mouse_down},
    {"mouseup", input_kind::mouse_up},
    {"mousemove", input_kind::mouse_move},
    {"drop", input_kind::drop},
    {"contextmenu", input_kind::context_menu},
    {"move", input_kind::window_move},
    {"size", input_kind::window_size},
    {"close", input_kind::window_close},
    {"sizes", input_kind::sizes},
    {"sync", input_kind::sync},
};

constexpr std::size_t max_sizes = 10000;
// The largest message of the page (a field's text with a pasted clipboard, the sizes of a
// large page) and its deepest nesting, checked before the message is parsed.
constexpr std::size_t max_input = 2u << 20;
constexpr int max_depth = 8;

bool shallow(std::string_view text)
{
    int depth = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == '[' || c == '{') {
            if (++depth > max_depth)
                return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}
constexpr std::uintmax_t max_help_size = 256u << 20;

std::optional<input_event> parse_input(const json& m)
{
    auto t = text(m, "t");
    auto k = std::find_if(std::begin(input_kinds), std::end(input_kinds), [&](const auto& p) { return p.name == t; });
    if (k == std::end(input_kinds))
        return std::nullopt;
    input_event e;
    e.kind = k->kind;
    auto w = number(m, "w");
    if (w <= 0 || w > 0xffffffffLL)
        return std::nullopt;
    e.window = static_cast<window_id>(w);
    e.node = static_cast<node_id>(std::max<long long>(number(m, "n"), 0));
    e.target = static_cast<node_id>(std::max<long long>(number(m, "target"), 0));
    e.key = text(m, "key");
    e.key_code = static_cast<unsigned>(std::clamp<long long>(number(m, "code"), 0, 255));
    e.text = text(m, "text");
    e.selection_start = std::max(small(m, "start"), 0);
    e.selection_end = std::max(small(m, "end"), e.selection_start);
    e.modifiers = {flag(m, "shift"), flag(m, "ctrl"), flag(m, "alt")};
    e.by_mouse = flag(m, "mouse");
    e.behind = flag(m, "behind");
    e.x = small(m, "x");
    e.y = small(m, "y");
    e.button = std::clamp(small(m, "button"), -1, 4);
    e.delta = std::clamp(small(m, "delta"), -1, 1);
    e.width = std::max(small(m, "width"), 0);
    e.height = std::max(small(m, "height"), 0);
    if (auto it = m.find("items"); it != m.end() && it->is_array()) {
        for (const auto& item : *it) {
            if (e.sizes.size() >= max_sizes)
                break;
            if (!item.is_array() || (item.size() != 3 && item.size() != 5))
                continue;
            if (!std::all_of(item.begin(), item.end(), [](const json& v) { return v.is_number(); })
                || !item[0].is_number_integer())
                continue;
            auto n = item[0].get<long long>();
            if (n <= 0)
                continue;
            auto coordinate = [&](std::size_t i, double lo) {
                double v = i < item.size() ? item[i].get<double>() : 0.0;
                return static_cast<int>(std::clamp(v, lo, 1000000.0));
            };
            e.sizes.push_back({static_cast<node_id>(n), coordinate(1, 0), coordinate(2, 0), coordinate(3, -1000000),
                               coordinate(4, -1000000)});
        }
    }
    if (auto it = m.find("clip"); e.kind == input_kind::key && it != m.end() && it->is_string()) {
        const auto& clip = it->get_ref<const std::string&>();
        e.clipboard = clip.size() <= max_pasted_text ? clip : std::string();
    }
    if (e.kind == input_kind::sizes && e.sizes.empty())
        return std::nullopt;
    return e;
}

bool refusal_shows(input_kind k)
{
    return k == input_kind::key || k == input_kind::click || k == input_kind::mouse_down
           || k == input_kind::double_click;
}

json node_item(const char* op, window_id w, node_id n)
{
    return json{{"t", op}, {"w", w}, {"n", n}};
}

} // namespace

client_link::client_link(boost::asio::io_context& io, server_options options) : io_(io), server_(io, options)
{
    server_.on_open([this] {
        // A new page numbers its input afresh.
        applied_ = 0;
        closed_.clear();
        if (gone_timer_)
            gone_timer_->cancel();
        send_snapshot();
        if (page_opened_)
            page_opened_();
    });
    server_.on_message([this](std::string_view text) { received(text); });
    server_.on_resource([this](std::string_view path) { return resource(path); });
    server_.on_close([this] {
        if (page_gone_) {
            gone_timer_ = std::make_unique<boost::asio::steady_timer>(io_, grace_);
            gone_timer_->async_wait([this, alive = std::weak_ptr<bool>(alive_)](const boost::system::error_code& ec) {
                if (!ec && !alive.expired() && !server_.connected() && page_gone_)
                    page_gone_();
            });
        }
        if (page_closed_)
            page_closed_();
    });
}

client_link::~client_link()
{
    *alive_ = false;
}

void client_link::on_page_gone(std::chrono::milliseconds grace, std::function<void()> handler)
{
    grace_ = grace;
    page_gone_ = std::move(handler);
}

void client_link::set_leave_question(bool ask)
{
    if (ask == leave_question_)
        return;
    leave_question_ = ask;
    push(dump(json{{"t", "leave"}, {"ask", ask}}));
}

void client_link::end(std::chrono::milliseconds wait)
{
    page_gone_ = nullptr;
    if (gone_timer_)
        gone_timer_->cancel();
    push(dump(json{{"t", "ended"}}));
    flush();
    server_.finish(wait);
}

client_link::window_entry* client_link::find(window_id id)
{
    auto it = std::find_if(windows_.begin(), windows_.end(), [id](const auto& w) { return w.desc.id == id; });
    return it == windows_.end() ? nullptr : &*it;
}

const client_link::window_entry* client_link::find(window_id id) const
{
    return const_cast<client_link*>(this)->find(id);
}

bool client_link::has_window(window_id id) const
{
    return find(id) != nullptr;
}

std::string client_link::resource_prefix(window_id id) const
{
    return "/" + server_.token() + "/res/" + std::to_string(id) + "/";
}

std::optional<served_resource> client_link::resource(std::string_view path) const
{
    if (path.starts_with("help/"))
        return help_download(path.substr(5));
    path.remove_prefix(4);
    // ID/NAME: a resource of that window's document, of a type the page may load.
    auto slash = path.find('/');
    if (slash == std::string_view::npos || slash == 0 || slash > 10)
        return std::nullopt;
    window_id id = 0;
    for (char c : path.substr(0, slash)) {
        if (c < '0' || c > '9')
            return std::nullopt;
        id = static_cast<window_id>(std::min<std::uint64_t>(id * 10ull + static_cast<unsigned>(c - '0'), 0xffffffffu));
    }
    auto w = find(id);
    auto name = resource_name(path.substr(slash + 1));
    if (!w || !name)
        return std::nullopt;
    auto type = resource_content_type(*name);
    if (type.empty())
        return std::nullopt;
    auto data = w->view->resource(*name);
    if (!data || data->empty())
        return std::nullopt;
    if (type.starts_with("text/css"))
        *data = browser_css(*data, resource_prefix(id));
    return served_resource{std::string(type), std::move(*data), {}};
}

void client_link::push(std::string item)
{
    batch_.push_back(std::move(item));
    schedule_flush();
}

void client_link::schedule_flush()
{
    if (flush_posted_)
        return;
    flush_posted_ = true;
    boost::asio::post(io_, [this, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.expired())
            return;
        flush_posted_ = false;
        flush();
    });
}

void client_link::push_window(const window_entry& w)
{
    const auto& d = w.desc;
    push(dump(json{{"t", "window"},
                   {"w", d.id},
                   {"parent", d.parent},
                   {"kind", kind_name(d.kind)},
                   {"title", d.title},
                   {"x", d.rect.x},
                   {"y", d.rect.y},
                   {"width", d.rect.width},
                   {"height", d.rect.height},
                   {"shown", d.shown},
                   {"enabled", d.enabled},
                   {"modal", w.modal},
                   {"host", d.host},
                   {"z", d.z},
                   {"maximized", d.maximized}}));
}

void client_link::create_window(const window_desc& desc, view_source& view)
{
    if (desc.id == 0 || find(desc.id))
        return;
    windows_.push_back({desc, &view, false});
    push_window(windows_.back());
    push(dump(json{{"t", "document"}, {"w", desc.id}, {"html", view.html()}}));
}

void client_link::move_window(window_id id, window_rect rect)
{
    if (auto w = find(id)) {
        w->desc.rect = rect;
        push_window(*w);
    }
}

void client_link::set_title(window_id id, std::string_view title)
{
    if (auto w = find(id)) {
        w->desc.title = title;
        push_window(*w);
    }
}

void client_link::update_window(const window_desc& desc)
{
    if (auto w = find(desc.id)) {
        w->desc = desc;
        push_window(*w);
    }
}

void client_link::show_window(window_id id, bool shown)
{
    if (auto w = find(id)) {
        w->desc.shown = shown;
        push_window(*w);
    }
}

void client_link::set_modal(window_id id, bool modal)
{
    auto w = find(id);
    if (!w)
        return;
    w->modal = modal;
    std::erase(modal_, id);
    if (modal)
        modal_.push_back(id);
    push_window(*w);
}

void client_link::destroy_window(window_id id)
{
    auto it = std::find_if(windows_.begin(), windows_.end(), [id](const auto& w) { return w.desc.id == id; });
    if (it == windows_.end())
        return;
    if (closed_.size() >= 256)
        closed_.erase(closed_.begin());
    closed_[id] = it->desc.parent;
    windows_.erase(it);
    std::erase(modal_, id);
    std::erase_if(images_, [id](const auto& i) { return i.first.first == id; });
    std::erase_if(sizes_, [id](const auto& i) { return i.first.first == id; });
    push(dump(json{{"t", "destroy"}, {"w", id}}));
}

void client_link::reload_document(window_id id)
{
    auto w = find(id);
    if (!w)
        return;
    std::erase_if(images_, [id](const auto& i) { return i.first.first == id; });
    std::erase_if(sizes_, [id](const auto& i) { return i.first.first == id; });
    push(dump(json{{"t", "document"}, {"w", id}, {"html", w->view->html()}}));
}

bool client_link::blocked(window_id id) const
{
    if (modal_.empty())
        return false;
    // The top modal window and the windows it owns take input; nothing else does.
    window_id top = modal_.back();
    for (auto w = find(id); w; w = w->desc.parent ? find(w->desc.parent) : nullptr) {
        if (w->desc.id == top)
            return false;
        if (w->desc.parent == w->desc.id)
            break;
    }
    return true;
}

void client_link::set_attribute(window_id w, node_id n, std::string_view name, std::optional<std::string_view> value)
{
    auto j = node_item("attr", w, n);
    j["name"] = name;
    j["value"] = value ? json(*value) : json(nullptr);
    if (applied_)
        j["seq"] = applied_;
    push(dump(j));
}

void client_link::set_text(window_id w, node_id n, std::string_view text)
{
    auto j = node_item("text", w, n);
    j["text"] = text;
    push(dump(j));
}

void client_link::set_children(window_id w, node_id n, std::string_view html)
{
    auto j = node_item("children", w, n);
    j["html"] = html;
    push(dump(j));
}

void client_link::remove_node(window_id w, node_id n)
{
    images_.erase({w, n});
    push(dump(node_item("remove", w, n)));
}

void client_link::set_states(window_id w, node_id n, std::string_view states)
{
    auto j = node_item("state", w, n);
    j["states"] = states;
    push(dump(j));
}

void client_link::set_value(window_id w, node_id n, std::string_view value,
                            std::optional<std::pair<int, int>> selection, std::optional<int> echo)
{
    auto j = node_item("value", w, n);
    j["value"] = value;
    if (selection) {
        j["start"] = selection->first;
        j["end"] = selection->second;
    }
    if (echo)
        j["echo"] = *echo;
    if (applied_)
        j["seq"] = applied_;
    push(dump(j));
}

void client_link::set_focus(window_id w, node_id n)
{
    auto j = node_item("focus", w, n);
    if (applied_)
        j["seq"] = applied_;
    push(dump(j));
}

void client_link::scroll_into_view(window_id w, node_id n, bool to_top)
{
    auto j = node_item("scroll", w, n);
    j["top"] = to_top;
    push(dump(j));
}

void client_link::show_popup(window_id w, node_id popup, node_id anchor, popup_place place, int x, int y)
{
    auto j = node_item("popup", w, popup);
    j["anchor"] = anchor;
    j["place"] = place == popup_place::below ? "below" : place == popup_place::right ? "right" : "point";
    j["x"] = x;
    j["y"] = y;
    push(dump(j));
}

void client_link::hide_popup(window_id w, node_id popup)
{
    push(dump(node_item("unpopup", w, popup)));
}

void client_link::canvas_image(window_id w, node_id n, int width, int height, std::vector<std::uint32_t> argb)
{
    auto& frame = images_[{w, n}];
    if (auto area = frame.take(width, height, std::move(argb)))
        push(image_item(w, n, frame, *area));
}

std::string client_link::image_item(window_id w, node_id n, const canvas_frame& frame, frame_area area) const
{
    auto j = node_item("image", w, n);
    j["size"] = {frame.width(), frame.height()};
    j["area"] = {area.x, area.y, area.width, area.height};
    j["rgba"] = platform::sys::base64_encode(frame.pixels(area));
    return dump(j);
}

void client_link::print(std::string_view html)
{
    push(dump(json{{"t", "print"}, {"html", html}}));
}

bool client_link::show_help_file(const std::string& path)
{
    std::error_code ec;
    std::filesystem::path file(path);
    if (path.empty() || !std::filesystem::is_regular_file(file, ec))
        return false;
    help_file_ = file;
    help(resource_url("/" + server_.token() + "/help/", file.filename().string()));
    return true;
}

std::optional<served_resource> client_link::help_download(std::string_view name) const
{
    // Only the file the program offered, under its own name.
    auto wanted = resource_name(name);
    if (help_file_.empty() || !wanted || *wanted != help_file_.filename().string())
        return std::nullopt;
    std::error_code ec;
    auto size = std::filesystem::file_size(help_file_, ec);
    if (ec || size > max_help_size)
        return std::nullopt;
    std::ifstream in(help_file_, std::ios::binary);
    std::string data(static_cast<std::size_t>(size), '\0');
    if (!in.read(data.data(), static_cast<std::streamsize>(data.size())))
        return std::nullopt;
    std::string ascii;
    for (char c : *wanted)
        ascii += (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') ? c : '_';
    auto disposition = "attachment; filename=\"" + ascii + "\"; filename*=UTF-8''" + resource_url("", *wanted);
    return served_resource{"application/vnd.ms-htmlhelp", std::move(data), std::move(disposition)};
}

void client_link::help(std::string_view url)
{
    push(dump(json{{"t", "help"}, {"url", url}}));
}

void client_link::set_progress(window_id w, int percent)
{
    push(dump(json{{"t", "progress"}, {"w", w}, {"percent", percent}}));
}

void client_link::flash(window_id w, int count)
{
    push(dump(json{{"t", "flash"}, {"w", w}, {"count", count}}));
}

void client_link::set_busy(bool busy)
{
    push(dump(json{{"t", "busy"}, {"busy", busy}}));
}

void client_link::set_clipboard(std::string_view text)
{
    push(dump(json{{"t", "clipboard"}, {"text", text}}));
}

void client_link::flush()
{
    if (batch_.empty())
        return;
    if (!server_.connected()) {
        // A page that connects later gets the whole state.
        batch_.clear();
        return;
    }
    std::string message = R"({"t":"batch","items":[)";
    for (std::size_t i = 0; i < batch_.size(); ++i) {
        if (i)
            message += ',';
        message += batch_[i];
    }
    message += "]}";
    batch_.clear();
    server_.send(std::move(message));
}

std::optional<std::pair<int, int>> client_link::element_size(window_id w, node_id n) const
{
    auto it = sizes_.find({w, n});
    if (it == sizes_.end())
        return std::nullopt;
    return it->second;
}

void client_link::send_snapshot()
{
    batch_.clear();
    batch_.push_back(dump(json{{"t", "reset"}}));
    if (leave_question_)
        batch_.push_back(dump(json{{"t", "leave"}, {"ask", true}}));
    for (const auto& w : windows_) {
        push_window(w);
        batch_.push_back(dump(json{{"t", "document"}, {"w", w.desc.id}, {"html", w.view->html()}}));
        for (const auto& [key, frame] : images_)
            if (key.first == w.desc.id && frame.width() > 0)
                batch_.push_back(image_item(key.first, key.second, frame, frame.whole()));
    }
    flush();
}

void client_link::received(std::string_view text)
{
    if (text.size() > max_input || !shallow(text))
        return;
    auto m = json::parse(text, nullptr, false);
    if (m.is_discarded() || !m.is_object())
        return;
    auto event = parse_input(m);
    if (!event)
        return;
    long long seq = number(m, "seq");
    event->seq = seq > 0 ? static_cast<std::uint64_t>(seq) : 0;
    bool answered = false;
    auto w = find(event->window);
    // Keys typed as a window closed go to the window it came from, to its focused element.
    for (auto gone = closed_.find(event->window); !w && event->kind == input_kind::key && gone != closed_.end();
         gone = closed_.find(gone->second)) {
        event->window = gone->second;
        event->node = 0;
        event->target = 0;
        w = find(event->window);
    }
    // A key or press the page sent before it knew of a modal window is refused as the page
    // refuses it: the modal window flashes.
    if (w && blocked(event->window) && refusal_shows(event->kind))
        flash(modal_.back(), 1);
    if (w && !blocked(event->window)) {
        if (event->kind == input_kind::sizes)
            for (const auto& s : event->sizes)
                sizes_[{event->window, s.node}] = {s.width, s.height};
        if (event->kind == input_kind::window_move) {
            w->desc.rect.x = event->x;
            w->desc.rect.y = event->y;
        }
        if (event->kind == input_kind::window_size) {
            w->desc.rect.width = event->width;
            w->desc.rect.height = event->height;
        }
        answered = event->seq && w->view->acknowledges();
        if (!answered)
            applying(event->seq);
        // The view may destroy its window, or itself, while it handles the event.
        w->view->input(*event);
    }
    if (seq > 0 && !answered)
        batch_.push_back(dump(json{{"t", "ack"}, {"seq", seq}}));
    flush();
}

void client_link::acknowledge(std::uint64_t seq)
{
    if (seq)
        push(dump(json{{"t", "ack"}, {"seq", seq}}));
}

} // namespace platform::web
