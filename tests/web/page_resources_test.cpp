/*
 * Checks how the engine's CSS and res: names are turned into something a browser can use, first as
 * pure text and then over real HTTP. The css_dialect tests call the translation functions directly
 * and compare whole output strings. The page_resources tests build a served_page, whose host
 * supplies the bytes, whose view holds the document and whose window exposes both through the
 * link. Requests run on a second thread while the test's thread turns the io_context that answers
 * them. Tests that watch the page socket must read its opening batch before they trigger the
 * message they look for.
 */
#include "platform/web/css_dialect.hpp"
#include "platform/web/engine_window.hpp"
#include "page_client.hpp"

#include "platform/dom/view.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace page_resources_test {

using namespace web_test;
namespace hl = htmlayout;

namespace {

// What raises a style set's selectors above the page's.
#define W ":not(#ordik-set):not(#ordik-set):not(#ordik-set):not(#ordik-set)"

// Stands in for the address a link would give a window. A res: name is appended to it, so
// "res:x.png" must come out as "/T/res/1/x.png". The page_resources tests compute their own prefix
// from the running link.
constexpr const char* prefix = "/T/res/1/";

// Browser holds the exact text expected, spacing and order included, so a harmless change in how
// output is joined also fails here. An empty string means that the whole input is dropped.
struct css_case {
    const char* what;
    const char* engine;
    const char* browser;
};

} // namespace

TEST(css_dialect, declarations_become_browser_css)
{
    // Order matters in these expectations. A flow is replaced where it stands, while the display
    // it needs goes to the end: "display: inline-block; flow: vertical" keeps its first display
    // and gains a later inline-flex, which wins in the cascade. With "display: none" nothing is
    // appended, since a later display would show the hidden box. A star becomes a custom property,
    // 2* giving "--ordik-w: 2", which takes effect through the rule that sheets add for the
    // children of a flow.
    const css_case cases[] = {
        {"horizontal flow", "flow: horizontal", "flex-flow: row; display: flex"},
        {"vertical flow", "flow:vertical", "flex-flow: column; display: flex"},
        {"wrapping flow", "flow: horizontal-flow", "flex-flow: row wrap; display: flex"},
        {"flow of an inline block", "display: inline-block; flow: vertical",
         "display: inline-block; flex-flow: column; display: inline-flex"},
        {"flow of a hidden box", "flow: horizontal; display: none", "flex-flow: row; display: none"},
        {"stack", "flow: stack", "display: grid"},
        {"text flow is the browser's", "flow: text; color: red", "color: red"},
        {"star width", "width: *", "--ordik-w: 1"},
        {"weighted star", "width: 2*", "--ordik-w: 2"},
        {"half star height", "height:0.5*", "--ordik-h: 0.5"},
        {"star size", "size: *", "--ordik-w: 1; --ordik-h: 1"},
        {"star margin", "margin-right: *", "margin-right: auto"},
        {"star with no meaning here", "min-width: *", ""},
        {"dip", "min-height: 10dip; width: 2.5dip", "min-height: 10px; width: 2.5px"},
        {"dip only as a unit", "font-family: dipper", "font-family: dipper"},
        {"intrinsic sizes", "width: max-intrinsic; height: min-intrinsic", "width: max-content; height: min-content"},
        {"system colours", "background: threedface; border-bottom: 1px solid threedshadow; color: windowtext",
         "background: #f0f0f0; border-bottom: 1px solid #a0a0a0; color: #000000"},
        {"colour function and dashed names", "color: color(window-text); background-color: color(highlight)",
         "color: #000000; background-color: #3399ff"},
        {"colour names only where colours go", "font-family: menu; cursor: default",
         "font-family: menu; cursor: default"},
        {"scroll bar width in calc", "min-width: calc(18em - system-scrollbar-width() / 2 + 0.6em)",
         "min-width: calc(18em - 17px / 2 + 0.6em)"},
        {"hidden-scroll", "overflow-x: hidden-scroll", "overflow-x: hidden"},
        {"engine properties go",
         "behavior: myinput; -filter: 0~9; context-menu: url(res:menu.html); draggable: only-copy; accept-drop: "
         "selector(li); drop: insert",
         ""},
        {"browser custom properties stay", "--x: 1; -webkit-user-select: none", "--x: 1; -webkit-user-select: none"},
        {"res image", "background-image: url(res:edit-add.png)", "background-image: url(\"/T/res/1/edit-add.png\")"},
        {"quoted res image", "background: url('res:a b.png') no-repeat",
         "background: url(\"/T/res/1/a%20b.png\") no-repeat"},
        {"theme images go", "background-image: url(theme:edit-normal); color: red", "color: red"},
        {"stretched image", "background: url(res:x.png) stretch",
         "background: url(\"/T/res/1/x.png\"); background-size: 100% 100%"},
        {"stretch repeat", "background-repeat: stretch", "background-repeat: no-repeat; background-size: 100% 100%"},
        {"foreign URLs go", "background: url(http://example.test/x.png); list-style-image: url(javascript:alert(1))",
         ""},
        {"data images stay", "background: url(data:image/png;base64,AAAA)",
         "background: url(\"data:image/png;base64,AAAA\")"},
        {"important", "width: * !important; color: windowtext !important",
         "--ordik-w: 1 !important; color: #000000 !important"},
        {"strings untouched", "content: \"10dip threedface\"", "content: \"10dip threedface\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(web::browser_declarations(c.engine, prefix), c.browser) << c.what;
    // Without a prefix a res: reference has nowhere to go.
    EXPECT_EQ(web::browser_declarations("background: url(res:x.png); color: red", ""), "color: red");
}

TEST(css_dialect, style_sheets_keep_their_rules_and_give_flows_to_their_children)
{
    // A flow yields a second rule for its children, growing them by --ordik-w in a row and by
    // --ordik-h in a column. Its parent selector sits in :where, which has no specificity, so
    // ordinary rules for a child still win. W is pasted in by string literal concatenation; each
    // of its four :not(#...) counts as one id, so a set's rule outweighs a page selector with up
    // to three ids. Pseudo-elements stay outside :is and :where, which cannot contain them.
    const css_case cases[] = {
        {"flow rule and its children", "div.bar { flow: horizontal; }",
         "div.bar{flex-flow: row; display: flex}:where(div.bar)>*{flex-grow: var(--ordik-w)}"},
        {"vertical children take heights", ".col, .c2 { flow: vertical }",
         ".col, .c2{flex-flow: column; display: flex}:where(.col, .c2)>*{flex-grow: var(--ordik-h)}"},
        {"stacked children share the cell", "#s { flow: stack }", "#s{display: grid}:where(#s)>*{grid-area: 1 / 1}"},
        {"states", "li:current, .tabs > .panel:expanded, a:hover, p::first-line, :not(:checked) {}",
         "li[data-state~=\"current\"], .tabs > .panel[data-state~=\"expanded\"], a:hover, p::first-line, "
         ":not([data-state~=\"checked\"]){}"},
        {"marked invalid by a behaviour's attribute too", "input:invalid { color: red }",
         "input:is([data-state~=\"invalid\"], [invalid]){color: red}"},
        {"disabled inside a disabled panel too", "input:disabled, .x:readonly {}",
         "input:is([data-state~=\"disabled\"], [data-state~=\"disabled\"] *), .x:is([data-state~=\"readonly\"], "
         "[readonly]){}"},
        {"comments", "/* a { } */ p { /* x */ color: red }", "p{color: red}"},
        {"imports of resources",
         "@import url(res:global.css); @import \"res:tabs.css\"; @import url(http://x.test/a.css); p{}",
         "@import url(\"/T/res/1/global.css\");@import url(\"/T/res/1/tabs.css\");p{}"},
        {"media blocks", "@media print { frame#content { size: * } }",
         "@media print{frame#content{--ordik-w: 1; --ordik-h: 1}}"},
        {"constants go", "@const X: 1; p { width: 1dip }", "p{width: 1px}"},
        {"a style set applies below its root, ':root' being that root, and outweighs the page",
         "@set \"ip\" { :root { color: red } caption, span::before { width: 2dip } } p { color: blue }",
         "@scope ([data-set=\"ip\"]) to ([data-set]){:is(:scope)" W "{color: red}:is(caption)" W ", :is(span)" W
         "::before{width: 2px}}p{color: blue}"},
        {"a set's pseudo-elements weigh as its other rules",
         "@set s { ::selection, a:hover::after, [title='a::b'] { color: red } }",
         "@scope ([data-set=\"s\"]) to ([data-set]){:is(*)" W "::selection, :is(a:hover)" W
         "::after, :is([title='a::b'])" W "{color: red}}"},
        {"options of trees are options", "option[active], select>option, #x option.y, [value=option] {}",
         ":is(option, ordik-option)[active], select>:is(option, ordik-option), #x :is(option, ordik-option).y, "
         "[value=option]{}"},
        {"a set inside a set is not one", "@set a { @set b { p { color: red } } }",
         "@scope ([data-set=\"a\"]) to ([data-set]){}"},
        {"page rules", "@page :left { margin-left: 10dip }", "@page :left{margin-left: 10px}"},
        {"template", ":root[page-parity=odd] text#footer { text-align:left; }",
         ":root[page-parity=odd] text#footer{text-align: left}"},
        {"unclosed block", "p { color: red", "p{color: red}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(web::browser_css(c.engine, prefix), c.browser) << c.what;
}

// Wrapping the selector in :where brings its weight to zero, so even a bare element selector on
// the page beats it. In the example only ::after keeps its own weight. Rules inside a master set
// still carry W, and differ from a page's set by the extra [data-set-master] condition.
TEST(css_dialect, master_rules_weigh_less_than_any_page_rule)
{
    // A master set applies only where the engine marks the set as the master's.
    EXPECT_EQ(web::browser_master_css("input[type=x], p::after { color: red } @set s { :root { color: blue } }", ""),
              ":where(input[type=x]), :where(p)::after{color: red}"
              "@scope ([data-set=\"s\"][data-set-master]) to ([data-set]){:is(:scope)" W "{color: blue}}");
}

TEST(css_dialect, resource_names_are_plain_names)
{
    // The name is percent-decoded once and then judged. "a%20b.PNG" becomes "a b.PNG", and a
    // subfolder is allowed.
    EXPECT_EQ(web::resource_name("edit-add.png"), "edit-add.png");
    EXPECT_EQ(web::resource_name("a%20b.PNG"), "a b.PNG");
    EXPECT_EQ(web::resource_name("korda46t/msch_1.png"), "korda46t/msch_1.png");
    // Checks must follow decoding, or "%2e%2e/x.png" would pass as a harmless name. "a%252e.png"
    // decodes to "a%2e.png" and is refused, so that a second decoding elsewhere cannot change its
    // meaning. Cut-off or non-hex escapes, an encoded NUL, backslashes, colons and empty or dot
    // segments are refused too.
    for (const char* bad : {"", "/etc/passwd.png", "../x.png", "a/../../x.png", "%2e%2e/x.png", "a//b.png", "./a.png",
                            "a\\b.png", "a%00.png", "a%2", "a%zz.png", "c:x.png", "a%252e.png"})
        EXPECT_FALSE(web::resource_name(bad)) << bad;
    // The extension is matched without regard to case. An empty type marks a name that is not to
    // be served, which is how pages and scripts are kept out even when the host could load them.
    EXPECT_EQ(web::resource_content_type("a.PNG"), "image/png");
    EXPECT_EQ(web::resource_content_type("global.css"), "text/css; charset=utf-8");
    EXPECT_EQ(web::resource_content_type("editor.html"), "");
    EXPECT_EQ(web::resource_content_type("x.js"), "");
    EXPECT_EQ(web::resource_content_type("noext"), "");
    // Escaping works on UTF-8 bytes, so one letter may give two escapes, while the slash between
    // folders stays as it is.
    EXPECT_EQ(web::resource_url("/T/res/1/", "a b/ü.png"), "/T/res/1/a%20b/%C3%BC.png");
}

namespace {

// Resources of the page: two pictures and a sheet, and a secret that is not a resource.
class resources : public hl::host {
protected:
    // Answers by exact name, apart from the passwd case. Returning no value is what makes
    // "missing.png" an unknown resource.
    std::optional<std::string> do_load_data(hl::view&, const std::string& url) override
    {
        // The length is 8 signature bytes plus 5 for "-logo"; the served body is compared with the
        // same 13 bytes.
        if (url == "res:logo.png")
            return std::string("\x89PNG\r\n\x1a\n-logo", 13);
        if (url == "res:global.css")
            return std::string(".bar { flow: horizontal; background: url(res:logo.png) }");
        // Loadable on purpose: the 404 expected for it over HTTP then proves a refusal by type,
        // not a failed load.
        if (url == "res:editor.html")
            return std::string("<p>page</p>");
        // Bait for the traversal cases. Should such a path ever reach the host, the reply would
        // contain "root:", which those cases search for.
        if (url.find("passwd") != std::string::npos)
            return std::string("root:x:0:0");
        return std::nullopt;
    }
};

// Member order is part of the design: link is built on io, view on host, and window on link and
// view. Destruction runs the other way, so the window goes while everything it refers to is still
// alive.
struct served_page {
    asio::io_context io;
    web::client_link link{io};
    resources host;
    hl::view view{&host};
    std::unique_ptr<web::engine_window> window;

    served_page()
    {
        // The same sheet is named by a link element and by an @import, and one image points to a
        // foreign site, so a single page covers what is rewritten and what is dropped.
        view.load_html(
            R"(<html><head><link rel="stylesheet" href="res:global.css"><style>@import url(res:global.css);</style></head>
<body><img id="logo" src="res:logo.png"><div id="bg" style="background-image: url(res:logo.png); width: *"></div>
<img id="far" src="http://example.test/x.png"></body></html>)");
        web::window_desc d;
        // This id is the 7 in the "res/7/" paths below; 8 serves as the unknown window.
        d.id = 7;
        window = std::make_unique<web::engine_window>(link, view, d);
    }

    reply get(const std::string& target)
    {
        // fetch blocks until it has a reply, and only this thread runs io. Called directly, it
        // would wait for an answer that nobody could produce.
        return off_thread(io, [&] { return fetch(link.port(), target, host_of(link)); });
    }
};

} // namespace

TEST(page_resources, markup_refers_to_resources_under_the_token)
{
    served_page p;
    auto prefix = path_of(p.link) + "res/7/";
    EXPECT_EQ(p.link.resource_prefix(7), prefix);
    auto html = p.window->html();
    EXPECT_NE(html.find("src=\"" + prefix + "logo.png\""), std::string::npos) << html;
    // The quotes of the rewritten url() appear as &quot; because the declaration sits inside a
    // double-quoted attribute.
    EXPECT_NE(html.find("style=\"background-image: url(&quot;" + prefix + "logo.png&quot;); --ordik-w: 1\""),
              std::string::npos)
        << html;
    EXPECT_NE(html.find("@import url(\"" + prefix + "global.css\");"), std::string::npos) << html;
    EXPECT_EQ(html.find("<link"), std::string::npos);
    EXPECT_EQ(html.find("example.test"), std::string::npos);

    // Attribute changes are mapped as the markup is.
    page browser(p.io, p.link);
    ASSERT_TRUE(browser.open());
    // Takes the opening batch off the socket, so that the next receive returns the one carrying
    // the attribute change.
    browser.receive();
    auto logo = p.view.root().find_first("#logo");
    logo.set_attribute("src", L"res:other.png");
    p.view.pump();
    bool seen = false;
    // A failed read gives an empty batch, which leaves seen false and fails the test.
    for (const auto& item : browser.receive())
        if (item["t"] == "attr" && item["name"] == "src")
            seen = item["value"] == prefix + "other.png";
    EXPECT_TRUE(seen);
}

TEST(page_resources, served_with_their_type_and_sheets_in_the_browser_dialect)
{
    served_page p;
    auto prefix = path_of(p.link) + "res/7/";
    auto png = p.get(prefix + "logo.png");
    EXPECT_EQ(png.status, 200);
    EXPECT_EQ(png.content_type, "image/png");
    EXPECT_EQ(png.body, std::string("\x89PNG\r\n\x1a\n-logo", 13));
    auto css = p.get(prefix + "global.css");
    EXPECT_EQ(css.status, 200);
    EXPECT_EQ(css.content_type, "text/css; charset=utf-8");
    // The url() inside the sheet gets the same token and window prefix as the sheet itself, so the
    // browser can follow it.
    EXPECT_EQ(css.body, ".bar{flex-flow: row; background: url(\"" + prefix
                            + "logo.png\"); display: flex}:where(.bar)>*{flex-grow: var(--ordik-w)}");
}

TEST(page_resources, refused_without_the_token_and_for_anything_but_a_resource)
{
    served_page p;
    auto base = path_of(p.link);
    struct refusal {
        const char* what;
        std::string target;
        int status;
    };
    // The token is judged first: without the right one the answer is 403, and 404 is given only
    // beneath it. fetch sends each target exactly as written, so dot segments reach the program
    // unresolved, unlike from a browser that would fold them away.
    const refusal cases[] = {
        {"no token", "/res/7/logo.png", 403},
        {"wrong token", "/" + std::string(64, '0') + "/res/7/logo.png", 403},
        {"unknown resource", base + "res/7/missing.png", 404},
        {"unknown window", base + "res/8/logo.png", 404},
        {"no window", base + "res/logo.png", 404},
        {"window id not a number", base + "res/7x/logo.png", 404},
        {"a page, not a picture or sheet", base + "res/7/editor.html", 404},
        {"path traversal", base + "res/7/../../../../etc/passwd.png", 404},
        {"encoded traversal", base + "res/7/%2e%2e/%2e%2e/etc/passwd.png", 404},
        {"absolute path", base + "res/7//etc/passwd.png", 404},
        {"encoded slash", base + "res/7/%2fetc%2fpasswd.png", 404},
    };
    for (const auto& c : cases) {
        auto r = p.get(c.target);
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(r.body.find("root:"), std::string::npos) << c.what;
    }
    // From another origin even a right path is refused.
    auto foreign = off_thread(
        p.io, [&] { return fetch(p.link.port(), base + "res/7/logo.png", host_of(p.link), "http://evil.test"); });
    // Host and path are both right here, so the Origin header alone causes the refusal.
    EXPECT_EQ(foreign.status, 403);
}

TEST(page_resources, the_help_file_is_offered_as_a_download_and_nothing_else_is)
{
    served_page p;
    // The process id keeps test runs going on at the same time out of each other's folder.
    auto folder = std::filesystem::temp_directory_path() / ("ordik-help-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    auto file = folder / "ordik.chm";
    // The explicit length keeps the two NUL bytes; without it the string would end after "ITSF".
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // file is offered.
    std::ofstream(file, std::ios::binary) << std::string("ITSF\0\0", 6);
    std::ofstream(folder / "secret.txt") << "root:";

    page browser(p.io, p.link);
    ASSERT_TRUE(browser.open());
    browser.receive();
    // No such file was created, and the next call names a folder. Both must be refused without a
    // message to the page, which the count of one item below confirms.
    EXPECT_FALSE(p.link.show_help_file((folder / "ordikskel.chm").string()));
    EXPECT_FALSE(p.link.show_help_file(folder.string()));
    ASSERT_TRUE(p.link.show_help_file(file.string()));
    auto items = browser.receive();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]["t"], "help");
    auto url = items[0]["url"].get<std::string>();
    EXPECT_EQ(url, path_of(p.link) + "help/ordik.chm");

    auto chm = p.get(url);
    EXPECT_EQ(chm.status, 200);
    EXPECT_EQ(chm.body, std::string("ITSF\0\0", 6));
    EXPECT_EQ(chm.content_type, "application/vnd.ms-htmlhelp");
    // The offered name is matched exactly, letter case included, and its neighbour in the same
    // folder stays out of reach.
    for (const std::string other :
         {"help/secret.txt", "help/../help/ordik.chm", "help/%2e%2e/ordik.chm", "help/ORDIK.CHM", "help/"}) {
        auto r = p.get(path_of(p.link) + other);
        EXPECT_EQ(r.status, 404) << other;
    }
    EXPECT_EQ(p.get("/help/ordik.chm").status, 403);
    std::filesystem::remove_all(folder);
}

} // namespace page_resources_test
