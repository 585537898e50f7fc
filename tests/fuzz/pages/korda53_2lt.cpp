// The КОРДА-53.2ЛТ editor's pages under sequences of user actions, on a configuration that uses
// every unit.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/walk/page_fuzz.hpp"

PAGE_FUZZ(lt_test::traits, lt_test::rich_config(lt_test::gates.newest))
