// The КОРДА-42.Т editor's pages under sequences of user actions, on a configuration that uses
// every unit.
#include "helpers.hpp"
#include "page_driver.hpp"

#include "kit/walk/page_fuzz.hpp"

PAGE_FUZZ(k42t_test::page_traits, k42t_test::rich_config(2))
