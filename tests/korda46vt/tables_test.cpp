// The enumerations of korda46vt and what their numbers do: element kinds and jump targets in
// scheme records, output types with the memory block, calculated and analog kinds, command
// events and screen actions; documents without regulator keys and the causes of command checks.
#include "helpers.hpp"

#include "model/channel.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace k46vt_test {
namespace tables_test {

namespace {

// Collects the tags in table order from a half-open range, so a comparison with a list checks the
// order of the rows as well as their presence.
template <class X>
std::vector<std::wstring> tags()
{
    std::vector<std::wstring> t;
    auto const rows = tagged_enum<X>::table();
    for (auto p = rows.first; p != rows.second; ++p)
        t.push_back(p->record.tag);
    return t;
}

// The value found is dropped; what counts is whether the lookup throws. Just std::out_of_range
// means an unknown tag, and an exception of another type passes through and fails the test.
template <class X>
bool knows(std::wstring const& tag)
{
    try {
        tagged_enum<X>::from_tag(tag);
        return true;
    } catch (std::out_of_range const&) {
        return false;
    }
}

// Names are kept in document order with repeats, so comparing two results also catches a moved or
// doubled key.
std::vector<std::wstring> keys(s11n::storage const& node)
{
    std::vector<std::wstring> k;
    for (auto const& c : node)
        k.push_back(c.name());
    return k;
}

using strings = std::vector<std::wstring>;

// The child `key` given another value, or another name.
void set_child(s11n::storage& node, wchar_t const* key, std::wstring const& value)
{
    // Changes each child of that name. With no match the node stays as it was and nothing reports
    // it, so a misspelt key would leave the caller loading an unchanged document.
    for (auto& c : node)
        if (c.name() == key)
            c.set_value(value);
}
// Makes a key go missing while its child stays in place under another name, so the loader meets
// both an absent key and an unknown one.
void rename_child(s11n::storage& node, wchar_t const* key, wchar_t const* name)
{
    for (auto& c : node)
        if (c.name() == key)
            c.set_name(name);
}

} // namespace

// The lists are compared whole, so a row added, dropped or moved in a table fails here. The order
// matters beyond looks: the element kinds, for one, are numbered in records in the order of their
// tags.
TEST(korda46vt_tables, rows_of_the_module)
{
    EXPECT_EQ(tags<analog_input_definition>(),
              (strings{L"tp", L"tr3", L"tr4", L"cur", L"vlt", L"pn", L"dsc", L"namur"}));
    EXPECT_EQ(tags<calc_type_definition>(), (strings{L"fml", L"tbl", L"hand"}));
    EXPECT_EQ(tags<out_type_definition>(), (strings{L"signal", L"discrete", L"block", L"start"}));
    EXPECT_EQ(out_type(out_type_definition::block).title(), L"Блокировочный");
    EXPECT_EQ(out_type(out_type_definition::start).title(), L"Разрешение пуска");
    EXPECT_EQ(tags<cmd_event_type_definition>(), (strings{L"none", L"input", L"output", L"screen", L"cycle"}));
    EXPECT_EQ(tags<cmd_detail_scr_definition>(), (strings{L"tomnemo", L"totrend"}));
    EXPECT_EQ(tags<msch_element_definition>(),
              (strings{L"none", L"value", L"icon", L"banner", L"bar", L"gauge", L"stream", L"trend", L"status",
                       L"complex_bar", L"button", L"chan_param", L"cyclestage", L"command"}));
    // The table has fourteen tags, and elems() leaves out `none`, which is no element to place.
    EXPECT_EQ(msch_element_definition::elems().second - msch_element_definition::elems().first, 13);
    EXPECT_EQ(tags<msch_button_move_mode_definition>(), (strings{L"mnemo", L"trend"}));
    EXPECT_EQ(tags<output_module_definition>(), (strings{L"0"}));
    EXPECT_EQ(tags<ext_output_module_definition>(), (strings{L"6", L"0"}));
    EXPECT_EQ(tagged_enum<ext_output_module_definition>(ext_output_module_definition::r6).title(), L"6 - 6 реле");

    // What a КОРДА-46.Т document may hold and this controller lacks.
    EXPECT_FALSE(knows<analog_input_definition>(L"aout"));
    EXPECT_FALSE(knows<calc_type_definition>(L"task"));
    EXPECT_FALSE(knows<out_type_definition>(L"pwm"));
    EXPECT_FALSE(knows<cmd_event_type_definition>(L"cont"));
    EXPECT_FALSE(knows<cmd_detail_scr_definition>(L"toreg"));
    EXPECT_FALSE(knows<msch_element_definition>(L"control"));
    EXPECT_FALSE(knows<msch_button_move_mode_definition>(L"reg"));
}

TEST(korda46vt_tables, documents_of_another_module_s_kinds_do_not_load)
{
    // Each case saves a valid unit and changes nothing but its type, so the error can come from
    // the tag alone. The cases point into this device, which has to outlive them, and each has a
    // unit of its own, so a failed load does not touch the next case.
    korda46vt d = rich_config();
    struct {
        unit* u;
        wchar_t const* tag;
    } const cases[] = {{&d.calcs()[0], L"task"}, {&d.outs()[0], L"pwm"}, {d.inps()[0][0], L"aout"}};
    for (auto const& c : cases) {
        s11n::storage node(nullptr, L"unit");
        c.u->save(node);
        set_child(node, L"type", c.tag);
        EXPECT_THROW(c.u->load(node), unit::load_error) << c.tag;
    }
    msch_element e;
    s11n::storage node(nullptr, L"element");
    e.save(node);
    set_child(node, L"type", L"control");
    EXPECT_THROW(e.load(node), unit::load_error);
}

TEST(korda46vt_tables, element_kinds_and_jumps_number_the_records)
{
    korda46vt d;
    using K = msch_element_definition;
    // The codes are spelled out instead of taken from the enumeration, so that renumbering the
    // enumeration cannot pass unseen.
    struct {
        K::value_type kind;
        unsigned code;
    } const kinds[] = {{K::value, 1},       {K::icon, 2},        {K::banner, 3},  {K::bar, 4},         {K::gauge, 5},
                       {K::stream, 6},      {K::trend, 7},       {K::status, 8},  {K::complex_bar, 9}, {K::button, 10},
                       {K::chan_param, 11}, {K::cyclestage, 12}, {K::command, 13}};
    // Byte 2 is checked before the round trip, because packing and unpacking with the same wrong
    // number would still give the kind back.
    for (auto const& k : kinds) {
        msch_element e;
        e.set_type(k.kind);
        std::array<byte_t, msch_element::RECORD_SIZE> r{};
        e.pack(r.data(), unsigned(r.size()), d);
        EXPECT_EQ(r[2], k.code) << k.code;
        msch_element back;
        back.unpack(r.data(), unsigned(r.size()), d);
        EXPECT_EQ(back.type().value(), k.kind) << k.code;
    }
    // Above the table: an element of no kind.
    for (byte_t code : {byte_t(14), byte_t(200)}) {
        // The element is first set to `value`, so `none` afterwards shows that unpack replaced the
        // kind and did not just leave a default in place.
        std::array<byte_t, msch_element::RECORD_SIZE> r{};
        r[2] = code;
        msch_element back;
        back.set_type(K::value);
        back.unpack(r.data(), unsigned(r.size()), d);
        EXPECT_EQ(back.type().value(), K::none) << int(code);
    }

    // A jump button to the trends: value 1 in the record, its tag in documents; the block
    // channel is the output number.
    msch_element b;
    b.set_type(K::button);
    b.set_move_button(true);
    b.set_butt_move_mode(msch_button_move_mode_definition::trend);
    b.set_block_chan(60);
    std::array<byte_t, msch_element::RECORD_SIZE> r{};
    b.pack(r.data(), unsigned(r.size()), d);
    // Bit 0 is the jump flag and the mode starts at bit 1. Trend is mode 1, so the byte is 1 | 2 =
    // 3; the byte 1 set further down leaves mode 0, which is the jump to a scheme.
    EXPECT_EQ(r[5], 1u | 1u << 1);
    // Outputs start at channel 54 and are numbered from 1 in the record: 60 - 54 + 1 = 7. Zero is
    // thereby free to mean no block channel.
    EXPECT_EQ(r[192], 7u);
    msch_element back;
    back.unpack(r.data(), unsigned(r.size()), d);
    EXPECT_EQ(back.butt_move_mode().value(), msch_button_move_mode_definition::trend);
    EXPECT_EQ(back.block_chan(), 60u);
    s11n::storage node(nullptr, L"element");
    b.save(node);
    EXPECT_EQ(node.get_child(L"butt_move_mode").value(), L"trend");
    r[5] = 1;
    back.unpack(r.data(), unsigned(r.size()), d);
    EXPECT_EQ(back.butt_move_mode().value(), msch_button_move_mode_definition::mnemo);
    // Only an output makes a block channel.
    b.set_block_chan(30);
    // The buffer still holds the 7 from the earlier pack, so the zero shows that pack writes the
    // byte even when there is no output to name.
    b.pack(r.data(), unsigned(r.size()), d);
    EXPECT_EQ(r[192], 0u);

    // Channels 118-137 are stages, not regulator loops: a pictogram there has no valve size and
    // keeps its width and height in the record.
    msch_element icon;
    icon.set_type(K::icon);
    icon.set_chan(118);
    icon.set_icon(msch_icon_definition::pump);
    icon.set_dir(msch_dir_definition::right);
    icon.set_width(20);
    icon.set_height(30);
    // An empty box means that the pictogram has no fixed size and the element's own width and
    // height count.
    EXPECT_EQ(icon.firm_size(d), msch_box{});
    icon.pack(r.data(), unsigned(r.size()), d);
    // The width is two bytes, low byte first: 20 | 0 << 8 = 20.
    EXPECT_EQ(r[12] | r[13] << 8, 20);
    // Just the channel changes here, from a stage to the first output, and the fixed size appears.
    // With the channel kept, the pictogram then decides between 33 by 33 and 23 by 29.
    icon.set_chan(54);
    EXPECT_EQ(icon.firm_size(d), (msch_box{33, 33})) << "a pump on an output";
    icon.set_icon(msch_icon_definition::valve);
    EXPECT_EQ(icon.firm_size(d), (msch_box{23, 29}));

    // A new element shows no value list.
    EXPECT_EQ(msch_element().vitems().type.value(), msch_list_type_definition::none);
}

TEST(korda46vt_tables, schemes_check_elements_by_the_module_s_kinds)
{
    using K = msch_element_definition;
    // A new validator is made on each call, so records of an earlier state of the device cannot
    // mix with the later ones.
    auto stage_records = [](korda46vt const& d) {
        unit::validator v(d);
        d.cycle()[2].validate(v);
        strings t;
        for (auto const& r : v)
            t.push_back(r.descr());
        return t;
    };
    auto scheme_records = [](korda46vt const& d) {
        unit::validator v(d);
        d.mschs().validate(v);
        strings t;
        for (auto const& r : v)
            t.push_back(r.descr());
        return t;
    };
    korda46vt d;
    d.cycle()[2].set_enabled(true);
    d.mschs().resize(1);
    msch_element e;
    // The command element carries the same number, 2, as the enabled stage. Its kind alone keeps
    // it from counting as a start; changing just the kind to a stage below removes the record.
    e.set_type(K::command);
    e.set_chan(2);
    e.set_edit(true);
    d.mschs()[0].push_back(e);
    strings const unstarted = stage_records(d);
    EXPECT_NE(std::find(unstarted.begin(), unstarted.end(), L"Запускающее событие не задано"), unstarted.end())
        << "a command element is no start of the stage";
    e.set_type(K::cyclestage);
    d.mschs()[0][0] = e;
    strings const started = stage_records(d);
    EXPECT_EQ(std::find(started.begin(), started.end(), L"Запускающее событие не задано"), started.end());

    // Stages and commands that elements name, an editable value on a list channel without a list
    // type, and an element on channel 0: only what this controller checks.
    d.mschs()[0].resize(0);
    // Each element gets its own top, 60 apart, and is editable. The order of the calls matters,
    // because the messages name an element by its place in the scheme, counted from 1.
    auto add = [&](K::value_type kind, unsigned chan, int top) {
        msch_element x;
        x.set_type(kind);
        x.set_chan(chan);
        x.set_top(top);
        x.set_edit(true);
        d.mschs()[0].push_back(x);
    };
    // This is channel 30, the one the value element below shows, with a list of two named values.
    d.calcs()[0].set_enabled(true);
    d.calcs()[0].set_type(calc_type_definition::hand);
    calc_const k;
    k.set_list_only(true);
    k.resize(2);
    k[0] = {L"Стоп", 0};
    k[1] = {L"Пуск", 1};
    d.calcs()[0].set_const(k);
    // Stages are numbered 0 to 19, so 20 does not exist. Stage 3 exists but is not enabled, as
    // just stage 2 was, and its element is the second one.
    add(K::cyclestage, 20, 0);
    add(K::cyclestage, 3, 60);
    // The commands repeat the pattern: 200 lies past the list, while 7 exists but is switched off
    // and belongs to the fourth element.
    add(K::command, 200, 120);
    add(K::command, 7, 180);
    add(K::value, 30, 240);
    // Enabled so that the status element below names an active input at channel 0.
    d.inps()[0][0]->set_enabled(true);
    add(K::status, 0, 300);
    // The whole list is compared, so it also shows that the value and status elements add no
    // record.
    EXPECT_EQ(scheme_records(d),
              (strings{L"Стадия 20 не существует",
                       L"У элемента Стадия циклограммы 2 выбрана "
                       L"неактивная стадия",
                       L"Команда 200 не существует", L"У элемента Команда 4 выбрана неактивная команда"}));
}

TEST(korda46vt_tables, blocking_outputs_keep_the_memory_block)
{
    korda46vt d;
    // The loop takes the blocking type together with two others, because the flag is stored for
    // all three while the comparison treats them differently.
    for (auto type : {out_type_definition::signal, out_type_definition::block, out_type_definition::start}) {
        output o;
        o.set_type(type);
        o.set_mem_block(true);
        std::array<byte_t, output::RECORD_SIZE> r{};
        o.pack(r.data(), unsigned(r.size()), d);
        // The memory flag is bit 1 of byte 17, beside the type in the low three bits of byte 16.
        EXPECT_EQ(r[17] & 2u, 2u) << type;
        EXPECT_EQ(r[16] & 7u, unsigned(type));
        output back;
        back.unpack(r.data(), unsigned(r.size()), d);
        EXPECT_TRUE(back.is_mem_block()) << type;
        EXPECT_EQ(back.type().value(), type);
        // The copy differs in the flag alone. For signal and start outputs the two still compare
        // equal, although their records and documents differ, so equality cannot be used there to
        // find a change of this flag.
        output plain = o;
        plain.set_mem_block(false);
        // Compared only for a blocking output.
        EXPECT_EQ(plain == o, type != out_type_definition::block) << type;

        s11n::storage node(nullptr, L"output");
        o.save(node);
        strings const k = keys(node);
        auto const at = std::find(k.begin(), k.end(), L"mem_block");
        // ASSERT, because the key's neighbours are read next and that needs the key to have been
        // found.
        ASSERT_NE(at, k.end());
        EXPECT_EQ(*(at - 1), L"alarm");
        EXPECT_EQ(*(at + 1), L"off_text");
        output loaded;
        loaded.load(node);
        EXPECT_TRUE(loaded.is_mem_block());
    }
    // A document without the key leaves the flag as it was.
    s11n::storage node(nullptr, L"output");
    // Renaming the key lets load run without it. The flag is set beforehand, so a load that reset
    // it would show.
    output().save(node);
    rename_child(node, L"mem_block", L"unknown");
    output o;
    o.set_mem_block(true);
    o.load(node);
    EXPECT_TRUE(o.is_mem_block());
}

TEST(korda46vt_tables, external_discrete_inputs_in_output_formulas)
{
    // The rich configuration is used because it has the external discrete module whose inputs the
    // formula names.
    korda46vt d = rich_config();
    output o;
    o.set_enabled(true);
    out_formula f;
    f.set_type(formula_type_definition::b);
    f.set_str(L"(Вход Ш10 или Вход Ш1 или не Вход Ш12)");
    o.set_fml(f, 0);
    std::array<byte_t, output::RECORD_SIZE> r{};
    o.pack(r.data(), unsigned(r.size()), d);
    // The 140 bytes from byte 35 are read low bit first and form two halves of 560 bits. Inputs
    // Ш1, Ш10 and Ш12 have i = 0, 9 and 11, which gives 88, 88 + 8 + 1 = 97 and 88 + 24 + 1 = 113.
    // The negated Ш12 sets its bit in both halves, the second at 560 + 113 = 673.
    std::vector<unsigned> bits;
    for (unsigned b = 0; b < 140 * 8; ++b)
        if ((r[35 + b / 8] >> (b % 8)) & 1)
            bits.push_back(b);
    // Input i at 88 + 8 × (i mod 8) + i div 8, in the used set and, negated, from 560 on.
    EXPECT_EQ(bits, (std::vector<unsigned>{88, 97, 113, 560 + 113}));
    output back;
    back.unpack(r.data(), unsigned(r.size()), d);
    EXPECT_EQ(back.fml(0), o.fml(0));
    // Ш12 is channel 29, so Ш1 is 18 and Ш10 is 27. It stands in the formula without negation, so
    // its state bit is in the first of the pair.
    EXPECT_EQ(back.fml(0).get_chan(0, 27).first, out_formula::STATE_BIT);
}

TEST(korda46vt_tables, commands_without_regulators)
{
    korda46vt d;
    command c = d.cmds()[3];
    c.set_enabled(true);
    c.set_event_type(cmd_event_type_definition::screen);
    c.set_detail_scr_type(cmd_detail_scr_definition::totrend);
    std::array<byte_t, command::RECORD_SIZE> r{};
    c.pack(r.data(), unsigned(r.size()));
    // A regulator event and the regulator screen of a КОРДА-46.Т record.
    r[20] = 5;
    // This controller's events run from none at 0 to cycle at 4, so 5 is past the table and reads
    // as none.
    command back;
    back.unpack(r.data(), unsigned(r.size()));
    EXPECT_EQ(back.event_type().value(), cmd_event_type_definition::none);
    // Packing again puts the screen event back in byte 20, so that just the screen action in byte
    // 21 is foreign. An unknown action falls back to the first one and leaves the event itself
    // alone.
    c.pack(r.data(), unsigned(r.size()));
    r[21] = 2;
    back.unpack(r.data(), unsigned(r.size()));
    EXPECT_EQ(back.event_type().value(), cmd_event_type_definition::screen);
    EXPECT_EQ(back.detail_scr_type().value(), cmd_detail_scr_definition::tomnemo);

    // Documents: the regulator keys of a КОРДА-46.Т file are read past and never written.
    s11n::storage node(nullptr, L"command");
    c.save(node);
    strings const saved = keys(node);
    // The full list is compared in order, so a regulator key written anywhere in the document
    // would fail here.
    EXPECT_EQ(saved, (strings{L"is_enabled",
                              L"pos",
                              L"event_arch",
                              L"delay",
                              L"next_cmd",
                              L"startup_run",
                              L"is_timed",
                              L"start",
                              L"days",
                              L"cause_type",
                              L"cs_chan",
                              L"chan_on",
                              L"discr",
                              L"limits",
                              L"break",
                              L"event_type",
                              L"detail_inp_type",
                              L"detail_out_type",
                              L"detail_scr_type",
                              L"detail_cycl_type",
                              L"ev_num",
                              L"inp_lim",
                              L"lim_val",
                              L"value_source",
                              L"value_chan"}));
    // The value fits no table, so a loader that tried to read one of these keys as a tag would
    // have nothing to match it with.
    for (wchar_t const* key :
         {L"detail_cont_type", L"coeff_gr", L"cont_mode_type", L"cont_loop_type", L"cont_coeff_type"})
        node.put(key, std::wstring(L"???"), true);
    command loaded;
    EXPECT_NO_THROW(loaded.load(node));
    EXPECT_TRUE(loaded == c);
    s11n::storage again(nullptr, L"command");
    loaded.save(again);
    // Saving once more shows that the extra keys were not carried along by the loaded command.
    EXPECT_EQ(keys(again), saved);
}

TEST(korda46vt_tables, command_checks_and_their_causes)
{
    // `detail` is used as the screen action, 0 for a scheme and 1 for a trend. Stage numbers count
    // from 0 but are reported from 1: 20 becomes "21", past the last stage and an error, while 4
    // becomes "5", a stage that exists but is switched off and so gives a warning.
    struct {
        cmd_event_type_definition::value_type event;
        unsigned detail, number;
        wchar_t const* text;
        int cause;
        unit::validator::record::type_t type;
    } const cases[] = {
        {cmd_event_type_definition::output, 0, 0, L"В поле \"Канал\" не задано значение", 9,
         unit::validator::record::warning},
        {cmd_event_type_definition::screen, 0, 3, L"В поле \"Номер экрана\" не задано значение", 7,
         unit::validator::record::warning},
        {cmd_event_type_definition::screen, 1, 0, L"В поле \"Номер экрана\" не задано значение", 7,
         unit::validator::record::warning},
        {cmd_event_type_definition::cycle, 0, 20, L"Стадия 21 не существует", 8, unit::validator::record::error},
        {cmd_event_type_definition::cycle, 0, 4, L"Стадия 5 неактивна", 8, unit::validator::record::warning},
    };
    for (auto const& k : cases) {
        // A new device for each case leaves the single command as the source of the records, which
        // lets the count below be exact.
        korda46vt d;
        command& c = d.cmds()[0];
        c.set_enabled(true);
        c.set_event_type(k.event);
        c.set_detail_scr_type(cmd_detail_scr_definition::value_type(k.detail));
        c.set_ev_num(k.number);
        unit::validator v(d);
        c.validate(v);
        // An output action on an output switched off is warned of as well, after the case's record.
        const bool on_output = k.event == cmd_event_type_definition::output;
        // ASSERT guards the reads of the first and second record that follow.
        ASSERT_EQ(v.size(), on_output ? 2u : 1u) << k.cause;
        if (on_output) {
            EXPECT_EQ(std::next(v.begin())->descr(), L"Выход W01 неактивен");
        }
        EXPECT_EQ(v.begin()->descr(), k.text);
        EXPECT_EQ(v.begin()->cause(), k.cause);
        EXPECT_EQ(v.begin()->type(), k.type);
    }
}

TEST(korda46vt_tables, general_settings_keep_no_regulator_setup)
{
    general g;
    // The flag is set in memory to show that save leaves it out even when it is on.
    g.set_reg_setup(true);
    s11n::storage node(nullptr, L"general");
    g.save(node);
    strings const k = keys(node);
    EXPECT_EQ(std::find(k.begin(), k.end(), L"reg_setup"), k.end());
    // Shows that the node was really filled, so the missing key is not due to an empty document.
    EXPECT_NE(std::find(k.begin(), k.end(), L"blocks"), k.end());
    // The key is added by hand, as a document of a device with regulators would hold it; load
    // accepts it and does not take its value.
    node.put(L"reg_setup", true);
    general back;
    EXPECT_NO_THROW(back.load(node));
    EXPECT_FALSE(back.is_reg_setup());
}

} // namespace tables_test
} // namespace k46vt_test
