// The КОРДА-53.Л editor's pages under sequences of user actions, on a configuration that uses
// every unit.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/walk/page_fuzz.hpp"

PAGE_FUZZ(k53l2_test::traits, k53l2_test::rich_config(::korda53l2::firmware::v3_03))
