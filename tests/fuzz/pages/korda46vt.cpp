// The КОРДА-46.ВТ editor's pages under sequences of user actions, on a configuration that uses
// every unit.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/walk/page_fuzz.hpp"

PAGE_FUZZ(k46vt_test::traits, k46vt_test::rich_config())
