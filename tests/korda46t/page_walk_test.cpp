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

const std::vector<page_walk::expected_failure> expected = {};

class korda46t_page_walk : public ::testing::TestWithParam<std::string> {};

TEST_P(korda46t_page_walk, every_control_is_a_change_the_document_keeps_and_the_controller_verifies)
{
    page_walk::walk<traits>(full_config(), GetParam(), expected);
}

INSTANTIATE_TEST_SUITE_P(pages, korda46t_page_walk, ::testing::ValuesIn(page_walk::tabs<traits>()),
                         page_walk::tab_name);

} // namespace

} // namespace k46_test
