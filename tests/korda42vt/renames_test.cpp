// A name typed alone on each list page of a saved document, on both types, reaches the device and
// the document.
#include "kit/rename_walk.hpp"
#include "page_traits.hpp"
#include "rich_config.hpp"

#include <gtest/gtest.h>

namespace k42vt_test {
namespace renames_test {

namespace {

template <class Device>
void expect_names_kept()
{
    using page = rename_walk::list_page<page_traits<Device>>;
    const Device start = rich_config<Device>(mount_definition::board);
    const page pages[] = {
        {"inputs", [](const Device& a, const Device& b) { return a.inps() == b.inps(); }},
        {"calcs", [](const Device& a, const Device& b) { return a.calcs() == b.calcs(); }},
        {"outputs", [](const Device& a, const Device& b) { return a.outs() == b.outs(); }},
        {"trends", [](const Device& a, const Device& b) { return a.trends() == b.trends(); }},
        {"iface", [](const Device& a, const Device& b) { return a.ifaces() == b.ifaces(); }},
    };
    for (const page& p : pages)
        rename_walk::expect_names_kept(start, p);
}

TEST(korda42vt_renames, a_name_typed_alone_is_kept_on_every_list_page)
{
    expect_names_kept<korda42vt>();
    expect_names_kept<korda42vtm>();
}

} // namespace

} // namespace renames_test
} // namespace k42vt_test
