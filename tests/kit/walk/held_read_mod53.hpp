#pragma once
// A КОРДА-53 document whose «Параметры» page takes the modification from a simulated controller
// that reports its bus modules as the Modbus bus does (99 in every bus byte) and another internal
// board: the document then saves a text that reopens as itself.
#include "kit/walk/document_change.hpp"
#include "kit/page_checks.hpp"
#include "kit/page_fixture.hpp"
#include "sim/controller.hpp"
#include "sim/device_fakes.hpp"
#include "sim/server.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace hold_walk {

template <class Traits>
void read_modification_reopens(typename Traits::device const& config)
{
    using device = typename Traits::device;
    sim::controller ctl;
    sim::server srv{ctl, sim::dialect::korbus, sim::wire::pty, 5};
    auto d = sim::reopened(config);
    auto const params = d->params();
    page_checks::use_simulator(*d, srv);
    auto m = d->mod();
    using I = std::decay_t<decltype(m.int_inps(1).value())>;
    m.set_int_inps(1, m.int_inps(1).value() == I(0) ? I(1) : I(0));
    auto raw = m.raw(true);
    unsigned const n = m.ext_inp_count() + m.etu_count() + m.ext_out_count();
    for (unsigned i = 0; i < n && 11 + i < raw.size(); ++i)
        raw[11 + i] = 99;
    ctl.set_mod(raw);
    {
        page_fixture::editor_window<Traits> w(*d);
        w.show("params");
        w.view().click(w.page_root("params").find_first("#read_mod"));
    }
    // The simulator's port is the test's, not the document's.
    d->set_params(params);
    std::string const saved = sim::document(*d);
    EXPECT_EQ(document_change::change(saved, sim::document(*sim::opened<device>(saved))), "")
        << "«params», «Извлечь модификацию» of a controller whose bus bytes are all 99, under a КОРБАС bus: "
           "the document saved and reopened is another";
}

} // namespace hold_walk
