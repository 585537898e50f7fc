/*
 * Checks the link between the program's windows and the browser page, over real local connections:
 * which requests are answered, what a page is sent, and which input reaches which window. Each
 * test owns an io_context, a client_link on it and recording_view objects standing for window
 * contents; a page from the test client opens the socket and exchanges JSON items. Server handlers
 * run only while io is run, so blocking client calls go through off_thread together with io. A
 * page first gets the full state, starting with a reset item, and later only batches of changes,
 * so tests take that first batch before they look at anything else.
 */
#include "platform/web/link.hpp"
#include "page_client.hpp"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/time.h>

#include <boost/asio/read_until.hpp>
#include <boost/asio/write.hpp>

#include <thread>

namespace link_test {

using namespace web_test;

namespace {

// A window's content with fixed node numbers: the paragraph is node 3, the one most tests click or
// change. The HTML is built from text at each call, so a test that changes text changes what a
// later page is given as the document.
class recording_view : public web::view_source {
public:
    std::vector<web::input_event> events;
    std::string text = "начало";
    std::function<void(const web::input_event&)> on_input;

protected:
    std::string do_html() const override
    {
        return "<html data-node=\"1\"><body data-node=\"2\"><p data-node=\"3\">" + text + "</p></body></html>";
    }
    void do_input(const web::input_event& e) override
    {
        // The event is stored before the callback runs, because the callback may pump io in a
        // nested loop and further events can then arrive while this one is still being handled.
        events.push_back(e);
        if (on_input)
            on_input(e);
    }
};

// Window numbers in these tests start at 1, which leaves 0 as the parent of a window that has
// none. The title carries the number, so window(1) is titled "Окно 1" and a test can check it in
// the window item.
web::window_desc window(web::window_id id, web::window_id parent = 0, web::window_kind kind = web::window_kind::main)
{
    web::window_desc d;
    d.id = id;
    d.parent = parent;
    d.kind = kind;
    d.title = "Окно " + std::to_string(id);
    return d;
}

// Reduces a batch to its item types, in order, so one comparison checks both what was sent and its
// sequence. Each item must have a string under "t".
std::vector<std::string> kinds(const std::vector<json>& items)
{
    std::vector<std::string> out;
    for (const auto& i : items)
        out.push_back(i["t"]);
    return out;
}

// Carries no "seq"; a test that wants the click acknowledged adds one, since the ack item repeats
// that number.
json click(web::window_id w, web::node_id n)
{
    return {{"t", "click"}, {"w", w}, {"n", n}};
}

// A window on the link and a page that has its state.
struct connected_page : ::testing::Test {
    asio::io_context io;
    web::client_link link{io};
    recording_view view;
    // Members are initialised in the order they are declared, so the comma expression creates the
    // window after link and view exist and before the browser is made. The flag itself is just
    // true; it is there for the call.
    bool shown = (link.create_window(window(1), view), true);
    page browser{io, link};

    void SetUp() override
    {
        ASSERT_TRUE(browser.open());
        // Takes the initial reset, window and document items, so that the next receive in a test
        // returns only what the test itself caused.
        browser.receive();
    }
};

} // namespace

TEST(web_server, serves_the_client_only_with_the_token_on_its_own_origin)
{
    asio::io_context io;
    web::client_link link(io);
    auto p = path_of(link);
    auto host = host_of(link);
    // A slash, 64 characters of token and a closing slash make 66. The wrong token below has the
    // same length, so it is refused for its content and not for its shape.
    ASSERT_EQ(p.size(), 66u);

    auto page = off_thread(io, [&] { return fetch(link.port(), p, host); });
    EXPECT_EQ(page.status, 200);
    EXPECT_NE(page.body.find("client.js"), std::string::npos);
    EXPECT_NE(page.content_type.find("text/html"), std::string::npos);
    EXPECT_NE(page.policy.find("script-src 'self'"), std::string::npos);
    // Asked for under the name localhost, while the page above used host_of(link): the server has
    // to accept the name as well as the address, as long as the port agrees.
    auto script =
        off_thread(io, [&] { return fetch(link.port(), p + "client.js", "localhost:" + std::to_string(link.port())); });
    EXPECT_EQ(script.status, 200);
    EXPECT_NE(script.body.find("WebSocket"), std::string::npos);
    EXPECT_EQ(off_thread(io, [&] { return fetch(link.port(), p + "client.css", host); }).status, 200);
    // With the token an unknown file is a plain 404. Without it even an existing file such as
    // client.js gives 403, so the answer does not tell which files exist.
    EXPECT_EQ(off_thread(io, [&] { return fetch(link.port(), p + "nothing", host); }).status, 404);

    struct refused_case {
        const char* what;
        std::string target;
        std::string host;
        std::optional<std::string> origin;
        http::verb method = http::verb::get;
    };
    // Each case departs from the accepted request in one respect only, so a wrong status points at
    // the check that failed. An empty origin means the header is not sent, as in an ordinary page
    // load.
    const refused_case refused[] = {
        {"no token", "/", host, {}},
        {"no token, a file", "/client.js", host, {}},
        {"wrong token", "/" + std::string(64, 'f') + "/", host, {}},
        {"foreign host", p, "evil.test:" + std::to_string(link.port()), {}},
        {"foreign origin", p, host, "http://evil.test"},
        {"post", p, host, {}, http::verb::post},
    };
    for (const auto& c : refused) {
        auto r = off_thread(io, [&] { return fetch(link.port(), c.target, c.host, c.origin, c.method); });
        EXPECT_EQ(r.status, 403) << c.what;
        EXPECT_EQ(r.body.find("WebSocket"), std::string::npos) << c.what;
    }
}

// A tunnel (ssh -L 9000:127.0.0.1:PORT) brings the browser's requests on another local port.
TEST(web_server, works_through_a_tunnel_on_another_local_port)
{
    asio::io_context io;
    web::client_link link(io);
    recording_view view;
    link.create_window(window(1), view);
    auto p = path_of(link);
    // Any port other than the one listened on will do; the choice only makes sure that the two
    // differ even if the system happened to give the link port 9000.
    const unsigned short other = link.port() == 9000 ? 9001 : 9000;
    for (std::string name : {"127.0.0.1", "localhost"}) {
        auto host = name + ":" + std::to_string(other);
        auto page = off_thread(io, [&] { return fetch(link.port(), p, host); });
        EXPECT_EQ(page.status, 200) << host;
        // The page's socket goes to the origin the page came from.
        EXPECT_NE(page.policy.find("connect-src 'self' ws://" + host + ";"), std::string::npos) << page.policy;
        // The Origin header names the tunnel's port and so does Host. The two agreeing is what
        // counts, not either of them agreeing with the port the server listens on.
        EXPECT_EQ(off_thread(io, [&] { return fetch(link.port(), p + "client.js", host, "http://" + host); }).status,
                  200)
            << host;
        // The type is written with its namespace because the local variable page, declared above
        // in this loop, hides it.
        web_test::page browser(io, link, "http://" + host, {}, {}, host);
        ASSERT_TRUE(browser.open()) << host;
        EXPECT_FALSE(browser.receive().empty());
    }
    const auto tunnel = "127.0.0.1:" + std::to_string(other);
    EXPECT_EQ(off_thread(io, [&] { return fetch(link.port(), p, "evil.test:" + std::to_string(other)); }).status, 403);
    EXPECT_EQ(off_thread(io, [&] { return fetch(link.port(), "/" + std::string(64, 'f') + "/", tunnel); }).status, 403);
    // The reverse of the accepted case: the origin is the link's own, but Host names the tunnel's
    // port. They differ, so the request is refused, and the socket opened below with the same pair
    // is refused as well.
    EXPECT_EQ(off_thread(io, [&] { return fetch(link.port(), p, tunnel, origin_of(link)); }).status, 403);
    web_test::page foreign(io, link, origin_of(link), {}, {}, tunnel);
    EXPECT_FALSE(foreign.open());
}

TEST(web_server, refuses_a_socket_without_the_token_or_from_another_origin_with_no_effect)
{
    asio::io_context io;
    web::client_link link(io);
    recording_view view;
    link.create_window(window(1), view);
    bool closed = false;
    // Set before the refused attempts, so that a refused socket wrongly counted as a page, and its
    // end as a page closing, would show in the flag.
    link.on_page_closed([&] { closed = true; });

    page foreign(io, link, std::string("http://evil.test"));
    EXPECT_FALSE(foreign.open());
    page no_token(io, link, {}, "/socket");
    EXPECT_FALSE(no_token.open());
    // The right address with another port is still another origin, since an origin consists of
    // scheme, host and port together.
    page other_port(io, link, "http://127.0.0.1:1");
    EXPECT_FALSE(other_port.open());
    EXPECT_FALSE(link.connected());
    EXPECT_TRUE(view.events.empty());
    EXPECT_FALSE(closed);

    page good(io, link);
    ASSERT_TRUE(good.open());
    // The refused attempts must not use up anything: the first accepted page still gets the
    // complete state from the reset on.
    EXPECT_EQ(kinds(good.receive()), (std::vector<std::string>{"reset", "window", "document"}));
}

TEST(web_link, page_gets_the_state_and_input_reaches_the_window)
{
    asio::io_context io;
    web::client_link link(io);
    recording_view view;
    auto d = window(1);
    d.rect = {10, 20, 300, 200};
    link.create_window(d, view);

    page browser(io, link);
    ASSERT_TRUE(browser.open());
    auto first = browser.receive();
    ASSERT_EQ(kinds(first), (std::vector<std::string>{"reset", "window", "document"}));
    EXPECT_EQ(first[1]["title"], "Окно 1");
    EXPECT_EQ(first[1]["kind"], "main");
    EXPECT_EQ(first[2]["html"], view.html());

    // A key in a filtered field: the program answers with the edit and the acknowledgement.
    view.on_input = [&](const web::input_event& e) {
        // Text "12" and key "7" give "127", with the caret put after the third character, hence
        // the pair (3, 3). The event is checked for a key so that other input would not edit the
        // field.
        if (e.kind == web::input_kind::key)
            link.set_value(1, e.node, e.text + e.key, std::pair(3, 3));
    };
    auto answer = browser.exchange({{"t", "key"},
                                    {"w", 1},
                                    {"n", 5},
                                    {"key", "7"},
                                    {"code", 55},
                                    {"text", "12"},
                                    {"start", 2},
                                    {"end", 2},
                                    {"ctrl", true},
                                    {"seq", 9}});
    ASSERT_EQ(view.events.size(), 1u);
    const auto& key = view.events[0];
    EXPECT_EQ(key.kind, web::input_kind::key);
    EXPECT_EQ(key.window, 1u);
    EXPECT_EQ(key.node, 5u);
    EXPECT_EQ(key.key, "7");
    EXPECT_EQ(key.key_code, 55u);
    EXPECT_EQ(key.text, "12");
    EXPECT_EQ(key.selection_start, 2);
    EXPECT_TRUE(key.modifiers.ctrl);
    // The edit comes before the acknowledgement in the same batch, so by the time the page sees
    // its key 9 acknowledged it already has the program's value.
    ASSERT_EQ(kinds(answer), (std::vector<std::string>{"value", "ack"}));
    EXPECT_EQ(answer[0]["value"], "127");
    EXPECT_EQ(answer[0]["start"], 3);
    EXPECT_EQ(answer[1]["seq"], 9);

    // Mouse on a canvas, element sizes, window moves.
    view.on_input = nullptr;
    browser.exchange({{"t", "mousedown"}, {"w", 1}, {"n", 18}, {"x", 30}, {"y", 40}, {"button", 0}, {"seq", 1}});
    // Of the three entries only the first counts: node 0 is no element and "x" is no number. The
    // bad entries are dropped one by one, and the good one beside them is still stored.
    browser.exchange({{"t", "sizes"}, {"w", 1}, {"items", {{18, 320, 200}, {0, 1, 1}, {"x", 1, 1}}}, {"seq", 2}});
    browser.exchange({{"t", "move"}, {"w", 1}, {"x", 50}, {"y", 60}, {"seq", 3}});
    ASSERT_EQ(view.events.size(), 4u);
    EXPECT_EQ(view.events[1].kind, web::input_kind::mouse_down);
    EXPECT_EQ(view.events[1].x, 30);
    EXPECT_EQ(view.events[1].y, 40);
    EXPECT_EQ(view.events[2].sizes.size(), 1u);
    EXPECT_EQ(link.element_size(1, 18), std::pair(320, 200));
    // A node whose size the page has not reported gives an empty result, not a size of zero.
    EXPECT_FALSE(link.element_size(1, 19));
    EXPECT_EQ(view.events[3].kind, web::input_kind::window_move);
}

TEST(web_link, a_modal_window_takes_all_input)
{
    asio::io_context io;
    web::client_link link(io);
    recording_view main_view, dialog_view, owned_view;
    link.create_window(window(1), main_view);
    link.create_window(window(2, 1, web::window_kind::dialog), dialog_view);
    link.create_window(window(3, 2, web::window_kind::popup), owned_view);
    // Window 3 belongs to the modal window 2, so it stays usable; window 1, the owner of 2, is
    // blocked. Blocking therefore follows the chain of parents and not the order of creation.
    link.set_modal(2, true);
    EXPECT_TRUE(link.blocked(1));
    EXPECT_FALSE(link.blocked(2));
    EXPECT_FALSE(link.blocked(3));

    page browser(io, link);
    ASSERT_TRUE(browser.open());
    auto state = browser.receive();
    // One reset, then a window and a document item for each of the three windows: 1 + 3 × 2 = 7.
    // Index 3 is thus the window item of window 2.
    ASSERT_EQ(state.size(), 7u);
    EXPECT_EQ(state[3]["modal"], true);

    browser.exchange({{"t", "click"}, {"w", 1}, {"n", 3}, {"seq", 1}});
    // A request to close is input too: the blocked main window must not see it, or it could go
    // away beneath its own dialog.
    browser.exchange({{"t", "close"}, {"w", 1}, {"seq", 2}});
    browser.exchange({{"t", "click"}, {"w", 2}, {"n", 3}, {"seq", 3}});
    browser.exchange({{"t", "click"}, {"w", 3}, {"n", 3}, {"seq", 4}});
    EXPECT_TRUE(main_view.events.empty());
    EXPECT_EQ(dialog_view.events.size(), 1u);
    EXPECT_EQ(owned_view.events.size(), 1u);

    link.set_modal(2, false);
    browser.receive();
    browser.exchange({{"t", "click"}, {"w", 1}, {"n", 3}, {"seq", 5}});
    EXPECT_EQ(main_view.events.size(), 1u);
}

// Keys the page sent to a box before it learnt that the box had closed go to the window the box
// came from, to whatever has the focus there; clicks on the box are gone with it.
TEST(web_link, keys_sent_to_a_closed_box_go_to_the_window_beneath)
{
    asio::io_context io;
    web::client_link link(io);
    recording_view main_view, dialog_view, box_view;
    link.create_window(window(1), main_view);
    link.create_window(window(2, 1, web::window_kind::dialog), dialog_view);
    link.create_window(window(3, 2, web::window_kind::dialog), box_view);
    page browser(io, link);
    ASSERT_TRUE(browser.open());
    browser.receive();
    // The browser is not asked to receive here, so it goes on addressing window 3 as a real page
    // would while the news is still on its way.
    link.destroy_window(3);
    browser.exchange({{"t", "key"}, {"w", 3}, {"n", 7}, {"key", "n"}, {"code", 78}, {"ctrl", true}, {"seq", 1}});
    browser.exchange({{"t", "click"}, {"w", 3}, {"n", 7}, {"seq", 2}});
    ASSERT_EQ(dialog_view.events.size(), 1u);
    EXPECT_EQ(dialog_view.events[0].kind, web::input_kind::key);
    EXPECT_EQ(dialog_view.events[0].window, 2u);
    // Node 7 belonged to the closed box and means nothing in the dialog, so the key arrives with
    // node 0 and the receiving window picks the target by its focus. The modifiers are kept.
    EXPECT_EQ(dialog_view.events[0].node, 0u);
    EXPECT_TRUE(dialog_view.events[0].modifiers.ctrl);
    // Both gone: the key goes on to the main window.
    link.destroy_window(2);
    // The key is still addressed to window 3, whose parent 2 has now gone as well. The link has to
    // remember the parents of destroyed windows to get from 3 through 2 to 1.
    browser.exchange({{"t", "key"}, {"w", 3}, {"n", 7}, {"key", "Escape"}, {"code", 27}, {"seq", 3}});
    ASSERT_EQ(main_view.events.size(), 1u);
    EXPECT_EQ(main_view.events[0].key, "Escape");
    EXPECT_TRUE(box_view.events.empty());
}

TEST(web_link, a_nested_loop_sends_what_was_done_before_it_ends)
{
    asio::io_context io;
    web::client_link link(io);
    recording_view main_view, dialog_view;
    link.create_window(window(1), main_view);
    bool open = false;
    dialog_view.on_input = [&](const web::input_event&) { open = false; };
    main_view.on_input = [&](const web::input_event&) {
        // As a modal dialog does: show it, then pump until it is closed.
        link.create_window(window(2, 1, web::window_kind::dialog), dialog_view);
        link.set_modal(2, true);
        open = true;
        // This runs inside a handler that io itself called. It ends only if the link goes on
        // reading the socket and delivering input while the first click is unfinished; otherwise
        // the test would hang here.
        while (open)
            io.run_one();
        link.destroy_window(2);
        // The view's text and the message to the page are changed together, so that the page and
        // any document built later from the view say the same.
        main_view.text = "после";
        link.set_text(1, 3, main_view.text);
    };

    page browser(io, link);
    ASSERT_TRUE(browser.open());
    browser.receive();
    // Clicks 2 and 3 are sent while click 1 is still being handled. The last entry sends nothing
    // and takes the batch that comes when the nested loop has ended.
    auto answers = browser.converse({
        json{{"t", "click"}, {"w", 1}, {"n", 3}, {"seq", 1}},
        json{{"t", "click"}, {"w", 1}, {"n", 3}, {"seq", 2}},
        json{{"t", "click"}, {"w", 2}, {"n", 3}, {"seq", 3}},
        std::nullopt,
    });
    ASSERT_EQ(answers.size(), 4u);
    // The dialog shows while the click that opened it is still being handled.
    EXPECT_EQ(kinds(answers[0]), (std::vector<std::string>{"window", "document", "window"}));
    // A click on the main window meanwhile is refused, the dialog flashing; one on the dialog
    // ends the loop.
    EXPECT_EQ(kinds(answers[1]), (std::vector<std::string>{"flash", "ack"}));
    EXPECT_EQ(answers[1][0]["w"], 2);
    EXPECT_EQ(kinds(answers[2]), std::vector<std::string>{"ack"});
    // Acknowledgements follow the end of handling, not the order of sending: click 3 is answered
    // first, and click 1 only now, after the dialog is destroyed and the text is changed.
    EXPECT_EQ(kinds(answers[3]), (std::vector<std::string>{"destroy", "text", "ack"}));
    EXPECT_EQ(answers[3][2]["seq"], 1);
    EXPECT_FALSE(open);
    EXPECT_EQ(main_view.events.size(), 1u);
}

TEST_F(connected_page, changes_of_one_handler_go_as_one_batch)
{
    // Posted, so that all the calls are made within one handler on io. What is checked is that
    // they are gathered and sent together, in the order of the calls, when that handler is done.
    asio::post(io, [&] {
        link.set_attribute(1, 3, "class", "invalid");
        link.set_attribute(1, 3, "title", std::nullopt);
        link.set_states(1, 3, "focus checked");
        link.set_text(1, 3, "<b>не разметка</b>");
        link.canvas_image(1, 4, 1, 1, {0xFF0A141E});
        link.show_popup(1, 7, 3, web::popup_place::below);
        link.set_children(1, 8, "<li data-node=\"9\">x</li>");
    });
    auto batch = browser.receive();
    ASSERT_EQ(kinds(batch), (std::vector<std::string>{"attr", "attr", "state", "text", "image", "popup", "children"}));
    // An attribute given as nullopt travels as JSON null, which keeps it apart from an attribute
    // set to an empty string.
    EXPECT_EQ(batch[1]["value"], nullptr);
    EXPECT_EQ(batch[3]["text"], "<b>не разметка</b>");
    // The pixel 0xFF0A141E has alpha in its top byte; on the wire the bytes are red, green, blue,
    // alpha: 0A 14 1E FF, which is "ChQe/w==" in base64.
    EXPECT_EQ(batch[4]["rgba"], "ChQe/w==");
    EXPECT_EQ(batch[5]["place"], "below");
    EXPECT_EQ(batch[5]["anchor"], 3);
}

TEST(web_link, another_page_takes_over_and_sees_the_same_state)
{
    asio::io_context io;
    web::client_link link(io);
    recording_view view;
    link.create_window(window(1), view);
    link.canvas_image(1, 4, 2, 1, {0xFF010203, 0xFF040506});
    int closes = 0;
    link.on_page_closed([&] { ++closes; });

    page first(io, link);
    ASSERT_TRUE(first.open());
    first.receive();
    // The second page's document is expected to hold the new text, so the view has to change along
    // with the set_text that tells the first page.
    view.text = "изменено";
    asio::post(io, [&] {
        link.set_text(1, 3, view.text);
        link.move_window(1, {5, 6, 700, 500});
        link.canvas_image(1, 4, 2, 1, {0xFF010203, 0xFF090909});
    });
    // The first page gets the pixel that changed.
    auto changed = first.receive();
    ASSERT_EQ(changed.back()["t"], "image");
    // The area is x, y, width and height. Only the right-hand pixel of the 2 by 1 picture differs,
    // so one pixel at x = 1 is sent: 09 09 09 FF.
    EXPECT_EQ(changed.back()["area"], (json{1, 0, 1, 1}));
    EXPECT_EQ(changed.back()["rgba"], "CQkJ/w==");

    page second(io, link);
    ASSERT_TRUE(second.open());
    auto state = second.receive();
    ASSERT_EQ(kinds(state), (std::vector<std::string>{"reset", "window", "document", "image"}));
    EXPECT_EQ(state[1]["width"], 700);
    EXPECT_NE(state[2]["html"].get<std::string>().find("изменено"), std::string::npos);
    // The other page gets the whole picture as it is now.
    EXPECT_EQ(state[3]["size"], (json{2, 1}));
    EXPECT_EQ(state[3]["area"], (json{0, 0, 2, 1}));
    // Both pixels, 01 02 03 FF and 09 09 09 FF: the unchanged one from the first call and the new
    // one from the second. The link thus keeps the current picture itself, as the view does not
    // hold it.
    EXPECT_EQ(state[3]["rgba"], "AQID/wkJCf8=");
    EXPECT_TRUE(first.closed_by_program());
    // Being replaced by another page is not the same as the user closing the page, so the callback
    // must stay silent although the first socket was closed.
    EXPECT_EQ(closes, 0);

    // Input now comes from the second page only.
    auto c = click(1, 3);
    c["seq"] = 1;
    second.exchange(c);
    EXPECT_EQ(view.events.size(), 1u);
}

TEST_F(connected_page, malformed_input_is_ignored)
{
    const char* junk[] = {
        "",
        "null",
        "[]",
        "{",
        "\"click\"",
        R"({"t":"click"})",
        R"({"t":"click","w":"1"})",
        R"({"t":"click","w":-1})",
        R"({"t":"click","w":99})",
        R"({"t":"nonsense","w":1})",
        R"({"t":"click","w":1e300})",
        R"({"t":"sizes","w":1,"items":"x"})",
    };
    // None of these has a "seq", so none asks for an acknowledgement, and the batch read further
    // down can hold only the answer to the last message.
    for (const char* j : junk)
        browser.send(j);
    // Too deep or too large to be parsed at all, however well formed.
    browser.send(R"({"t":"click","w":1,"x":)" + std::string(50, '[') + std::string(50, ']') + "}");
    // The text alone is 3 × 1048576 characters, about 3 MB. The connection has to survive it,
    // since the next message goes over the same socket.
    browser.send(R"({"t":"click","w":1,"n":2,"text":")" + std::string(3u << 20, 'a') + "\"}");
    // The envelope is good here and only the fields are bad, so the click is delivered with
    // defaults in their place: node 1e300 becomes 0 and the numeric key becomes an empty string.
    auto answer = browser.exchange({{"t", "click"}, {"w", 1}, {"n", 1e300}, {"x", -1e300}, {"key", 5}, {"seq", 4}});
    EXPECT_EQ(kinds(answer), std::vector<std::string>{"ack"});
    ASSERT_EQ(view.events.size(), 1u);
    EXPECT_EQ(view.events[0].node, 0u);
    EXPECT_EQ(view.events[0].key, "");
}

namespace {

// Sends TEXT on a new connection and returns the status line of the answer (empty: none).
std::string raw_request(unsigned short port, const std::string& text)
{
    // A separate io_context, as these calls block; the caller runs this through off_thread so that
    // the server can answer meanwhile. The text is sent byte for byte, which allows requests an
    // HTTP library would not build.
    asio::io_context io;
    tcp::socket socket(io);
    socket.connect({asio::ip::make_address("127.0.0.1"), port});
    asio::write(socket, asio::buffer(text));
    std::string line;
    beast::error_code ec;
    asio::read_until(socket, asio::dynamic_buffer(line), "\r\n", ec);
    // read_until may take in more than the first line, so the rest is cut off. If nothing came,
    // the line is empty and so is the result.
    return line.substr(0, line.find("\r\n"));
}

// Whether the server ends the connection within a few seconds.
bool closed_by_server(tcp::socket& socket)
{
    ::timeval limit{5, 0};
    ::setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    char c;
    beast::error_code ec;
    socket.read_some(asio::buffer(&c, 1), ec);
    // An orderly end and a reset both count as closed. If a byte arrives instead, the error code
    // is clear and the result is false.
    return ec == asio::error::eof || ec == asio::error::connection_reset;
}

} // namespace

TEST(web_server, idle_connections_without_the_token_never_keep_the_page_out)
{
    asio::io_context io;
    web::client_link link(io);
    recording_view view;
    link.create_window(window(1), view);

    // More silent connections than the server holds, each accepted before the next comes.
    asio::io_context local;
    std::vector<tcp::socket> idle;
    for (int i = 0; i < 80; ++i) {
        idle.emplace_back(local);
        // The sockets belong to the context named local, which is never run: they only connect and
        // then stay silent. The link's io is run meanwhile to let the server accept.
        off_thread(io, [&] { idle.back().connect({asio::ip::make_address("127.0.0.1"), link.port()}); });
        io.run_for(1ms);
    }
    EXPECT_EQ(off_thread(io, [&] { return fetch(link.port(), path_of(link), host_of(link)); }).status, 200);
    page good(io, link);
    ASSERT_TRUE(good.open());
    EXPECT_EQ(kinds(good.receive()), (std::vector<std::string>{"reset", "window", "document"}));
    // The oldest silent ones made room.
    EXPECT_TRUE(off_thread(io, [&] { return closed_by_server(idle.front()); }));
}

TEST(web_server, a_connection_without_the_token_has_a_short_time_for_its_request)
{
    asio::io_context io;
    web::server_options options;
    // Short enough to keep the test quick, and well below the 500 ms pause further down, so that
    // pause would end the second connection if this limit still applied to it.
    options.header_timeout = 200ms;
    web::client_link link(io, options);

    asio::io_context local;
    tcp::socket silent(local);
    off_thread(io, [&] { silent.connect({asio::ip::make_address("127.0.0.1"), link.port()}); });
    EXPECT_TRUE(off_thread(io, [&] { return closed_by_server(silent); }));

    // A connection that showed the token is kept between its requests as long as before.
    tcp::socket known(local);
    auto statuses = off_thread(io, [&] {
        known.connect({asio::ip::make_address("127.0.0.1"), link.port()});
        std::vector<int> out;
        for (int i = 0; i < 2; ++i) {
            if (i)
                std::this_thread::sleep_for(500ms);
            // HTTP version 1.1 keeps the connection open by default, so the second round uses the
            // same socket. The first request is sent at once and shows the token in its path
            // before the limit runs out.
            http::request<http::empty_body> req(http::verb::get, path_of(link) + "client.css", 11);
            req.set(http::field::host, host_of(link));
            beast::error_code ec;
            http::write(known, req, ec);
            beast::flat_buffer b;
            http::response<http::string_body> res;
            http::read(known, b, res, ec);
            // A failed write or read is recorded as 0 and not thrown, so a connection closed
            // during the pause shows up as {200, 0} in the comparison.
            out.push_back(ec ? 0 : static_cast<int>(res.result_int()));
        }
        return out;
    });
    EXPECT_EQ(statuses, (std::vector<int>{200, 200}));
}

TEST(web_server, a_request_with_two_hosts_is_malformed)
{
    asio::io_context io;
    web::client_link link(io);
    // Ends after the Host line without the empty line that closes a header block, so each case
    // below can add a further header before closing it.
    const auto head = "GET " + path_of(link) + " HTTP/1.1\r\nHost: " + host_of(link) + "\r\n";
    EXPECT_EQ(off_thread(io, [&] { return raw_request(link.port(), head + "\r\n"); }), "HTTP/1.1 200 OK");
    // The second Host repeats the first exactly and is still refused: the number of Host headers
    // matters, not whether they agree.
    EXPECT_EQ(off_thread(io, [&] { return raw_request(link.port(), head + "Host: " + host_of(link) + "\r\n\r\n"); }),
              "HTTP/1.1 400 Bad Request");
    EXPECT_EQ(off_thread(io, [&] { return raw_request(link.port(), head + "Host: evil.test\r\n\r\n"); }),
              "HTTP/1.1 400 Bad Request");
}

TEST(web_link, a_page_that_goes_ends_the_session_only_when_none_comes_back_in_time)
{
    asio::io_context io;
    web::client_link link(io);
    recording_view view;
    link.create_window(window(1), view);
    int gone = 0;
    link.on_page_gone(300ms, [&] { ++gone; });

    // Before a page has come, the program waits.
    io.run_for(500ms);
    EXPECT_EQ(gone, 0);

    // A reload: the page goes and another comes within the time.
    {
        page first(io, link);
        ASSERT_TRUE(first.open());
        first.receive();
        first.cut();
    }
    // Lets the link notice the loss and start counting, yet stays well within the 300 ms.
    io.run_for(50ms);
    page second(io, link);
    ASSERT_TRUE(second.open());
    second.receive();
    // Passes the moment when the first page's time would have run out, so a countdown not
    // cancelled by the second page would be caught here.
    io.run_for(500ms);
    EXPECT_EQ(gone, 0);

    // The page is closed for good.
    second.cut();
    io.run_for(500ms);
    EXPECT_EQ(gone, 1);
}

TEST_F(connected_page, the_page_learns_that_the_program_ended_and_when_to_ask_before_leaving)
{
    link.set_leave_question(true);
    auto items = browser.receive();
    ASSERT_EQ(kinds(items), std::vector<std::string>{"leave"});
    EXPECT_EQ(items[0]["ask"], true);
    // A page that comes later is told too.
    page later(io, link);
    ASSERT_TRUE(later.open());
    // The question comes straight after the reset and before the windows. It is sent as part of
    // the state only when set, as the plain reset, window, document lists in the other tests show.
    EXPECT_EQ(kinds(later.receive()), (std::vector<std::string>{"reset", "leave", "window", "document"}));

    bool ending = false;
    // This page is given its own step for running the link while it waits. The step calls link.end
    // once, on the side that runs io, while the page is already reading; exchange clears the flag
    // so that later steps only run io.
    page last(io, link, {}, {}, [&] {
        if (std::exchange(ending, false))
            link.end(5s);
        io.run_for(2ms);
    });
    ASSERT_TRUE(last.open());
    EXPECT_EQ(kinds(last.receive()), (std::vector<std::string>{"reset", "leave", "window", "document"}));
    // Set only after the initial state has been read, so the end cannot get mixed up with the
    // page's opening.
    ending = true;
    bool closed = false;
    auto rest = last.on_page([&](page& p) {
        // Reads up to the "ended" item first and only then waits for the close, which checks the
        // order: the page is told that the program ended before its socket goes, and can tell this
        // from a lost connection.
        auto items = p.read_until([](const json& i) { return i["t"] == "ended"; });
        closed = p.read_close();
        return items;
    });
    ASSERT_FALSE(rest.empty());
    EXPECT_EQ(rest.back()["t"], "ended");
    EXPECT_TRUE(closed);
    EXPECT_EQ(last.close_code(), unsigned(websocket::close_code::normal));
    EXPECT_FALSE(link.connected());
}

} // namespace link_test
