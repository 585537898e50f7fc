// A small window served to the browser: tabs, a number field that refuses letters, a select,
// a popup menu, a canvas and a modal dialog. Browser tests and the benchmark drive it; it
// reports every event that reaches it as one line on standard output.

#include "platform/web/browser.hpp"
#include "platform/web/link.hpp"

#include <boost/asio/io_context.hpp>
#include <cairo.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace web = platform::web;

namespace {

void report(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Node ids of the main page.
enum : web::node_id {
    n_html = 1, n_body, n_tabs, n_strip, n_tab_main, n_tab_canvas, n_panel_main, n_number, n_select,
    n_menu_button, n_dialog_button, n_batch_button, n_status, n_menu, n_copy, n_paste, n_panel_canvas, n_canvas,
    n_cells, n_first_cell = 1000,
};
constexpr int cell_count = 1000;

std::string png_of(cairo_surface_t* surface)
{
    std::string bytes;
    cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* data, unsigned int length) {
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    return bytes;
}

class dialog_view : public web::view_source {
public:
    dialog_view(web::client_link& link, bool& open) : link_(link), open_(open) {}

protected:
    std::string do_html() const override
    {
        return R"(<html data-node="1"><head><style>
body { padding: 12px; } p { margin: 0 0 12px; }
</style></head><body data-node="2"><p data-node="3">Параметры обмена</p><button id="ok" data-node="4">OK</button></body></html>)";
    }

    void do_input(const web::input_event& e) override
    {
        if ((e.kind == web::input_kind::click && e.node == 4) || e.kind == web::input_kind::window_close)
            open_ = false;
        if (e.kind == web::input_kind::click)
            report("dialog click " + std::to_string(e.node));
        (void)link_;
    }

private:
    web::client_link& link_;
    bool& open_;
};

class demo_page : public web::view_source {
public:
    demo_page(boost::asio::io_context& io, web::client_link& link) : io_(io), link_(link) { draw(); }

protected:
    std::string do_html() const override
    {
        std::string h = R"(<html data-node="1"><head><style>
body { padding: 10px; }
.strip { display: flex; gap: 2px; border-bottom: 1px solid #889; }
.tab { padding: 4px 12px; border: 1px solid #889; border-bottom: none; cursor: pointer; background: #e4e7ec; }
.tab[data-state~=current] { background: #fff; font-weight: bold; }
.panel { padding: 10px; background: #fff; }
.panel[data-state~=collapsed] { display: none; }
menu.popup { list-style: none; padding: 2px; background: #fff; border: 1px solid #556; }
menu.popup li { padding: 3px 16px; cursor: pointer; }
#canvas { width: 320px; height: 200px; border: 1px solid #556; }
#cells span { display: inline-block; width: 3em; font-size: 9px; }
</style></head><body data-node="2"><div class="tabs" data-node="3"><div class="strip" data-node="4">)";
        h += tab(n_tab_main, "main", "Общие", current_ == 0);
        h += tab(n_tab_canvas, "canvas", "Схема", current_ == 1);
        h += "</div>";
        h += panel(n_panel_main, "main", current_ == 0);
        h += R"(<p><label>Адрес <input id="number" data-node="8" data-keys value=")" + number_ + R"("></label></p>)";
        h += R"(<p><label>Режим <select id="mode" data-node="9">)";
        for (auto [v, t] : {std::pair{"1", "Первый"}, std::pair{"2", "Второй"}, std::pair{"3", "Третий"}})
            h += std::string(R"(<option value=")") + v + '"' + (mode_ == v ? " selected" : "") + ">" + t + "</option>";
        h += R"(</select></label></p><p><button id="menu-button" data-node="10">Меню</button> <button id="open-dialog" data-node="11">Диалог</button> <button id="batch" data-node="12">Тысяча изменений</button></p>)";
        h += R"(<p id="status" data-node="13">)" + status_ + "</p>";
        h += R"(<menu class="popup" id="menu" data-node="14"><li data-node="15" command="copy">Копировать</li><li data-node="16" command="paste">Вставить</li></menu></div>)";
        h += panel(n_panel_canvas, "canvas", current_ == 1);
        h += R"(<div id="canvas" data-node="18" data-mouse data-measure></div></div></div><div id="cells" data-node="19">)";
        for (int i = 0; i < cell_count; ++i)
            h += "<span data-node=\"" + std::to_string(n_first_cell + i) + "\">" + cells_[i] + "</span>";
        h += "</div></body></html>";
        return h;
    }

    void do_input(const web::input_event& e) override
    {
        using k = web::input_kind;
        switch (e.kind) {
        case k::click: click(e); break;
        case k::key: key(e); break;
        case k::value:
            if (e.node == n_select) {
                mode_ = e.text;
                report("select " + e.text);
                set_status("Режим " + e.text);
            }
            break;
        case k::mouse_down:
            if (e.node == n_canvas) {
                points_.push_back({e.x, e.y});
                draw();
            }
            break;
        case k::sizes: draw(); break;
        case k::window_close: io_.stop(); break;
        default: break;
        }
    }

private:
    static std::string tab(web::node_id n, const char* panel, const char* caption, bool current)
    {
        return "<span class=\"tab\" data-node=\"" + std::to_string(n) + "\" panel=\"" + panel + "\" data-state=\"" +
               (current ? "current" : "") + "\">" + caption + "</span>";
    }

    static std::string panel(web::node_id n, const char* name, bool expanded)
    {
        return "<div class=\"panel\" data-node=\"" + std::to_string(n) + "\" name=\"" + name + "\" data-state=\"" +
               (expanded ? "expanded" : "collapsed") + "\">";
    }

    void set_status(std::string text)
    {
        status_ = std::move(text);
        link_.set_text(1, n_status, status_);
    }

    void click(const web::input_event& e)
    {
        if (menu_shown_ && e.node != n_menu_button) {
            menu_shown_ = false;
            link_.hide_popup(1, n_menu);
        }
        switch (e.node) {
        case n_tab_main:
        case n_tab_canvas: {
            current_ = e.node == n_tab_main ? 0 : 1;
            link_.set_states(1, n_tab_main, current_ == 0 ? "current" : "");
            link_.set_states(1, n_tab_canvas, current_ == 1 ? "current" : "");
            link_.set_states(1, n_panel_main, current_ == 0 ? "expanded" : "collapsed");
            link_.set_states(1, n_panel_canvas, current_ == 1 ? "expanded" : "collapsed");
            report(std::string("tab ") + (current_ == 0 ? "main" : "canvas"));
            break;
        }
        case n_menu_button:
            menu_shown_ = true;
            link_.show_popup(1, n_menu, n_menu_button, web::popup_place::below);
            break;
        case n_copy:
        case n_paste:
            report(std::string("command ") + (e.node == n_copy ? "copy" : "paste"));
            set_status(e.node == n_copy ? "Скопировано" : "Вставлено");
            break;
        case n_dialog_button: run_dialog(); break;
        case n_batch_button:
            ++batches_;
            for (int i = 0; i < cell_count; ++i) {
                cells_[i] = std::to_string(batches_ * 10000 + i);
                link_.set_text(1, n_first_cell + i, cells_[i]);
            }
            report("batch " + std::to_string(batches_));
            break;
        case n_canvas: report("canvas click " + std::to_string(e.x) + " " + std::to_string(e.y)); break;
        default: break;
        }
    }

    // The field takes digits only; the program applies the edit and the page shows it.
    void key(const web::input_event& e)
    {
        if (e.node != n_number)
            return;
        std::string text = e.text;
        std::size_t from = std::min<std::size_t>(e.selection_start, text.size());
        std::size_t to = std::min<std::size_t>(std::max(e.selection_end, e.selection_start), text.size());
        if (e.key.size() == 1 && e.key[0] >= '0' && e.key[0] <= '9' && !e.modifiers.ctrl && !e.modifiers.alt) {
            text.replace(from, to - from, e.key);
            from += 1;
        } else if (e.key == "Backspace") {
            if (from == to && from > 0)
                --from;
            text.erase(from, to - from);
        } else if (e.key == "Delete") {
            if (from == to && to < text.size())
                ++to;
            text.erase(from, to - from);
        } else {
            report("key refused " + e.key);
            return;
        }
        number_ = text;
        link_.set_value(1, n_number, number_, std::pair<int, int>(int(from), int(from)));
        report("number " + number_);
    }

    // A modal dialog runs its own loop until it ends, as on the desktop.
    void run_dialog()
    {
        bool open = true;
        dialog_view dialog(link_, open);
        web::window_desc d;
        d.id = 2;
        d.parent = 1;
        d.kind = web::window_kind::dialog;
        d.title = "Диалог";
        d.rect = {120, 80, 300, 140};
        link_.create_window(d, dialog);
        link_.set_modal(2, true);
        report("dialog open");
        while (open && !io_.stopped())
            io_.run_one();
        link_.destroy_window(2);
        report("dialog closed");
    }

    void draw()
    {
        auto size = link_.element_size(1, n_canvas).value_or(std::pair<int, int>(320, 200));
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(size.first, 1), std::max(size.second, 1));
        cairo_t* cr = cairo_create(s);
        cairo_set_source_rgb(cr, 0.97, 0.98, 1.0);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 0.8, 0.1, 0.1);
        for (auto [x, y] : points_) {
            cairo_arc(cr, x, y, 4, 0, 6.2832);
            cairo_fill(cr);
        }
        cairo_destroy(cr);
        auto png = png_of(s);
        cairo_surface_destroy(s);
        link_.canvas_image(1, n_canvas, {reinterpret_cast<const unsigned char*>(png.data()), png.size()});
    }

    boost::asio::io_context& io_;
    web::client_link& link_;
    int current_ = 0;
    std::string number_;
    std::string mode_ = "1";
    std::string status_ = "Готово";
    bool menu_shown_ = false;
    int batches_ = 0;
    std::vector<std::string> cells_ = std::vector<std::string>(cell_count, "0");
    std::vector<std::pair<int, int>> points_;
};

} // namespace

int main(int argc, char** argv)
{
    web::server_options options;
    auto choice = web::browser_choice::automatic;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-browser") == 0)
            choice = web::browser_choice::none;
        else if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc)
            options.port = static_cast<unsigned short>(std::atoi(argv[++i]));
    }
    boost::asio::io_context io;
    web::client_link link(io, options);
    demo_page page(io, link);
    web::window_desc main_window;
    main_window.id = 1;
    main_window.title = "Демонстрация";
    link.create_window(main_window, page);
    report("url " + link.url());
    web::open_browser(link.url(), choice);
    io.run();
    return 0;
}
