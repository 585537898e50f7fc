#pragma once
// Where КОРДА-77.М's units with field lists lie in its device, for the field edits.
#include "kit/field_edits_model.hpp"

#include "korda77l/comm_settings.hpp"
#include "korda77l/ext_channels.hpp"
#include "korda77l/signal_inputs.hpp"
#include "korda77l/signal_modif.hpp"
#include "korda77l/signal_outputs.hpp"

namespace field_edits {

template <class Device>
void walk_korda77l(auto& out, Device const& dev)
{
    out.walk(dev, items_of<Device, ::korda77l::signal_input>(
                      "input", [](auto& d) -> auto& { return d.inps(); }));
    out.walk(dev, items_of<Device, ::korda77l::net_input>(
                      "network input", [](auto& d) -> auto& { return d.net_inps(); }));
    out.walk(dev, items_of<Device, ::korda77l::signal_output>(
                      "output", [](auto& d) -> auto& { return d.outs(); }));
    out.walk(dev, items_of<Device, ::korda77l::ext_channel>(
                      "external channel", [](auto& d) -> auto& { return d.ext_chans(); }));

    using C = ::korda77l::comm_settings;
    reach<Device, C> c;
    c.name = "communication settings";
    c.count = [](Device const&) { return 1u; };
    c.get = [](Device const& d, unsigned) { return &d.gen(); };
    c.put = [](Device& d, unsigned, C const& u) { d.gen() = u; };
    c.keeper = [](Device const& d) -> unit const& { return d.gen(); };
    c.with_keeper = [](Device& d, std::function<void(unit&)> const& fn) { fn(d.gen()); };
    out.walk(dev, c);
}

// The modification, walked on its own: the page takes a whole modification and the device then
// resizes its input and output lists, and a count the controller cannot hold is refused there.
// Each value the page offers is set the way the page sets it; one it refuses must be refused with
// its text and be refused by a document too. Every other is a change, survives the document and,
// written to a controller that stores the image as its modification, verifies and reads back.
template <class Device>
void walk_korda77l_modif(Device const& base)
{
    using M = ::korda77l::signal_modif;
    auto const page_put = [](Device& d, M const& want) {
        M m = d.mod();
        m.set_lamp_type(want.lamp_type());
        m.set_ex_boards(want.ex_boards());
        m.set_us_boards(want.us_boards());
        m.check_total();
        d.set_mod(m);
    };
    M const orig = base.mod();
    for (auto const& e : M::field_views())
        for (double v = e.low; v <= e.high; ++v) {
            if (v == e.number(orig))
                continue;
            M want = orig;
            e.set_number(want, v);
            SCOPED_TRACE(narrow(orig.str()) + ", " + narrow(e.key) + " = " + shown(v));
            Device ed = base;
            try {
                page_put(ed, want);
            } catch (std::exception const& x) {
                EXPECT_EQ(std::string(x.what()), "Недопустимая модификация");
                EXPECT_GT(want.ex_boards() + want.us_boards(), orig.max_boards_total()) << "a value the page offers";
                EXPECT_TRUE(ed.mod() == orig);
                s11n::storage node(nullptr, L"modif");
                want.save(node);
                M back = orig;
                EXPECT_ANY_THROW(back.load(node));
                EXPECT_TRUE(back == orig);
                continue;
            }
            M const& mine = ed.mod();
            EXPECT_TRUE(mine == want);
            EXPECT_FALSE(mine == orig) << "an edit is a change";
            EXPECT_EQ(ed.inps().size(), mine.input_count());
            EXPECT_EQ(ed.outs().size(), mine.lamp_count() + 1);

            Device back = base;
            sim::load_document(back, sim::document(ed));
            EXPECT_TRUE(back.mod() == mine) << "the reopened document";
            EXPECT_EQ(back.inps().size(), mine.input_count());

            unit::validator val(ed);
            mine.validate(val);
            EXPECT_TRUE(val.empty()) << narrow(val.begin()->descr());

            sim::memory_controller c(orig.raw());
            mine.write(c);
            auto const& p = mine.profile();
            c.mod.assign(p.signature.begin(), p.signature.end());
            c.mod.insert(c.mod.end(), c.mem.begin() + p.modif_addr, c.mem.begin() + p.modif_addr + 3);
            EXPECT_NO_THROW(mine.verify(c));
            M read(p);
            read.read(c);
            EXPECT_TRUE(read == mine) << "read back";
        }
}

} // namespace field_edits
