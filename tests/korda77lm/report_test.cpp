// The configuration report: reviewed documents of a new and of a rich configuration, the frame
// with its single-unit sections, and the rules of the sections.
#include "helpers.hpp"

#include "common/exporter.hpp"
#include "kit/report_checks.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace k77lm_test {
namespace report_test {

namespace {

using report_checks::count_of;
using report_checks::report_of;

TEST(korda77lm_report, reviewed_documents_and_the_frame)
{
    korda77lm const rich = rich_config();
    report_checks::expect_reviewed(K77LM_REPORTS_DIR, report_of(korda77lm()), "default.html");
    report_checks::expect_reviewed(K77LM_REPORTS_DIR, report_of(rich), "rich.html");
    // The body is each unit's heading and its section alone, in order; the network section opens
    // with a heading of its own.
    std::string body;
    for (unit const* u : std::initializer_list<unit const*>{&rich.mod(), &rich.net(), &rich.gen(), &rich.inps(),
                                                            &rich.outs(), &rich.exts(), &rich.mschs()}) {
        std::string const alone = report_of(rich, u);
        EXPECT_FALSE(alone.empty()) << utf8(u->name());
        body += "<h1>" + utf8(u->name()) + "</h1>\n" + alone;
    }
    std::string const whole = report_of(rich);
    EXPECT_EQ(whole.rfind("<html><head><title>КОРДА-77.ЛМ-12</title>\n<meta http-equiv=", 0), 0u);
    auto const at = whole.find("<body>");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(whole.substr(at + 6), body + "</body>\n</html>\n");
    // Lamps, commands and the cyclogram have no section.
    for (unit const* u : std::initializer_list<unit const*>{&rich.lmps(), &rich.cmds(), &rich.cycle()})
        EXPECT_EQ(report_of(rich, u), "") << utf8(u->name());
}

TEST(korda77lm_report, modification_general_and_network)
{
    korda77lm const rich = rich_config();
    EXPECT_EQ(report_of(rich, &rich.mod()),
              "<h2>КОРДА-77.ЛМ-12 Версия ПО 1.02</h2>\n<h2>Собственные входные модули</h2>\n<ul></ul>\n");
    EXPECT_EQ(report_of(rich, &rich.gen()),
              "<h2>Индикатор</h2>\n<p>Яркость: 7</p>\n<p>Время отключения подсветки: 30 мин</p>\n"
              "<h2>Прочие настройки</h2>\n<p>Автоматический переход на зимнее/летнее время: да</p>\n"
              "<p>Отключение звука клавиатуры: нет</p>\n");

    // The lower link on MODBUS shows its port; on КОРБАС its acknowledgement and time sync.
    std::string const modbus = report_of(rich, &rich.net());
    korda77lm const plain;
    std::string const korbus = report_of(plain, &plain.net());
    for (auto const& [text, in_modbus, in_korbus] : std::initializer_list<std::tuple<char const*, int, int>>{
             {"<h2>Протокол нижнего уровня: MODBUS</h2>\n<p>Скорость: 38400</p>", 1, 0},
             {"<p>Четность: ", 1, 0},
             {"<p>Квитирование сетевых устройств: ", 0, 1},
             {"<p>Синхронизация времени устройств: ", 0, 1},
             {"<p>TCP/IP адрес контроллера: 10.1.2.3</p>", 1, 0},
             {"<p>MAC адрес контроллера: ", 1, 1},
             {"Внешние устройства", 0, 0}}) {
        EXPECT_EQ(count_of(modbus, text), unsigned(in_modbus)) << text;
        EXPECT_EQ(count_of(korbus, text), unsigned(in_korbus)) << text;
    }
}

TEST(korda77lm_report, inputs_and_outputs)
{
    // Two boards and no expansion modules: the boards and the buttons.
    korda77lm two;
    modif m = two.mod();
    m.set_ex_boards(0);
    m.set_us_boards(2);
    for (unsigned i = 0; i < modif::EXT_INP_MODULE_CNT; ++i)
        m.set_ext_inp(i, ext_kind(ext_input_module_definition::none));
    two.set_mod(m);
    EXPECT_EQ(count_of(report_of(two, &two.inps()), "<h2>"), 3u);

    korda77lm const rich = rich_config();
    std::string const inputs = report_of(rich, &rich.inps());
    // A disabled input has its heading only.
    std::string const off = "<h3>Вход Д1.12 - неактивен</h3>";
    EXPECT_EQ(count_of(inputs, "<h3>Вход Д2.01 "), 1u);
    auto const at = inputs.find(off);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(inputs.substr(inputs.find("</h3>", at) + 6, 2), "<h");
    for (char const* absent : {"Хозучет", "Градуировка", "Привязка к минимуму", "Задержки по уставкам", "за время"})
        EXPECT_EQ(count_of(inputs, absent), 0u) << absent;
    EXPECT_EQ(count_of(inputs, "<p>Кнопка квитирования внешнего табло: kn5</p>"), 1u);
    EXPECT_EQ(count_of(inputs, "<li>Ручной гистерезис: 2.5%</li>"), 1u);

    std::string const outs = report_of(rich, &rich.outs());
    EXPECT_EQ(count_of(outs, "<h2>Выходной модуль 0"), 6u);
    EXPECT_EQ(count_of(outs, "<h3>"), 48u);

    // One press acknowledges only in the first-press modes.
    using C = confirm_type_definition;
    for (auto const& [mode, yes] : std::initializer_list<std::pair<C::value_type, bool>>{
             {C::no, false}, {C::kv1_on, true}, {C::kv2_on, false}, {C::kv1_off, true}, {C::kv2_off, false}}) {
        korda77lm d;
        output& o = d.outs()[0];
        o.set_enabled(true);
        o.set_type(out_type_definition::signal);
        o.set_signal(signal_type_definition::light);
        o.set_confirm(mode);
        std::string const text = report_of(d, &d.outs());
        EXPECT_EQ(count_of(text, yes ? "<li>Квитирование одним нажатием: да</li>"
                                     : "<li>Квитирование одним нажатием: нет</li>"),
                  1u)
            << mode;
    }
}

TEST(korda77lm_report, external_channels_and_schemes)
{
    korda77lm const rich = rich_config();
    std::string const ext = report_of(rich, &rich.exts());
    EXPECT_EQ(count_of(ext, "<h3>"), 24u);
    EXPECT_EQ(count_of(ext, "Хозучет"), 0u);

    korda77lm const plain;
    EXPECT_EQ(report_of(plain, &plain.mschs()), "<p>" + utf8(plain.mschs().name()) + " отсутствуют</p>\n");
    std::string const schemes = report_of(rich, &rich.mschs());
    EXPECT_EQ(count_of(schemes, "<p>Фоновое изображение: да</p>"), 1u);
    EXPECT_EQ(count_of(schemes, "Запретить редактирование"), 0u);
    // A value on an analog external channel shows its font and digits.
    EXPECT_EQ(count_of(schemes,
                       "<p>Канал: Внешний канал В01</p>\n<p>X:    0; Y:    0</p>\n<p>Ширина:   44; Высота:   16</p>\n"
                       "<p>Размер шрифта: 1</p>\n<p>Количество цифр: 6</p>"),
              1u);
}

} // namespace

} // namespace report_test
} // namespace k77lm_test
