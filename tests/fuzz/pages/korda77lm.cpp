// The КОРДА-77.ЛМ editor's pages under sequences of user actions, on a configuration that uses
// every unit.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/walk/page_fuzz.hpp"

PAGE_FUZZ(k77lm_test::traits, k77lm_test::rich_config())
