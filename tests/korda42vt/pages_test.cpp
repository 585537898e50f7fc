// The pages of both types over the family's: the channel lists in the type's own numbering, the
// outputs page's list, keys and field rules by output, type and mount, and the calculated
// channels judged in the type's own language.
#include "helpers.hpp"
#include "page_traits.hpp"
#include "rich_config.hpp"

#include "family42/calc_input.hpp"
#include "family42/out_logic.hpp"
#include "family42/outputs.hpp"
#include "family42/pages/calcs_editor.hpp"
#include "family42/pages/channel_options.hpp"
#include "family42/pages/outputs_editor.hpp"
#include "family42/pages/params_editor.hpp"
#include "family42/trends.hpp"
#include "family77/pages/timers_editor.hpp"
#include "widgets/number_field.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace k42vt_test {
namespace pages_test {

namespace {

// Runs the callback on a select element that belongs to no page, then reads it back through
// entries(), so a list-filling function can be checked without opening an editor window. Captions,
// active marks and discrete marks all end up in the compared strings.
std::vector<std::wstring> filled(const std::function<void(const hl::element&)>& fill)
{
    const hl::element list = hl::element::create("select");
    fill(list);
    return entries(list);
}

// Output `o` switched on by a formula of input 1.
void switch_on(device_model const& d, output& o)
{
    // The text is parsed against the device's own outputs layout, because the same words can stand
    // for different channels in another layout. The result goes into formula slot 0, the slot the
    // formula test below reads back with fml(0).
    o.set_fml(parse_out_formula(L"(вход 1) или (вход 2)", formula_type(formula_type_definition::a),
                                d.profile().outputs_layout),
              0);
}

// A new document of the type, the КОРДА-42.ВТ in the mount given.
template <class Device>
Device mounted(unsigned mount)
{
    // The mount is applied only when the type's image has a place for it. For a type without one
    // the argument is ignored, so callers can pass a mount for both types through the same code.
    Device d;
    if (d.profile().image->mount) {
        // The modification is a copy: changing m does nothing to the device until set_mod puts it
        // back.
        modif m = d.mod();
        m.set_mount(mount);
        d.set_mod(m);
    }
    return d;
}

} // namespace

TEST(korda42vt_pages, channel_lists_number_the_types_channels)
{
    korda42vtm vtm;
    korda42vt vt;
    // The fourth output of module 1 has channel 54 in both types: W01 to W08 take 42 to 49, the
    // sound output 50, and module 1 starts at 51, so 51 + 3 = 54.
    switch_on(vtm, vtm.outs()[1][3]);
    switch_on(vt, vt.outs()[1][3]);
    // Timer 1 is enabled on the КОРДА-42.ВТ alone, so the two passes of the loop expect different
    // active marks in the timer list.
    vt.timers()[0].set_enabled(true);
    // Both pointers are cast to the common base because a braced list in a range-for needs one
    // element type. Comparing d with an address later tells which device the pass is on.
    for (device_model const* d : {static_cast<device_model const*>(&vtm), static_cast<device_model const*>(&vt)}) {
        SCOPED_TRACE(d == &vtm ? "ВТМ" : "ВТ");
        // The last argument is added to the channel number to make the option's value: input 1 is
        // channel 0 and appears as 1, and calculated channel 1 is channel 36 and appears as 37.
        auto const inputs = filled([&](const hl::element& l) { add_input_options(l, *d, 1); });
        ASSERT_GE(inputs.size(), 2u);
        EXPECT_EQ(inputs[0], L"[Входы]");
        EXPECT_TRUE(inputs[1].starts_with(L"1=Вход 01")) << platform::sys::wide_to_utf8(inputs[1]);
        auto const calcs = filled([&](const hl::element& l) { add_calc_options(l, *d, 1); });
        // One caption and six calculated channels, so index 1 is Р1 and index 6 is Р6.
        ASSERT_EQ(calcs.size(), 7u);
        EXPECT_EQ(calcs[1], L"37=Расчетный канал Р1");
        EXPECT_EQ(calcs[6], L"42=Расчетный канал Р6");
        // Only the output switched on; the fourth of module 1 is channel 54.
        auto const outs = filled([&](const hl::element& l) { add_output_options(1, {}, l, *d); });
        // One caption and one output. With the offset of 1 passed here, channel 54 is listed as
        // 55.
        ASSERT_EQ(outs.size(), 2u);
        EXPECT_TRUE(outs[1].starts_with(L"55=")) << platform::sys::wide_to_utf8(outs[1]);
        // A predicate that accepts every output takes the place of the empty one above, so outputs
        // without a formula are listed too. The offset is 0 this time, and the values are the bare
        // channel numbers.
        auto const all = filled([&](const hl::element& l) {
            add_output_options(
                0, [](output const&) { return true; }, l, *d);
        });
        // One caption and nineteen outputs, channels 42 to 60. Channel 60 exists in both types but
        // is the eighth lamp in one and W18 in the other, which is why its text depends on the
        // device.
        ASSERT_EQ(all.size(), 20u);
        EXPECT_EQ(all[1], L"42=Выход W01 d");
        EXPECT_EQ(all[9], L"50=Выход ЗВ d");
        EXPECT_EQ(all[19], d == &vtm ? L"60=Лампа 08 d" : L"60=Выход W18 d");
        auto const timers = filled([&](const hl::element& l) { add_timer_options(l, *d); });
        // One caption and ten timers. The values are one above the channel: timer 1 is channel 61
        // and is listed as 62, which agrees with timer 3 being channel 63 in the formula test.
        ASSERT_EQ(timers.size(), 11u);
        EXPECT_EQ(timers[0], L"[Таймеры]");
        EXPECT_EQ(timers[1], d == &vt ? L"62=Таймер 1 a d" : L"62=Таймер 1 d");
        EXPECT_EQ(timers[10], L"71=Таймер 10 d");
    }
}

// Board 1 of a new КОРДА-42.ВТМ has no board of its own: its contact inputs Вход 13..Вход 20 are
// not the controller's, and no page's channel list offers them.
TEST(korda42vt_pages, channel_lists_skip_the_hidden_inputs_of_the_fixed_board)
{
    struct list_case {
        const char* page;
        const char* list;
        int offset; // the list's value of input 1 less one
        int item;   // the item shown
    };
    // The three pages do not share one numbering. Input 1 has the value 0 in the timers page's
    // list and 1 in the other two, so each case carries its own offset.
    const list_case cases[] = {
        {"timers", "chnum", 0, 0},
        {"iface", "item", 1, 0},
        {"cycle", "map_chan", 1, 1},
    };
    for (const list_case& c : cases) {
        SCOPED_TRACE(c.page);
        korda42vtm d;
        // The cycle is enabled on the device before the page is built, so the page opens on a
        // configuration that already uses it.
        d.cycle().set_enabled(true);
        page_driver<korda42vtm> p(d, c.page);
        if (std::string(c.page) == "iface")
            p.type("count", L"1");
        // A new document has no interface groups, so the count typed just above creates the one
        // group that is selected here. The cycle page is checked on its item 1, the other two on
        // item 0.
        p.select(c.item);
        std::vector<std::wstring> inputs;
        // Options are picked by their text, not by position. The prefix with its trailing space
        // lets inputs through and leaves out calculated channels and outputs, whose names begin
        // differently.
        for (const hl::element& o : p.named(c.list).find_all("option"))
            if (o.text().starts_with(L"Вход "))
                inputs.push_back(o.get_attribute("value") + L"=" + o.text());
        // Takes a zero-based input and builds the expected option. With offset 1, at(4) gives
        // "5=Вход 05"; with offset 0, at(20) gives "20=Вход 21". The leading zero is added up to
        // the ninth input.
        auto at = [&](int n) {
            return std::to_wstring(n + c.offset) + L"=Вход " + (n < 9 ? L"0" : L"") + std::to_wstring(n + 1);
        };
        // What remains is inputs 01 to 05 and 21 to 24. The gap shows that hidden inputs are
        // dropped without renumbering those after them: input 21 keeps the value it would have in
        // a full list.
        EXPECT_EQ(inputs,
                  (std::vector<std::wstring>{at(0), at(1), at(2), at(3), at(4), at(20), at(21), at(22), at(23)}));
    }
}

namespace {

// Opens the window on the outputs page and adds typed access to its editor, needed for copy, paste
// and can_paste, which the tests call directly and not through controls.
template <class Device>
struct outputs_page : page_driver<Device> {
    explicit outputs_page(Device& d) : page_driver<Device>(d, "outputs") {}
    ::kit::family42::outputs_editor& page() const
    {
        // The base class depends on the template parameter, so its member w must be reached
        // through this, and the template keyword is needed for the compiler to read page<...> as a
        // call with a type argument.
        return this->w.template page<::kit::family42::outputs_editor>("outputs");
    }
    // The list: value and text, " d" where marked discrete.
    std::vector<std::wstring> list() const
    {
        std::vector<std::wstring> out;
        // Reads the navigation list of the live page. Unlike entries() it does not report the
        // active mark, so switching an output on would not change these strings.
        for (hl::element const& o : this->root().find_all(".nav option"))
            out.push_back(o.get_attribute("value") + L"=" + o.text() + (o.has_attribute("dsc") ? L" d" : L""));
        return out;
    }
};

} // namespace

TEST(korda42vt_pages, the_outputs_list_keys_each_output_by_its_channel)
{
    korda42vtm vtm;
    // The position is set before the page is constructed, so it is already in the list the page
    // first shows. The expected text goes through unit::korstr, the form in which posit() also
    // gives it back further down.
    vtm.outs()[0][0].set_posit(L"Насос");
    outputs_page<korda42vtm> p(vtm);
    std::vector<std::wstring> expected = {L"42=Выход W01 - " + unit::korstr(L"Насос") + L" d"};
    for (int i = 2; i <= 8; ++i)
        expected.push_back(std::to_wstring(41 + i) + L"=Выход W0" + std::to_wstring(i) + L" d");
    // The rows are not in channel order here: W09 and W10, channels 51 and 52, stand before the
    // sound output, channel 50. A row must therefore be found by its value and never by 42 plus
    // its index.
    expected.insert(expected.end(), {L"51=Выход W09 d", L"52=Выход W10 d", L"50=Выход ЗВ d"});
    for (int i = 1; i <= 8; ++i)
        expected.push_back(std::to_wstring(52 + i) + L"=Лампа 0" + std::to_wstring(i) + L" d");
    EXPECT_EQ(p.list(), expected);

    korda42vt vt;
    vt.outs()[0][0].set_posit(L"Насос");
    outputs_page<korda42vt> q(vt);
    // On the КОРДА-42.ВТ the first row carries neither the position typed for W01 nor the discrete
    // mark, and the sound output stands at its channel's place, index 8. The last row, index 18,
    // is channel 60.
    auto const list = q.list();
    ASSERT_EQ(list.size(), 19u);
    EXPECT_EQ(list[0], L"42=Выход W01");
    EXPECT_EQ(list[8], L"50=Выход ЗВ");
    EXPECT_EQ(list[18], L"60=Выход W18");

    // What is typed for W11 reaches W11 when another output is chosen.
    q.select(53);
    EXPECT_EQ(q.named("unit").find_first(".caption").text(), L"Выход W11");
    q.type("pos", L"Клапан");
    q.select(42);
    // Channel 53 is the third output of module 1, since 51 is its first. Choosing 42 is what
    // writes the typed text to the device, and the page then shows the position of W01 instead.
    EXPECT_EQ(vt.outs()[1][2].posit(), unit::korstr(L"Клапан"));
    EXPECT_EQ(q.text("pos"), unit::korstr(L"Насос"));
}

TEST(korda42vt_pages, a_typed_formula_is_read_in_the_types_words)
{
    // The device is taken by value, so the page edits the lambda's own copy and the two types are
    // run through the same steps independently.
    auto check = [](auto dev) {
        using Device = decltype(dev);
        SCOPED_TRACE(platform::sys::wide_to_utf8(dev.name()));
        outputs_page<Device> p(dev);
        p.select(42);
        const struct {
            std::wstring text;
            const wchar_t* state;
        } cases[] = {
            {L"(таймер 3) или (сетевой 1)", L""}, {L"(таймер 11) или (0)", L"ошибка"}, {L"(т10) или (0)", L""}};
        // The state text is checked right after typing, with no change of output. An empty state
        // means the formula was accepted: timer 11 is refused because there are ten timers, while
        // the short form т10 is understood.
        for (auto const& c : cases) {
            p.type("formula1", c.text);
            EXPECT_EQ(p.named("fstate1").text(), c.state) << platform::sys::wide_to_utf8(c.text);
        }
        // The loop leaves another formula in the field, so the valid one is typed again. Choosing
        // output 43 then writes it to output 42, and only after that does the device's formula
        // slot 0 hold it.
        p.type("formula1", L"(таймер 3) или (сетевой 1)");
        p.select(43);
        out_formula const& f = dev.outs()[0][0].fml(0);
        // The first index is the term of the formula and the second is the channel. The first
        // bracket therefore sets channel 63 in term 0, and the second sets channel 72 in term 1.
        EXPECT_EQ(f[0][63], out_formula::SELF) << "timer 3 is channel 63";
        EXPECT_EQ(f[1][72], out_formula::SELF) << "network channel 1 is channel 72";
        EXPECT_EQ(f.str(), L"(Таймер 3) или (Сетевой 1)");
    };
    check(korda42vtm());
    check(korda42vt());
}

namespace {

// The fields an output's page disables, by output, kind and signal chosen on the page.
struct state_case {
    // The key is the output's channel, as used by the page's list. The six flags at the end are
    // the expected disabled states, true meaning that the user cannot change the field;
    // sound_option is about one option inside the signal list, not the whole list.
    const char* what;
    bool vtm;
    unsigned mount;
    int key;
    int kind, signal; // -1: as shown
    bool pos, type, signal_field, memblock, front, sound_option;
};

template <class Device>
void check_states(state_case const& c)
{
    SCOPED_TRACE(c.what);
    Device d = mounted<Device>(c.mount);
    // Makes sure the mount really took effect before any field is judged. A case for the
    // КОРДА-42.ВТМ must name the panel mount: mounted() ignores the mount there, and a cabinet
    // case would stop at this check.
    ASSERT_EQ(d.in_cabinet(), c.mount == mount_definition::box);
    outputs_page<Device> p(d);
    p.select(c.key);
    // The kind is chosen before the signal, so the signal is picked in the state the chosen kind
    // has left the page in. A negative value leaves the control as the page showed it.
    if (c.kind >= 0)
        p.choose("type", c.kind);
    if (c.signal >= 0)
        p.choose("signal", c.signal);
    using driver = page_driver<Device>;
    EXPECT_EQ(driver::disabled(p.named("pos")), c.pos);
    EXPECT_EQ(driver::disabled(p.named("type")), c.type);
    EXPECT_EQ(driver::disabled(p.named("signal")), c.signal_field);
    EXPECT_EQ(driver::disabled(p.named("is_memblock")), c.memblock);
    EXPECT_EQ(driver::disabled(p.named("front_confirm")), c.front);
    // The option has to exist before its attribute is read, otherwise a list without a sound
    // option would look like one where it is enabled.
    hl::element const sound = p.named("signal").find_first("option[value='1']");
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound.has_attribute("disabled"), c.sound_option);
}

} // namespace

TEST(korda42vt_pages, output_fields_follow_the_output_its_kind_and_the_mount)
{
    using o = out_type_definition;
    using s = signal_type_definition;
    constexpr unsigned panel = mount_definition::board, box = mount_definition::box;
    // The cases are best read in pairs. Channel 53 is a lamp with a fixed position field in one
    // type and the ordinary output W11 in the other. The two blocking cases of the КОРДА-42.ВТ
    // differ only by mount, and the cabinet turns is_memblock off. The front_confirm field is open
    // only for a sound signal on a device mounted in a panel.
    const state_case cases[] = {
        // what, ВТМ, mount, key, kind, signal: pos, type, signal, memblock, front, sound option
        {"ВТМ lamp", true, panel, 53, -1, -1, true, true, false, true, true, true},
        {"ВТМ W01 sound signal", true, panel, 42, -1, s::sound, false, false, false, true, false, false},
        {"ВТМ sound output", true, panel, 50, -1, -1, false, true, true, true, true, false},
        {"ВТМ W01 blocking", true, panel, 42, o::block, -1, false, false, false, false, true, false},
        {"ВТ W11 is no lamp", false, panel, 53, -1, s::sound, false, false, false, true, false, false},
        {"ВТ panel blocking", false, panel, 42, o::block, -1, false, false, false, false, true, false},
        {"ВТ cabinet blocking", false, box, 42, o::block, -1, false, false, false, true, true, false},
        {"ВТ cabinet sound signal", false, box, 53, -1, s::sound, false, false, false, true, true, false},
    };
    // The device type is a template argument and must be known at compile time, so the flag in the
    // case picks between two instantiations.
    for (state_case const& c : cases)
        c.vtm ? check_states<korda42vtm>(c) : check_states<korda42vt>(c);
}

namespace {

// The same arrangement as outputs_page, for the calculated channels: the typed editor is needed to
// ask whether the page is modified.
template <class Device>
struct calcs_page : page_driver<Device> {
    explicit calcs_page(Device& d) : page_driver<Device>(d, "calcs") {}
    ::kit::family42::calcs_editor& page() const
    {
        return this->w.template page<::kit::family42::calcs_editor>("calcs");
    }
};

template <class Device>
void check_calcs_page()
{
    SCOPED_TRACE(platform::sys::wide_to_utf8(Device().name()));
    Device d;
    calcs_page<Device> p(d);
    p.select(0);
    // Visibility is asked of the element around the control, because that is what the page hides.
    EXPECT_FALSE(p.shown(p.named("type").parent())) << "formulas alone: no kind to choose";
    const struct {
        std::wstring formula;
        const wchar_t* state;
        const wchar_t* memory;
    } cases[] = {
        {L"", L"Нет формулы", L"Использовано памяти формулы: 0.0%"},
        {L"I36+W18", L"Формула верна", L"Использовано памяти формулы: 10.0%"},
        {L"P6*I1", L"Формула верна", L"Использовано памяти формулы: 10.0%"},
        {L"I37", L"Ошибка в формуле", L"Использовано памяти формулы: 0.0%"},
        {L"K1", L"Ошибка в формуле", L"Использовано памяти формулы: 0.0%"},
    };
    for (const auto& c : cases) {
        p.type("formula", c.formula);
        EXPECT_EQ(p.named("formula_state").text(), c.state) << platform::sys::wide_to_utf8(c.formula);
        EXPECT_EQ(p.named("memory_state").text(), c.memory) << platform::sys::wide_to_utf8(c.formula);
    }
    // The last case leaves a faulty formula in the field, so a valid one is typed before moving
    // on. Choosing channel 1 writes it to channel 0 of the device.
    p.type("formula", L"I36+W18");
    p.select(1);
    EXPECT_EQ(d.calcs()[0].formula().text(), L"I36+W18");
    p.select(0);
    // Returning to the channel loads the stored formula into the page again. Any difference
    // between the page's packed form and the device's would show up here as a change the user
    // never made.
    EXPECT_FALSE(p.page().is_modified()) << "the shown formula packs as the model's";
}

} // namespace

TEST(korda42vt_pages, pasting_onto_the_sound_output_or_a_lamp)
{
    using type = out_type_definition;
    using signal = signal_type_definition;
    // Each case gives the kind and signal of the copied output, the channel it is pasted onto, and
    // what the page should then show. Where pasting is refused the last two numbers are not looked
    // at.
    const struct {
        bool vtm;
        unsigned from_type, from_signal;
        int onto; // channel: 42 W01, 50 the sound output, 53 the КОРДА-42.ВТМ's first lamp
        bool can;
        unsigned shown_type, shown_signal;
    } cases[] = {
        {true, type::block, signal::light, 50, true, type::signal, signal::sound},
        {true, type::block, signal::light, 53, true, type::signal, signal::light},
        {true, type::signal, signal::sound, 53, true, type::signal, signal::light},
        {true, type::signal, signal::control, 53, true, type::signal, signal::control},
        {true, type::block, signal::sound, 42, true, type::block, signal::sound},
        {false, type::block, signal::light, 50, false, 0, 0},
        {false, type::signal, signal::light, 50, false, 0, 0},
        {false, type::signal, signal::sound, 50, true, type::signal, signal::sound},
        {false, type::block, signal::light, 53, true, type::block, signal::light},
    };
    // The device comes in by value, so every case starts from a new one and nothing pasted earlier
    // remains.
    auto check = [](auto d, const auto& c) {
        const std::string at = std::string(c.vtm ? "vtm " : "vt ") + std::to_string(c.from_type) + "/"
                               + std::to_string(c.from_signal) + " onto " + std::to_string(c.onto);
        // The third output of module 0 is channel 44, that is 42 + 2, which is the key selected
        // below. Its kind and signal are set before the page is built, so the page loads them.
        output& from = d.outs()[0][2];
        from.set_type(out_type(c.from_type));
        from.set_signal(signal_type(c.from_signal));
        outputs_page<decltype(d)> p(d);
        p.select(44);
        // The copy is made from the output the page is showing, so it has to be taken after
        // choosing 44 and before choosing the target.
        const std::unique_ptr<unit> copied = p.page().copy();
        p.select(c.onto);
        EXPECT_EQ(p.page().can_paste(*copied), c.can) << at;
        if (!c.can)
            return;
        p.page().paste(*copied);
        // The result is read by copying the page again. The device is not consulted, since the
        // pasted values are so far only on the page.
        const std::unique_ptr<unit> shown = p.page().copy();
        // A cast to a reference throws if the page returned some other kind of unit, so the test
        // fails here and does not go on to read a wrong object.
        const auto& o = dynamic_cast<const output&>(*shown);
        EXPECT_EQ(o.type().value(), c.shown_type) << at;
        EXPECT_EQ(o.signal().value(), c.shown_signal) << at;
    };
    for (const auto& c : cases) {
        if (c.vtm)
            check(korda42vtm(), c);
        else
            check(korda42vt(), c);
    }
}

TEST(korda42vt_pages, calculated_channels_are_judged_in_the_types_language)
{
    check_calcs_page<korda42vtm>();
    check_calcs_page<korda42vt>();
}

namespace {

// Finds the board lists by their place on the page. They are looked up again at each call, so a
// test sees the page as it stands after the last choice.
template <class Device>
struct params_page : page_driver<Device> {
    explicit params_page(Device& d) : page_driver<Device>(d, "params") {}
    ::kit::family42::params_editor& page() const
    {
        return this->w.template page<::kit::family42::params_editor>("params");
    }
    // Index 0 is the input/output board and index 1, present on the КОРДА-42.ВТМ, the contact
    // board. The lists from exts() are the modules №0 and №1 in that order.
    std::vector<hl::element> boards() const { return this->root().find_all("[name='inps'] widget"); }
    std::vector<hl::element> exts() const { return this->root().find_all("[name='ext_k83'] widget"); }
    hl::element version() const { return this->find("#ver_po"); }
};

// The values a list offers, in order.
std::vector<std::wstring> values(const hl::element& list)
{
    std::vector<std::wstring> out;
    for (hl::element const& o : list.find_all("option"))
        out.push_back(o.get_attribute("value"));
    return out;
}

// The second member is one past the last row, so the difference is the number of rows.
std::size_t rows_of(module_rows r)
{
    return std::size_t(r.second - r.first);
}

} // namespace

TEST(korda42vt_pages, the_modification_page_offers_each_types_boards)
{
    korda42vtm vtm;
    params_page<korda42vtm> p(vtm);
    EXPECT_EQ(values(p.version()), (std::vector<std::wstring>{L"0c", L"1c"}));
    EXPECT_EQ(p.version().find_all("option")[1].text(), L"1.01");
    // A control the page lacks comes back as an empty element, which tests as false. This checks
    // that the control is absent, not merely hidden.
    EXPECT_FALSE(p.named("mount")) << "mounted in a panel alone";
    EXPECT_FALSE(p.named("ext_out"));
    ASSERT_EQ(p.boards().size(), 2u);
    // The number of choices is taken from the module table, so adding a row to the table does not
    // break the test as long as the page offers it.
    EXPECT_EQ(values(p.boards()[0]).size(), rows_of(input_module_definition::vt()));
    EXPECT_TRUE(p.boards()[0].find_first("option[value='0']")) << "the input/output board may be left out";
    EXPECT_EQ(values(p.boards()[1]), (std::vector<std::wstring>{L"1", L"0"}));
    ASSERT_EQ(p.exts().size(), 2u);
    EXPECT_EQ(values(p.exts()[0]), (std::vector<std::wstring>{L"1", L"0"}));
    EXPECT_EQ(p.exts()[0].find_first("option").text(), L"1, 1б - 12 двухпозиционных (Д1, Д1Н)");
    EXPECT_EQ(values(p.exts()[1]).size(), rows_of(ext_input_module_definition::vt()));

    // The contact board sits on the board or as module №0, never both.
    const struct {
        bool board; // choose on "ДИСКР.ВХОДЫ", else on №0
        int value;
        bool board_off, ext_off;
    } steps[] = {{true, 1, false, true}, {true, 0, false, false}, {false, 1, true, false}, {false, 0, false, false}};
    // The steps run on one page and each starts from the last one's result. Choosing the contact
    // board in one place disables the other, and setting it back to 0 frees both, which is what
    // lets the third step try the opposite place.
    for (auto const& s : steps) {
        p.choose(s.board ? p.boards()[1] : p.exts()[0], s.value);
        EXPECT_EQ(p.disabled(p.boards()[1]), s.board_off) << s.board << s.value;
        EXPECT_EQ(p.disabled(p.exts()[0]), s.ext_off) << s.board << s.value;
    }
    // Without the input/output board its inputs go once the tab is left.
    p.choose(p.boards()[0], 0);
    // Showing another tab is what writes the modification to the device; until then the choice is
    // only on the page. The device then drops the board's inputs, leaving the first input module
    // empty.
    p.w.show("inputs");
    EXPECT_EQ(vtm.mod().int_inps(0), 0u);
    EXPECT_EQ(vtm.inps()[0].size(), 0u);

    korda42vt vt;
    params_page<korda42vt> q(vt);
    EXPECT_EQ(values(q.version()), (std::vector<std::wstring>{L"4C", L"5C"}));
    EXPECT_EQ(values(q.named("mount")), (std::vector<std::wstring>{L"0", L"1"}));
    ASSERT_EQ(q.boards().size(), 1u);
    EXPECT_EQ(q.root().find_first("fieldset[name='inps'] legend").text(), L"Собственный модуль ввода");
    // The same table serves both types, but here the row for no board is left out, so one choice
    // fewer is expected.
    EXPECT_EQ(values(q.boards()[0]).size(), rows_of(input_module_definition::vt()) - 1) << "no board 0";
    EXPECT_EQ(q.boards()[0].find_first("option[value='0']"), hl::element());
    ASSERT_EQ(q.exts().size(), 2u);
    for (int ver : {0, 1}) {
        q.choose(q.version(), 0);
        q.view().user_value(q.version(), hl::value(ver == 0 ? L"4C" : L"5C"));
        EXPECT_EQ(values(q.named("ext_out")).size(), 7u) << "six relays from 1.02";
    }
}

// A КОРДА-42.ВТМ modification holding the contact board in both places (from a document or a
// controller): both places stay open, and the one the user empties gives the board to the other.
TEST(korda42vt_pages, the_modification_page_mends_a_contact_board_in_both_places)
{
    // The flag tells which place is emptied; own and ext are the values expected for int_inps(1)
    // and ext_inps(0). In the second case the board place is set to 0, so the device ends with 0
    // there and 1 in №0.
    const struct {
        bool board;        // empties "ДИСКР.ВХОДЫ", else №0
        unsigned own, ext; // the device's boards once the tab is left
    } cases[] = {{false, 1, 0}, {true, 0, 1}};
    for (auto const& c : cases) {
        SCOPED_TRACE(c.board ? "ДИСКР.ВХОДЫ" : "№0");
        korda42vtm d;
        modif m = d.mod();
        // The conflict cannot be made through the page, where one place disables the other, so it
        // is put into the modification directly and handed to the device before the page opens.
        m.set_int_inps(1, 1);
        m.set_ext_inps(0, 1);
        d.set_mod(m);
        params_page<korda42vtm> p(d);
        // If each place disabled the other here, both would be locked and the user could not
        // resolve the conflict.
        EXPECT_FALSE(p.disabled(p.boards()[1]));
        EXPECT_FALSE(p.disabled(p.exts()[0]));
        p.choose(c.board ? p.boards()[1] : p.exts()[0], 0);
        // The place just emptied becomes the disabled one, because the other still holds the
        // board.
        EXPECT_EQ(p.disabled(p.boards()[1]), c.board);
        EXPECT_EQ(p.disabled(p.exts()[0]), !c.board);
        p.w.show("inputs");
        EXPECT_EQ(d.mod().int_inps(1), c.own);
        EXPECT_EQ(d.mod().ext_inps(0), c.ext);
    }
}

TEST(korda42vt_pages, the_modification_page_keeps_every_board_and_the_mount)
{
    auto check = [](auto dev) {
        using Device = decltype(dev);
        params_page<Device> p(dev);
        SCOPED_TRACE(platform::sys::wide_to_utf8(dev.name()));
        // Reading the page back must give an equal modification. A field the page failed to show
        // or to read would differ here, before anything has been chosen.
        EXPECT_EQ(p.page().read(), dev.mod());
        EXPECT_FALSE(p.page().is_modified());
        // Module №1 changed on the page reaches the device, its inputs following, when the tab is left.
        p.choose(p.exts()[1], 3);
        EXPECT_TRUE(p.page().is_modified());
        // A copy, so it can be compared with the device after the tab is left. The mount and
        // module №0 must come through unchanged although the whole modification is written.
        modif const before = dev.mod();
        p.w.show("inputs");
        EXPECT_EQ(dev.mod().ext_inps(1), 3u);
        EXPECT_EQ(dev.mod().mount(), before.mount());
        EXPECT_EQ(dev.mod().ext_inps(0), before.ext_inps(0));
        // Inputs are grouped by place: index 0 is the built-in board and index 2 is module №1.
        EXPECT_EQ(dev.inps()[2].size(), 7u) << "seven three-wire resistance thermometers";
    };
    check(rich_config<korda42vtm>(mount_definition::board));
    check(rich_config<korda42vt>(mount_definition::board));
    // The cabinet configuration is included because a page that fell back to the panel mount would
    // pass the two checks above.
    check(rich_config<korda42vt>(mount_definition::box));

    // The mount chosen on the page is the device's once the tab is left.
    korda42vt vt;
    params_page<korda42vt> p(vt);
    p.choose("mount", int(mount_definition::box));
    p.w.show("outputs");
    EXPECT_TRUE(vt.in_cabinet());
}

namespace {

// confirm_off and light_off are the expected disabled states of the block confirmation and of the
// three indicator fields, which share one flag.
struct general_case {
    const char* what;
    bool vtm;
    unsigned mount;
    bool blocks;
    bool confirm_off, light_off;
};

template <class Device>
void check_general(general_case const& c)
{
    SCOPED_TRACE(c.what);
    Device d = mounted<Device>(c.mount);
    // The general settings are a copy as well and take effect through set_gen, which must come
    // before the page is built.
    general g = d.gen();
    g.set_blocks_enabled(c.blocks);
    d.set_gen(g);
    page_driver<Device> p(d, "general");
    EXPECT_EQ(p.disabled(p.named("blocks_confirm")), c.confirm_off);
    for (const char* f : {"light_level", "light_value", "light_delay"})
        EXPECT_EQ(p.disabled(p.named(f)), c.light_off) << f;
    EXPECT_FALSE(p.shown(p.named("mode").parent())) << "no loops";
    EXPECT_FALSE(p.shown(p.named("reg_setup")));
    // Existence is compared here, while the two checks above ask about visibility: the loop
    // controls are on the page but hidden, whereas the buttons are missing from it altogether on
    // the КОРДА-42.ВТ.
    EXPECT_EQ(bool(p.find("[name='buttons']")), c.vtm) << "user buttons on the КОРДА-42.ВТМ alone";
}

} // namespace

TEST(korda42vt_pages, general_fields_follow_the_blocks_and_the_mount)
{
    constexpr unsigned panel = mount_definition::board, box = mount_definition::box;
    // On a device in a panel the confirmation follows the blocks switch. In a cabinet it is off
    // even with the blocks on, which the fourth case shows.
    const general_case cases[] = {
        // what, ВТМ, mount, blocks: blocks_confirm off, indicator off
        {"ВТМ, blocks on", true, panel, true, false, false},
        {"ВТМ, blocks off", true, panel, false, true, false},
        {"ВТ panel, blocks on", false, panel, true, false, false},
        {"ВТ cabinet, blocks on", false, box, true, true, true},
        {"ВТ cabinet, blocks off", false, box, false, true, true},
    };
    for (general_case const& c : cases)
        c.vtm ? check_general<korda42vtm>(c) : check_general<korda42vt>(c);
}

namespace {

// The channel is counted from 0, so 12 is input 13 and 36 is the first calculated channel.
// chlim_off and force_off are expected disabled states.
struct timer_case {
    const char* what;
    bool vtm;
    unsigned mount;
    int channel;
    bool chlim_off, force_off;
};

template <class Device>
void check_timer(timer_case const& c)
{
    SCOPED_TRACE(c.what);
    Device d = mounted<Device>(c.mount);
    modif m = d.mod();
    // Without this module channel 12 would not be a contact input, and the cases that expect the
    // set point to be disabled would have nothing to start from.
    m.set_ext_inps(0, 1); // twelve contacts as inputs 13-24
    d.set_mod(m);
    page_driver<Device> p(d, "timers");
    p.select(2);
    p.choose("chnum", c.channel);
    EXPECT_EQ(p.disabled(p.named("chlim")), c.chlim_off);
    EXPECT_EQ(p.disabled(p.named("force_display")), c.force_off);
}

} // namespace

TEST(korda42vt_pages, timer_fields_follow_the_starting_channel_and_the_mount)
{
    constexpr unsigned panel = mount_definition::board, box = mount_definition::box;
    // The set point is disabled when a contact starts the timer and stays open for an analog input
    // or a calculated channel. The forced display depends on the mount alone in these cases.
    const timer_case cases[] = {
        // what, ВТМ, mount, channel: set point off, forced display off
        {"ВТМ, analog input", true, panel, 0, false, false},
        {"ВТМ, contact input", true, panel, 12, true, false},
        {"ВТМ, calculated channel", true, panel, 36, false, false},
        {"ВТ panel, contact input", false, panel, 12, true, false},
        {"ВТ panel, analog input", false, panel, 1, false, false},
        {"ВТ cabinet, analog input", false, box, 1, false, true},
    };
    for (timer_case const& c : cases)
        c.vtm ? check_timer<korda42vtm>(c) : check_timer<korda42vt>(c);
}

TEST(korda42vt_pages, the_timers_page_lists_the_ten_timers_and_applies_one)
{
    korda42vt d;
    d.timers()[4].set_enabled(true);
    page_driver<korda42vt> p(d, "timers");
    auto const options = p.root().find_all(".nav option");
    ASSERT_EQ(options.size(), 10u);
    EXPECT_EQ(options[0].text(), L"Таймер 1");
    // The navigation list is keyed by the timer's index, so timer 10 has the value 9. These are
    // not the channel numbers used for timers in the channel lists.
    EXPECT_EQ(options[9].get_attribute("value"), L"9");
    EXPECT_TRUE(options[4].has_attribute("active"));
    // The start channels: inputs from 0, calculated channels from 36.
    EXPECT_TRUE(p.named("chnum").find_first("option[value='36']"));
    EXPECT_EQ(p.named("chnum").find_first("option[value='36']").text(), L"Расчетный канал Р1");
    p.select(2);
    // The timer is off in a new document, so one click turns it on.
    p.click("enabled");
    p.choose("chnum", 37);
    p.choose("chlim", int(limit_definition::HH));
    p.type("len_val", L"12,5");
    // Choosing another timer writes the fields of timer index 2 to the device; the checks that
    // follow depend on it.
    p.select(3);
    auto const& t = d.timers()[2];
    EXPECT_TRUE(t.is_enabled());
    EXPECT_EQ(t.chnum(), 37u);
    EXPECT_EQ(t.chlim().value(), limit_definition::HH);
    // The length is counted in tenths: 12,5 typed with a decimal comma is stored as 125.
    EXPECT_EQ(unsigned(t.len().count()), 125u);
    EXPECT_TRUE(p.option(2).has_attribute("active"));
}

TEST(korda42vt_pages,
     a_lowered_group_count_writes_the_groups_past_it_as_the_saved_document_and_a_raised_one_gives_them_back)
{
    // Seven 19-byte group records from 3761, every one written whether in use or not.
    korda42vt d;
    // Only the second group is given contents, so its record is the one that can show whether
    // lowering the count changes what is written.
    d.ifaces().resize(2);
    d.ifaces()[1].set_pos(L"Котел");
    d.ifaces()[1].set_full(true);
    d.ifaces()[1][0] = 1;
    page_driver<korda42vt> p(d, "iface");
    // Writes the whole device to a simulated controller and cuts out the group records: 7 * 19 =
    // 133 bytes. Comparing bytes covers groups past the count, which ifaces().size() no longer
    // counts.
    const auto block = [](korda42vt& dev) {
        sim::memory_controller c(dev.raw_mod(), 0x1000);
        dev.write(c);
        return std::vector<unsigned char>(c.mem.begin() + 3761, c.mem.begin() + 3761 + 7 * 19);
    };
    const auto held = block(d);
    // The typed count reaches the device at once, so the next write already uses it with no change
    // of tab.
    p.type("count", L"1");
    const auto lowered = block(d);
    // Bytes 19 to 37 are the record of the second group, the one just put out of use.
    EXPECT_NE(std::vector<unsigned char>(lowered.begin() + 19, lowered.begin() + 38),
              std::vector<unsigned char>(held.begin() + 19, held.begin() + 38));
    korda42vt reopened;
    sim::load_document(reopened, sim::document(d));
    // Loading the saved document must lead to the same bytes as the open one, so the controller
    // gets the same contents whether or not the document was closed in between.
    EXPECT_EQ(block(reopened), lowered);
    p.type("count", L"2");
    // The second group's contents were kept aside while the count was 1, and raising it restores
    // the record byte for byte.
    EXPECT_EQ(block(d), held);
}

TEST(korda42vt_pages, interface_group_rows_follow_the_count_and_the_size)
{
    auto check = [](auto dev) {
        using Device = decltype(dev);
        SCOPED_TRACE(platform::sys::wide_to_utf8(dev.name()));
        page_driver<Device> p(dev, "iface");
        // These twelve elements are held for the rest of the check, through changes of count, tab
        // and group, so the page has to keep the same rows and not rebuild them.
        auto const items = p.root().find_all("[name='data'] [name='item']");
        ASSERT_EQ(items.size(), 12u);
        EXPECT_EQ(p.root().find_all(".nav option").size(), 0u);
        // The count typed is the device's at once, the list following.
        for (int n : {3, 9, 1}) {
            p.type("count", std::to_wstring(n));
            // A count above seven is cut to seven: typing 9 gives seven groups and seven rows in
            // the list.
            unsigned const want = unsigned(std::min(n, 7));
            EXPECT_EQ(dev.ifaces().size(), want) << n;
            EXPECT_EQ(p.root().find_all(".nav option").size(), want) << n;
        }
        p.type("count", L"2");
        // Written at once, the count leaves the document changed once the tab is left.
        p.w.show("general");
        EXPECT_TRUE(p.w.frame().is_modified());
        p.w.show("iface");
        p.select(1);
        EXPECT_TRUE(p.shown(p.find(".editor")));
        // With the smaller size the sixth item is disabled and outputs are offered; with the full
        // size all rows open and outputs disappear. The full size comes last on purpose of order:
        // the twelfth item is chosen further down and needs it.
        const struct {
            bool full;
            bool row6_off, outputs;
        } sizes[] = {{false, true, true}, {true, false, false}};
        for (auto const& c : sizes) {
            p.view().user_value(p.named("item_count"), hl::value(c.full ? L"true" : L"false"));
            EXPECT_EQ(p.disabled(items[5]), c.row6_off) << c.full;
            EXPECT_FALSE(p.disabled(items[4]));
            // Values in these lists are one above the channel, so 43 is W01 and 37 is Р1.
            EXPECT_EQ(bool(items[0].find_first("option[value='43']")), c.outputs) << "W01 is channel 42";
            EXPECT_TRUE(items[0].find_first("option[value='37']")) << "Р1 is channel 36";
        }
        p.type("pos", L"Котел");
        p.choose(items[0], 37);
        p.choose(items[11], 1);
        // Choosing group 0 writes group 1 to the device. The items are stored exactly as the list
        // gives them, so g[0] is 37, not channel 36.
        p.select(0);
        auto const& g = dev.ifaces()[1];
        EXPECT_EQ(g.pos(), unit::korstr(L"Котел"));
        EXPECT_TRUE(g.is_full());
        EXPECT_EQ(g[0], 37u);
        EXPECT_EQ(g[11], 1u);
        EXPECT_EQ(g.num(), 1u);
    };
    check(korda42vtm());
    check(korda42vt());

    // In a cabinet the groups stay in the configuration, the page shows its notice alone.
    korda42vt box;
    // The groups are made before the device is moved to a cabinet, so the last size check can show
    // that neither the mount nor the page removed them.
    box.ifaces().resize(2);
    modif m = box.mod();
    m.set_mount(mount_definition::box);
    box.set_mod(m);
    page_driver<korda42vt> p(box, "iface");
    EXPECT_FALSE(p.shown(p.find(".expl2")));
    EXPECT_TRUE(p.shown(p.named("message")));
    EXPECT_EQ(p.named("message").text(), L"Только для щитового исполнения");
    EXPECT_EQ(box.ifaces().size(), 2u);
    korda42vtm vtm;
    page_driver<korda42vtm> q(vtm, "iface");
    EXPECT_FALSE(q.named("message")) << "the КОРДА-42.ВТМ is mounted in a panel alone";
}

TEST(korda42vt_pages, the_trend_memory_label_follows_count_period_and_length)
{
    // The label shows a figure and is marked invalid when over is true: the sixteen trends of the
    // second case come to 101.3 and are marked, the 31.6 of the first is not.
    const struct {
        unsigned count, trends, period, length; // count 0: a new document's
        const wchar_t* shown;
        bool over;
    } cases[] = {{0, 4, 0, 4, L"31.6", false}, {16, 16, 0, 3, L"101.3", true}};
    auto check = [&](auto dev) {
        SCOPED_TRACE(platform::sys::wide_to_utf8(dev.name()));
        for (auto const& c : cases) {
            // Each case works on its own copy, so the count and lengths of one case do not carry
            // into the next.
            auto d = dev;
            if (c.count)
                d.trends().set_count(trend_count(c.count));
            for (unsigned i = 0; i < c.trends; ++i) {
                d.trends()[i].set_period(trend_period(c.period));
                d.trends()[i].set_length(trend_length(c.length));
            }
            // The page is built after the trends are set, so the label is checked as first shown.
            page_driver<decltype(d)> p(d, "trends");
            EXPECT_EQ(p.named("trends_mem").text(), c.shown);
            // The mark is compared with the text "true", so a label without the attribute counts
            // as not marked.
            EXPECT_EQ(p.named("lbl_trends_mem").get_attribute("invalid") == L"true", c.over);
        }
    };
    check(korda42vtm());
    check(korda42vt());
}

} // namespace pages_test
} // namespace k42vt_test
