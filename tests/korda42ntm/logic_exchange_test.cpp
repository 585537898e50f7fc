// What the КОРДА-42 pages edit goes through a saved document to the controller and back: an output
// algorithm built in the algorithm dialog, a cascade regulator with its outer loop, a trend and a
// cyclogram stage.
#include "common/comm/korbus.hpp"
#include "common/comm/serial_link.hpp"
#include "family42/channel.hpp"
#include "family42/pages/cyclogram_editor.hpp"
#include "family42/pages/outputs_editor.hpp"
#include "family42/pages/regulators_editor.hpp"
#include "page_fixture.hpp"
#include "sim/server.hpp"

#include <gtest/gtest.h>

namespace k42_test {
namespace logic_exchange_test {

namespace {

using ::kit::family42::outputs_editor;
using ::kit::family42::regulators_editor;

// One edited object passes through a chain, and each stage works on the result of the one before:
// the committed model is written out as a document, the document fills a second object, that
// object is written to a simulated controller, and a third object reads it back. Each page is
// committed before the model is inspected, and the model is checked before it is saved, so the
// first comparison to fail points at the link just passed.
class logic_exchange42 : public wintest::loop_test {};

TEST_F(logic_exchange42, edited_pages_are_saved_loaded_into_the_controller_and_verified)
{
    korda42ntm dev;
    {
        page_driver outputs(dev, "outputs");
        outputs.select(channel::as_out(0, 0).number());
        outputs.type("pos", L"Насос");
        outputs.click("is_algo1");
        // The dialog's steps are queued before the click on "fedit1", because that click is what
        // opens the dialog; done() afterwards proves that they ran.
        wintest::user u;
        u.then([](platform::win::HWND top) {
            hl::view& d = *top->document();
            // These cells hold the first operand, one per block in block order, so the last one
            // belongs to the result block. That is why code 55 is looked for below in block
            // MAX_BLOCKS - 1.
            const auto cells = d.root().find_all("#algos td[arg='0']");
            d.click(cells.back());
            d.choose(d.root().find_first("#op_list [value='55']"));
            d.click(d.root().find_first("[name='OK']"));
        });
        outputs.click("fedit1");
        EXPECT_TRUE(u.done());
        outputs.w.page<outputs_editor>("outputs").commit();

        page_driver regs(dev, "regs");
        regs.select(0);
        regs.click(regs.find("[name='unit'] [name='enabled']"));
        regs.choose("schema", schema_type_definition::cascad);
        regs.type(regs.find("[name='int_loop'] [name='Tf']"), L"3");
        // The outer loop is stored in another regulator: the 4 typed here with regulator 0
        // selected is read below as dev.regs()[2].Tf().
        regs.type(regs.find("[name='ext_loop'] [name='Tf']"), L"4");
        regs.w.page<regulators_editor>("regs").commit();

        page_driver trends(dev, "trends");
        trends.select(2);
        trends.click(trends.find("[name='unit'] [name='enabled']"));
        trends.choose("period", 3);
        trends.w.page_at("trends").commit();

        page_driver cycle(dev, "cycle");
        // This switch is for the cyclogram as a whole and is separate from that of stage 1, ticked
        // after the selection.
        cycle.click(cycle.find("[name='settings'] [name='enabled']"));
        cycle.select(1);
        cycle.click(cycle.find("[name='unit'] [name='enabled']"));
        cycle.click("durable");
        cycle.type("step_count", L"12");
        cycle.w.page_at("cycle").commit();
    }
    const output& w01 = dev.outs()[0][0];
    ASSERT_TRUE(w01.is_algo(0));
    EXPECT_EQ(w01.alg(0)[out_algo::MAX_BLOCKS - 1].ops[0].code, 55);
    EXPECT_EQ(dev.regs()[0].schema().value(), schema_type_definition::cascad);
    EXPECT_EQ(dev.regs()[2].Tf(), 4u);
    EXPECT_TRUE(dev.trends()[2].is_enabled());
    EXPECT_TRUE(dev.cycle().is_enabled());
    EXPECT_EQ(dev.cycle()[1].step_count(), 12u);

    // Saved and reopened as the program does.
    korda42ntm reopened;
    load_document(reopened, document(dev));
    EXPECT_EQ(reopened.outs(), dev.outs());
    EXPECT_EQ(reopened.regs(), dev.regs());
    EXPECT_EQ(reopened.trends(), dev.trends());
    EXPECT_EQ(reopened.cycle(), dev.cycle());

    // Loaded into the controller over RS-485 and verified.
    sim::controller ctl;
    // The controller gets the same modification as the object to be loaded, since writing and
    // verifying a modification check it against the controller's.
    ctl.set_mod(reopened.raw_mod());
    sim::server srv(ctl, sim::dialect::korbus, sim::wire::pty, 5);
    const std::string tty = srv.tty();
    comm::korbus p(new comm::serial_link(std::wstring(tty.begin(), tty.end()), 38400, platform::sys::NOPARITY,
                                         platform::sys::ONESTOPBIT, {100, 10, 1000, 5, 1000}),
                   5);
    reopened.write(p);
    EXPECT_NO_THROW(reopened.verify(p));
    // A fresh object is read, so the equalities below can come only from the controller's data and
    // not from values left by the editing.
    korda42ntm back;
    back.read(p);
    EXPECT_EQ(back.regs(), reopened.regs());
    EXPECT_EQ(back.cycle(), reopened.cycle());
    EXPECT_EQ(back.outs()[0][0], reopened.outs()[0][0]);
}

} // namespace

} // namespace logic_exchange_test
} // namespace k42_test
