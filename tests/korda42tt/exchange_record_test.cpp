// The requests of a rich configuration's write, read and verify, its saved document and its
// validation records against the reviewed record made before the device body changed.
#include "helpers.hpp"

#include "kit/exchange_record.hpp"

#include <gtest/gtest.h>

namespace k42tt_test {
namespace exchange_record_test {

TEST(korda42tt_body, exchange_record)
{
    for (auto const& [fw, name] : {std::pair{6u, "exchange-6.rec"}, std::pair{8u, "exchange-8.rec"}})
        exchange_record::expect_unchanged(K42TT_REPORTS_DIR, name, rich_config(fw), korda42tt());
}

} // namespace exchange_record_test
} // namespace k42tt_test
