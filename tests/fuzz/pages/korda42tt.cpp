// The КОРДА-42.ТТ editor's pages under sequences of user actions, on a configuration that uses
// every unit.
#include "helpers.hpp"
#include "page_driver.hpp"

#include "kit/walk/page_fuzz.hpp"

PAGE_FUZZ(k42tt_test::page_traits, k42tt_test::rich_config(8))
