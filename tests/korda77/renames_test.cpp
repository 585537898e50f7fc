// A name typed alone on each list page of a saved document reaches the device and the document.
#include "kit/rename_walk.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

namespace k77_test {
namespace renames_test {

namespace {

using page = rename_walk::list_page<traits>;

TEST(korda77_renames, a_name_typed_alone_is_kept_on_every_list_page)
{
    const korda77 start = rich_config();
    const page pages[] = {
        {"inputs", [](const korda77& a, const korda77& b) { return a.inps() == b.inps(); }},
        {"outputs", [](const korda77& a, const korda77& b) { return a.outs() == b.outs(); }},
    };
    for (const page& p : pages)
        rename_walk::expect_names_kept(start, p);
}

} // namespace

} // namespace renames_test
} // namespace k77_test
