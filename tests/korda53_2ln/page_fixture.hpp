#pragma once
// The КОРДА-53 editor window built in-process and the driver of its pages, with the family's
// types and helpers.

#include "editors/device_editor.hpp"
#include "family53/pages/editor_pages.hpp"
#include "helpers.hpp"
#include "kit/page_checks.hpp"
#include "kit/page_fixture.hpp"
#include "sim/server.hpp"
#include "widgets/number_field.hpp"
#include "win_fixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace k53_test {

namespace hl = ::htmlayout;

struct traits {
    using device = korda53_2ln;
    using frame = ::korda53_2ln::device_editor;
    using page = editor;
    static const auto& tabs() { return editor_tabs; }
    static hl::value value(const hl::element& e) { return ::korda53_2ln::control_value(e); }
};
using editor_window = page_fixture::editor_window<traits>;
using page_driver = page_fixture::page_driver<traits>;

using page_checks::answer_boxes;
using page_checks::message_of;
using page_checks::options_of;

// A configuration for firmware v.
inline korda53_2ln of_version(const firmware_version& v)
{
    korda53_2ln d;
    modif m = d.mod();
    m.set_ver(v);
    d.set_mod(m);
    return d;
}

// The bus protocol of the network settings (2: Modbus).
inline void set_bus(korda53_2ln& d, int type)
{
    network_settings n = d.net();
    protocol::params bus = n.bus();
    bus.set_type(protocol::params::type_t(type));
    n.set_bus(bus);
    d.set_net(n);
}

using page_checks::use_simulator;

} // namespace k53_test
