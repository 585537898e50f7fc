// A configuration edited on the pages, saved, opened again, written to a simulated controller on a
// pseudo-terminal and verified there.
#include "family42/analog_input.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

namespace k42_test {
namespace pages_exchange_test {

namespace {

class pages_exchange : public wintest::loop_test {};

TEST_F(pages_exchange, an_edited_configuration_is_written_and_verified)
{
    korda42ntm dev;
    {
        // The driver is confined to this block, so it is gone before the device is checked and
        // saved below.
        page_driver p(dev, "inputs");
        p.select(2);
        p.click("enabled");
        p.type("pos", L"Котел");
        p.choose("type", analog_input_definition::cur);
        p.click(p.find("button[limit='H']"));
        p.type(p.find("input[limit='H']"), L"80");
        p.w.show("calcs");
        const hl::element calcs = p.w.page_root("calcs");
        p.click(calcs.find_first(".nav option[value='0']"));
        p.click(calcs.find_first("[name='enabled']"));
        p.type(calcs.find_first("[name='formula']"), L"i3*2");
        // Pages hand their edits to the device when their tab is left, so this switch comes before
        // the checks on dev.
        p.w.show("general");
    }
    const auto& edited = dynamic_cast<const analog_input&>(dev.inps()[0][2]);
    ASSERT_EQ(edited.type().value(), analog_input_definition::cur);
    ASSERT_EQ(dev.calcs()[0].formula().text(), L"i3*2");

    // The device that is written is a second one loaded from the saved document, so what reaches
    // the controller has gone through the document form first.
    korda42ntm opened;
    load_document(opened, document(dev));
    sim::controller ctl;
    sim::server srv{ctl, sim::dialect::korbus, sim::wire::pty, 5};
    ctl.set_mod(opened.raw_mod());
    use_simulator(opened, srv);
    recording_hook hook;
    auto p = protocol::make(opened, hook);
    ASSERT_TRUE(p);
    opened.write(*p);
    EXPECT_NO_THROW(opened.verify(*p));
    korda42ntm back;
    back.read(*p);
    // The read-back is compared with the edited device, not the loaded one, so a loss in saving or
    // in the exchange fails here.
    EXPECT_EQ(back.inps(), dev.inps());
    EXPECT_EQ(back.calcs(), dev.calcs());
}

} // namespace

} // namespace pages_exchange_test
} // namespace k42_test
