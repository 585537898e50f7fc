#pragma once
// One page of the КОРДА-42.ТТ editor window built in-process, driven as a user.

#include "helpers.hpp"

#include "editors/device_editor.hpp"
#include "kit/page_fixture.hpp"
#include "widgets/number_field.hpp"

#include <string>

namespace k42tt_test {

namespace hl = ::htmlayout;

struct page_traits {
    using device = korda42tt;
    using frame = ::kit::device_editor;
    using page = ::editor;
    static const auto& tabs() { return ::korda42tt::tabs; }
    static hl::value value(const hl::element& e) { return ::kit::control_value(e); }
};

using page_driver = page_fixture::page_driver<page_traits>;

// The controller's firmware of number `number` and letter `letter`.
inline void set_firmware(korda42tt& d, unsigned number, unsigned char letter)
{
    modif m = d.mod();
    m.set_ver(version(0x4B, 0x01, std::uint8_t(number), letter));
    d.set_mod(m);
}

} // namespace k42tt_test
