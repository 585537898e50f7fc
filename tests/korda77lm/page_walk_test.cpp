// Every page of the editor window walked by the controls it shows, on a configuration that uses
// its units.
#include "helpers.hpp"
#include "page_fixture.hpp"
#include "kit/page_walk.hpp"

#include <gtest/gtest.h>

#include <boost/asio/ip/address_v4.hpp>

namespace k77lm_test {
namespace page_walk_test {

namespace {

const std::vector<page_walk::expected_failure> expected = {
    {"msch", "frame_el", page_walk::check::change, page_walk::why::element_frames},
    {"msch", "frame_el", page_walk::check::reopen, page_walk::why::element_frames},
    {"msch", "use_back_img", page_walk::check::change, page_walk::why::no_picture},
};

// The configuration with the controller's IP address away from the one the walk types, which
// would be no change.
korda77lm walked()
{
    korda77lm d = rich_config();
    network_settings n = d.net();
    protocol::params master = n.master();
    master.set_tcp_host(boost::asio::ip::make_address_v4("10.1.2.30"));
    n.set_master(master);
    d.set_net(n);
    return d;
}

PAGE_WALK_EVERY_ITEM_TESTS(korda77lm_page_walk, traits, walked(), expected);

PAGE_WALK_LOWEST_FIRMWARE_TESTS(korda77lm_lowest_firmware_page_walk, traits, walked(),
                                page_walk::on_firmware(walked(), ::korda77lm::v1_0), expected);

} // namespace

} // namespace page_walk_test
} // namespace k77lm_test
