// The ЗВМ-12/24 editor's pages under sequences of user actions, on a configuration that uses
// every unit.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/walk/page_fuzz.hpp"

PAGE_FUZZ(zvm_test::traits, zvm_test::rich_config(::zvm::net_mode_definition::master))
