// The КОРДА-46.ВТ pages of calculated channels, outputs and trends, and the formula dialog, driven as
// the user does.
#include "common/exception.hpp"
#include "editors/out_formula_editor.hpp"
#include "editors/page_fields.hpp"
#include "family46/pages/calcs_editor.hpp"
#include "family46/pages/outputs_editor.hpp"
#include "family46/pages/trends_editor.hpp"
#include "kit/refused_leave.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace k46vt_test {
namespace pages_test {

namespace {

namespace pages = ::kit::family46;
namespace win = platform::win;
using ::kit::control_value;
using ::kit::is_checked;
using page_checks::message_of;
using page_checks::options_of;
using record = unit::validator::record;
using T = out_type_definition;

// The names of the fields under root that hold the focus.
std::vector<std::wstring> focused(const hl::element& root)
{
    std::vector<std::wstring> names;
    for (const hl::element& e : root.find_all("[name], td"))
        if (e.get_state(hl::STATE_FOCUS))
            names.push_back(e.has_attribute("name") ? e.get_attribute("name") : L"td");
    return names;
}

// The frame takes a record of source with cause to the page of tab and focuses field there (none:
// no field).
void expect_led_to(editor_window& w, const std::string& tab, const unit& source, int cause, const wchar_t* field)
{
    SCOPED_TRACE(cause);
    EXPECT_TRUE(w.ed->navigate(record(record::error, L"", &source, cause)));
    EXPECT_TRUE(w.tab(tab).has_attribute("selected"));
    EXPECT_EQ(focused(w.page_root(tab).find_first(".editor")),
              field ? std::vector<std::wstring>{field} : std::vector<std::wstring>{});
}

bool active(const hl::element& option)
{
    return option.has_attribute("active");
}

// The discrete panel, standalone and as the part of an analog input, carries the module's own
// tooltips of the delays and the self-latching flag.
TEST(inputs_page, the_discrete_panel_carries_the_module_tooltips)
{
    const struct {
        const char* field;
        const wchar_t* title;
    } titles[] = {
        {"delay_on",
         L"Задает длительность задержки включения\n\rканала. Задание задержек описано в разделе\n\rРедак"
         L"\u00ADтирование общих параметров"},
        {"delay_off",
         L"Задает длительность задержки отключения\n\rканала. Задание задержек описано в разделе\n\rРедак"
         L"\u00ADтирование общих параметров"},
        {"self",
         L"Определяет, произойдет ли фиксация состояния выбранного канала после его срабатывания (до момента "
         L"квитирования),\n\r при исчезновении причины срабатывания, или нет"},
    };
    korda46vt dev = rich_config();
    page_driver p(dev, "inputs");
    for (const hl::element& item : p.root().find_all(".nav option")) {
        p.view().click(item);
        for (const auto& t : titles)
            EXPECT_EQ(p.find(std::string("div[name='discr'] [name='") + t.field + "']").get_attribute("title"), t.title)
                << t.field;
    }
}

// Firmware 1.02 exchanges the SNTP settings and warns of a missing server: the network page opens
// them there, and a server typed in ends the warning; older firmware neither shows nor warns.
TEST(network_page, sntp_opens_with_the_firmware_that_exchanges_it)
{
    const std::wstring warning = L"Не задан sntp сервер";
    auto warned = [&](const korda46vt& d) {
        unit::validator v(d);
        d.validate(v);
        return std::ranges::any_of(v, [&](const record& r) { return r.descr() == warning; });
    };
    const struct {
        modif::version ver;
        bool sntp;
    } cases[] = {{korda46vt_v1_0, false}, {korda46vt_v1_1, false}, {korda46vt_v1_2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ver.str());
        korda46vt dev = rich_config(c.ver);
        network_settings n = dev.net();
        n.set_use_sntp(true);
        n.set_sntp_ip({});
        dev.set_net(n);
        EXPECT_EQ(warned(dev), c.sntp);
        page_driver p(dev, "network");
        EXPECT_EQ(page_driver::disabled(p.named("sntp_fieldset")), !c.sntp);
        EXPECT_EQ(page_driver::disabled(p.named("sntp_form")), !c.sntp);
        if (!c.sntp)
            continue;
        p.view().user_value(p.named("sntp_ip"),
                            hl::value(hl::value::array{hl::value(192), hl::value(168), hl::value(0), hl::value(7)}));
        p.w.show("general");
        EXPECT_EQ(dev.net().sntp_ip().to_string(), "192.168.0.7");
        EXPECT_FALSE(warned(dev));
        p.w.show("network");
        p.click("use_sntp");
        EXPECT_TRUE(page_driver::disabled(p.named("sntp_form")));
    }
}

// Three kinds, each with its block; the time function's block is not on the page.
TEST(calcs_page, three_kinds_each_showing_its_block)
{
    korda46vt dev = rich_config();
    page_driver p(dev, "calcs");
    EXPECT_EQ(options_of(p.named("type")), (std::vector<std::wstring>{L"0=Формула", L"1=Таблица", L"2=Ручной ввод"}));
    EXPECT_FALSE(p.named("task_set"));
    EXPECT_FALSE(p.named("task_points"));
    EXPECT_EQ(p.named("type").get_attribute("title"),
              L"Определяет вид канала: за\u00ADдаваемый формулой,\n\rку\u00ADсоч\u00ADно-линейной функцией или "
              L"задающий таблицу");
    const struct {
        int key;
        bool formula, table, hand;
    } rows[] = {{0, true, false, false}, {1, false, true, false}, {2, false, false, true}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.key);
        p.select(r.key);
        EXPECT_EQ(page_driver::shown(p.named("formula_set")), r.formula);
        EXPECT_EQ(page_driver::shown(p.named("table_set")), r.table);
        EXPECT_EQ(page_driver::shown(p.named("const_set")), r.hand);
    }
    // Switching the kind of the table channel to hand input and back keeps the table.
    p.select(1);
    p.choose("type", 2);
    EXPECT_TRUE(page_driver::shown(p.named("const_set")));
    p.choose("type", 1);
    p.select(0);
    EXPECT_EQ(dev.calcs()[1].type().value(), calc_type_definition::tbl);
    EXPECT_FLOAT_EQ(dev.calcs()[1].table()[2], 42.f);
}

// A table point edited on the page reaches the model when the channel is left.
TEST(calcs_page, a_table_point_edited_is_stored)
{
    korda46vt dev = rich_config();
    page_driver p(dev, "calcs");
    p.select(1);
    const auto rows = p.named("table_points").find_all("tr");
    ASSERT_GT(rows.size(), 3u);
    p.type(rows[2].child(2), L"17,5");
    p.select(0);
    EXPECT_FLOAT_EQ(dev.calcs()[1].table()[1], 17.5f);
    EXPECT_FLOAT_EQ(dev.calcs()[1].table()[2], 42.f);
}

// Validation records lead to the field of their cause; table points count from 640, and the
// time function's causes lead nowhere. The frame opens the page of the record.
TEST(calcs_page, records_lead_to_their_fields_and_table_points_from_640)
{
    korda46vt dev = rich_config();
    editor_window w(dev);
    const hl::element page = w.page_root("calcs");
    const struct {
        int cause;
        const wchar_t* field; // "td": a cell of the table
        int row;              // of table_points, from 1
    } rows[] = {              // Before any field has the focus: these lead to none.
                {17, nullptr, 0},        {18, nullptr, 0}, {378, nullptr, 0}, {681, nullptr, 0}, {7938, nullptr, 0},
                {11, L"formula", 0},     {12, L"init", 0}, {13, L"xmin", 0},  {14, L"xmax", 0},  {15, L"const_step", 0},
                {16, L"tbl_out_val", 0}, {640, L"td", 1},  {641, L"td", 2},   {679, L"td", 40}};
    for (const auto& r : rows) {
        expect_led_to(w, "calcs", dev.calcs()[1], r.cause, r.field);
        if (r.row) {
            const auto grid = page.find_first("[name='table_points']").find_all("tr");
            EXPECT_TRUE(grid.at(std::size_t(r.row)).child(2).get_state(hl::STATE_FOCUS));
        }
    }
}

// A formula that does not parse is stored as typed, and validation reports it on its channel.
TEST(calcs_page, a_formula_that_does_not_parse_is_stored_and_reported)
{
    korda46vt dev = rich_config();
    page_driver p(dev, "calcs");
    p.select(0);
    p.type("formula", L"I1+(");
    p.select(2);
    EXPECT_EQ(dev.calcs()[0].formula().text(), L"I1+(");
    unit::validator v(dev);
    dev.validate(v);
    std::vector<int> causes;
    for (const auto& r : v)
        if (r.source() == &dev.calcs()[0])
            causes.push_back(r.cause());
    EXPECT_EQ(causes, std::vector<int>{11});
}

// The outputs page with output n selected.
struct outputs_page : page_driver {
    outputs_page(korda46vt& d, unsigned number = 0) : page_driver(d, "outputs"), n(number) { select(54 + int(n)); }
    pages::outputs_editor& page() const { return w.page<pages::outputs_editor>("outputs"); }
    bool off(const std::string& name) const { return disabled(named(name)); }
    output& out() const { return w.dev.outs()[n]; }
    unsigned n;
};

// The kind decides what can be edited: the memory-block box for a blocking output only, and no
// forced switch-off time for it; "к" for a signal output only.
TEST(outputs_page, the_type_decides_the_memory_block_and_the_switch_off_fields)
{
    korda46vt dev = rich_config();
    outputs_page p(dev);
    EXPECT_FALSE(p.named("aout"));
    EXPECT_FALSE(p.named("chan"));
    EXPECT_EQ(options_of(p.named("type")), (std::vector<std::wstring>{L"0=Сигнальный", L"1=Дискретное регулирование",
                                                                      L"2=Блокировочный", L"3=Разрешение пуска"}));
    EXPECT_EQ(p.named("is_memblock").get_attribute("title"),
              L"Определяет, будет ли сохраняться выходной\n\rсигнал на блокировку после исчезновения\n\r причины, "
              L"вызвавшей блокировку");
    const struct {
        int type;
        bool memblock, off_val, signal_params, off_fml, k_option;
    } rows[] = {
        {T::signal, false, true, true, false, true},
        {T::discrete, false, true, false, true, false},
        {T::block, true, false, false, false, false},
        {T::start, false, true, false, false, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.type);
        p.choose("type", r.type);
        EXPECT_EQ(!p.off("is_memblock"), r.memblock);
        EXPECT_EQ(!p.off("off_val"), r.off_val);
        EXPECT_EQ(!p.off("signal_params"), r.signal_params);
        EXPECT_EQ(!p.off("off_fml"), r.off_fml);
        EXPECT_EQ(!p.named("br_type1").find_first("option[value='2']").has_attribute("disabled"), r.k_option);
        EXPECT_FALSE(p.off("pos"));
    }
}

// The memory-block box shows the output's flag and stores what the user ticks.
TEST(outputs_page, the_memory_block_box_is_shown_and_stored)
{
    korda46vt dev = rich_config();
    outputs_page p(dev, 2);
    EXPECT_TRUE(is_checked(p.named("is_memblock")));
    p.click("is_memblock");
    p.select(54);
    EXPECT_FALSE(dev.outs()[2].is_mem_block());
    p.select(56);
    p.click("is_memblock");
    p.page().commit();
    EXPECT_TRUE(dev.outs()[2].is_mem_block());
    EXPECT_EQ(dev.outs()[2].type().value(), T::block);
}

// An output that is not a signal output keeps a condition of type "к" it holds while it is only
// shown; choosing such a kind turns the condition into type "а", text and list alike, and leaves the
// other condition as it is.
TEST(outputs_page, a_k_condition_is_rewritten_in_type_a_for_other_kinds)
{
    for (const unsigned i : {0u, 1u}) {
        SCOPED_TRACE(i);
        korda46vt dev = rich_config();
        output& o = dev.outs()[5];
        o.set_enabled(true);
        o.set_type(i == 0 ? T::start : T::discrete);
        out_formula k, b;
        k.set_type(formula_type_definition::c);
        k.set_chan(0, 27, out_formula::STATE_BIT, 0);
        k.set_chan(0, 29, out_formula::STATE_BIT, 0);
        b.set_type(formula_type_definition::b);
        b.set_chan(0, 28, out_formula::STATE_BIT, 0);
        o.set_fml(k, i);
        o.set_fml(b, 1 - i);
        const std::wstring other = o.fml(1 - i).str();
        out_formula a = k;
        a.set_type(formula_type_definition::a);
        outputs_page p(dev, 5);
        const std::string slot = std::to_string(i + 1), rest = std::to_string(2 - i);
        EXPECT_EQ(control_value(p.named("br_type" + slot)).get(-1), int(formula_type_definition::c));
        EXPECT_EQ(p.text("formula" + slot), k.str());
        EXPECT_FALSE(p.page().is_modified());
        p.choose("type", T::signal);
        p.choose("type", i == 0 ? T::start : T::discrete);
        EXPECT_EQ(control_value(p.named("br_type" + slot)).get(-1), int(formula_type_definition::a));
        EXPECT_EQ(p.text("formula" + slot), a.str());
        EXPECT_EQ(p.text("fstate" + slot), L"");
        EXPECT_EQ(control_value(p.named("br_type" + rest)).get(-1), int(formula_type_definition::b));
        EXPECT_EQ(p.text("formula" + rest), other);
        p.page().commit();
        EXPECT_EQ(dev.outs()[5].fml(i), a);
    }
}

// A refused condition emptied by the user and left takes back the condition the document holds, not
// the refused text, so that the output can be left again.
TEST(outputs_page, a_refused_condition_emptied_takes_back_the_stored_one)
{
    korda46vt dev = rich_config();
    const output before = dev.outs()[0];
    outputs_page p(dev, 0);
    const hl::element f = p.named("formula1");
    const std::wstring stored = p.text(f);
    p.view().set_focus(f);
    f.xcall("selectAll", {hl::value(true)});
    p.view().type_text(L"Ж7");
    EXPECT_NE(message_of([&] { p.select(55); }), L"");
    EXPECT_EQ(p.text(f), L"Ж7");
    p.view().set_focus(f);
    f.xcall("selectAll", {hl::value(true)});
    p.view().press(hl::VK_BACK);
    // The field shows nothing; while focused it reads as the condition it takes back.
    EXPECT_EQ(f.text(), L"");
    EXPECT_EQ(p.text(f), stored);
    p.select(55);
    EXPECT_EQ(control_value(p.root().find_first(".nav")).get(-1), 55);
    p.page().commit();
    EXPECT_TRUE(dev.outs()[0] == before);
    p.select(54);
    EXPECT_EQ(p.text("formula1"), stored);
}

// A condition that does not parse stops the apply with the parser's own message: the output keeps
// what it held, and no text of it is kept anywhere.
TEST(outputs_page, a_condition_that_does_not_parse_is_refused_and_the_output_kept)
{
    const struct {
        bool algo;
        const wchar_t* text;
    } rows[] = {{false, L"(Вход Ш10 и"}, {true, L"Алг 1(Вход Ш10 или"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.algo);
        korda46vt dev = rich_config();
        const output before = dev.outs()[2];
        outputs_page p(dev, 2);
        if (r.algo)
            p.click("is_algo1");
        p.type("formula1", r.text);
        EXPECT_EQ(p.text("fstate1"), L"ошибка");
        std::wstring expected;
        try {
            if (r.algo) {
                out_algo a;
                a.resize(40);
                a.set_str(r.text);
            } else {
                out_formula f;
                f.set_type(formula_type_definition::b);
                f.set_str(r.text);
            }
        } catch (const std::exception& e) {
            expected = what_text(e);
        }
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(message_of([&] { p.select(54); }), expected);
        EXPECT_EQ(control_value(p.root().find_first(".nav")).get(-1), 56);
        if (!r.algo) {
            EXPECT_TRUE(dev.outs()[2] == before);
        }
        EXPECT_EQ(dev.outs()[2].invalid_formula(0), L"");
        EXPECT_EQ(document(dev).find("invalid_formula"), std::string::npos);
    }
}

// Another tab chosen while a condition does not parse: the refusal shows, and W01 keeps the name
// and the delay typed (in the model, and on the page with the refused text on coming back); the
// text mended, the output holds all of them.
TEST(outputs_page, leaving_the_tab_on_a_refused_condition_keeps_the_other_edits)
{
    korda46vt dev = rich_config();
    const output before = dev.outs()[0];
    const std::wstring good = dev.outs()[2].fml(0).str();
    const refused_leave::leave_case c{
        "outputs",  "inputs",       54,  {{"pos", L"Насос", unit::korstr(L"Насос")}, {"on_val", L"5"}},
        "formula1", L"(Вход Ш10 и", good};
    refused_leave::expect_leaving_keeps_typed<traits>(dev, c, [&](bool mended) {
        const output& o = dev.outs()[0];
        EXPECT_EQ(o.posit(), unit::korstr(L"Насос"));
        EXPECT_EQ(o.del_on(), 5.0f);
        EXPECT_EQ(o.invalid_formula(0), L"");
        EXPECT_EQ(o.fml(0), mended ? dev.outs()[2].fml(0) : before.fml(0)) << mended;
    });
}

// A disabled output greys every field but the unit block and leaves its list entry inactive;
// ticking "Активен" marks the entry at once.
TEST(outputs_page, the_unit_panel_follows_the_enabled_box)
{
    korda46vt dev = rich_config();
    outputs_page p(dev, 7);
    const hl::element entry = p.option(54 + 7);
    EXPECT_FALSE(active(entry));
    EXPECT_TRUE(p.off("dout"));
    EXPECT_FALSE(p.off("unit"));
    EXPECT_FALSE(p.off("enabled"));
    p.click("enabled");
    EXPECT_TRUE(active(entry));
    EXPECT_FALSE(p.off("dout"));
    p.click("enabled");
    EXPECT_FALSE(active(entry));
}

// Validation records of an output lead the frame to the outputs page, the output and the field of
// their cause.
TEST(outputs_page, records_lead_to_the_output_and_its_field)
{
    korda46vt dev = rich_config();
    editor_window w(dev);
    const hl::element page = w.page_root("outputs");
    const struct {
        int cause;
        const wchar_t* field;
    } rows[] = {{4, nullptr},     {1, L"butt"},     {2, L"formula1"}, {3, L"formula2"},
                {5, L"formula1"}, {6, L"formula2"}, {255, L"pos"}};
    for (const auto& r : rows) {
        expect_led_to(w, "outputs", dev.outs()[1], r.cause, r.field);
        EXPECT_EQ(control_value(page.find_first(".nav")).get(-1), 55);
    }
}

// A discrete-regulation output made a signal output keeps its switch-off algorithm, which the
// document saves: the document reopens as saved, with the algorithm there when the output is a
// discrete-regulation output again.
TEST(outputs_page, the_condition_a_new_type_leaves_reopens_with_the_document)
{
    korda46vt dev = rich_config();
    const std::wstring off = dev.outs()[1].alg(1).str();
    ASSERT_FALSE(off.empty());
    {
        outputs_page p(dev, 1);
        p.click("is_arch");
        p.choose("type", T::signal);
        p.select(54 + 2);
        p.page().commit();
    }
    ASSERT_EQ(dev.outs()[1].type().value(), T::signal);
    const std::string saved = document(dev);
    korda46vt back;
    ASSERT_NO_THROW(load_document(back, saved));
    EXPECT_EQ(document(back), saved);
    output& o = back.outs()[1];
    o.set_type(T::discrete);
    EXPECT_TRUE(o.is_algo(1));
    EXPECT_EQ(o.alg(1).str(), off);
}

// Documents of this module keep no text of a condition that does not parse, and one read from an
// older document is dropped.
TEST(outputs_model, no_invalid_formula_text_is_kept_or_saved)
{
    korda46vt dev = rich_config();
    std::string text = document(dev);
    EXPECT_EQ(text.find("invalid_formula"), std::string::npos);
    const auto at = text.find("<formula1");
    ASSERT_NE(at, std::string::npos);
    text.insert(at + 9, " invalid_formula=\"((\"");
    korda46vt back;
    load_document(back, text);
    EXPECT_EQ(back.outs()[0].invalid_formula(0), L"");
    EXPECT_TRUE(same_config(back, rich_config()));
}

// The trends page offers the external module's inputs with their own numbers 18-29, and its unit
// panel marks the list entry as the box is ticked.
TEST(trends_page, external_inputs_by_their_numbers_and_the_entry_follows_the_box)
{
    korda46vt dev = rich_config();
    dev.trends()[2].set_enabled(true);
    dev.trends()[2].set_chan(23);
    page_driver p(dev, "trends");
    p.select(2);
    std::vector<int> inputs;
    for (const hl::element& o : p.named("chan").find_all("option"))
        if (const int v = o.get_attribute_int("value"); v >= 18 && v < 30)
            inputs.push_back(v);
    EXPECT_EQ(inputs, (std::vector<int>{18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29}));
    EXPECT_EQ(control_value(p.named("chan")).get(-1), 23);
    const hl::element entry = p.option(2);
    EXPECT_TRUE(active(entry));
    p.click("enabled");
    EXPECT_FALSE(active(entry));
    p.click("enabled");
    EXPECT_TRUE(active(entry));
}

class formula_dialog : public wintest::loop_test {};

// The formula dialog's inputs are every input of every board, the external module's twelve with
// their numbers 18-29 and their state alone.
TEST_F(formula_dialog, lists_the_external_module_inputs_by_their_numbers)
{
    korda46vt dev = rich_config();
    std::vector<int> seen;
    wintest::user u;
    u.then([&](win::HWND top) {
        top->document()->user_value(page_checks::named(top, "chan_sel"), hl::value(0));
        seen = page_checks::values(page_checks::named(top, "chans"));
        top->document()->click(page_checks::named(top, "CANCEL"));
    });
    ::kit::out_formula_editor d(nullptr, dev, dev.outs()[0].fml(0), L"Выход W01");
    EXPECT_FALSE(d.edit());
    EXPECT_TRUE(u.done());
    std::vector<int> external;
    for (const int v : seen)
        if (v / 9 >= 18 && v / 9 < 30)
            external.push_back(v);
    std::vector<int> expected;
    for (int ch = 18; ch < 30; ++ch)
        expected.push_back(ch * 9 + 8);
    EXPECT_EQ(external, expected);
}

} // namespace

} // namespace pages_test
} // namespace k46vt_test
