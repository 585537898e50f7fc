// A name typed alone on each list page of a saved document reaches the device and the document.
#include "kit/rename_walk.hpp"
#include "page_driver.hpp"

#include <gtest/gtest.h>

namespace k42t_test {
namespace renames_test {

namespace {

using page = rename_walk::list_page<page_traits>;

TEST(renames42t, a_name_typed_alone_is_kept_on_every_list_page)
{
    const korda42t start = rich_config(2);
    const page pages[] = {
        {"inputs", [](const korda42t& a, const korda42t& b) { return a.inps() == b.inps(); }},
        {"calcs", [](const korda42t& a, const korda42t& b) { return a.calcs() == b.calcs(); }},
        {"outputs", [](const korda42t& a, const korda42t& b) { return a.outs() == b.outs(); }},
        {"trends", [](const korda42t& a, const korda42t& b) { return a.trends() == b.trends(); }},
    };
    for (const page& p : pages)
        rename_walk::expect_names_kept(start, p);
}

} // namespace

} // namespace renames_test
} // namespace k42t_test
