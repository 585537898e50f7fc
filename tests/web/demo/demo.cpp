// A small window served to the browser: tabs, a number field that refuses letters, a select,
// a popup menu, a canvas, a frame-set, a column-resizer table, a tree list, style sets and a
// modal dialog, all pages of the engine. Browser tests and the
// benchmark drive it; it reports every event that reaches it as one line on standard output.

#include "platform/dom/graphics.hpp"

#include <cairo.h>
#include "platform/dom/kit.hpp"
#include "platform/dom/view.hpp"
#include "platform/sys/utf8.hpp"
#include "platform/web/browser.hpp"
#include "platform/web/engine_window.hpp"

#include <boost/asio/io_context.hpp>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace hl = htmlayout;
namespace web = platform::web;
using platform::sys::wide_to_utf8;

namespace {

// Writes one event as one line; a program reading the output waits for such lines.
void report(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    // Output to a pipe is buffered in blocks, so without the flush a reader would wait for a line
    // that has already been printed.
    std::fflush(stdout);
}

// Must not exceed 10000: batch() numbers the cells from batches_ * 10000, and more cells would run
// into the numbers of the next batch.
constexpr int cell_count = 1000;
// Four cells a row make 2000 numbers a table, which stay below the step of 10000 that rows() puts
// between tables.
constexpr int table_rows = 500;

// Builds the page that the handlers below work on. Its ids, "panel", "value" and "command"
// attributes are what the reports are made from, so renaming one here changes the output or
// silently disables a branch in demo::on_event.
std::string main_page()
{
    // The text is raw except for the tooltip in the middle, an ordinary literal, because "\n\r"
    // has to become real control characters there; in a raw literal the backslashes would stay.
    std::string h = R"(<html><head><title>Демонстрация</title><style>
body { padding: 10px; margin: 0; }
.tabs { behavior: tabs; }
.strip { display: flex; gap: 2px; border-bottom: 1px solid #889; }
.tab { padding: 4px 12px; border: 1px solid #889; border-bottom: none; cursor: pointer; background: #e4e7ec; }
.tab[selected] { background: #fff; font-weight: bold; }
.panel { padding: 10px; background: #fff; }
.panel:collapsed { display: none; }
#number { -filter: 0~9; }
menu.popup { list-style: none; padding: 2px; background: #fff; border: 1px solid #556; }
menu.popup li { padding: 3px 16px; cursor: pointer; }
menu.popup li:hover { background: #dde6f3; }
#canvas { behavior: demo-canvas; width: 320px; height: 200px; border: 1px solid #556; }
#cells span { display: inline-block; width: 3em; font-size: 9px; }
#status { context-menu: selector(#menu); }
.row { flow: horizontal; gap: 8px; }
#name { width: 12em; }
#source > li { draggable: only-copy; }
#target { accept-drop: selector(li); drop: insert; min-height: 2em; border: 1px dashed #889; }
#source li, #target li { padding: 2px 6px; }
.expl { behavior: frame-set; flow: horizontal; height: 100px; border: 1px solid #889; }
#left { width: 150px; } #right { width: *; }
table.resizer { behavior: column-resizer; border-collapse: collapse; }
table.resizer th, table.resizer td { border: 1px solid #889; padding: 2px 4px; text-align: left; }
#tree { display: block; width: 220px; border: 1px solid #889; }
#sets span, #sets b { color: rgb(0, 0, 255); }
div.boxed { style-set: "boxed"; }
@set boxed { :root { border: 2px solid rgb(0, 128, 0); padding: 4px; } b { color: rgb(0, 128, 0); } b::after { color: rgb(0, 128, 0); } }
#sets b::after { content: "!"; color: rgb(0, 0, 255); }
div.shared { style-set: "shared"; }
@set shared { b { color: rgb(0, 100, 0); } }
</style></head><body>
<div class="tabs">
  <div class="strip"><span class="tab" panel="main" selected>Общие</span><span class="tab" panel="canvas">Схема</span><span class="tab" panel="more">Прочее</span><span class="tab" panel="frames">Рамки</span></div>
  <div class="panel" name="main">
    <p><label>Адрес <input id="number"></label></p>
    <p><label>Режим <select id="mode"><option value="1" selected>Первый</option><option value="2">Второй</option><option value="3">Третий</option></select></label></p>
    <p><button id="menu-button">Меню</button> <button id="open-dialog">Диалог</button> <button id="batch">Тысяча изменений</button> <button id="rows">Таблица</button> <button id="print">Печать</button></p>
    <p id="status">Готово</p>
    <table id="table"><tbody></tbody></table>
    <menu class="popup" id="menu"><li command="copy">Копировать</li><li command="paste">Вставить</li></menu>
  </div>
  <div class="panel" name="canvas"><div id="canvas"></div></div>
  <div class="panel" name="more">
    <p><img id="logo" src="res:logo.png"> <span id="mark" style="display: inline-block; background: url(res:logo.png) no-repeat; width: 24px; height: 16px"></span></p>
    <p class="row"><span>Имя</span><widget type="text" id="name">abc</widget></p>
    <p class="row"><widget type="select" id="list"><option value="a">Альфа</option><option value="b">Бета</option><option value="c">Гамма</option></widget>
    <widget type="select-dropdown" id="drop" editable maxlength="8"><caption>один</caption><popup><option value="1">один</option><option value="2">два</option></popup></widget></p>
    <div class="row"><ul id="source"><li value="a">Альфа</li><li value="b">Бета</li></ul>
    <ul id="target"><li value="x">Икс</li><li value="y">Игрек</li></ul></div>
  </div>
  <div class="panel" name="frames">
    <div class="expl" id="frames"><div id="left">Слева</div><splitter id="splitter"></splitter><div id="right">Справа</div></div>
    <table class="resizer" id="grid"><tr><th id="c1" style="width: 100px">Имя</th><th id="c2" style="width: 120px">Значение</th></tr>
    <tr><td>Канал</td><td>25,5</td></tr></table>
    <widget type="select" id="tree"><option value="g">Группы<option value="g1">Группа 1</option><option value="g2">Группа 2</option></option><option value="x">Прочее</option></widget>
    <div id="sets"><widget type="badge" id="badge"><span id="in-set">в наборе</span></widget> <span id="out-set">вне набора</span>
    <div class="boxed" id="boxed"><b id="boxed-b">в рамке</b> <widget type="badge" id="inner"><b id="inner-b">внутри</b></widget></div>
    <div class="shared" id="shared"><b id="shared-b">общий</b></div>
    <div id="later"><b id="later-b">потом</b> <button id="restyle">В рамку</button></div></div>
    <p><span id="tip" title=")"
                    "первая\n\rвторая"
                    R"(">Подсказка</span> <button id="sizes">Размеры</button></p>
  </div>
</div>
<div id="cells">)";
    // The cells are direct children of #cells, as the selector in batch() expects.
    for (int i = 0; i < cell_count; ++i)
        h += "<span>0</span>";
    return h + "</div></body></html>";
}

// The id "ok" is what the handler in run_dialog() waits for.
const char* dialog_page = R"(<html><head><title>Диалог</title><style>
body { padding: 12px; margin: 0; } p { margin: 0 0 12px; }
</style></head><body><p>Параметры обмена</p><button id="ok">OK</button></body></html>)";

// A report in its page frame: the name above, the number below on the outer side of each sheet;
// its table takes its class by the engine's shorthand.
const char* print_page = R"(<html><head><title>Конфигурация Демо</title><style>
@page { margin: 3mm; }
@page :right { margin-left: calc(3mm + 20pt); @top-left { content: "Конфигурация Демо"; } @bottom-right { content: counter(page); } }
@page :left { margin-right: calc(3mm + 20pt); @top-left { content: "Конфигурация Демо"; } @bottom-left { content: counter(page); } }
table.bord td { border: 1px solid threedshadow; }
</style></head><body><h1>Отчёт</h1><table .bord #channels><tr><td>Канал 1</td></tr></table></body></html>)";

// Attributes are wide text in the engine, while the reports are UTF-8.
std::string attr(const hl::element& e, const char* name)
{
    return wide_to_utf8(e.get_attribute(name));
}

// A canvas that marks where it is pressed.
class demo_canvas : public hl::behavior {
public:
    // The name must equal the one in the page's style sheet and in demo_host, and the groups
    // listed here are what the host hands on as the subscription.
    demo_canvas() : behavior(hl::HANDLE_MOUSE | hl::HANDLE_DRAW | hl::HANDLE_KEY, "demo-canvas") {}

protected:
    // Takes key presses for itself by returning true; other key events are left to whoever comes
    // next.
    bool on_key(hl::element, hl::element, unsigned cmd, unsigned code, unsigned) override
    {
        if (cmd == hl::KEY_DOWN)
            report("canvas key " + std::to_string(code));
        return cmd == hl::KEY_DOWN;
    }

    bool on_mouse(hl::element he, hl::element, unsigned cmd, hl::point pos, unsigned buttons, unsigned) override
    {
        // A release is reported but not consumed: the next test returns false for anything other
        // than a press.
        if (cmd == hl::MOUSE_UP && (buttons & hl::MAIN_MOUSE_BUTTON))
            report("canvas up " + std::to_string(pos.x) + " " + std::to_string(pos.y));
        if (cmd != hl::MOUSE_DOWN || !(buttons & hl::MAIN_MOUSE_BUTTON))
            return false;
        report("canvas click " + std::to_string(pos.x) + " " + std::to_string(pos.y));
        points_.push_back(pos);
        // The new point is already stored, so the drawing this asks for includes it.
        he.update(hl::REDRAW_NOW);
        return true;
    }

    // Draws only the content layer and returns false for the others, leaving those to the engine.
    bool on_draw(hl::element, unsigned layer, hl::graphics* gfx, const hl::rect& area) override
    {
        if (layer != hl::DRAW_CONTENT || !gfx)
            return false;
        // Background first, then a small disc for each stored press, in the order they were made.
        // Nothing is erased singly; the picture is built anew from points_ each time.
        gfx->line_width(0);
        gfx->fill_color(hl::rgbt(247, 250, 255));
        gfx->rectangle(area.left, area.top, area.right, area.bottom);
        gfx->fill_color(hl::rgbt(204, 26, 26));
        for (auto p : points_)
            gfx->ellipse(p.x, p.y, 4, 4);
        return true;
    }

private:
    // Presses in the coordinates on_mouse received. The list only grows, for as long as the host
    // lives.
    std::vector<hl::point> points_;
};

// A 24 x 16 picture: the page's resource "logo.png".
std::string logo_png()
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 24, 16);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.2, 0.4, 0.7);
    cairo_paint(cr);
    // The drawing context is finished before the surface is written; the surface itself is needed
    // until the PNG is complete.
    cairo_destroy(cr);
    std::string png;
    cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* data, unsigned int length) {
            // Cairo may deliver the PNG in several pieces, so each is appended. The callback is a
            // plain C function pointer and cannot capture, which is why the string comes in
            // through the closure pointer.
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &png);
    cairo_surface_destroy(surface);
    return png;
}

// Behaviours by name and resources, as a module's host answers them.
class demo_host : public hl::host {
protected:
    // Both the image and the background of #mark use this one address. The picture is made anew on
    // each request, and no value means the host does not have the resource.
    std::optional<std::string> do_load_data(hl::view&, const std::string& url) override
    {
        if (url == "res:logo.png")
            return logo_png();
        return std::nullopt;
    }

    bool do_attach_behavior(hl::view&, hl::attach_request& r) override
    {
        // The cast gives the branches a common type, as hl::tabs and demo_canvas pointers do not
        // convert to each other.
        hl::behavior* b = r.name == "tabs"          ? static_cast<hl::behavior*>(&tabs_)
                          : r.name == "demo-canvas" ? &canvas_
                                                    : nullptr;
        // Other names used by the page, such as frame-set and column-resizer, are declined here
        // and are not this host's to provide.
        if (!b)
            return false;
        // The handler is a member of the host, not a new object, so elements naming the same
        // behaviour share one instance and its state, and the host must outlive the views it
        // serves.
        r.handler = b;
        r.groups = b->subscription();
        return true;
    }

private:
    hl::tabs tabs_;
    demo_canvas canvas_;
};

// Ties one page to one browser window. The page's events come up to its root, where this object is
// attached as handler; it reports them and, for buttons, changes the page or opens the dialog. The
// context and the link are only referenced and must outlive it.
class demo : public hl::event_handler {
public:
    // host_ is declared before page_, so it exists when the page takes its address and is still
    // there when the page is destroyed.
    demo(boost::asio::io_context& io, web::client_link& link)
        : event_handler(hl::HANDLE_BEHAVIOR_EVENT | hl::HANDLE_MOUSE), io_(io), link_(link), page_(&host_)
    {
        page_.load_html(main_page());
        // Attached before the window exists, so no event from the browser can arrive without a
        // handler.
        page_.root().attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT | hl::HANDLE_MOUSE);
        web::window_desc d;
        d.id = 1;
        d.title = "Демонстрация";
        window_ = std::make_unique<web::engine_window>(link_, page_, d);
        // Stopping the context ends io.run() in main, and the loop of an open dialog as well,
        // since that tests io_.stopped().
        window_->on_close([this] { io_.stop(); });
    }

    // The window refers to the page and the link and its close callback holds this object, so it
    // goes first, while all members are still alive.
    ~demo() override { window_.reset(); }

protected:
    // A drop: what was dragged, onto which element, and how.
    bool handle_mouse(hl::element, hl::mouse_params& p) override
    {
        // Shows that the wheel over the editable drop-down reaches the page's handler; other
        // targets are not reported.
        if (p.cmd == hl::MOUSE_WHEEL && attr(p.target, "id") == "drop")
            report(std::string("wheel drop ") + (p.button_state == hl::WHEEL_FORWARD ? "up" : "down"));
        // The released button and the dragging flag must come together. A list item has a value
        // and no id, the list itself an id and no value, so joining the two names either: "drop a
        // on x copy" or "drop a on target copy".
        if (p.cmd == (hl::MOUSE_UP | hl::DRAGGING) && p.dragging)
            report("drop " + attr(p.dragging, "value") + " on " + attr(p.target, "value") + attr(p.target, "id")
                   + (p.dragging_mode == hl::DRAGGING_COPY ? " copy" : " move"));
        return false;
    }

    bool on_event(hl::element, hl::element target, unsigned cmd, std::uintptr_t) override
    {
        // Events pass the root on the way down and again on the way up. Without this test the
        // first pass would have to be told apart in each case below.
        if (cmd & hl::SINKING)
            return false;
        auto id = attr(target, "id");
        switch (cmd) {
        case hl::ELEMENT_EXPANDED:
            // Tabs and tree options both send this event. The tab carries a "panel" attribute, so
            // choosing the second one gives "tab canvas"; an option is known by its element type.
            if (target.has_attribute("panel"))
                report("tab " + attr(target, "panel"));
            else if (target.get_element_type() == "option")
                report("tree expanded " + attr(target, "value"));
            break;
        case hl::ELEMENT_COLLAPSED:
            // Only the tree is reported: a tab closes whenever another opens, and that line is
            // written already.
            if (target.get_element_type() == "option")
                report("tree collapsed " + attr(target, "value"));
            break;
        case hl::EDIT_VALUE_CHANGED:
            if (id == "number" || id == "name")
                report(id + " " + wide_to_utf8(target.text()));
            // The drop-down's text is in its caption child, not in the element itself. These lines
            // start with "drop" like those of a finished drag, but have no " on " part.
            if (id == "drop")
                report("drop " + wide_to_utf8(target.find_first("caption").text()));
            break;
        case hl::SELECT_SELECTION_CHANGED:
            if (id == "list" || id == "tree")
                report(id + " " + wide_to_utf8(target.get_value().get(L"")));
            if (id == "mode") {
                // The chosen value also goes back into the page as the status text, so one choice
                // in the browser produces both a line and a change to the document.
                auto v = wide_to_utf8(target.get_value().get(L""));
                report("select " + v);
                page_.root().find_first("#status").set_text(L"Режим " + platform::sys::utf8_to_wide(v));
            }
            break;
        // Only reported. The menu is tied to #status by the context-menu property in the style
        // sheet.
        case hl::CONTEXT_MENU_REQUEST: report("context menu " + attr(target, "id")); break;
        case hl::MENU_ITEM_CLICK: {
            auto command = attr(target, "command");
            report("command " + command);
            // Anything other than "copy" is shown as pasted, so a third menu item would need a
            // branch of its own.
            page_.root().find_first("#status").set_text(command == "copy" ? L"Скопировано" : L"Вставлено");
            break;
        }
        case hl::BUTTON_CLICK:
            // Buttons are told apart by id, and one with an unknown id does nothing. The dialog's
            // button belongs to another view and does not come here. For the dialog button this
            // call returns only after the dialog has ended.
            if (id == "menu-button")
                page_.root().find_first("#menu").show_popup(target);
            else if (id == "open-dialog")
                run_dialog();
            else if (id == "batch")
                batch();
            else if (id == "rows")
                rows();
            else if (id == "print")
                link_.print(print_page);
            else if (id == "sizes")
                sizes();
            else if (id == "restyle")
                restyle();
            break;
        default: break;
        }
        // Never consumes the event, so other handlers still see it.
        return false;
    }

private:
    // The widths the engine holds for the frame-set's panes and the table's columns, and the
    // colours its style sets give: "sizes ID=VALUE;ID=VALUE...", "colours ...".
    void sizes()
    {
        // The test on the length picks the separator: "sizes" has 5 letters, so the first entry
        // follows a space and later ones a semicolon. "colours" has 7, hence the other limit
        // below.
        std::string line = "sizes";
        for (const char* id : {"left", "right", "c1", "c2"})
            line += std::string(line.size() > 5 ? ";" : " ") + id + "="
                    + wide_to_utf8(page_.root().find_first(std::string("#") + id).get_style_attribute("width"));
        report(line);
        line = "colours";
        for (const char* id : {"in-set", "out-set", "boxed-b", "inner-b", "shared-b", "later-b"})
            line += std::string(line.size() > 7 ? ";" : " ") + id + "="
                    + wide_to_utf8(page_.root().find_first(std::string("#") + id).get_style_attribute("color"));
        report(line);
    }

    // Puts "#later" into the page's "boxed" set or takes it out.
    void restyle()
    {
        hl::element later = page_.root().find_first("#later");
        // The style sheet gives the set to div.boxed, so changing the class is enough to switch
        // it, and pressing again goes back.
        later.set_attribute("class", later.get_attribute("class") == L"boxed" ? L"" : L"boxed");
    }

    void batch()
    {
        // Raised before use, so the first batch is number 1. Its cell 5 becomes 10005 and in the
        // second batch 20005; every cell's text changes each time.
        ++batches_;
        auto cells = page_.root().find_all("#cells > span");
        for (std::size_t i = 0; i < cells.size(); ++i)
            cells[i].set_text(std::to_wstring(batches_ * 10000 + static_cast<int>(i)));
        // Written once the document is changed, which says nothing about the browser having drawn
        // it yet.
        report("batch " + std::to_string(batches_));
    }

    // The table's 500 rows built again at once, four cells each, as a page fills a table.
    void rows()
    {
        ++tables_;
        auto body = page_.root().find_first("#table > tbody");
        // The old rows go first, so the table keeps 500 rows however often the button is pressed.
        body.clear();
        for (int i = 0; i < table_rows; ++i) {
            auto tr = hl::element::create("tr");
            // The row is put into the table before its cells, so each cell is added to the live
            // document, giving many small changes in one go.
            body.append(tr);
            // Numbers run on across rows: in the first table, row 2 and column 3 give 10000 + 2 *
            // 4 + 3 = 10011.
            for (int c = 0; c < 4; ++c)
                tr.append(hl::element::create("td", std::to_wstring(tables_ * 10000 + i * 4 + c)));
        }
        report("rows " + std::to_string(tables_));
    }

    // A modal dialog runs its own loop until it ends, as on the desktop.
    void run_dialog()
    {
        // Turns the OK button into a flag for the loop below. It is declared before the dialog's
        // view and so outlives it, which matters because the view holds its address.
        struct closer : hl::event_handler {
            bool open = true;
            closer() : event_handler(hl::HANDLE_BEHAVIOR_EVENT) {}
            bool on_event(hl::element, hl::element target, unsigned cmd, std::uintptr_t) override
            {
                // The exact comparison also leaves out the sinking pass, whose command has an
                // extra bit set.
                if (cmd == hl::BUTTON_CLICK && target.get_attribute("id") == L"ok") {
                    report("dialog click ok");
                    open = false;
                }
                return false;
            }
        } done;
        hl::view dialog;
        dialog.load_html(dialog_page);
        dialog.root().attach_event_handler(&done, hl::HANDLE_BEHAVIOR_EVENT);
        web::window_desc d;
        // The id must differ from the main window's 1, which is named as the parent, and be the
        // same one passed to set_modal.
        d.id = 2;
        d.parent = 1;
        d.kind = web::window_kind::dialog;
        d.title = "Диалог";
        d.rect = {120, 80, 300, 140};
        {
            // The inner block ends the window's life before "dialog closed" is reported, and
            // before the view it shows is destroyed.
            web::engine_window window(link_, dialog, d);
            // Closing the window counts as an answer too; without this the loop would go on with
            // no window left to end it.
            window.on_close([&] { done.open = false; });
            link_.set_modal(2, true);
            report("dialog open");
            // Runs the same context from inside the button's handler, one piece of work at a time,
            // so both windows stay connected and the flag is tested after each step. A stopped
            // context must end the loop too, because run_one would then return at once without
            // doing anything.
            while (done.open && !io_.stopped())
                io_.run_one();
        }
        report("dialog closed");
    }

    // From here on the order of declaration matters: members are destroyed from the bottom up, so
    // the window goes before the page and the page before its host.
    boost::asio::io_context& io_;
    web::client_link& link_;
    demo_host host_;
    hl::view page_;
    std::unique_ptr<web::engine_window> window_;
    int batches_ = 0;
    int tables_ = 0;
};

} // namespace

// Sets up the style sheet, options and connection, then lets events drive everything until the
// main window closes. The master sheet is extended first, as the page is loaded in demo's
// constructor.
int main(int argc, char** argv)
{
    // A style set of the master sheet, as a behaviour's registration adds one.
    hl::view::append_master_css(
        "widget[type=badge] { style-set: \"badge\"; }"
        "@set badge { :root { display: inline-block; background-color: rgb(255, 240, 200); padding: 2px; }"
        " span, b { color: rgb(200, 0, 0); } }"
        // A master set the page has a set of its own for: only the page's applies.
        "@set shared { :root { border: 3px solid rgb(10, 10, 10); } b { color: rgb(200, 0, 0); font-style: italic; } "
        "}");
    web::server_options options;
    auto choice = web::browser_choice::automatic;
    // The port is a separate argument after "--port"; a last "--port" with nothing behind it is
    // ignored, as are unknown arguments.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-browser") == 0)
            choice = web::browser_choice::none;
        else if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc)
            options.port = static_cast<unsigned short>(std::atoi(argv[++i]));
    }
    // The context comes first because the objects below hold on to it, and they are destroyed
    // before it in reverse order.
    boost::asio::io_context io;
    web::client_link link(io, options);
    web::child_reaper reaper(io);
    demo window(io, link);
    // Printed after the window is set up and before a browser starts, so a driving program can
    // connect by itself with "--no-browser".
    report("url " + link.url());
    web::open_browser(link.url(), choice, &reaper);
    // Returns when the window's close callback stops the context. It also runs the reaper's wait
    // for the browser process.
    io.run();
    return 0;
}
