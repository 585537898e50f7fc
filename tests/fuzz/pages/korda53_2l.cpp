// The КОРДА-53.2Л editor's pages under sequences of user actions, on a configuration that uses
// every unit.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/walk/page_fuzz.hpp"

PAGE_FUZZ(k53l_test::traits, k53l_test::rich_config(::korda53_2l::firmware::v2_07))
