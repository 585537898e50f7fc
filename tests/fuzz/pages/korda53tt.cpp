// The КОРДА-53.ТТ, версия ПО 1.00 editor's pages under sequences of user actions, on a configuration that uses
// every unit.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/walk/page_fuzz.hpp"

PAGE_FUZZ(k53tt_test::traits, k53tt_test::rich_config())
