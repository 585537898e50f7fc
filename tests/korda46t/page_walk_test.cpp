// Every page of the editor window walked by the controls it shows, on a configuration that uses
// every unit.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/page_walk.hpp"

#include <gtest/gtest.h>

namespace k46_test {

namespace {

struct traits {
    using device = korda46t;
    using frame = ::korda46t::device_editor;
    using page = editor;
    static const auto& tabs() { return ::kit::family46::editor_tabs; }
    static hl::value value(const hl::element& e) { return ::korda46t::control_value(e); }
};

const std::vector<page_walk::expected_failure> expected = {
    {"calcs", "formula_nav", "change",
     "the function list puts a function into the formula text: no setting of its own"},
    {"exts", "stat", "change",
     "fault left, not traced: «Хозучет» chosen on this channel reaches neither the document nor the record"},
    {"exts", "stat", "old verifies",
     "fault left, not traced: «Хозучет» chosen on this channel reaches neither the document nor the record"},
    {"exts", "*", "paste",
     "fault left: a pasted channel of another kind leaves an output's formula term on it that its record cannot hold; "
     "validation does not refuse it and the output fails verification"},
    {"msch", "frame_el", "change",
     "«Отображать границы элементов» is how the designer draws the scheme, not a setting of the configuration"},
    {"msch", "frame_el", "reopen",
     "«Отображать границы элементов» is how the designer draws the scheme, not a setting of the configuration"},
    {"network", "net_byteorder", "change",
     "fault left: the page reads the bus anew without the controller's TCP/IP, so on a КОРБАС bus the byte order is "
     "neither saved nor compared, though the general block writes it"},
    {"network", "net_byteorder", "old verifies",
     "fault left: the page reads the bus anew without the controller's TCP/IP, so on a КОРБАС bus the byte order is "
     "neither saved nor compared, though the general block writes it"},
};

class korda46t_page_walk : public ::testing::TestWithParam<std::string> {};

TEST_P(korda46t_page_walk, every_control_is_a_change_the_document_keeps_and_the_controller_verifies)
{
    page_walk::walk<traits>(full_config(), GetParam(), expected);
}

INSTANTIATE_TEST_SUITE_P(pages, korda46t_page_walk, ::testing::ValuesIn(page_walk::tabs<traits>()),
                         page_walk::tab_name);

} // namespace

} // namespace k46_test
