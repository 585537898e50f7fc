// The configuration report against reviewed files, and its forms and escaping.
#include "helpers.hpp"

#include "report/report.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

namespace k46_test {
namespace report_test {

namespace {

// The pointer picks the part to write: the address of d itself gives the whole HTML document, the
// address of one of its sections gives just that section. It is matched against the parts of d, so
// it has to point into the same object that is passed as d.
std::string report(korda46t const& d, unit const* which)
{
    std::ostringstream out;
    d.exp()->write_report(out, d, which);
    return out.str();
}

std::string file_text(std::string const& name)
{
    // Binary mode keeps line endings as stored, so the comparison is byte for byte. A file that
    // cannot be opened yields an empty string, which then shows up as a difference instead of an
    // exception.
    std::ifstream in(std::string(ORDIK_TEST_DATA) + "/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Writes what the report gives beside the reviewed file when they differ, for review.
void expect_reviewed(std::string const& text, std::string const& name)
{
    std::string const expected = file_text(name);
    if (text == expected)
        return;
    std::istringstream got(text), want(expected);
    std::string a, b;
    unsigned line = 0;
    do {
        // The line is counted before it is read, so the number reported is one-based. The stream
        // tests in the loop condition end it when one text is only the beginning of the other,
        // where no pair of lines might differ before the end.
        ++line;
        std::getline(got, a);
        std::getline(want, b);
    } while (a == b && got && want);
    // ADD_FAILURE records the failure without leaving the function, so the .new file below is
    // still written and a later comparison in the same test still runs.
    ADD_FAILURE() << name << " differs at line " << line << ":\n  written:  " << a << "\n  reviewed: " << b;
    std::ofstream(std::string(ORDIK_TEST_DATA) + "/" + name + ".new", std::ios::binary) << text;
}

} // namespace

TEST(korda46t_report, default_and_rich_configurations_match_the_reviewed_files)
{
    korda46t const plain;
    expect_reviewed(report(plain, &plain), "default_report.html");
    korda46t const rich = rich_config();
    expect_reviewed(report(rich, &rich), "rich_report.html");
}

// The regulator section of the scheme and output kinds that one configuration cannot hold at once.
TEST(korda46t_report, regulator_forms_match_the_reviewed_file)
{
    using S = schema_type_definition;
    using O = regulator_out_type_definition;
    // Each setter receives the first two regulators of a fresh configuration. The second is needed
    // by the ratio and indirect schemes, which keep part of their settings there.
    struct {
        char const* what;
        std::function<void(regulator&, regulator&)> set;
    } const variants[] = {
        {"disabled", [](regulator& r, regulator&) { r.set_enabled(false); }},
        {"simple, current output, algorithm 1",
         [](regulator& r, regulator&) {
             r.set_out(1);
             r.set_alg(regulator_alg_definition::sa1);
             regulator::alg_coeff_group a;
             a.q = 0.5f;
             a.d = 2;
             a.lev_lim = 30;
             r.set_alg_coeff(a);
         }},
        {"programme, PWM output, algorithm 2",
         [](regulator& r, regulator&) {
             r.set_schema(S::prog);
             r.set_out_type(O::pwm);
             // The sum spells out a one-based channel number: outputs start at 54, the output
             // index is 3, and one is added, giving 58.
             r.set_out(54 + 3 + 1);
             r.set_Fon(1.5f);
             r.set_PVmin(10);
             r.set_PVmax(80);
             r.set_valve(regulator_valve_definition::close);
             r.set_valve_ind(regulator_valve_ind_definition::close_proc);
             r.set_alg(regulator_alg_definition::sa2);
             regulator::alg_coeff_group a;
             a.q = 0.25f;
             a.d = 1;
             a.ray_plus = 2;
             a.ray_minus = 31;
             r.set_alg_coeff(a);
         }},
        {"simple without algorithm", [](regulator&, regulator&) {}},
        {"ratio",
         [](regulator& r, regulator& g) {
             r.set_schema(S::ratio);
             r.set_ratio_chan(31);
             r.set_ratio_reversed(ratio_rever_definition::numer);
             g.set_hand_chan(33);
             g.set_restrict_task(true);
             g.set_min_task(1.5f);
             g.set_max_task(20);
             g.set_hand_prec(regulator_value_definition::p1);
         }},
        {"indirect",
         [](regulator& r, regulator& g) {
             r.set_schema(S::indirect);
             r.set_ratio_ref_chan(30);
             g.set_ratio_dir_chan(47);
         }},
    };
    std::string text;
    for (auto const& v : variants) {
        // A new configuration for each variant keeps the settings of one from leaking into the
        // next.
        korda46t d;
        regulator& r = d.regs()[0];
        r.set_enabled(true);
        r.set_chan(2);
        // The setter runs after the common settings, which lets the "disabled" variant undo
        // set_enabled(true).
        v.set(r, d.regs()[1]);
        // The label is added here and not by the report, but it is part of the reviewed file.
        // Renaming or reordering variants therefore changes the expected text too.
        text += std::string("<!-- ") + v.what + " -->\n" + report(d, &d.regs());
    }
    expect_reviewed(text, "regulator_report.html");
}

TEST(korda46t_report, document_frame)
{
    korda46t const d;
    std::string const text = report(d, &d);
    // rfind with position 0 can match only at the very start, so a result of 0 means "begins with"
    // and avoids searching the rest of the text.
    EXPECT_EQ(text.rfind("<html><head><title>КОРДА-46.Т-32Ex</title>\n"
                         "<meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\">\n<style>table.bord {",
                         0),
              0u);
    // The closing text is 16 characters long: seven for each tag and one for each line break.
    EXPECT_EQ(text.substr(text.size() - 16), "</body>\n</html>\n");
    std::vector<std::string> headings;
    // Adding 4 skips "<h1>" itself, and the length is the distance to the closing tag less those
    // 4. The order of the headings is checked along with their wording.
    for (auto p = text.find("<h1>"); p != std::string::npos; p = text.find("<h1>", p + 1))
        headings.push_back(text.substr(p + 4, text.find("</h1>", p) - p - 4));
    // The network section opens with a heading of its own.
    EXPECT_EQ(headings, (std::vector<std::string>{"Модификация", "Входные модули", "Расчетные каналы",
                                                  "Выходные каналы", "Внешние каналы", "Регуляторы", "Команды",
                                                  "Циклограмма", "Тренды", "Группы трендов", "Мнемосхемы",
                                                  "Настройки связи", "Общие настройки", "Общие настройки"}));
}

TEST(korda46t_report, one_unit_form)
{
    korda46t const d = rich_config();
    std::string const calcs = report(d, &d.calcs());
    EXPECT_EQ(calcs.rfind("<h3>01  - активен</h3>\n<p>Вид канала: Формула</p>", 0), 0u) << calcs.substr(0, 80);
    // The tags are left open so that a tag with attributes is found as well.
    for (char const* tag : {"<html", "<head", "<body", "<h1"})
        EXPECT_EQ(calcs.find(tag), std::string::npos) << tag;
    struct unit_case {
        unit const* part;
        char const* start;
    };
    for (auto const& k : std::vector<unit_case>{{&d.regs(), "<h3>Регулятор 1 - активен</h3>\n"},
                                                {&d.cmds(), "<h3>Команда с001 "},
                                                {&d.cycle(), "<h3>Стадия 1 "},
                                                {&d.trends(), "<h3>Тренд 1 "},
                                                {&d.trend_group(), "<h3>Группа трендов 1 "},
                                                {&d.mschs(), "<h3>Мнемосхема 1 "},
                                                {&d.net(), "<h1>Общие настройки</h1>\n<p>Адрес устройства"},
                                                {&d.gen(), "<h2>Смена</h2>\n"}}) {
        std::string const text = report(d, k.part);
        EXPECT_EQ(text.rfind(k.start, 0), 0u) << text.substr(0, 80);
        // Only "<html" is looked for here, because the network section legitimately starts with an
        // "<h1>" heading.
        EXPECT_EQ(text.find("<html"), std::string::npos);
    }
    // Sections can be asked for on their own, but single entries of a list cannot: they give an
    // empty string, not an error.
    EXPECT_EQ(report(d, &d.inps()[0]), "");
    EXPECT_EQ(report(d, &d.cmds()[0]), "");
    EXPECT_EQ(report(d, &d.mschs()[0]), "");
    EXPECT_EQ(report(d, &d.calcs()[0]), "");
    korda46t const other;
    // The unit has the right type but belongs to another configuration, so nothing is written. The
    // match is by object, not by kind.
    EXPECT_EQ(report(d, &other.mod()), "");
}

TEST(korda46t_report, texts_of_the_configuration_never_become_markup)
{
    korda46t d;
    d.outs()[3].set_enabled(true);
    d.outs()[3].set_posit(L"<script>alert(1)</script> & <b>");
    d.outs()[3].set_on_text(L"<img src=x onerror=alert(1)>");
    std::string const text = report(d, &d.outs());
    EXPECT_EQ(text.find("<script>"), std::string::npos);
    EXPECT_EQ(text.find("<img"), std::string::npos);
    // The two checks above would also pass if the text were dropped; this one proves that it is
    // kept in escaped form.
    EXPECT_NE(text.find("&lt;script&gt;alert(1)&lt;/script&gt; &amp; &lt;b&gt;"), std::string::npos);

    d.cmds()[0].set_pos(L"<script>x</script>");
    d.mschs().resize(1);
    d.mschs()[0].set_pos(L"<i>");
    msch_element e;
    e.set_type(msch_element_definition::button);
    e.set_text(L"<img src=x>");
    d.mschs()[0].push_back(e);
    std::string const whole = report(d, &d);
    // The search covers the whole document, so it holds only as long as the report's own markup
    // uses none of these tags.
    for (char const* tag : {"<script>", "<img", "<i>"})
        EXPECT_EQ(whole.find(tag), std::string::npos) << tag;
    // The command was never enabled, yet it is expected in the report with its name and marked
    // inactive.
    EXPECT_NE(whole.find("<h3>Команда с001 \"&lt;script&gt;x&lt;/script&gt;\" - неактивен</h3>"), std::string::npos);
    EXPECT_NE(whole.find("<p>Текст: &lt;img src=x&gt;</p>"), std::string::npos);
}

TEST(korda46t_report, value_forms)
{
    EXPECT_EQ(real_str(0.1f), L"0.1");
    // Large values keep six significant digits and turn to exponent form, while 0.123456 below is
    // expected rounded to five decimals.
    EXPECT_EQ(real_str(1234567.f), L"1.23457e+06");
    EXPECT_EQ(real_str(0.123456f), L"0.12346");
    EXPECT_EQ(float_str(0.5f), L"0.5");
    EXPECT_EQ(scale_str(scale(0, 100)), L"[0 .. 100]");
    // The double quote stays as it is, so the result fits text between tags and not a quoted
    // attribute value.
    EXPECT_EQ(html_text(L"a<b>&c\"d"), L"a&lt;b&gt;&amp;c\"d");
}

TEST(korda46t_report, unknown_board_numbers_read_as_the_first_rows)
{
    korda46t d;
    // m is a copy, so the changes reach the configuration only through set_mod.
    modif m = d.mod();
    m.set_int_inps(0, 200);
    m.set_ext_inp(1000);
    d.set_mod(m);
    std::string const text = report(d, &d.mod());
    EXPECT_NE(text.find("<p>Исполнение: дискретные</p>"), std::string::npos) << text;
    EXPECT_NE(text.find("<p>Внешний модуль КОРДА-83: Нет модуля</p>"), std::string::npos) << text;
}

} // namespace report_test
} // namespace k46_test
