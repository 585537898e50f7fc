// The КОРДА-53.ЛТ, версия ПО 2.00 editor's pages under sequences of user actions, on a configuration that uses
// every unit.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/walk/page_fuzz.hpp"

PAGE_FUZZ(k53lt_test::traits, k53lt_test::rich_config())
