#pragma once
// The КОРДА-42 editor window built in-process and the driver of its pages, with the family's
// types and helpers.

#include "editors/device_editor.hpp"
#include "family42/pages/editor_pages.hpp"
#include "helpers.hpp"
#include "kit/page_checks.hpp"
#include "kit/page_fixture.hpp"
#include "sim/server.hpp"
#include "widgets/number_field.hpp"
#include "win_fixture.hpp"

#include <gtest/gtest.h>

#include <string>

namespace k42_test {

namespace hl = ::htmlayout;

struct traits {
    using device = korda42ntm;
    using frame = ::korda42ntm::device_editor;
    using page = editor;
    static const auto& tabs() { return ::korda42ntm::tabs; }
    static hl::value value(const hl::element& e) { return ::korda42ntm::control_value(e); }
};
using editor_window = page_fixture::editor_window<traits>;
using page_driver = page_fixture::page_driver<traits>;

using page_checks::answer_boxes;
using page_checks::message_of;
using page_checks::options_of;
using page_checks::use_simulator;

} // namespace k42_test
