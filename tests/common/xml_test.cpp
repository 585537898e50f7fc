#include "common/s11n/xml.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace xml_test {

using s11n::storage;

namespace {

std::string to_xml(const storage& root)
{
    std::ostringstream out;
    s11n::xml::write(out, root);
    return out.str();
}

storage from_xml(const std::string& text)
{
    std::istringstream in(text);
    storage root;
    s11n::xml::read(in, root);
    return root;
}

// Same names, values and children, in order (the binary mark is not kept by files).
void expect_same(const storage& a, const storage& b)
{
    EXPECT_EQ(a.name(), b.name());
    EXPECT_EQ(a.value(), b.value()) << a.full_name();
    ASSERT_EQ(a.size(), b.size()) << a.full_name();
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
        expect_same(*i, *j);
}

std::wstring read_failure(const std::string& text)
{
    try {
        from_xml(text);
    } catch (const s11n::xml::read_error& e) {
        return e.message();
    }
    return L"(no error)";
}

} // namespace

TEST(xml, document_form)
{
    storage root(nullptr, L"ordik");
    root.put(L"version", 2);
    storage& params = root.put_child(L"params");
    params.put(L"baud", 38400);
    params.put(L"port", 1);
    root.put(L"mod", storage::bytes{1, 2, 3});
    root.put(L"item", L"a");
    root.put(L"item", L"b");
    EXPECT_EQ(to_xml(root),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<ordik version=\"2\">\n"
              "  <params baud=\"38400\" port=\"1\"/>\n"
              "  <mod><![CDATA[AQID\n"
              "]]></mod>\n"
              "  <item>a</item>\n"
              "  <item>b</item>\n"
              "</ordik>\n");

    EXPECT_EQ(to_xml(storage(nullptr, L"ordik")), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ordik/>\n");

    // A value beside element children goes on the opening line, followed by a blank line.
    storage mixed(nullptr, L"a", L"x");
    mixed.put(L"b", L"1");
    mixed.put(L"b", L"2");
    EXPECT_EQ(to_xml(mixed), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<a>  x\n\n  <b>1</b>\n  <b>2</b>\n</a>\n");
}

TEST(xml, base64_lines)
{
    for (std::size_t n : {57u, 58u}) {
        storage root(nullptr, L"r");
        root.put(L"bin", storage::bytes(n, 0xFF));
        const std::string xml = to_xml(root);
        const auto begin = xml.find("<![CDATA[") + 9;
        const std::string body = xml.substr(begin, xml.find("]]>") - begin);
        if (n == 57)
            EXPECT_EQ(body, std::string(76, '/') + "\n");
        else
            EXPECT_EQ(body, std::string(76, '/') + "\n" + "/w==\n");
        const storage back = from_xml(xml);
        EXPECT_EQ(back.get_child(L"bin").value(), std::wstring(n, wchar_t(0xFF)));
    }
}

TEST(xml, round_trips)
{
    storage root(nullptr, L"ordik");
    root.put(L"device", L"korda46t");
    root.put(L"name", L"Котельная №2 «Восток» \U0001D11E");
    root.put(L"empty", L"", true);
    root.put(L"quotes", L"a<b & \"c\" 'd' > e");
    root.put(L"attr_ws", L"one\ttwo\nthree\r\nfour  ");
    root.put(L"bytes", storage::bytes{0, 1, 0x7F, 0x80, 0xFF});
    storage& list = root.put_child(L"calc_inputs");
    for (int i = 0; i < 3; ++i) {
        storage& c = list.put_child(L"calc_input");
        c.put(L"formula", L"A1+Б2*3,5");
        c.put(L"num", i);
    }
    list.put(L"point", L"", true);
    list.put(L"point", L"x\r\ny");
    list.put(L"point", L"");
    list.put_child(L"empty_node").put_child(L"deeper");
    // Values beside children, as the writer puts them and with text after the children too.
    storage& mixed = root.put_child(L"mixed");
    mixed.set_value(L"x");
    mixed.put(L"b", L"1");
    mixed.put(L"b", L"2");
    storage& inner = mixed.put_child(L"c");
    inner.set_value(L"y");
    inner.put_child(L"d");
    mixed.put(L"bin", storage::bytes{1, 2, 3});
    storage& named = root.put_child(L"Общие");
    named.put(L"Тип_КОРДЫ", L"53L");
    named.put(L"Экран", 1);
    named.put(L"Экран", 2);
    const storage back = from_xml(to_xml(root));
    expect_same(back, root);
    EXPECT_TRUE(back.get_child(L"bytes").is_binary());
    EXPECT_TRUE(back.get_child(L"mixed").get_child(L"bin").is_binary());

    const storage text_around = from_xml("<a> one <b>1</b>\n two <c><![CDATA[AQID]]></c> </a>");
    EXPECT_EQ(text_around.value(), L"one \n two");
    EXPECT_EQ(text_around.get_child(L"b").value(), L"1");
    EXPECT_EQ(text_around.get_child(L"c").value(), (std::wstring{1, 2, 3}));
    // Written twice, the same text.
    EXPECT_EQ(to_xml(from_xml(to_xml(root))), to_xml(root));
}

TEST(xml, characters_xml_cannot_carry_are_refused)
{
    for (wchar_t bad : {wchar_t(0x01), wchar_t(0x1F), wchar_t(0x00), wchar_t(0xFFFE), wchar_t(0xD800)}) {
        storage root(nullptr, L"ordik");
        root.put_child(L"params").put(L"text", std::wstring(L"a") + bad);
        try {
            to_xml(root);
            ADD_FAILURE() << int(bad);
        } catch (const s11n::xml::write_error& e) {
            EXPECT_NE(e.message().find(L"ordik.params.text"), std::wstring::npos) << e.message();
        }
    }
    for (const wchar_t* name : {L"a b", L"1x", L"x<y", L"-a"}) {
        storage root(nullptr, L"ordik");
        root.put(name, 1);
        EXPECT_THROW(to_xml(root), s11n::xml::write_error) << name;
    }
    std::ostringstream out;
    try {
        s11n::xml::write(out, storage());
        ADD_FAILURE();
    } catch (const s11n::xml::write_error& e) {
        EXPECT_STREQ(e.what(), "xml write error");
    }
    EXPECT_EQ(out.str(), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n");

    // Children with empty names are not written.
    storage root(nullptr, L"r");
    root.put_child(L"").put(L"hidden", 1);
    EXPECT_EQ(to_xml(root), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<r>\n</r>\n");
}

TEST(xml, failing_stream)
{
    storage root(nullptr, L"r");
    for (int i = 0; i < 10000; ++i)
        root.put(L"item", i);
    std::ostringstream out;
    out.setstate(std::ios::badbit);
    EXPECT_THROW(s11n::xml::write(out, root), s11n::xml::write_error);
}

TEST(xml, reading_rules)
{
    // Text around child elements is their parent's.
    storage r = from_xml("<a>x<b>y</b></a>");
    EXPECT_EQ(r.name(), L"a");
    EXPECT_EQ(r.value(), L"x");
    EXPECT_EQ(r.get_child(L"b").value(), L"y");

    r = from_xml("<a>\n   \t\n</a>");
    EXPECT_EQ(r.value(), L"");

    r = from_xml("<a v=\"1\"><x> padded </x><x/></a>");
    EXPECT_EQ(r.begin()->name(), L"v");
    EXPECT_EQ(std::next(r.begin())->value(), L"padded");

    // Attribute values keep blanks; literal tabs and line breaks become blanks.
    r = from_xml("<a v=\" a\tb\nc \"/>");
    EXPECT_EQ(r.get_child(L"v").value(), L" a b c ");

    // Other encodings as declared; a byte-order mark.
    r = from_xml("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a v=\"\xE9\"/>");
    EXPECT_EQ(r.get_child(L"v").value(), L"é");
    r = from_xml("\xEF\xBB\xBF<a>Ж</a>");
    EXPECT_EQ(r.value(), L"Ж");

    // The old content of the target is replaced.
    storage target(nullptr, L"old", L"v");
    target.put(L"stale", 1);
    std::istringstream in("<new>t</new>");
    s11n::xml::read(in, target);
    EXPECT_EQ(target.name(), L"new");
    EXPECT_EQ(target.value(), L"t");
    EXPECT_TRUE(target.empty());
}

TEST(xml, nodes_read_with_equal_texts_change_alone)
{
    storage r = from_xml("<a><c n=\"x\" v=\"1\"/><c n=\"x\" v=\"1\"/><c n=\"y\">1</c></a>");
    ASSERT_EQ(r.size(), 3u);
    auto first = r.begin();
    auto second = std::next(first);
    auto third = std::next(second);
    first->get_child(L"v").set_value(L"2");
    first->get_child(L"n").set_name(L"m");
    second->set_name(L"d");
    EXPECT_EQ(second->get_child(L"v").value(), L"1");
    EXPECT_EQ(second->get_child(L"n").value(), L"x");
    EXPECT_EQ(third->name(), L"c");
    EXPECT_EQ(third->value(), L"1");

    storage copy = *third;
    copy.set_value(L"changed");
    copy.get_child(L"n").set_value(L"z");
    EXPECT_EQ(third->value(), L"1");
    EXPECT_EQ(third->get_child(L"n").value(), L"y");
    EXPECT_EQ(to_xml(r),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<a>\n"
              "  <c m=\"x\" v=\"2\"/>\n"
              "  <d n=\"x\" v=\"1\"/>\n"
              "  <c n=\"y\">1</c>\n"
              "</a>\n");
}

// The nodes and texts of a tree read from a file share memory: parts moved or copied out of it
// outlive it, and it takes edits of every kind.
TEST(xml, parts_of_a_read_tree_outlive_it)
{
    const std::string text =
        "<a v=\"long shared value\" w=\"long shared value\"><b x=\"1\" y=\"two words\">"
        "<c>inner text</c><c>inner text</c></b><d/>outer</a>";
    storage moved, copied, value_holder;
    std::vector<storage> kept;
    {
        storage r = from_xml(text);
        storage& b = r.get_child(L"b");
        copied = b;
        moved = std::move(b);
        value_holder.put(L"t", r.get_child(L"v").value());
        kept.push_back(r.get_child(L"v"));
        kept.emplace_back(std::move(r.get_child(L"w")));
        // Edits beside the texts and blocks read.
        r.get_child(L"d").put(L"e", L"added");
        r.get_child(L"d").set_name(L"renamed");
        r.put(L"extra", L"value");
        r.get_child(L"renamed").clear();
        r = from_xml(text);
    }
    // What was taken out reads as it was read, the source gone.
    EXPECT_EQ(to_xml(moved), to_xml(copied));
    EXPECT_EQ(to_xml(copied),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<b x=\"1\" y=\"two words\">\n"
              "  <c>inner text</c>\n"
              "  <c>inner text</c>\n"
              "</b>\n");
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].value(), L"long shared value");
    EXPECT_EQ(kept[1].value(), L"long shared value");
    moved.get_child(L"c").set_value(L"changed");
    EXPECT_EQ(std::next(moved.begin(), 3)->value(), L"inner text");
    moved.put(L"c", L"more");
    EXPECT_EQ(moved.size(), 5u);
    EXPECT_EQ(value_holder.get_child(L"t").value(), L"long shared value");
    // Many documents one after another reuse the memory of the ones dropped.
    for (int i = 0; i < 50; ++i) {
        storage big = from_xml("<r>" + std::string(2000, ' ') + [] {
            std::string items;
            for (int k = 0; k < 3000; ++k)
                items += "<i n=\"" + std::to_string(k) + "\" t=\"text " + std::to_string(k % 7) + "\"/>";
            return items;
        }() + "</r>");
        ASSERT_EQ(big.size(), 3000u);
        EXPECT_EQ(std::next(big.begin(), 2999)->get_child(L"n").value(), L"2999");
    }
    // A thread that read documents gives their memory back when it ends (the leak checker
    // sees what it keeps), and a tree it read may outlive it.
    storage from_thread;
    std::thread reader([&] {
        for (int i = 0; i < 3; ++i)
            from_thread = from_xml("<r>" + std::string(100000, 'x') + "<i a=\"1\"/></r>");
    });
    reader.join();
    EXPECT_EQ(from_thread.get_child(L"i").get_child(L"a").value(), L"1");
}

// A tree read from a file keeps its values as characters until a string is asked for: the string
// and the characters agree, threads asking at once get the same string, and the tree writes back
// the same document before and after.
TEST(xml, values_of_a_read_tree_read_alike_from_several_threads)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ordik>\n";
    std::vector<std::wstring> expected;
    for (int i = 0; i < 400; ++i) {
        const std::string n = std::to_string(i);
        text += "  <v a=\"" + n + "\" b=\"Датчик №" + n + " \xF0\x9D\x84\x9E\" c=\"" + std::string(60 + i % 7, 'x')
                + "\"/>\n";
        expected.push_back(std::to_wstring(i));
        expected.push_back(L"Датчик №" + std::to_wstring(i) + L" \U0001D11E");
        expected.push_back(std::wstring(60 + i % 7, L'x'));
    }
    text += "  <bytes><![CDATA[AP9B\n]]></bytes>\n</ordik>\n";
    const storage r = from_xml(text);
    EXPECT_EQ(to_xml(r), text);

    std::vector<std::vector<const std::wstring*>> seen(4);
    std::vector<char> ok(4, 0);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < seen.size(); ++t)
        threads.emplace_back([&, t] {
            bool good = true;
            std::size_t k = 0;
            for (const storage& v : r)
                for (const storage& attribute : v) {
                    const std::wstring& value = attribute.value();
                    good = good && k < expected.size() && value == expected[k++] && value == attribute.value_view();
                    seen[t].push_back(&value);
                }
            ok[t] = good && k == expected.size();
        });
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(ok, std::vector<char>(4, 1));
    for (std::size_t t = 1; t < seen.size(); ++t)
        EXPECT_EQ(seen[t], seen[0]);
    const storage& bytes = r.get_child(L"bytes");
    EXPECT_TRUE(bytes.is_binary());
    EXPECT_EQ(bytes.value(), (std::wstring{L'\0', wchar_t(0xFF), L'A'}));
    EXPECT_EQ(to_xml(r), text);
}

// Lookups in a tree read from a file search from where the last one ended; they still find the
// first child of a name, in any order and after the tree changes.
TEST(xml, lookups_in_a_read_tree_find_the_first_of_a_name)
{
    storage r = from_xml("<u a=\"1\" b=\"2\" c=\"3\" d=\"4\" e=\"5\"><x>6</x><y/></u>");
    auto value = [&](const wchar_t* name) {
        auto it = std::as_const(r).find(name);
        return it == r.end() ? std::wstring(L"-") : it->value();
    };
    std::wstring seen;
    for (const wchar_t* name : {L"a", L"b", L"c", L"d", L"e", L"x", L"y", L"e", L"a", L"x", L"c", L"z", L"b", L"ab"})
        seen += value(name);
    EXPECT_EQ(seen, L"1234565163-2-");

    // A repeated name: the first one still.
    r.put(L"a", L"7");
    r.put(L"f", L"8");
    EXPECT_EQ(value(L"e") + value(L"a") + value(L"f"), L"518");
    // Renamed and overwritten children.
    std::next(r.begin(), 4)->set_name(L"b");
    EXPECT_EQ(value(L"c") + value(L"b") + value(L"e"), L"32-");
    *std::next(r.begin(), 2) = storage(nullptr, L"g", L"9");
    EXPECT_EQ(value(L"d") + value(L"g") + value(L"c"), L"49-");
    // A copy of a read tree searches the same way, on its own children.
    storage back = from_xml("<u a=\"1\" b=\"2\" c=\"3\" d=\"4\"/>");
    storage copy = back;
    copy.get_child(L"c").set_name(L"a");
    EXPECT_EQ(copy.get_child(L"d").value() + copy.get_child(L"a").value(), L"41");
    EXPECT_EQ(back.get_child(L"c").value(), L"3");

    // Element children of one name beside others.
    r = from_xml("<u a=\"1\"><i>2</i><j/><i>3</i><k/><l/></u>");
    EXPECT_EQ(r.get_child(L"l").name() + r.get_child(L"i").value() + r.get_child(L"k").name(), L"l2k");
}

// Every lookup finds the first child of the name, in whatever order names are asked for, where
// names repeat beside others, at several depths, as an attribute and an element, and among many
// children: in a read tree, in its copy and in the same tree built by code.
TEST(xml, lookups_among_repeated_names_find_the_first)
{
    std::string many = "<u>";
    for (int i = 0; i < 150; ++i)
        many += "<n" + std::to_string(i * 7 % 40) + ">" + std::to_string(i) + "</n" + std::to_string(i * 7 % 40) + ">";
    many += "<m><n3>x</n3><u>y</u></m><n3>z</n3><m/></u>";
    const std::string documents[] = {
        "<u a=\"1\"><i>2</i><j>3</j><i>4</i><k>5</k><j>6</j><l>7</l></u>",
        "<u><x><u>1</u><x>2</x><x>3</x></x><x>4</x><y>5</y><u>6</u><z/><y>7</y></u>",
        "<u a=\"1\" b=\"2\" c=\"3\"><a>4</a><d>5</d><b>6</b><e><a>7</a><c>8</c></e><c>9</c></u>",
        many,
    };
    struct check {
        static void first_found(const storage& node)
        {
            std::vector<std::wstring> names;
            for (const storage& c : node)
                names.push_back(c.name());
            names.push_back(L"absent");
            const std::size_t n = names.size();
            for (std::size_t k = 0; k < 3 * n; ++k) {
                // Forward, backward, then by a stride.
                const std::wstring& name = names[k < n ? k : k < 2 * n ? 2 * n - 1 - k : (k - 2 * n) * 7 % n];
                const storage* first = nullptr;
                for (const storage& c : node)
                    if (first == nullptr && c.name() == name)
                        first = &c;
                const auto it = node.find(name);
                EXPECT_EQ(it == node.end() ? nullptr : &*it, first) << node.full_name() << " " << name;
            }
            for (const storage& c : node)
                first_found(c);
        }
        static void rebuild(const storage& from, storage& to)
        {
            for (const storage& c : from) {
                storage& child = to.put_child(c.name());
                child.set_value(c.value());
                rebuild(c, child);
            }
        }
    };
    for (const std::string& text : documents) {
        SCOPED_TRACE(text.substr(0, 60));
        const storage read = from_xml(text);
        check::first_found(read);
        const storage copy = read;
        check::first_found(copy);
        storage built(nullptr, read.name());
        check::rebuild(read, built);
        check::first_found(built);
        EXPECT_EQ(to_xml(built), to_xml(read));
        // Children added and renamed after the read.
        storage grown = read;
        grown.put(L"fresh", L"1");
        grown.put(std::next(grown.begin())->name(), L"2");
        grown.begin()->set_name(L"fresh");
        check::first_found(grown);
    }
}

TEST(xml, malformed_documents_fail_with_the_line)
{
    const std::pair<std::string, std::wstring> cases[] = {
        {"", L"no element found at line 1"},
        {"<?xml version=\"1.0\"?>\n<ordik>\n  <a>", L"no element found at line 3"},
        {"<ordik>\n<a></b>\n</ordik>", L"mismatched tag at line 2"},
        {"<ordik/>\n<second/>", L"junk after document element at line 2"},
        {"<a>\n\n<<</a>", L"not well-formed (invalid token) at line 3"},
        {"<?xml version=\"1.0\" encoding=\"koi8-r\"?><a/>", L"unknown encoding at line 1"},
        {"<a>&#1;</a>", L"reference to invalid character number at line 1"},
        {"<a>&undefined;</a>", L"undefined entity at line 1"},
    };
    for (const auto& [text, message] : cases)
        EXPECT_EQ(read_failure(text), message) << text;

    std::string deep;
    for (int i = 0; i < 300; ++i)
        deep += "<a>";
    EXPECT_EQ(read_failure(deep), L"Слишком глубокая вложенность элементов XML в строке 1");

    // A truncated copy of a real document at every length fails cleanly.
    storage root(nullptr, L"ordik");
    root.put(L"device", L"korda46t");
    root.put(L"bin", storage::bytes{1, 2, 3, 4});
    root.put_child(L"x").put(L"y", L"Кириллица");
    const std::string full = to_xml(root);
    for (std::size_t n = 0; n < full.size() - 1; ++n) {
        std::istringstream in(full.substr(0, n));
        storage t;
        EXPECT_THROW(s11n::xml::read(in, t), s11n::xml::read_error) << n;
    }
}

TEST(xml, documents_larger_than_one_block)
{
    storage root(nullptr, L"ordik");
    for (int i = 0; i < 20000; ++i) {
        storage& c = root.put_child(L"channel");
        c.put(L"num", i);
        c.put(L"name", L"Канал " + std::to_wstring(i));
    }
    const std::string xml = to_xml(root);
    ASSERT_GT(xml.size(), 3 * 65536u);
    expect_same(from_xml(xml), root);
}

namespace {

// A stream that only reads forward, as a pipe gives a document.
struct forward_only : std::streambuf {
    explicit forward_only(const std::string& text) : text_(text) {}

protected:
    int_type underflow() override
    {
        if (at_ == text_.size())
            return traits_type::eof();
        const std::size_t n = std::min<std::size_t>(4096, text_.size() - at_);
        chunk_.assign(text_, at_, n);
        at_ += n;
        setg(chunk_.data(), chunk_.data(), chunk_.data() + n);
        return traits_type::to_int_type(chunk_[0]);
    }

private:
    const std::string& text_;
    std::string chunk_;
    std::size_t at_ = 0;
};

} // namespace

// A value of many megabytes reads whole, from a file-like stream, a stream already partly read
// and a stream that cannot seek.
TEST(xml, long_values_from_every_kind_of_stream)
{
    storage root(nullptr, L"ordik");
    std::wstring note(6u * 1024 * 1024, L'ж');
    note[12345] = L'<';
    root.put(L"note", note);
    root.put(L"device", L"korda46t");
    const std::string xml = to_xml(root);

    expect_same(from_xml(xml), root);

    std::istringstream after_junk("JUNK" + xml);
    after_junk.ignore(4);
    storage from_middle;
    s11n::xml::read(after_junk, from_middle);
    expect_same(from_middle, root);

    forward_only pipe(xml);
    std::istream in(&pipe);
    storage from_pipe;
    s11n::xml::read(in, from_pipe);
    expect_same(from_pipe, root);

    // A document cut inside the long value fails with Expat's text.
    std::istringstream cut(xml.substr(0, xml.size() / 2));
    storage broken;
    try {
        s11n::xml::read(cut, broken);
        ADD_FAILURE() << "read";
    } catch (const s11n::xml::read_error& e) {
        EXPECT_STREQ(e.what(), "unclosed token at line 2");
    }
}

} // namespace xml_test
