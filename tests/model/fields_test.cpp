// The field list over a small unit: documents, records and equality from one description.

#include "model/fields.hpp"
#include "model/fields/held.hpp"
#include "model/fields/read_rule.hpp"
#include "model/fields/reals.hpp"
#include "model/fields/record_places.hpp"
#include "model/fields/views.hpp"
#include "model/scale.hpp"
#include "test_device.hpp"

#include "kit/captions.hpp"

#include "common/s11n/storage.hpp"
#include "common/unit.hpp"
#include "platform/sys/utf8.hpp"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace fields_test {

using namespace kit;

namespace {

using period = tagged_enum<trend_period_definition>;

struct pair_of {
    float gain = 1;
    std::uint16_t steps = 0;
};

// A unit of every entry kind: plain and converted fields, a child node, an array of parts and a
// field that counts only in some states.
struct gadget {
    bool on = false;
    unsigned level = 0;
    unsigned chan = 0;
    unsigned delay_min = 1;
    period speed;
    real dead = 0.f;
    float raw = 0.f;
    std::wstring label;
    unsigned limit = 0;
    std::array<pair_of, 2> pairs{};
    std::array<unsigned, 3> marks{};

    static auto const& field_list()
    {
        using namespace fields;
        static auto const list =
            make(field(L"on", &gadget::on).at(bits{0, 0}),
                 field(L"level", &gadget::level).at(bits{0, 4, 3}).named(L"Уровень", 4),
                 field(L"chan", &gadget::chan).at(chan8{1, 30}),
                 field(L"delay", &gadget::delay_min).at(biased8{2, 1}).apart(),
                 field(L"speed", &gadget::speed).at(u8{3}), field(L"label", &gadget::label).at(text{4, 6}),
                 child(L"more", true, field(L"dead", &gadget::dead).real().at(real32{10}),
                       field(L"raw", &gadget::raw).at(f32{14}),
                       field(L"limit", &gadget::limit).at(u16{18}).when([](gadget const& g) { return g.on; })),
                 items(L"pair", &gadget::pairs, 20, 4, field(L"gain", &pair_of::gain).real().at(real32{0}).eq(real_eq),
                       field(L"steps", &pair_of::steps).at(u8{8}).named(L"Шаги")),
                 repeated(L"mark", &gadget::marks));
        return list;
    }
};

gadget sample()
{
    gadget g;
    g.on = true;
    g.level = 5;
    g.chan = 41;
    g.delay_min = 60;
    g.speed = trend_period_definition::s30;
    g.dead = 0.123456f;
    g.raw = 0.1f;
    g.label = L"Котёл";
    g.limit = 700;
    g.pairs[0] = {2.5f, 7};
    g.pairs[1] = {-1.25f, 300};
    g.marks = {3, 0, 9};
    return g;
}

bool same(gadget const& a, gadget const& b)
{
    return gadget::field_list().equal(a, b);
}

s11n::storage saved(gadget const& g)
{
    s11n::storage node(nullptr, L"gadget");
    gadget::field_list().save(g, node);
    return node;
}

// Name=value of the children, nested children in braces.
std::wstring flat(s11n::storage const& node)
{
    std::wstring s;
    for (auto const& c : node) {
        s += c.name() + L"=" + c.value();
        if (!c.empty())
            s += L"{" + flat(c) + L"}";
        s += L";";
    }
    return s;
}

} // namespace

TEST(field_list, saves_every_entry_in_order_in_its_form)
{
    EXPECT_EQ(flat(saved(sample())),
              L"on=1;level=5;chan=41;delay=60;speed=30s;label=Котёл;more={dead=0.12346;raw=0.100000001;limit=700;};"
              L"pair={gain=2.5;steps=7;};pair={gain=-1.25;steps=300;};mark=3;mark=0;mark=9;");
    // Empty texts are kept, so that a document shows the field.
    gadget blank;
    EXPECT_NE(flat(saved(blank)).find(L"label=;"), std::wstring::npos);
}

TEST(field_list, loads_what_it_saved)
{
    gadget const g = sample();
    gadget back;
    gadget::field_list().load(back, saved(g));
    EXPECT_TRUE(same(back, g));
    EXPECT_EQ(back.label, g.label);
    EXPECT_EQ(back.marks, g.marks);
    EXPECT_EQ(back.pairs[1].steps, 300);
    EXPECT_FLOAT_EQ(float(back.dead), 0.12346f);
}

TEST(field_list, load_keeps_members_whose_keys_are_missing)
{
    s11n::storage node(nullptr, L"gadget");
    node.put(L"level", 3u);
    node.put_child(L"more");
    node.put_child(L"pair").put(L"steps", 4u);
    gadget g = sample();
    gadget::field_list().load(g, node);
    gadget want = sample();
    want.level = 3;
    want.pairs[0].steps = 4;
    EXPECT_TRUE(same(g, want));
    EXPECT_EQ(g.marks, want.marks);
}

namespace {

// Names in fields of six bytes: as written, in the letters the controller shows, and in those
// letters but compared as the field holds the text.
struct plate {
    std::wstring plain;
    std::wstring shown;
    std::wstring alike;

    static auto const& field_list()
    {
        using namespace fields;
        static auto const list =
            make(field(L"plain", &plate::plain).at(text{0, 6}), field(L"shown", &plate::shown).at(text{6, 6, true}),
                 field(L"alike", &plate::alike).at(text{12, 6, true}).eq(text_eq(6)));
        return list;
    }
};

} // namespace

// A text a document gives in letters its field shows otherwise is taken in those letters, as a page
// takes it, so that its write verifies; a text its entry compares alike with them, and one of a field
// that keeps every letter, stay as given, and so do their bytes.
TEST(field_list, a_text_from_a_document_is_taken_in_the_letters_its_field_shows)
{
    struct {
        std::wstring stored;
        std::wstring shown;
    } const cases[] = {
        {L"Котёл", unit::korstr(L"Котёл")},
        {L"Котёл-2", unit::korstr(L"Котёл-2")},
        {L"Нос  ", unit::korstr(L"Нос")},
        // Shown in the Latin E and N.
        {L"Ёмк№", L"EмкN"},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(platform::sys::wide_to_utf8(c.stored));
        s11n::storage node(nullptr, L"plate");
        for (wchar_t const* key : {L"plain", L"shown", L"alike"})
            node.put(key, c.stored);
        plate p;
        plate::field_list().load(p, node);
        EXPECT_EQ(p.plain, c.stored);
        EXPECT_EQ(p.shown, c.shown);
        EXPECT_EQ(p.alike, c.stored);

        std::vector<byte_t> rec(18, 0), given(6, 0);
        plate::field_list().pack(p, rec.data());
        pack_text(given.data(), 6, c.stored);
        EXPECT_TRUE(std::equal(given.begin(), given.end(), rec.begin()));
        EXPECT_TRUE(std::equal(given.begin(), given.end(), rec.begin() + 12));
        plate back;
        plate::field_list().unpack(back, rec.data());
        EXPECT_EQ(back.shown, unit::korstr(p.shown.substr(0, 6)));
    }
}

TEST(field_list, load_errors_are_those_of_the_storage)
{
    auto with = [](std::function<void(s11n::storage&)> const& edit) {
        s11n::storage node = saved(sample());
        edit(node);
        return node;
    };
    gadget g;
    // A required child node missing names it.
    s11n::storage no_more(nullptr, L"gadget");
    no_more.put(L"on", true);
    try {
        gadget::field_list().load(g, no_more);
        FAIL() << "no error";
    } catch (s11n::storage::no_child const& e) {
        EXPECT_EQ(e.child_name, L"gadget" + std::wstring(1, s11n::storage::PATH_DELIM) + L"more");
    }
    struct {
        char const* what;
        std::function<void(s11n::storage&)> edit;
    } const cases[] = {
        {"number", [](s11n::storage& n) { n.get_child(L"level").set_value(L"five"); }},
        {"flag", [](s11n::storage& n) { n.get_child(L"on").set_value(L"maybe"); }},
        {"real in a child", [](s11n::storage& n) { n.get_child(L"more").get_child(L"dead").set_value(L"x"); }},
        {"part", [](s11n::storage& n) { n.get_child(L"pair").get_child(L"gain").set_value(L"1,5,"); }},
        {"repeated", [](s11n::storage& n) { n.get_child(L"mark").set_value(L"-"); }},
        // A tag outside its table too: the text names the place and the tags it may take.
        {"tag", [](s11n::storage& n) { n.get_child(L"speed").set_value(L"3s"); }},
    };
    for (auto const& c : cases) {
        s11n::storage node = with(c.edit);
        EXPECT_THROW(gadget::field_list().load(g, node), s11n::storage::cast_error) << c.what;
    }
}

// A value that does not convert is told with the field's caption first where it has one, the
// storage's words after it; a field without a caption, and one inside items, as the storage tells.
TEST(field_list, a_load_error_names_a_captioned_field_by_its_caption)
{
    struct {
        std::function<void(s11n::storage&)> edit;
        std::string text;
    } const cases[] = {
        {[](s11n::storage& n) { n.get_child(L"level").set_value(L"five"); },
         "Поле \"Уровень\": gadget.level=five должно быть целым значением без знака"},
        {[](s11n::storage& n) { n.get_child(L"chan").set_value(L"five"); },
         "gadget.chan=five должно быть целым значением без знака"},
        {[](s11n::storage& n) { n.get_child(L"pair").get_child(L"steps").set_value(L"x"); },
         "Поле \"Шаги\": gadget.pair.steps=x должно быть целым значением без знака"},
    };
    for (auto const& c : cases) {
        s11n::storage node = saved(sample());
        c.edit(node);
        gadget g;
        try {
            gadget::field_list().load(g, node);
            ADD_FAILURE() << "no error: " << c.text;
        } catch (s11n::storage::cast_error const& e) {
            EXPECT_EQ(e.what(), c.text);
        }
    }
}

TEST(field_list, packs_placed_entries_and_leaves_other_bytes)
{
    std::vector<byte_t> rec(40, 0xEE);
    rec[0] = 0;
    gadget::field_list().pack(sample(), rec.data());
    EXPECT_EQ(rec[0], 0x51);    // on in bit 0, level in bits 4-6
    EXPECT_EQ(rec[1], 41 - 30); // channel relative to its base
    EXPECT_EQ(rec[2], 59);      // one less
    EXPECT_EQ(rec[3], unsigned(trend_period_definition::s30));
    EXPECT_EQ(unpack_text(rec.data() + 4, 6, true), L"Котёл");
    EXPECT_FLOAT_EQ(unpack_float(rec.data() + 10), 0.12346f);
    EXPECT_EQ(unpack_float(rec.data() + 14), 0.1f);
    EXPECT_EQ(unpack_u16(rec.data() + 18), 700u);
    EXPECT_EQ(unpack_float(rec.data() + 20), 2.5f); // gains side by side, then the steps
    EXPECT_EQ(unpack_float(rec.data() + 24), -1.25f);
    EXPECT_EQ(rec[28], 7);
    EXPECT_EQ(rec[32], byte_t(300));
    for (unsigned at : {29u, 31u, 33u, 39u})
        EXPECT_EQ(rec[at], 0xEE) << at;

    gadget back;
    gadget::field_list().unpack(back, rec.data());
    gadget want = sample();
    want.pairs[1].steps = byte_t(300);
    want.marks = {}; // not placed
    EXPECT_TRUE(same(back, want));
}

TEST(field_list, unpack_converts_record_numbers)
{
    std::vector<byte_t> rec(40, 0);
    rec[3] = 99; // no such period: the first one
    rec[1] = 0;  // no channel
    gadget g = sample();
    gadget::field_list().unpack(g, rec.data());
    EXPECT_EQ(g.speed.value(), trend_period_definition::ms500);
    EXPECT_EQ(g.chan, 0u);
    EXPECT_EQ(g.delay_min, 1u);
}

TEST(field_list, equality_sees_each_compared_field)
{
    struct {
        char const* what;
        std::function<void(gadget&)> change;
        bool equal;
    } const cases[] = {
        {"flag", [](gadget& g) { g.on = false; }, false},
        {"bits", [](gadget& g) { g.level = 4; }, false},
        {"text", [](gadget& g) { g.label = L"Котел"; }, false},
        {"enum", [](gadget& g) { g.speed = trend_period_definition::s1; }, false},
        {"real by steps", [](gadget& g) { g.dead = 0.123466f; }, false},
        {"real within a step", [](gadget& g) { g.dead = 0.1234561f; }, true},
        {"plain float exactly", [](gadget& g) { g.raw = 0.1000001f; }, false},
        {"part by its own rule", [](gadget& g) { g.pairs[1].gain = -1.250001f; }, true},
        {"second part", [](gadget& g) { g.pairs[1].steps = 1; }, false},
        {"repeated", [](gadget& g) { g.marks[2] = 1; }, false},
        {"gated while it counts", [](gadget& g) { g.limit = 1; }, false},
    };
    for (auto const& c : cases) {
        gadget g = sample();
        c.change(g);
        EXPECT_EQ(same(g, sample()), c.equal) << c.what;
    }
    // The gate is the left unit's: off, the limit does not count.
    gadget a = sample(), b = sample();
    a.on = b.on = false;
    b.limit = 1;
    EXPECT_TRUE(same(a, b));
}

TEST(field_list, gates_may_ask_the_context)
{
    struct loop {
        unsigned chan = 0, colour = 0;
    };
    auto const list = fields::make(
        fields::field(L"chan", &loop::chan),
        fields::field(L"colour", &loop::colour).when([](loop const&, int const& version) { return version >= 5; }));
    loop a, b;
    b.colour = 2;
    EXPECT_TRUE(list.equal(a, b, 4));
    EXPECT_FALSE(list.equal(a, b, 5));
    // Without a context a two-argument gate is a compile-time error; one-argument gates need none.
    b.colour = 0;
    b.chan = 1;
    EXPECT_FALSE(list.equal(a, b, 4));
}

namespace {

// Entries for members that keep themselves: a scale, set points by tag, a required number and a
// hand-written step; the set points count only while `own` is set.
struct meter {
    unsigned id = 0;
    scale sc{0, 100};
    bool own = false;
    std::array<limit, 8> lims{};
    std::wstring note;

    static auto const& field_list()
    {
        using namespace fields;
        auto save_note = [](meter const& m, s11n::storage& node) { node.put_child(L"note").set_value(m.note); };
        auto load_note = [](meter& m, s11n::storage const& node) {
            if (auto it = node.find(L"note"); it != node.end())
                m.note = it->value();
        };
        static auto const list =
            make(field(L"id", &meter::id).required(), object(L"scale", &meter::sc, true), field(L"own", &meter::own),
                 by_tag<limit_definition>(L"limits", &meter::lims, true).when([](meter const& m) { return m.own; }),
                 by_hand(save_note, load_note));
        return list;
    }
};

meter a_meter()
{
    meter m;
    m.id = 7;
    m.sc = scale(-5, 5);
    m.lims[limit_definition::HH] = limit(true, 4.5f);
    m.note = L"Насос";
    return m;
}

s11n::storage saved(meter const& m)
{
    s11n::storage node(nullptr, L"meter");
    meter::field_list().save(m, node);
    return node;
}

} // namespace

TEST(field_list, members_that_keep_themselves)
{
    s11n::storage node = saved(a_meter());
    std::vector<std::wstring> keys;
    for (auto const& c : node)
        keys.push_back(c.name());
    EXPECT_EQ(keys, (std::vector<std::wstring>{L"id", L"scale", L"own", L"limits", L"note"}));
    EXPECT_EQ(node.get_child(L"scale").get_child(L"low").value(), L"-5");
    s11n::storage const& limits = node.get_child(L"limits");
    EXPECT_EQ(limits.size(), 8u);
    EXPECT_EQ(limits.get_child(L"HH").get_child(L"value").value(), L"4.5");
    EXPECT_EQ(node.get_child(L"note").value(), L"Насос");

    // A tag missing from the set points leaves that set point.
    node.get_child(L"limits").get_child(L"HH").set_name(L"XX");
    meter back;
    back.lims[limit_definition::HH] = limit(true, 1);
    meter::field_list().load(back, node);
    EXPECT_EQ(back.id, 7u);
    EXPECT_TRUE(back.sc == scale(-5, 5));
    EXPECT_EQ(back.note, L"Насос");
    EXPECT_TRUE(back.lims[limit_definition::HH] == limit(true, 1));

    // Set points count only while the gate holds.
    meter a = a_meter(), b = a_meter();
    b.lims[limit_definition::L] = limit(true, -1);
    EXPECT_TRUE(meter::field_list().equal(a, b));
    a.own = b.own = true;
    EXPECT_FALSE(meter::field_list().equal(a, b));
    b = a;
    b.sc = scale(-5, 6);
    EXPECT_FALSE(meter::field_list().equal(a, b));
}

TEST(field_list, required_entries_name_what_is_missing)
{
    for (wchar_t const* key : {L"id", L"scale", L"limits"}) {
        s11n::storage node = saved(a_meter());
        node.get_child(key).set_name(L"other");
        meter m;
        try {
            meter::field_list().load(m, node);
            ADD_FAILURE() << "no error without " << testing::PrintToString(std::wstring(key));
        } catch (s11n::storage::no_child const& e) {
            EXPECT_EQ(e.child_name, L"meter" + std::wstring(1, s11n::storage::PATH_DELIM) + key);
        }
    }
    // Inside a kept member its own rules hold: a scale needs both ends.
    s11n::storage node = saved(a_meter());
    node.get_child(L"scale").get_child(L"high").set_name(L"top");
    meter m;
    EXPECT_THROW(meter::field_list().load(m, node), s11n::storage::no_child);
}

// The walk of a module's captions sees each entry's own caption, through child nodes, items and
// repeated arrays, and fails on an entry that names none.
TEST(field_list, the_caption_walk_fails_on_an_entry_without_a_caption)
{
    auto const views = fields::views<gadget>(gadget::field_list());
    auto const caption_of = [&](std::wstring const& key) {
        auto const v = std::find_if(views.begin(), views.end(), [&](auto const& e) { return e.key == key; });
        return v == views.end() ? std::wstring(L"?") : v->caption;
    };
    EXPECT_EQ(caption_of(L"level"), L"Уровень");
    EXPECT_EQ(caption_of(L"pair/steps"), L"Шаги");
    EXPECT_EQ(caption_of(L"more/dead"), L"");

    // The captioned entries pass; one planted beside them without a caption fails, and alone.
    std::vector<fields::entry_view<gadget>> named;
    std::copy_if(views.begin(), views.end(), std::back_inserter(named),
                 [](auto const& v) { return !v.caption.empty(); });
    ASSERT_EQ(named.size(), 2u);
    captions::named_entries all_named;
    all_named.add("gadget", named);
    all_named.expect_every_one_named();

    auto with_planted = named;
    with_planted.push_back(*std::find_if(views.begin(), views.end(), [](auto const& v) { return v.key == L"mark"; }));
    captions::named_entries planted;
    planted.add("gadget", with_planted);
    EXPECT_NONFATAL_FAILURE(planted.expect_every_one_named(), "without a caption: gadget: mark");
}

// Tools that walk a unit's fields see into repeated numbers and set points by tag, and an edit
// through a view is an edit of the unit.
TEST(field_list, views_reach_into_arrays_and_set_points)
{
    auto const marks = fields::views<gadget>(gadget::field_list());
    auto const mark = std::find_if(marks.begin(), marks.end(), [](auto const& v) { return v.key == L"mark"; });
    ASSERT_NE(mark, marks.end());
    EXPECT_EQ(mark->kind, fields::entry_kind::whole);
    gadget g = sample();
    EXPECT_EQ(mark->number(g), 3);
    mark->set_number(g, 4);
    EXPECT_EQ(g.marks[0], 4u);
    EXPECT_FALSE(same(g, sample()));

    auto const views = fields::views<meter>(meter::field_list());
    std::vector<std::wstring> keys;
    for (auto const& v : views)
        keys.push_back(v.key);
    EXPECT_NE(std::find(keys.begin(), keys.end(), L"limits/HH/value"), keys.end());
    EXPECT_NE(std::find(keys.begin(), keys.end(), L"limits/LS/enabled"), keys.end());
    auto const hh = std::find_if(views.begin(), views.end(), [](auto const& v) { return v.key == L"limits/HH/value"; });
    meter m = a_meter();
    m.own = true;
    // The value counts where the set points do and the set point is on.
    EXPECT_TRUE(hh->counts(m));
    m.own = false;
    EXPECT_FALSE(hh->counts(m));
    m.own = true;
    meter const before = m;
    hh->set_number(m, 5.5);
    EXPECT_EQ(m.lims[limit_definition::HH].value(), real(5.5f));
    EXPECT_FALSE(meter::field_list().equal(before, m));
    m.lims[limit_definition::HH].set_enabled(false);
    EXPECT_FALSE(hh->counts(m));
}

// A time, a day set and an address are walked one number at a time.
TEST(field_list, values_of_a_few_numbers_are_seen_number_by_number)
{
    struct timed {
        timestamp::time start{};
        std::bitset<7> days;
        boost::asio::ip::address_v4 ip;
    };
    auto const list = fields::make(fields::field(L"start", &timed::start), fields::field(L"days", &timed::days),
                                   fields::field(L"ip", &timed::ip));
    auto const views = fields::views<timed>(list);
    std::vector<std::wstring> keys;
    for (auto const& v : views)
        keys.push_back(v.key);
    EXPECT_EQ(keys, (std::vector<std::wstring>{L"start/hour", L"start/minute", L"start/second", L"days/1", L"days/2",
                                               L"days/3", L"days/4", L"days/5", L"days/6", L"days/7", L"ip/1", L"ip/2",
                                               L"ip/3", L"ip/4"}));
    timed t;
    views[1].set_number(t, 45);
    views[8].set_number(t, 1);
    views[13].set_number(t, 7);
    EXPECT_EQ(t.start.minute, 45);
    EXPECT_TRUE(t.days.test(5));
    EXPECT_EQ(t.ip.to_string(), "0.0.0.7");
    EXPECT_EQ(views[0].high, 23);
    EXPECT_EQ(views[8].kind, fields::entry_kind::flag);
}

namespace {

struct dot {
    std::wstring name;
    real at = 0.f;
};

// Two counted arrays: reals in their children's text, and structures counted only when listed.
struct curve {
    std::array<real, 4> ys{};
    unsigned ny = 2;
    std::array<dot, 3> dots{};
    unsigned ndots = 1;
    bool listed = true;

    static auto const& field_list()
    {
        using namespace fields;
        static auto const list =
            make(counted(L"y", &curve::ys, &curve::ny, 2, 4),
                 counted_of(L"dot", &curve::dots, &curve::ndots, 1, 3, field(L"name", &dot::name).required(),
                            field(L"at", &dot::at).real().required())
                     .when([](curve const& c) { return c.listed; }));
        return list;
    }
};

curve a_curve()
{
    curve c;
    c.ys = {1.5f, -2.f, 7.f, 9.f};
    c.ny = 3;
    c.dots[0] = {L"низ", 0.25f};
    c.dots[1] = {L"верх", 4.f};
    c.dots[2] = {L"вне", 8.f};
    c.ndots = 2;
    return c;
}

} // namespace

TEST(field_list, counted_arrays_keep_the_elements_in_use)
{
    s11n::storage node(nullptr, L"curve");
    curve::field_list().save(a_curve(), node);
    EXPECT_EQ(flat(node), L"y=1.5;y=-2;y=7;dot={name=низ;at=0.25;};dot={name=верх;at=4;};");

    // The children are the elements and their number the count, at most the array's size.
    node.put_child(L"y").set_value(L"3");
    node.put_child(L"y").set_value(L"4");
    curve back;
    curve::field_list().load(back, node);
    EXPECT_EQ(back.ny, 4u);
    EXPECT_EQ(back.ys[3].rounded(), 3.f);
    EXPECT_EQ(back.ndots, 2u);
    EXPECT_EQ(back.dots[1].name, L"верх");
    EXPECT_EQ(back.dots[1].at.rounded(), 4.f);

    struct edit {
        char const* what;
        bool listed;
        std::function<void(curve&)> change;
        bool equal;
    };
    edit const edits[] = {
        {"a point in use", true, [](curve& c) { c.ys[2] = 7.5f; }, false},
        {"the count", true, [](curve& c) { c.ny = 2; }, false},
        {"a point beyond the count", true, [](curve& c) { c.ys[3] = 0.f; }, true},
        {"a listed element", true, [](curve& c) { c.dots[1].name = L"пик"; }, false},
        {"an element beyond the count", true, [](curve& c) { c.dots[2].at = 1.f; }, true},
        {"elements not listed", false,
         [](curve& c) {
             c.dots[0].at = 2.f;
             c.ndots = 3;
         },
         true},
    };
    for (auto const& e : edits) {
        curve a = a_curve();
        a.listed = e.listed;
        curve b = a;
        e.change(b);
        EXPECT_EQ(curve::field_list().equal(a, b), e.equal) << e.what;
    }

    // Seen as the count (within its range) and the first and last elements in use.
    auto const views = fields::views<curve>(curve::field_list());
    std::vector<std::wstring> keys;
    for (auto const& v : views)
        keys.push_back(v.key);
    EXPECT_EQ(keys, (std::vector<std::wstring>{L"y count", L"y", L"last y", L"dot count", L"dot/name", L"dot/at",
                                               L"last dot/name", L"last dot/at"}));
    curve c = a_curve();
    views[0].set_number(c, 9);
    EXPECT_EQ(c.ny, 4u);
    views[0].set_number(c, 0);
    EXPECT_EQ(c.ny, 2u);
    views[2].set_number(c, 5);
    EXPECT_EQ(c.ys[1].rounded(), 5.f);
    views[6].set_words(c, L"край");
    EXPECT_EQ(c.dots[1].name, L"край");
    EXPECT_EQ(views[5].number(c), 0.25);
    c.listed = false;
    EXPECT_FALSE(views[4].counts(c));
    EXPECT_TRUE(views[1].counts == nullptr);
}

// Each placed number one past what its place keeps is found under its key; the ends pass.
TEST(field_list, values_past_their_record_place_are_found)
{
    using fields::held_fault;
    auto faults = [](gadget const& g) {
        std::vector<std::wstring> out;
        fields::each_unheld(gadget::field_list(), g, [&](held_fault const& f) {
            out.push_back(f.key + L"=" + std::to_wstring(f.value) + L" [" + std::to_wstring(f.range.low) + L".."
                          + std::to_wstring(f.range.high) + L"]");
        });
        return out;
    };
    gadget ends = sample();
    ends.level = 7;
    ends.chan = 30 + 255;
    ends.delay_min = 256;
    ends.limit = 0xFFFF;
    ends.pairs[1].steps = 255;
    EXPECT_EQ(faults(ends), std::vector<std::wstring>{});
    ends.chan = 0;
    ends.delay_min = 1;
    EXPECT_EQ(faults(ends), std::vector<std::wstring>{});

    struct {
        std::function<void(gadget&)> edit;
        std::wstring want;
    } const cases[] = {
        {[](gadget& g) { g.level = 8; }, L"level=8 [0..7]"},
        {[](gadget& g) { g.chan = 30; }, L"chan=30 [31..285]"},
        {[](gadget& g) { g.chan = 30 + 256; }, L"chan=286 [31..285]"},
        {[](gadget& g) { g.delay_min = 0; }, L"delay=0 [1..256]"},
        {[](gadget& g) { g.delay_min = 257; }, L"delay=257 [1..256]"},
        {[](gadget& g) { g.limit = 0x10000; }, L"more/limit=65536 [0..65535]"},
        {[](gadget& g) { g.pairs[1].steps = 256; }, L"pair/steps=256 [0..255]"},
    };
    for (auto const& c : cases) {
        gadget g = ends;
        c.edit(g);
        EXPECT_EQ(faults(g), std::vector<std::wstring>{c.want});
    }

    // Where the gate says the value does not count, it is not looked at.
    gadget off = ends;
    off.on = false;
    off.limit = 0x10000;
    EXPECT_EQ(faults(off), std::vector<std::wstring>{});
}

// The records name the field by its caption and lead to it by its cause; a field refused by a check
// of its own is left to that check.
TEST(field_list, unheld_values_are_refused_with_a_record_of_their_field)
{
    model_test::test_device dev;
    model_test::named_unit owner(L"Прибор");
    gadget held = sample();
    held.pairs[1].steps = 200;
    gadget g = held;
    g.level = 9;
    g.delay_min = 0;
    g.pairs[0].steps = 1000;
    unit::validator v(dev);
    EXPECT_FALSE(fields::check_held(gadget::field_list(), g, owner, v, 2));
    std::vector<std::wstring> got;
    for (auto const& r : v) {
        EXPECT_EQ(r.type(), unit::validator::record::error);
        EXPECT_EQ(r.source(), &owner);
        got.push_back(std::to_wstring(r.cause()) + L":" + r.descr());
    }
    EXPECT_EQ(got, (std::vector<std::wstring>{L"4:Значение поля \"Уровень\" (9) должно быть в диапазоне [0 .. 7]",
                                              L"2:Значение поля \"Шаги\" (1000) должно быть в диапазоне [0 .. 255]"}));

    unit::validator clean(dev);
    EXPECT_TRUE(fields::check_held(gadget::field_list(), held, owner, clean, 0));
    EXPECT_TRUE(clean.empty());
}

namespace {

// A place that depends on the device: a number kept less the device's base in five bits.
struct base_place {
    static constexpr bool placed = false;
    fields::held_range held(unsigned base) const { return {base + 1ll, base + 31ll, true}; }
};

// A unit whose entries carry their captions and causes: a byte, a byte the unit itself checks more
// narrowly, marks of their own fields, and a number placed from the device's base.
struct labelled {
    unsigned next = 0;
    unsigned count = 0;
    std::array<unsigned, 3> marks{};
    unsigned cond = 0;

    static auto const& field_list()
    {
        using namespace fields;
        static auto const list = make(field(L"count", &labelled::count).at(u8{0}).named(L"Количество", 7),
                                      field(L"next", &labelled::next).at(u8{1}).named(L"Следующая", 3).apart(),
                                      repeated(L"mark", &labelled::marks).at(hand{0, 15}).named(L"Метка", 20),
                                      field(L"cond", &labelled::cond).at(base_place{}).named(L"Условие"));
        return list;
    }
};

} // namespace

// Each record reads the caption its entry names and leads to the entry's cause: an element of a
// named array to its own, a unit's item moved by its shift. A field the unit checks itself is left
// to it while the unit is in use and checked against its place when it is not; a place from the
// device is asked only where the device is given.
TEST(field_list, refusals_read_the_caption_and_cause_on_their_entry)
{
    model_test::test_device dev;
    model_test::named_unit owner(L"Прибор");
    labelled u;
    u.count = 300;
    u.next = 256;
    u.marks = {1, 16, 17};
    u.cond = 5;
    auto seen = [&](auto check) {
        unit::validator v(dev);
        EXPECT_FALSE(check(v));
        std::vector<std::wstring> got;
        for (auto const& r : v)
            got.push_back(std::to_wstring(r.cause()) + L":" + r.descr());
        return got;
    };
    std::wstring const count = L"Значение поля \"Количество\" (300) должно быть в диапазоне [0 .. 255]";
    std::wstring const next = L"Значение поля \"Следующая\" (256) должно быть в диапазоне [0 .. 255]";
    std::wstring const mark = L"Значение поля \"Метка\" (%d) должно быть в диапазоне [0 .. 15]";
    auto marked = [&](unsigned value) {
        std::wstring m = mark;
        return m.replace(m.find(L"%d"), 2, std::to_wstring(value));
    };
    EXPECT_EQ(seen([&](unit::validator& v) { return fields::check_held(labelled::field_list(), u, owner, v, 1); }),
              (std::vector<std::wstring>{L"7:" + count, L"21:" + marked(16), L"22:" + marked(17)}));
    EXPECT_EQ(seen([&](unit::validator& v) {
                  return fields::check_held(labelled::field_list(), u, owner, v, 1, fields::held_scope::out_of_use,
                                            100);
              }),
              (std::vector<std::wstring>{L"107:" + count, L"103:" + next, L"121:" + marked(16), L"122:" + marked(17)}));
    u.count = 0;
    u.marks = {};
    EXPECT_EQ(
        seen([&](unit::validator& v) { return fields::check_held_in(labelled::field_list(), u, 30u, owner, v, 1); }),
        (std::vector<std::wstring>{L"1:Значение поля \"Условие\" (5) должно быть в диапазоне [31 .. 61]"}));
    u.cond = 0;
    unit::validator clean(dev);
    EXPECT_TRUE(fields::check_held_in(labelled::field_list(), u, 30u, owner, clean, 1));
    u.cond = 61;
    EXPECT_TRUE(fields::check_held_in(labelled::field_list(), u, 30u, owner, clean, 1));
    EXPECT_TRUE(clean.empty());
}

// After a read, texts compare by what their field gives back and reals at the model's step: what a
// record holds alike is no difference, what the unit writes otherwise is named with both values.
TEST(field_list, a_read_names_texts_and_reals_the_unit_gives_back_otherwise)
{
    std::vector<byte_t> came(40, 0);
    gadget::field_list().pack(sample(), came.data());
    // The end of a text as zeros, and a real off the model's step.
    std::fill(came.begin() + 9, came.begin() + 10, byte_t(0));
    pack_float(&came[14], 0.1f);
    pack_float(&came[20], 2.500004f);
    gadget read;
    gadget::field_list().unpack(read, came.data());
    auto keys = [&](std::function<void(byte_t*)> after) {
        std::vector<std::wstring> out;
        for (auto const& d :
             fields::unkept(gadget::field_list(), read, came.data(), unsigned(came.size()), [&](byte_t* again) {
                 gadget::field_list().pack(read, again);
                 after(again);
             }))
            out.push_back(d.key + L": " + fields::read_note(model_test::named_unit(L"Узел"), d));
        return out;
    };
    EXPECT_EQ(keys([](byte_t*) {}), std::vector<std::wstring>{});

    struct {
        std::function<void(byte_t*)> written;
        std::wstring want;
    } const cases[] = {
        {[](byte_t* r) { pack_text(r + 4, 6, L"Котел"); },
         L"label: Узел: в контроллере поле без названия «label» задано текстом «Котёл»; при записи будет «Котел»"},
        {[](byte_t* r) { pack_float(r + 10, 0.125f); },
         L"more/dead: Узел: в контроллере поле без названия «more/dead» задано числом 0,12346; при записи будет 0,125"},
        {[](byte_t* r) { pack_float(r + 24, -1.5f); },
         L"pair/gain: Узел: в контроллере поле без названия «pair/gain» (2) задано числом -1,25; при записи будет "
         L"-1,5"},
    };
    for (auto const& c : cases)
        EXPECT_EQ(keys(c.written), std::vector<std::wstring>{c.want});
}

namespace {

struct stage_gain {
    float gain = 1.f;
};

// A unit whose reals carry their captions: one in use everywhere, one only while the unit is on,
// one checked whatever its gate, one without a caption, one in a part that counts only while the
// unit is on, and one in each element of an array.
struct gauge {
    bool on = false;
    float level = 0.f;
    float rate = 0.f;
    float bias = 0.f;
    float raw = 0.f;
    stage_gain alg;
    std::array<stage_gain, 2> stages{};

    static auto const& field_list()
    {
        using namespace fields;
        auto on = [](gauge const& g) { return g.on; };
        static auto const list = make(
            field(L"on", &gauge::on), field(L"level", &gauge::level).real().named(L"Уровень", 4),
            field(L"rate", &gauge::rate).real().named(L"Скорость").when(on),
            field(L"bias", &gauge::bias).named(L"Смещение").held_everywhere().when(on),
            field(L"raw", &gauge::raw).real(),
            child(L"more", true,
                  part(L"alg", &gauge::alg, 0, field(L"gain", &stage_gain::gain).real().named(L"Усиление")).when(on)),
            items(L"stage", &gauge::stages, 0, 4, field(L"gain", &stage_gain::gain).real().named(L"Ko")));
        return list;
    }
};

} // namespace

namespace {

// The records of v, each as its cause, ':' for an error or '?' for a warning, and its text.
std::vector<std::wstring> reals_told(unit::validator const& v)
{
    std::vector<std::wstring> got;
    for (auto const& r : v)
        got.push_back(std::to_wstring(r.cause()) + (r.type() == unit::validator::record::warning ? L"?" : L":")
                      + r.descr());
    return got;
}

std::wstring no_number(wchar_t const* caption)
{
    return L"Значение поля \"" + std::wstring(caption) + L"\" не является числом";
}

} // namespace

// Each captioned real that is no number gets its record under its caption, in the list's order, with
// its entry's cause or the one given; a real out of use (its gate, or its part's, does not hold) is
// passed over unless it is checked everywhere, and one without a caption is not the list's to check.
// Out of use, a NaN is a warning and passes, an infinity still an error.
TEST(field_list, reals_that_are_no_numbers_are_refused_under_their_captions)
{
    model_test::test_device dev;
    model_test::named_unit owner(L"Прибор");
    float const nan = std::numeric_limits<float>::quiet_NaN();
    gauge g;
    g.level = g.rate = g.bias = g.raw = g.alg.gain = nan;
    g.stages[1].gain = nan;
    auto seen = [&](bool in_use, bool passes) {
        unit::validator v(dev);
        EXPECT_EQ(fields::check_reals(gauge::field_list(), g, owner, v, 1, in_use), passes);
        return reals_told(v);
    };
    EXPECT_EQ(seen(true, false), (std::vector<std::wstring>{L"4:" + no_number(L"Уровень"),
                                                            L"1:" + no_number(L"Смещение"), L"1:" + no_number(L"Ko")}));
    g.on = true;
    EXPECT_EQ(seen(true, false),
              (std::vector<std::wstring>{L"4:" + no_number(L"Уровень"), L"1:" + no_number(L"Скорость"),
                                         L"1:" + no_number(L"Смещение"), L"1:" + no_number(L"Усиление"),
                                         L"1:" + no_number(L"Ko")}));
    g.on = false;
    g.level = std::numeric_limits<float>::infinity();
    EXPECT_EQ(seen(false, false),
              (std::vector<std::wstring>{L"4:" + no_number(L"Уровень"), L"1?" + no_number(L"Смещение"),
                                         L"1?" + no_number(L"Ko")}));
    g.level = g.bias = g.stages[1].gain = nan;
    EXPECT_EQ(seen(false, true), (std::vector<std::wstring>{L"4?" + no_number(L"Уровень"),
                                                            L"1?" + no_number(L"Смещение"), L"1?" + no_number(L"Ko")}));
    g.level = g.bias = g.stages[1].gain = 2.5f;
    EXPECT_EQ(seen(true, true), std::vector<std::wstring>{});
}

namespace {

// A channel whose scale and set points keep their reals themselves: the record keeps them whatever
// the channel's kind, so they are checked whatever the gate that compares them.
struct set_point_channel {
    bool analog = false;
    bool on = true;
    scale sc;
    std::array<limit, 8> lims{};
    std::array<limit, 8> own{};
    std::array<limit, 8> unchecked{};

    static auto const& field_list()
    {
        using namespace fields;
        static auto const list =
            make(object(L"scale", &set_point_channel::sc)
                     .when([](set_point_channel const& c) { return c.analog; })
                     .checked_reals(1, [](set_point_channel const& c) { return c.on; }),
                 by_tag<limit_definition>(L"limits", &set_point_channel::lims, true).checked_reals(3),
                 by_tag<limit_definition>(L"own", &set_point_channel::own, true)
                     .checked_reals(
                         10, [](set_point_channel const& c) { return c.on; }, true),
                 by_tag<limit_definition>(L"unchecked", &set_point_channel::unchecked, true));
        return list;
    }
};

} // namespace

// A scale's ends and a set point's value are named by their own entries, a set point by its title
// (LS is «V-»), off or on; each set point leads to its own cause where asked. Out of use, a NaN is a
// warning where the node says so, and an infinity an error.
TEST(field_list, reals_a_member_keeps_itself_are_refused_under_its_own_captions)
{
    model_test::test_device dev;
    model_test::named_unit owner(L"Прибор");
    float const nan = std::numeric_limits<float>::quiet_NaN();
    set_point_channel c;
    c.sc = scale(nan, 10);
    c.lims[limit_definition::LS] = limit(false, nan);
    c.own[limit_definition::H] = limit(true, nan);
    c.unchecked[limit_definition::LL] = limit(true, nan);
    auto seen = [&](bool passes) {
        unit::validator v(dev);
        EXPECT_EQ(fields::check_reals(set_point_channel::field_list(), c, owner, v, 0), passes);
        return reals_told(v);
    };
    EXPECT_EQ(seen(false),
              (std::vector<std::wstring>{L"1:" + no_number(L"Нижний предел шкалы"), L"3:" + no_number(L"Уставка V-"),
                                         L"14:" + no_number(L"Уставка H")}));
    c.on = false;
    c.lims[limit_definition::LS] = limit(false, 0);
    EXPECT_EQ(seen(true),
              (std::vector<std::wstring>{L"1?" + no_number(L"Нижний предел шкалы"), L"14?" + no_number(L"Уставка H")}));
    c.sc = scale(0, std::numeric_limits<float>::infinity());
    c.own[limit_definition::H] = limit(true, 5);
    EXPECT_EQ(seen(false), std::vector<std::wstring>{L"1:" + no_number(L"Верхний предел шкалы")});
}

namespace {

// Points of a table and of a list, each real named by its point's number.
struct numbered_points {
    struct item {
        real value = 0.f;
    };
    std::array<real, 4> table{};
    unsigned table_count = 3;
    std::array<item, 4> items{};
    unsigned item_count = 2;

    static auto const& field_list()
    {
        using namespace fields;
        static auto const list = make(counted(L"point", &numbered_points::table, &numbered_points::table_count, 2, 4)
                                          .numbered_reals(L"Значение %d-й точки"),
                                      counted_of(L"item", &numbered_points::items, &numbered_points::item_count, 1, 4,
                                                 field(L"value", &item::value).real().named(L"Значение"))
                                          .numbered_reals(L"Пункт %d", 20));
        return list;
    }
};

} // namespace

// Each element in use of a numbered array is named with its number and leads to the node's cause,
// or the one given, plus that number; elements past the count are none of the check's.
TEST(field_list, numbered_reals_are_refused_under_their_elements_numbers)
{
    model_test::test_device dev;
    model_test::named_unit owner(L"Прибор");
    float const nan = std::numeric_limits<float>::quiet_NaN();
    numbered_points p;
    p.table[0] = p.table[2] = nan;
    p.table[3] = nan;
    p.items[1].value = std::numeric_limits<float>::infinity();
    p.items[2].value = nan;
    unit::validator v(dev);
    EXPECT_FALSE(fields::check_reals(numbered_points::field_list(), p, owner, v, 7));
    EXPECT_EQ(reals_told(v),
              (std::vector<std::wstring>{L"8:" + no_number(L"Значение 1-й точки"),
                                         L"10:" + no_number(L"Значение 3-й точки"), L"22:" + no_number(L"Пункт 2")}));
    p.table[0] = p.table[2] = 1.f;
    p.items[1].value = 2.f;
    unit::validator clean(dev);
    EXPECT_TRUE(fields::check_reals(numbered_points::field_list(), p, owner, clean, 7));
    EXPECT_TRUE(reals_told(clean).empty());
}

namespace {

// A unit whose number and speed lie where its mode keeps them, and whose mode 0 leaves a byte empty.
struct shifter {
    unsigned mode = 0;
    unsigned number = 0;
    period speed;

    static auto const& field_list()
    {
        using namespace fields;
        auto const number_at = [](shifter const& s) -> std::optional<u16> {
            if (s.mode > 1)
                return std::nullopt;
            return u16{s.mode == 0 ? 2u : 4u};
        };
        auto const in_mode = [](unsigned m, auto codec) {
            return [=](shifter const& s) { return s.mode == m ? std::optional(codec) : std::nullopt; };
        };
        static auto const list =
            make(field(L"mode", &shifter::mode).at(u8{0}).named(L"Режим"),
                 field(L"number", &shifter::number).at(moves(number_at, 0, 0xFFFF)).named(L"Число"),
                 field(L"speed", &shifter::speed).at(moves(in_mode(1, u8{1}))).named(L"Скорость"),
                 blank(L"Запас", in_mode(0, u8{1})));
        return list;
    }
};

} // namespace

// One declaration places a number by the unit's mode: the pack writes it there (and zeros where the
// mode leaves a place empty), the unpack reads it from the place of the mode read before it, and a
// read names a byte the write gives back otherwise by the entry's caption.
TEST(field_list, a_place_that_moves_with_the_mode_packs_unpacks_and_names_its_bytes)
{
    struct {
        unsigned mode;
        std::vector<byte_t> record;
    } const cases[] = {
        {0, {0, 0, 0x34, 0x12, 0, 0}},
        {1, {1, 1, 0, 0, 0x34, 0x12}},
        {2, {2, 0, 0, 0, 0, 0}},
    };
    for (auto const& c : cases) {
        shifter s;
        s.mode = c.mode;
        s.number = 0x1234;
        s.speed = period(trend_period_definition::s1);
        std::vector<byte_t> r(6, 0);
        shifter::field_list().pack(s, r.data());
        EXPECT_EQ(r, c.record) << "mode " << c.mode;
        shifter back;
        back.number = 7;
        shifter::field_list().unpack(back, r.data());
        EXPECT_EQ(back.number, c.mode < 2 ? 0x1234u : 7u) << "mode " << c.mode;
        EXPECT_EQ(back.speed == s.speed, c.mode == 1) << "mode " << c.mode;
    }

    auto notes = [](std::vector<byte_t> came) {
        shifter read;
        shifter::field_list().unpack(read, came.data());
        std::vector<std::wstring> out;
        for (auto const& d : fields::unkept(shifter::field_list(), read, came.data(), unsigned(came.size()),
                                            [&](byte_t* again) { shifter::field_list().pack(read, again); }))
            out.push_back(fields::read_note(model_test::named_unit(L"Узел"), d));
        return out;
    };
    std::wstring const first = L"«" + period().title() + L"»";
    EXPECT_EQ(notes({1, 0xEE, 0, 0, 5, 0}),
              std::vector<std::wstring>{L"Узел: в контроллере поле «Скорость» задано числом 238, считано как " + first
                                        + L"; при записи будет 0"});
    EXPECT_EQ(notes({0, 0xEE, 5, 0, 0, 0}),
              std::vector<std::wstring>{L"Узел: в контроллере поле «Запас» задано числом 238; при записи будет 0"});
    // Bytes the mode places nothing in are no field's: the comparison of the whole image tells them.
    EXPECT_EQ(notes({0, 0, 5, 0, 0xEE, 0xEE}), std::vector<std::wstring>{});
}

namespace {

// Two speeds, one of whose read notes tell the numbers only.
struct paced {
    period speed;
    period spare;

    static auto const& field_list()
    {
        using namespace fields;
        static auto const list = make(field(L"speed", &paced::speed).at(u8{0}).named(L"Скорость"),
                                      field(L"spare", &paced::spare).at(untaken(u8{1})).named(L"Запас"));
        return list;
    }
};

} // namespace

// A place declared untaken packs and reads as its codec does; a read that takes a code past its
// table as another names the numbers held and written, not the value the document took.
TEST(field_list, an_untaken_place_packs_as_its_codec_and_its_note_tells_the_numbers_only)
{
    paced p;
    p.speed = period(trend_period_definition::s1);
    p.spare = period(trend_period_definition::s1);
    std::vector<byte_t> r(2, 0);
    paced::field_list().pack(p, r.data());
    unsigned const s1 = checked(p.speed);
    EXPECT_EQ(r, (std::vector<byte_t>{byte_t(s1), byte_t(s1)}));
    paced back;
    paced::field_list().unpack(back, r.data());
    EXPECT_TRUE(back.spare == p.spare);

    std::vector<byte_t> const came{0xEE, 0xEE};
    paced read;
    paced::field_list().unpack(read, came.data());
    std::vector<std::wstring> notes;
    for (auto const& d : fields::unkept(paced::field_list(), read, came.data(), unsigned(came.size()),
                                        [&](byte_t* again) { paced::field_list().pack(read, again); }))
        notes.push_back(fields::read_note(model_test::named_unit(L"Узел"), d));
    unsigned const first = checked(period());
    EXPECT_EQ(notes,
              (std::vector<std::wstring>{
                  L"Узел: в контроллере поле «Скорость» задано числом 238, считано как «" + period().title()
                      + L"»; при записи будет " + std::to_wstring(first),
                  L"Узел: в контроллере поле «Запас» задано числом 238; при записи будет " + std::to_wstring(first)}));
}

namespace {

// The firmware a record is packed under: it shifts each code of a formula.
struct build {
    unsigned shift = 0;
};

// A formula of byte codes; it keeps no code of 0xFF.
struct coded_formula {
    std::vector<std::uint8_t> codes;

    std::vector<std::uint8_t> pack(build const& b) const
    {
        std::vector<std::uint8_t> out;
        for (std::uint8_t c : codes)
            if (c != 0xFF)
                out.push_back(std::uint8_t(c + b.shift));
        return out;
    }
    void unpack(std::uint8_t const* r, std::size_t n, build const& b)
    {
        codes.clear();
        for (std::size_t i = 0; i < n; ++i)
            codes.push_back(std::uint8_t(r[i] - b.shift));
    }
};

// A unit of two kinds, the first of which keeps a formula of four codes at most behind its count.
struct scripted {
    unsigned kind = 0;
    coded_formula formula;

    static auto const& field_list()
    {
        using namespace fields;
        auto const codes = formula_at<build>(
            {1, 0, 8}, 2, [] { return 4u; },
            [](scripted const&, unsigned n) {
                if (n > 4)
                    throw std::length_error("no room for the formula");
            },
            L"Длина формулы", L"Код формулы");
        static auto const list = make(field(L"kind", &scripted::kind).at(u8{0}).named(L"Вид"),
                                      placed_only(&scripted::formula, moves([=](scripted const& s) {
                                          return s.kind == 0 ? std::optional(codes) : std::nullopt;
                                      })));
        return list;
    }
};

} // namespace

// A formula's codes lie behind their count as the formula packs them for the firmware the record is
// packed under; the read takes as many as the count gives, up to the room, and names the count and
// each code held otherwise than the write gives, by their captions and the code's index.
TEST(field_list, a_formula_packs_its_codes_behind_their_count_for_the_records_firmware)
{
    scripted s;
    s.formula.codes = {1, 2, 3};
    std::vector<byte_t> r(8, 0xEE);
    // Outside the pack of a record there is no firmware to pack for: a fault, not an empty formula.
    EXPECT_THROW(scripted::field_list().pack(s, r.data()), std::logic_error);
    build const firmware{0x10};
    fields::packing_scope<build> const on(firmware);
    scripted::field_list().pack(s, r.data());
    EXPECT_EQ(r, (std::vector<byte_t>{0, 3, 0x11, 0x12, 0x13, 0xEE, 0xEE, 0xEE}));
    scripted back;
    scripted::field_list().unpack(back, r.data());
    EXPECT_EQ(back.formula.codes, s.formula.codes);
    scripted other;
    other.kind = 1;
    other.formula.codes = {9};
    std::vector<byte_t> none(8, 0);
    scripted::field_list().pack(other, none.data());
    EXPECT_EQ(none, (std::vector<byte_t>{1, 0, 0, 0, 0, 0, 0, 0})) << "another kind keeps no formula";
    s.formula.codes = {1, 2, 3, 4, 5};
    EXPECT_THROW(scripted::field_list().pack(s, r.data()), std::length_error);

    auto notes = [](std::vector<byte_t> came) {
        scripted read;
        scripted::field_list().unpack(read, came.data());
        std::vector<std::wstring> out;
        for (auto const& d : fields::unkept(scripted::field_list(), read, came.data(), unsigned(came.size()),
                                            [&](byte_t* again) { scripted::field_list().pack(read, again); }))
            out.push_back(fields::read_note(model_test::named_unit(L"Узел"), d));
        return out;
    };
    // A count past the room: the room's codes are read, and the count is written as theirs.
    EXPECT_EQ(
        notes({0, 9, 0x11, 0x12, 0x13, 0x14, 0x77, 0}),
        std::vector<std::wstring>{L"Узел: в контроллере поле «Длина формулы» задано числом 9; при записи будет 4"});
    // A code the formula does not keep: the count and the codes after it move back.
    EXPECT_EQ(notes({0, 3, 0x11, 0x0F, 0x13, 0, 0, 0}),
              (std::vector<std::wstring>{
                  L"Узел: в контроллере поле «Длина формулы» задано числом 3; при записи будет 2",
                  L"Узел: в контроллере поле «Код формулы» (2) задано числом 15; при записи будет 19"}));
    // Another kind's record holds no formula: its bytes are no field's.
    EXPECT_EQ(notes({1, 3, 0x11, 0x0F, 0x13, 0, 0, 0}), std::vector<std::wstring>{});
}

namespace {

// A count that keeps itself, less its fewest, placed beside a flag of the same word.
struct counter {
    unsigned n = 2;
    void resize(unsigned k) { n = k < 40 ? k : 40; }
};

struct counted_thing {
    counter points;
    bool flag = false;

    static auto const& field_list()
    {
        using namespace fields;
        static auto const list = make(field(L"flag", &counted_thing::flag).at(bits{1, 7}),
                                      placed_only(&counted_thing::points,
                                                  part_at(
                                                      {0, 4, 8}, [](counter const& c) { return c.n - 2; },
                                                      [](counter& c, unsigned k) { c.resize(k + 2); }),
                                                  L"Количество точек"));
        return list;
    }
};

} // namespace

// A member that keeps itself packs a number of its own into bits across two bytes, the other bits
// staying; the read takes it back through the member, and a number the member cannot keep is named
// by the entry's caption.
TEST(field_list, a_part_of_a_member_packs_across_bytes_and_reads_back_through_the_member)
{
    counted_thing t;
    t.points.n = 0x25;
    t.flag = true;
    std::vector<byte_t> r{0x0F, 0x70};
    counted_thing::field_list().pack(t, r.data());
    EXPECT_EQ(r, (std::vector<byte_t>{0x3F, 0xF2}));
    counted_thing back;
    counted_thing::field_list().unpack(back, r.data());
    EXPECT_EQ(back.points.n, 0x25u);
    EXPECT_TRUE(back.flag);

    std::vector<byte_t> const came{0xF0, 0x0F};
    counted_thing read;
    counted_thing::field_list().unpack(read, came.data());
    EXPECT_EQ(read.points.n, 40u);
    std::vector<std::wstring> notes;
    for (auto const& d : fields::unkept(counted_thing::field_list(), read, came.data(), unsigned(came.size()),
                                        [&](byte_t* again) { counted_thing::field_list().pack(read, again); }))
        notes.push_back(fields::read_note(model_test::named_unit(L"Узел"), d));
    EXPECT_EQ(notes, (std::vector<std::wstring>{
                         L"Узел: в контроллере поле «Количество точек» задано числом 255; при записи будет 38"}));
}

namespace {

// A unit whose offset lies at byte 4, kept as a record never written holds it while the unit is off.
struct offset_unit {
    bool on = false;
    real offset = 0.f;

    static auto const& field_list()
    {
        using namespace fields;
        static auto const list = make(field(L"on", &offset_unit::on).at(bits{0, 0}),
                                      field(L"offset", &offset_unit::offset)
                                          .real()
                                          .at(held_real(4, [](offset_unit const& u) { return u.on; }))
                                          .named(L"Смещение", 2));
        return list;
    }
};

} // namespace

// Off, a NaN at a held place (a record never written) is read, packed back bit for bit, no read
// difference, and a warning of validation; on, the read refuses it as any real place does, and a
// number packs at the model's step either way.
TEST(field_list, a_held_real_keeps_a_nan_of_a_unit_out_of_use)
{
    model_test::test_device dev;
    model_test::named_unit owner(L"Прибор");
    using type = unit::validator::record::type_t;
    std::vector<byte_t> const erased = {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};

    offset_unit read;
    read.offset = 3.f;
    offset_unit::field_list().unpack(read, erased.data());
    EXPECT_TRUE(std::isnan(float(read.offset)));
    std::vector<byte_t> again(erased.size(), 0);
    offset_unit::field_list().pack(read, again.data());
    EXPECT_EQ(again, erased);
    EXPECT_TRUE(fields::unkept(offset_unit::field_list(), read, erased.data(), unsigned(erased.size()), [&](byte_t* r) {
                    offset_unit::field_list().pack(read, r);
                }).empty());
    unit::validator v(dev);
    EXPECT_TRUE(fields::check_reals(offset_unit::field_list(), read, owner, v, 1));
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v.begin()->type(), type::warning);
    EXPECT_EQ(v.begin()->cause(), 2);
    EXPECT_EQ(v.begin()->descr(), L"Значение поля \"Смещение\" не является числом");

    read.on = true;
    unit::validator refused(dev);
    EXPECT_FALSE(fields::check_reals(offset_unit::field_list(), read, owner, refused, 1));
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused.begin()->type(), type::error);
    EXPECT_THROW(offset_unit::field_list().pack(read, again.data()), exception);
    std::vector<byte_t> erased_on = erased;
    erased_on[0] = 1;
    offset_unit on;
    EXPECT_THROW(offset_unit::field_list().unpack(on, erased_on.data()), exception);

    for (bool const state : {false, true}) {
        offset_unit u;
        u.on = state;
        u.offset = 0.123456f;
        std::vector<byte_t> r(erased.size(), 0);
        offset_unit::field_list().pack(u, r.data());
        offset_unit back;
        offset_unit::field_list().unpack(back, r.data());
        EXPECT_EQ(float(back.offset), rounded(0.123456f)) << "on " << state;
    }
}

} // namespace fields_test
