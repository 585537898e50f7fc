// The controller commands of the pages, against the simulated controller on a pseudo-terminal:
// the modification read out of it, and the two commands of the page "Общие" after the check of
// the controller's type.
#include "kit/page_checks.hpp"
#include "page_fixture.hpp"
#include "sim/server.hpp"

#include <gtest/gtest.h>

namespace nf_test {
namespace commands_test {

namespace {

// The server is bound to ctl, so ctl is declared first: members are built in declaration order and
// destroyed in reverse, and the controller outlives the server that uses it. SetUp() then points
// the device at that server.
class controller_commands : public wintest::loop_test {
protected:
    sim::controller ctl;
    sim::server srv{ctl, sim::dialect::korbus, sim::wire::pty, 5};
    korda77nf dev;

    void SetUp() override { page_checks::use_simulator(dev, srv); }
};

TEST_F(controller_commands, the_modification_read_reaches_the_device_and_its_inputs)
{
    // The numbers after the type give version 1.6, the ЭП case and three boards of each sort,
    // which is where the 33-ЭП in the name comes from.
    ctl.set_mod({134, 70, 1, 3, 3});
    page_driver p(dev, "params");
    p.click(p.find("#read_mod"));
    EXPECT_EQ(p.find("#mod_str").text(), L"КОРДА-77.НФ-33-ЭП");
    EXPECT_TRUE(dev.mod().ver() == version::v1_6);
    EXPECT_EQ(dev.inps().size(), 36u) << "three and three boards give 36 inputs, not 72";
    EXPECT_EQ(::kit::control_value(p.find("#ver")).to_string(), L"1F");
}

TEST_F(controller_commands, a_failed_read_leaves_the_device_as_it_was)
{
    // Each reply departs from the default 134, 71, 0, 1, 0 in a single number: the type, the
    // version, then a board count of 4.
    for (bytes const& mod : {bytes{135, 71, 0, 1, 0}, bytes{134, 72, 0, 1, 0}, bytes{134, 71, 0, 4, 0}}) {
        ctl.set_mod(mod);
        page_driver p(dev, "params");
        EXPECT_NE(page_checks::message_of([&] { p.click(p.find("#read_mod")); }), L"");
        EXPECT_TRUE(dev.mod() == modif());
        EXPECT_EQ(p.find("#mod_str").text(), L"КОРДА-77.НФ-10");
    }
}

TEST_F(controller_commands, the_general_page_commands_check_the_controller_type_first)
{
    ctl.set_mod({135, 71, 0, 1, 0});
    page_driver p(dev, "general");
    EXPECT_EQ(page_checks::message_of([&] { p.click("set_contr_modif"); }),
              L"Модификация: ошибка извлечения конфигурации. Несоответствие типа контроллера");
    // The question comes before the type check, so Yes answers the first box and OK closes the
    // error.
    EXPECT_EQ(
        page_checks::answer_boxes([&] { p.click("clear_archive"); }, {platform::win::IDYES, platform::win::IDOK}),
        (std::vector<std::wstring>{
            L"Очистка архива: Все события архива и данные\nсчетчика моточасов будут стёрты.\n\nПродолжить?",
            L"Конфигурирование устройств серии КОРДА: Модификация: ошибка извлечения конфигурации. Несоответствие типа "
            L"контроллера"}));
    EXPECT_TRUE(ctl.commands().empty()) << "nothing is sent to a controller of another type";
    // Giving the simulator the device's own modification makes the types agree, so the same click
    // now goes through.
    ctl.set_mod(dev.raw_mod());
    p.click("set_contr_modif");
    EXPECT_EQ(ctl.commands().size(), 1u) << "the modification stored once the type is right";
}

} // namespace

} // namespace commands_test
} // namespace nf_test
