// A name typed alone on each list page of a saved document reaches the device and the document.
#include "kit/rename_walk.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

namespace k42_test {
namespace renames_test {

namespace {

using page = rename_walk::list_page<traits>;

TEST(renames42, a_name_typed_alone_is_kept_on_every_list_page)
{
    const korda42ntm start = rich_config();
    const page pages[] = {
        {"inputs", [](const korda42ntm& a, const korda42ntm& b) { return a.inps() == b.inps(); }},
        {"calcs", [](const korda42ntm& a, const korda42ntm& b) { return a.calcs() == b.calcs(); }},
        {"outputs", [](const korda42ntm& a, const korda42ntm& b) { return a.outs() == b.outs(); }},
        {"trends", [](const korda42ntm& a, const korda42ntm& b) { return a.trends() == b.trends(); }},
    };
    for (const page& p : pages)
        rename_walk::expect_names_kept(start, p);
}

} // namespace

} // namespace renames_test
} // namespace k42_test
