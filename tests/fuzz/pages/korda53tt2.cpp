// The КОРДА-53.ТТ editor's pages under sequences of user actions, on a configuration that uses
// every unit.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/walk/page_fuzz.hpp"

PAGE_FUZZ(k53tt2_test::traits, k53tt2_test::rich_config(::korda53tt2::firmware::v4_06))
