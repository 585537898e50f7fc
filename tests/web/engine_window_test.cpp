#include "platform/web/engine_window.hpp"
#include "page_client.hpp"

#include "platform/dom/graphics.hpp"
#include "platform/dom/kit.hpp"
#include "platform/dom/view.hpp"
#include "platform/sys/text.hpp"
#include "platform/sys/utf8.hpp"

#include <expat.h>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <gtest/gtest.h>

namespace engine_window_test {

using namespace web_test;
namespace hl = htmlayout;

namespace {

class canvas : public hl::behavior {
public:
    canvas() : behavior(hl::HANDLE_MOUSE | hl::HANDLE_DRAW, "canvas") {}
    std::vector<hl::point> presses;

protected:
    bool on_mouse(hl::element, hl::element, unsigned cmd, hl::point pos, unsigned, unsigned) override
    {
        if (cmd == hl::MOUSE_DOWN)
            presses.push_back(pos);
        return false;
    }
    bool on_draw(hl::element, unsigned, hl::graphics*, const hl::rect&) override { return true; }
};

class host : public hl::host {
public:
    canvas plan;
    hl::tabs tabs;

protected:
    bool do_attach_behavior(hl::view&, hl::attach_request& r) override
    {
        hl::behavior* b = r.name == "canvas" ? static_cast<hl::behavior*>(&plan) : r.name == "tabs" ? &tabs : nullptr;
        if (!b)
            return false;
        r.handler = b;
        r.groups = b->subscription();
        return true;
    }
};

// Records the behaviour events that reach the root.
class events : public hl::event_handler {
public:
    events() : event_handler(hl::HANDLE_BEHAVIOR_EVENT) {}
    std::vector<std::pair<unsigned, std::string>> seen;

protected:
    bool on_event(hl::element, hl::element target, unsigned cmd, std::uintptr_t) override
    {
        if (!(cmd & hl::SINKING))
            seen.emplace_back(cmd, platform::sys::wide_to_utf8(target.get_attribute("id")));
        return false;
    }
};

const char* page_html = R"html(<html><head><style>
#digits { -filter: 0~9; }
#plan { behavior: canvas; width: 200px; height: 100px; }
.framed { style-set: "framed"; }
@set framed { :root { border: 1px solid red; } }
</style></head><body>
<input id="digits" value="12" onclick="alert(1)">
<input type="checkbox" id="check" checked>
<input id="off" value="7" disabled>
<input id="name" maxlength="4">
<select id="mode"><option value="1">Один</option><option value="2" selected>Два</option></select>
<p id="text" class="a">Текст &lt;b&gt;</p>
<div id="plan"></div>
<menu class="popup" id="menu"><li id="item">Пункт</li></menu>
<button id="button">Кнопка</button>
</body></html>)html";

struct fixture {
    asio::io_context io;
    web::client_link link{io};
    host h;
    hl::view view{&h};
    events root_events;
    std::unique_ptr<web::engine_window> window;

    fixture()
    {
        view.load_html(page_html);
        view.root().attach_event_handler(&root_events, hl::HANDLE_BEHAVIOR_EVENT);
        web::window_desc d;
        d.id = 1;
        window = std::make_unique<web::engine_window>(link, view, d);
    }

    std::uint64_t id(const char* selector) { return view.root().find_first(selector).node_id(); }
};

std::vector<json> of_kind(const std::vector<json>& items, const char* kind)
{
    std::vector<json> out;
    for (const auto& i : items)
        if (i["t"] == kind)
            out.push_back(i);
    return out;
}

} // namespace

TEST(engine_window, markup_carries_ids_states_values_and_marks_without_scripts)
{
    fixture f;
    auto digits = f.view.root().find_first("#digits");
    digits.set_text(L"345");
    f.view.root().find_first("#text").set_state(hl::STATE_CURRENT | hl::STATE_EXPANDED);
    auto html = f.window->html();

    EXPECT_NE(html.find("data-node=\"" + std::to_string(f.id("#digits")) + "\""), std::string::npos);
    EXPECT_NE(html.find("value=\"345\""), std::string::npos) << html;
    EXPECT_EQ(html.find("value=\"12\""), std::string::npos);
    EXPECT_NE(html.find("data-keys"), std::string::npos);
    EXPECT_EQ(html.find("onclick"), std::string::npos);
    EXPECT_NE(html.find("data-state=\"current expanded\""), std::string::npos);
    EXPECT_NE(html.find("Текст &lt;b&gt;"), std::string::npos);
    EXPECT_NE(html.find(" checked"), std::string::npos);
    EXPECT_NE(html.find("<option value=\"2\" data-node=\"" + std::to_string(f.id("option[value='2']"))
                        + "\" data-state=\"current\" selected=\"selected\">"),
              std::string::npos)
        << html;
    EXPECT_NE(html.find("data-mouse=\"\" data-measure=\"\""), std::string::npos);
    EXPECT_EQ(web::state_names(hl::STATE_HOVER | hl::STATE_DISABLED | hl::STATE_INVALID), "hover disabled invalid");
}

TEST(engine_window, markup_keeps_style_text_from_closing_its_element)
{
    hl::view v;
    v.load_html("<html><head><style>p::after { content: \"x\"; }</style></head><body><p>a</p></body></html>");
    auto style = v.root().find_first("style");
    style.set_text(L"p::after { content: \"</style><script>alert(1)</script>\" }");
    auto html = web::mirror_markup(v.root().get_node(), true);
    EXPECT_EQ(html.find("</style><script>"), std::string::npos) << html;
    EXPECT_EQ(html.find("<script>"), std::string::npos) << html;
    EXPECT_NE(html.find("&lt;\\/style&gt;"), std::string::npos) << html;
}

TEST(engine_window, keys_go_through_the_field_behaviour_and_the_page_gets_text_and_caret)
{
    fixture f;
    page browser(f.io, f.link);
    ASSERT_TRUE(browser.open());
    browser.receive();
    auto field = f.id("#digits");

    struct key_case {
        const char* what;
        const char* key;
        unsigned code;
        const char* text;
        int start, end;
        const char* shown;
        int caret;
    };
    const key_case cases[] = {
        {"digit at the page's caret", "7", 55, "12", 1, 1, "172", 2},
        {"letter refused", "a", 65, "172", 3, 3, "172", 3},
        {"digit over a selection", "9", 57, "172", 0, 2, "92", 1},
        {"backspace", "Backspace", 8, "92", 1, 1, "2", 0},
        {"delete", "Delete", 46, "2", 0, 0, "", 0},
    };
    int seq = 0;
    for (const auto& c : cases) {
        auto answer = browser.exchange({{"t", "key"},
                                        {"w", 1},
                                        {"n", field},
                                        {"key", c.key},
                                        {"code", c.code},
                                        {"text", c.text},
                                        {"start", c.start},
                                        {"end", c.end},
                                        {"seq", ++seq}});
        auto values = of_kind(answer, "value");
        ASSERT_FALSE(values.empty()) << c.what;
        EXPECT_EQ(values.back()["n"], field) << c.what;
        EXPECT_EQ(values.back()["value"], c.shown) << c.what;
        EXPECT_EQ(values.back()["start"], c.caret) << c.what;
        EXPECT_EQ(answer.back()["t"], "ack") << c.what;
        EXPECT_EQ(answer.back()["seq"], seq) << c.what;
    }
    auto changed = std::count_if(f.root_events.seen.begin(), f.root_events.seen.end(), [](const auto& e) {
        return e.first == hl::EDIT_VALUE_CHANGED && e.second == "digits";
    });
    EXPECT_EQ(changed, 4);
}

// The page sends keys as they are typed, each with the text it showed then, and shows letters
// at once only in fields the program lets it.
TEST(engine_window, keys_typed_before_an_answer_apply_in_order_to_the_program_text)
{
    fixture f;
    auto html = f.window->html();
    const auto name = f.id("#name");
    const auto digits = f.id("#digits");
    auto tag = [&](std::uint64_t n) {
        auto at = html.find("data-node=\"" + std::to_string(n) + "\"");
        return at == std::string::npos ? std::string()
                                       : html.substr(html.rfind('<', at), html.find('>', at) - html.rfind('<', at));
    };
    EXPECT_NE(tag(name).find("data-echo=\"4\""), std::string::npos) << tag(name);
    // A filtered field shows at once only the characters its filter takes; one the user may not
    // change shows only what the program answers.
    EXPECT_NE(tag(digits).find("data-echo=\"0\" data-filter=\"0~9\""), std::string::npos) << tag(digits);
    EXPECT_EQ(tag(f.id("#off")).find("data-echo"), std::string::npos) << tag(f.id("#off"));
    page browser(f.io, f.link);
    ASSERT_TRUE(browser.open());
    browser.receive();

    struct key_case {
        const char* what;
        std::uint64_t field;
        const char* key;
        unsigned code;
        const char* text; // as the page showed it
        int start;
        const char* held; // the field in the program afterwards
        int echo;
        bool behind = false;
    };
    const key_case cases[] = {
        {"first letter", name, "a", 65, "", 0, "a", 4},
        // Sent before the answers to the ones before came: the page showed its own echo.
        {"second letter", name, "b", 66, "a", 1, "ab", 4},
        {"third letter", name, "c", 67, "ab", 2, "abc", 4},
        {"a letter past the echo the page showed wrongly", name, "d", 68, "abcx", 4, "abcd", 4},
        {"past the limit", name, "e", 69, "abcd", 4, "abcd", 4},
        {"digit", digits, "3", 51, "12", 2, "123", 0},
        // The page showed a letter the filter refused: the next digit goes after the program's text.
        {"digit after a refused letter", digits, "4", 52, "123a", 4, "1234", 0},
        {"home", digits, "Home", 36, "1234", 4, "1234", 0},
        // Typed before the answer to Home: the page's caret is not where the program's is.
        {"digit after home", digits, "5", 53, "1234", 4, "51234", 0, true},
        {"digit at the page's caret again", digits, "6", 54, "51234", 5, "512346", 0},
    };
    std::uint64_t seq = 0;
    for (const auto& c : cases) {
        auto answer = browser.exchange({{"t", "key"},
                                        {"w", 1},
                                        {"n", c.field},
                                        {"key", c.key},
                                        {"code", c.code},
                                        {"text", c.text},
                                        {"start", c.start},
                                        {"end", c.start},
                                        {"behind", c.behind},
                                        {"seq", ++seq}});
        auto values = of_kind(answer, "value");
        ASSERT_FALSE(values.empty()) << c.what;
        EXPECT_EQ(values.back()["value"], c.held) << c.what;
        EXPECT_EQ(values.back()["echo"], c.echo) << c.what;
        // The text answers this key and the ones before it.
        EXPECT_EQ(values.back()["seq"], seq) << c.what;
        // So does the focus the key moved to its field.
        auto focus = of_kind(answer, "focus");
        if (seq == 1 || c.field != cases[seq - 2].field) {
            EXPECT_FALSE(focus.empty()) << c.what;
        }
        for (const auto& i : focus)
            EXPECT_EQ(i["seq"], seq) << c.what;
    }
}

// A field whose own handler hears its keys shows typed letters at once only when its style says
// that the handler just refuses some keys; the program's answer corrects the page then.
TEST(engine_window, a_field_with_a_key_handler_shows_typed_letters_when_its_style_lets_it)
{
    struct refusing : hl::event_handler {
        refusing() : event_handler(hl::HANDLE_KEY) {}
    } handler;
    asio::io_context io;
    web::client_link link{io};
    host h;
    hl::view view{&h};
    view.load_html(R"(<html><head><style>#typed { -echo: typed; -filter: 0~9; }</style></head><body>
<input id="typed"><input id="own"></body></html>)");
    for (const char* id : {"#typed", "#own"})
        view.root().find_first(id).attach_event_handler(&handler, hl::HANDLE_KEY);
    web::window_desc d;
    d.id = 1;
    web::engine_window window(link, view, d);
    const auto html = window.html();
    auto tag = [&](const char* id) {
        auto at = html.find("data-node=\"" + std::to_string(view.root().find_first(id).node_id()) + "\"");
        return html.substr(html.rfind('<', at), html.find('>', at) - html.rfind('<', at));
    };
    EXPECT_NE(tag("#typed").find("data-echo=\"0\" data-filter=\"0~9\""), std::string::npos) << tag("#typed");
    EXPECT_EQ(tag("#own").find("data-echo"), std::string::npos) << tag("#own");
}

// A click, double click or drag in a field tells the program the caret and selection the page
// put there; a key the program types at its own caret then lands at that place.
TEST(engine_window, a_click_in_a_field_gives_the_program_the_page_caret)
{
    fixture f;
    page browser(f.io, f.link);
    ASSERT_TRUE(browser.open());
    browser.receive();
    const auto digits = f.id("#digits");
    struct click_case {
        const char* what;
        const char* kind;
        const char* text; // as the page showed it
        int start;
        int end;
        const char* held; // after a key typed at the program's own caret
    };
    const click_case cases[] = {
        {"a click between the characters", "click", "12", 1, 1, "132"},
        {"a double click over the text", "dblclick", "132", 0, 3, "3"},
        {"a drag over one character", "click", "3", 0, 1, "3"},
        // The page showed a text the program does not hold: its caret is not the program's.
        {"a click in a stale text", "click", "99", 0, 0, "33"},
    };
    std::uint64_t seq = 0;
    for (const auto& c : cases) {
        browser.exchange({{"t", c.kind},
                          {"w", 1},
                          {"n", digits},
                          {"x", 2},
                          {"y", 2},
                          {"button", 0},
                          {"text", c.text},
                          {"start", c.start},
                          {"end", c.end},
                          {"seq", ++seq}});
        auto answer = browser.exchange({{"t", "key"},
                                        {"w", 1},
                                        {"n", digits},
                                        {"key", "3"},
                                        {"code", 51},
                                        {"text", ""},
                                        {"start", 0},
                                        {"end", 0},
                                        {"behind", true},
                                        {"seq", ++seq}});
        auto values = of_kind(answer, "value");
        ASSERT_FALSE(values.empty()) << c.what;
        EXPECT_EQ(values.back()["value"], c.held) << c.what;
    }
}

TEST(engine_window, page_choices_and_clicks_become_engine_input)
{
    fixture f;
    page browser(f.io, f.link);
    ASSERT_TRUE(browser.open());
    browser.receive();

    // A choice in the page's select is a click on the option: the list's events fire.
    auto answer = browser.exchange({{"t", "value"}, {"w", 1}, {"n", f.id("#mode")}, {"text", "1"}, {"seq", 1}});
    EXPECT_EQ(f.view.root().find_first("#mode").get_value().to_string(), L"1");
    EXPECT_NE(std::find(f.root_events.seen.begin(), f.root_events.seen.end(),
                        std::pair(unsigned(hl::SELECT_SELECTION_CHANGED), std::string("mode"))),
              f.root_events.seen.end());
    EXPECT_FALSE(of_kind(answer, "state").empty());

    // The page's checkbox state is what the engine decides.
    answer = browser.exchange({{"t", "value"}, {"w", 1}, {"n", f.id("#check")}, {"text", "0"}, {"seq", 2}});
    EXPECT_FALSE(f.view.root().find_first("#check").get_state(hl::STATE_CHECKED));
    auto values = of_kind(answer, "value");
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.back()["value"], "0");

    // Canvas presses carry element-relative points; its click is not a second press.
    auto plan = f.id("#plan");
    browser.exchange({{"t", "mousedown"}, {"w", 1}, {"n", plan}, {"x", 30}, {"y", 40}, {"button", 0}, {"seq", 3}});
    browser.exchange({{"t", "mouseup"}, {"w", 1}, {"n", plan}, {"x", 30}, {"y", 40}, {"button", 0}, {"seq", 4}});
    browser.exchange({{"t", "click"}, {"w", 1}, {"n", plan}, {"x", 30}, {"y", 40}, {"seq", 5}});
    ASSERT_EQ(f.h.plan.presses.size(), 1u);
    EXPECT_EQ(f.h.plan.presses[0], (hl::point{30, 40}));

    // Its size from the page makes it draw; the picture goes to the page.
    answer = browser.exchange({{"t", "sizes"}, {"w", 1}, {"items", {{plan, 210, 110, 8, 9}}}, {"seq", 6}});
    auto images = of_kind(answer, "image");
    ASSERT_EQ(images.size(), 1u);
    // The first picture goes whole.
    auto size = images[0]["size"];
    EXPECT_EQ(images[0]["area"], (json{0, 0, size[0], size[1]}));
    EXPECT_EQ(platform::sys::base64_decode(images[0]["rgba"].get<std::string>()).size(),
              size[0].get<std::size_t>() * size[1].get<std::size_t>() * 4);
    auto box = f.view.location(f.view.get_element_by_id(plan).get_node(), hl::ROOT_RELATIVE | hl::BORDER_BOX);
    EXPECT_EQ(box, (hl::rect{8, 9, 218, 119}));
}

TEST(engine_window, a_value_is_taken_only_by_a_field_the_user_may_change)
{
    fixture f;
    page browser(f.io, f.link);
    ASSERT_TRUE(browser.open());
    browser.receive();
    const auto before = f.view.root().find_first("body").text();

    struct value_case {
        const char* what;
        std::uint64_t node;
    };
    const value_case refused[] = {
        {"the document", 0},           {"the root", f.id("html")},
        {"the body", f.id("body")},    {"a paragraph", f.id("#text")},
        {"a button", f.id("#button")}, {"a disabled field", f.id("#off")},
    };
    std::uint64_t seq = 1;
    for (const auto& c : refused) {
        browser.exchange({{"t", "value"}, {"w", 1}, {"n", c.node}, {"text", "<b>подмена</b>"}, {"seq", seq++}});
        EXPECT_EQ(f.view.root().find_first("body").text(), before) << c.what;
        EXPECT_EQ(f.view.root().find_first("#off").get_value().to_string(), L"7") << c.what;
        EXPECT_FALSE(f.view.root().find_first("b")) << c.what;
    }

    // A field takes it.
    browser.exchange({{"t", "value"}, {"w", 1}, {"n", f.id("#digits")}, {"text", "345"}, {"seq", seq++}});
    EXPECT_EQ(f.view.root().find_first("#digits").get_value().to_string(), L"345");
}

TEST(engine_window, engine_changes_reach_the_page_as_one_batch)
{
    fixture f;
    page browser(f.io, f.link);
    ASSERT_TRUE(browser.open());
    browser.receive();

    asio::post(f.io, [&] {
        auto root = f.view.root();
        root.find_first("#text").set_text(L"<i>не разметка</i>");
        root.find_first("#text").set_attribute("class", L"b");
        root.find_first("#text").set_attribute("onmouseover", L"alert(1)");
        root.find_first("#button").set_state(hl::STATE_DISABLED);
        root.find_first("#menu").show_popup(root.find_first("#button"));
        root.find_first("#menu").append(hl::element::create("li", L"Новый"));
        root.find_first("#text").scroll_to_view(true);
        f.view.pump();
    });
    auto batch = browser.receive();
    std::vector<std::string> kinds_seen;
    for (const auto& i : batch)
        kinds_seen.push_back(i["t"]);
    auto text = of_kind(batch, "text");
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(text[0]["text"], "<i>не разметка</i>");
    auto attrs = of_kind(batch, "attr");
    // No on* attribute goes out; the disabled button is marked so.
    ASSERT_EQ(attrs.size(), 2u);
    EXPECT_EQ(attrs[0]["value"], "b");
    EXPECT_EQ(attrs[1]["name"], "data-off");
    EXPECT_EQ(attrs[1]["n"], f.id("#button"));
    auto states = of_kind(batch, "state");
    ASSERT_FALSE(states.empty());
    EXPECT_NE(states[0]["states"].get<std::string>().find("disabled"), std::string::npos);
    auto popups = of_kind(batch, "popup");
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]["place"], "below");
    EXPECT_EQ(popups[0]["anchor"], f.id("#button"));
    auto scrolls = of_kind(batch, "scroll");
    ASSERT_EQ(scrolls.size(), 1u);
    EXPECT_EQ(scrolls[0]["n"], f.id("#text"));
    EXPECT_EQ(scrolls[0]["top"], true);
    auto children = of_kind(batch, "children");
    ASSERT_EQ(children.size(), 1u);
    EXPECT_NE(children[0]["html"].get<std::string>().find("Новый"), std::string::npos);
    EXPECT_NE(children[0]["html"].get<std::string>().find("data-node="), std::string::npos);
}

TEST(engine_window, what_the_engine_counts_disabled_is_marked_so_down_to_the_fields_inside)
{
    fixture f;
    // The field disabled in its markup is disabled in the page's too.
    const auto html = f.window->html();
    const auto off = html.find("id=\"off\"");
    ASSERT_NE(off, std::string::npos);
    const auto tag = html.substr(off, html.find('>', off) - off);
    EXPECT_NE(tag.find("data-off=\"\""), std::string::npos) << tag;
    EXPECT_NE(tag.find("disabled=\"disabled\""), std::string::npos) << tag;
    page browser(f.io, f.link);
    ASSERT_TRUE(browser.open());
    browser.receive();

    struct step {
        const char* what;
        std::function<void(hl::element body)> change;
        std::optional<bool> off; // the mark the fields inside get; nullopt: no mark sent
    };
    const step steps[] = {
        {"the body disabled", [](hl::element b) { b.set_state(hl::STATE_DISABLED); }, true},
        {"enabled", [](hl::element b) { b.set_state(0, hl::STATE_DISABLED); }, false},
        {"a disabled attribute", [](hl::element b) { b.set_attribute("disabled", L""); }, true},
        {"a hover state meanwhile", [](hl::element b) { b.set_state(hl::STATE_HOVER); }, std::nullopt},
        {"the attribute removed", [](hl::element b) { b.remove_attribute("disabled"); }, false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        asio::post(f.io, [&] {
            s.change(f.view.root().find_first("body"));
            f.view.pump();
        });
        auto batch = browser.receive();
        std::map<std::uint64_t, json> marks;
        for (const auto& a : of_kind(batch, "attr"))
            if (a["name"] == "data-off")
                marks[a["n"].get<std::uint64_t>()] = a["value"];
        for (const char* field : {"#digits", "#check", "#button"}) {
            SCOPED_TRACE(field);
            if (!s.off) {
                EXPECT_FALSE(marks.contains(f.id(field)));
                continue;
            }
            ASSERT_TRUE(marks.contains(f.id(field)));
            EXPECT_EQ(marks[f.id(field)], *s.off ? json("") : json(nullptr));
        }
        // The field disabled by its own markup stays so, marked once.
        EXPECT_FALSE(marks.contains(f.id("#off")));
    }
}

TEST(engine_window, an_element_that_takes_or_leaves_a_style_set_later_is_marked_so_in_the_page)
{
    fixture f;
    f.view.root().find_first("#button").set_attribute("class", L"framed");
    EXPECT_NE(f.window->html().find("data-set=\"framed\""), std::string::npos);
    page browser(f.io, f.link);
    ASSERT_TRUE(browser.open());
    browser.receive();

    struct step {
        const char* id;
        const wchar_t* cls;
        json want; // the data-set value sent, null for a removal
    };
    const step steps[] = {{"#text", L"framed", "framed"}, {"#text", L"a", nullptr}, {"#button", L"", nullptr}};
    for (const auto& s : steps) {
        asio::post(f.io, [&] {
            f.view.root().find_first(s.id).set_attribute("class", s.cls);
            f.view.pump();
        });
        std::vector<json> sets;
        for (const auto& a : of_kind(browser.receive(), "attr"))
            if (a["name"] == "data-set")
                sets.push_back(a);
        ASSERT_EQ(sets.size(), 1u) << s.id;
        EXPECT_EQ(sets[0]["n"], f.id(s.id));
        EXPECT_EQ(sets[0]["value"], s.want) << s.id;
    }
}

namespace {

// The element paths an XML parser builds from markup ("widget/caption"), or the parser's error.
struct xml_paths {
    std::vector<std::string> stack;
    std::vector<std::string> paths;
    std::map<std::string, std::string> titles;
    std::string error;
};

xml_paths parse_xml(const std::string& markup)
{
    xml_paths out;
    XML_Parser p = XML_ParserCreate("UTF-8");
    XML_SetUserData(p, &out);
    XML_SetElementHandler(
        p,
        [](void* data, const XML_Char* name, const XML_Char** atts) {
            auto& o = *static_cast<xml_paths*>(data);
            o.stack.emplace_back(name);
            std::string path;
            for (const auto& s : o.stack)
                path += (path.empty() ? "" : "/") + s;
            o.paths.push_back(path);
            for (int i = 0; atts[i]; i += 2)
                if (std::string(atts[i]) == "title")
                    o.titles[name] = atts[i + 1];
        },
        [](void* data, const XML_Char*) { static_cast<xml_paths*>(data)->stack.pop_back(); });
    std::string doc = "<mirror>" + markup + "</mirror>";
    if (XML_Parse(p, doc.data(), static_cast<int>(doc.size()), 1) == XML_STATUS_ERROR)
        out.error = XML_ErrorString(XML_GetErrorCode(p));
    XML_ParserFree(p);
    return out;
}

bool has(const xml_paths& x, std::string_view suffix)
{
    return std::any_of(x.paths.begin(), x.paths.end(), [&](const std::string& p) {
        return p.size() >= suffix.size() && p.compare(p.size() - suffix.size(), suffix.size(), suffix) == 0;
    });
}

} // namespace

// The page builds the mirror with an XML parser: what HTML's context rules would move or drop
// (a caption outside a table, rows added to a table, nested options) stays where the engine has it.
TEST(engine_window, markup_is_well_formed_xml_keeping_every_node_where_the_engine_has_it)
{
    hl::view v;
    v.load_html(
        "<html><body><widget type=select-dropdown id=dd><popup><option>a</option></popup></widget>"
        "<table id=t></table><select id=tree></select><p id=p>x</p><input id=i value=1><br></body></html>");
    auto root = v.root();
    root.find_first("#dd").insert(hl::element::create("caption", L"Подпись & <b>"), 0);
    auto tr = hl::element::create("tr");
    root.find_first("#t").append(tr);
    tr.append(hl::element::create("td", L"ячейка"));
    auto outer = hl::element::create("option", L"ветвь");
    root.find_first("#tree").append(outer);
    outer.append(hl::element::create("option", L"лист"));
    auto p = root.find_first("#p");
    p.set_attribute("title", L"первая\n\rвторая \"строка\"\r\nтретья");
    p.set_text(std::wstring(L"управляющий\x01символ"));

    auto x = parse_xml(web::mirror_markup(root.get_node(), true));
    ASSERT_EQ(x.error, "") << web::mirror_markup(root.get_node(), true);
    // A canvas that also takes keys is marked for both once.
    struct keyed_canvas : hl::behavior {
        keyed_canvas() : behavior(hl::HANDLE_DRAW | hl::HANDLE_KEY | hl::HANDLE_MOUSE, "keyed") {}
    } keyed;
    struct keyed_host : hl::host {
        hl::behavior* b;
        explicit keyed_host(hl::behavior* k) : b(k) {}
        bool do_attach_behavior(hl::view&, hl::attach_request& r) override
        {
            r.handler = b;
            r.groups = b->subscription();
            return r.name == "keyed";
        }
    } kh(&keyed);
    hl::view kv(&kh);
    kv.load_html("<html><head><style>div { behavior: keyed; }</style></head><body><div id=k></div></body></html>");
    auto k = parse_xml(web::mirror_markup(kv.root().get_node(), true));
    EXPECT_EQ(k.error, "") << web::mirror_markup(kv.root().get_node(), true);
    EXPECT_TRUE(has(x, "widget/caption"));
    EXPECT_TRUE(has(x, "table/tr/td"));
    EXPECT_TRUE(has(x, "select/ordik-option/ordik-option"));
    EXPECT_TRUE(has(x, "body/input"));
    // Tooltip lines: one break each, none turned into a space by the parser.
    EXPECT_EQ(x.titles["p"], "первая\nвторая \"строка\"\nтретья");
}

// Fields whose text the engine owns go to the page as text fields whatever their type, so the
// page shows "25,5" and "0:00:00" as the engine has them; a slider is the page's range input,
// and a position from the page moves it only when it is a whole number.
TEST(engine_window, engine_fields_are_text_fields_and_sliders_ranges)
{
    asio::io_context io;
    web::client_link link{io};
    hl::view v;
    v.load_html(
        "<html><body><input type=number id=real><input type=time id=time>"
        "<input type=hslider id=level min=0 max=10 value=3></body></html>");
    v.root().find_first("#real").set_text(L"25,5");
    v.root().find_first("#time").set_text(L"0:00:00");
    web::window_desc d;
    d.id = 1;
    web::engine_window w(link, v, d);
    auto x = parse_xml(w.html());
    ASSERT_EQ(x.error, "");
    auto html = w.html();
    auto tag_of = [&](const char* id) {
        auto at = html.find(std::string("id=\"") + id + "\"");
        return html.substr(html.rfind('<', at), html.find('>', at) - html.rfind('<', at) + 1);
    };
    for (const auto& [id, type, value] :
         {std::tuple{"real", "number", "25,5"}, std::tuple{"time", "time", "0:00:00"}}) {
        auto tag = tag_of(id);
        EXPECT_NE(tag.find(" type=\"text\""), std::string::npos) << tag;
        EXPECT_NE(tag.find(std::string(" data-type=\"") + type + "\""), std::string::npos) << tag;
        EXPECT_NE(tag.find(std::string(" value=\"") + value + "\""), std::string::npos) << tag;
    }
    auto slider = tag_of("level");
    EXPECT_NE(slider.find(" type=\"range\""), std::string::npos) << slider;
    EXPECT_NE(slider.find(" max=\"10\""), std::string::npos) << slider;

    page browser(io, link);
    ASSERT_TRUE(browser.open());
    browser.receive();
    auto level = v.root().find_first("#level");
    browser.exchange({{"t", "value"}, {"w", 1}, {"n", level.node_id()}, {"text", "7"}, {"seq", 1}});
    EXPECT_EQ(v.get_value(level).get(0), 7);
    browser.exchange({{"t", "value"}, {"w", 1}, {"n", level.node_id()}, {"text", "7x"}, {"seq", 2}});
    EXPECT_EQ(v.get_value(level).get(0), 7);
}

// A slider's position goes to the page with the number of the page's input the program had
// applied: the page tells an answer to the user's move from a position sent before it.
TEST(engine_window, a_sliders_position_names_the_input_it_answers)
{
    asio::io_context io;
    web::client_link link{io};
    hl::view v;
    v.load_html("<html><body><input type=hslider id=level min=0 max=10 value=3></body></html>");
    web::window_desc d;
    d.id = 1;
    web::engine_window w(link, v, d);
    page browser(io, link);
    ASSERT_TRUE(browser.open());
    browser.receive();
    auto level = v.root().find_first("#level");
    auto position = [](const std::vector<json>& batch) {
        std::vector<json> out;
        for (const auto& a : of_kind(batch, "attr"))
            if (a["name"] == "value")
                out.push_back(a);
        return out;
    };
    struct step {
        const char* what;
        std::optional<int> moved; // the page's position, or the program moves the slider to 5
        const char* value;
        int seq;
    };
    const step steps[] = {
        {"the user's move", 7, "7", 1},
        {"the next move", 9, "9", 2},
        {"the program's own move after them", std::nullopt, "5", 2},
    };
    int seq = 0;
    for (const auto& s : steps) {
        std::vector<json> batch;
        if (s.moved) {
            batch = browser.exchange(
                {{"t", "value"}, {"w", 1}, {"n", level.node_id()}, {"text", std::to_string(*s.moved)}, {"seq", ++seq}});
        } else {
            level.set_value(hl::value(5));
            v.flush_changes();
            batch = browser.receive();
        }
        auto moves = position(batch);
        ASSERT_EQ(moves.size(), 1u) << s.what;
        EXPECT_EQ(moves[0]["value"], s.value) << s.what;
        EXPECT_EQ(moves[0]["seq"], s.seq) << s.what;
    }
}

// A canvas updated without "now" (by a handler, or outside any input) is drawn once the input
// ends, and its picture goes to the page with that batch.
TEST(engine_window, a_canvas_updated_without_now_is_drawn_when_the_input_ends)
{
    struct pictures : hl::mirror {
        int count = 0;
        void do_take(hl::view&, const std::vector<hl::change>& batch) override
        {
            count += static_cast<int>(std::count_if(
                batch.begin(), batch.end(), [](const hl::change& c) { return c.kind == hl::change_kind::canvas; }));
        }
    } page;
    host h;
    hl::view v(&h);
    v.load_html(page_html);
    auto plan = v.root().find_first("#plan");
    ASSERT_NE(plan.node_id(), 0u); // the page knows it
    v.take_changes();
    v.set_mirror(&page);
    auto canvases = [&] { return std::exchange(page.count, 0); };
    v.update(plan, 0);
    EXPECT_EQ(canvases(), 1);
    // Several updates in one input draw once, when it ends.
    struct updater : hl::event_handler {
        hl::element plan;
        hl::view* v = nullptr;
        updater() : event_handler(hl::HANDLE_BEHAVIOR_EVENT) {}
        bool on_event(hl::element, hl::element, unsigned cmd, std::uintptr_t) override
        {
            if (cmd == hl::BUTTON_CLICK) {
                v->update(plan, 0);
                v->update(v->root(), hl::RESET_STYLE_THIS);
            }
            return false;
        }
    } handler;
    handler.plan = plan;
    handler.v = &v;
    v.root().attach_event_handler(&handler, hl::HANDLE_BEHAVIOR_EVENT);
    v.click(v.root().find_first("#button"));
    EXPECT_EQ(canvases(), 1);
    v.click(v.root().find_first("#text"));
    EXPECT_EQ(canvases(), 0);
    v.root().detach_event_handler(&handler);
    v.set_mirror(nullptr);
}

TEST(engine_window, keys_after_a_tab_the_page_moved_on_wrongly_go_where_the_program_focus_is)
{
    fixture f;
    const auto html = f.window->html();
    auto tag = [&](std::uint64_t n) {
        auto at = html.find("data-node=\"" + std::to_string(n) + "\"");
        return html.substr(html.rfind('<', at), html.find('>', at) - html.rfind('<', at));
    };
    // The page follows the program's Tab order along the marked elements.
    for (const char* stop : {"#digits", "#check", "#name", "#mode", "#button"})
        EXPECT_NE(tag(f.id(stop)).find("data-tab=\"\""), std::string::npos) << tag(f.id(stop));
    EXPECT_EQ(tag(f.id("#text")).find("data-tab"), std::string::npos) << tag(f.id("#text"));
    page browser(f.io, f.link);
    ASSERT_TRUE(browser.open());
    browser.receive();

    const auto check = f.id("#check");
    const auto name = f.id("#name");
    const auto mode = f.id("#mode");
    const auto button = f.id("#button");
    std::uint64_t seq = 0;
    auto key = [&](std::uint64_t n, const char* k, unsigned code, const char* text, std::uint64_t to = 0) {
        // The caret at the end of the text the page shows.
        const auto end = std::string_view(text).size();
        json m{{"t", "key"},   {"w", 1},       {"n", n},     {"key", k},    {"code", code},
               {"text", text}, {"start", end}, {"end", end}, {"seq", ++seq}};
        if (to)
            m["target"] = to;
        return browser.exchange(m);
    };
    auto focused = [&](const std::vector<json>& answer) {
        auto items = of_kind(answer, "focus");
        return items.empty() ? std::uint64_t(0) : items.back()["n"].get<std::uint64_t>();
    };
    browser.exchange({{"t", "focus"}, {"w", 1}, {"n", check}, {"seq", ++seq}});
    // The page guessed the button; the program's Tab goes to the name, and says so.
    EXPECT_EQ(focused(key(check, "Tab", 9, "", button)), name);
    // A key the page sent for the button before it heard goes to the name, with the name's text.
    auto answer = key(button, "a", 65, "");
    EXPECT_EQ(f.view.root().find_first("#name").text(), L"a");
    EXPECT_EQ(focused(answer), 0u);
    // Once the page has caught up, its keys name the name field.
    key(name, "b", 66, "a");
    EXPECT_EQ(f.view.root().find_first("#name").text(), L"ab");
    // A right guess: the focus moves as the page moved it, and keys for it stay there.
    EXPECT_EQ(focused(key(name, "Tab", 9, "ab", mode)), mode);
    EXPECT_EQ(f.view.focus_element().node_id(), mode);
    key(mode, "Tab", 9, "", button);
    EXPECT_EQ(f.view.focus_element().node_id(), button);
}

} // namespace engine_window_test
