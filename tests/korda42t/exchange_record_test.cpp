// The requests of a rich configuration's write, read and verify, its saved document and its
// validation records against the reviewed record made before the device body changed.
#include "helpers.hpp"

#include "kit/exchange_record.hpp"

#include <gtest/gtest.h>

namespace k42t_test {
namespace exchange_record_test {

TEST(korda42t_body, exchange_record)
{
    for (auto const& [fw, name] : {std::pair{0u, "exchange-0.rec"}, std::pair{2u, "exchange-2.rec"}})
        exchange_record::expect_unchanged(K42T_REPORTS_DIR, name, rich_config(fw), korda42t());
}

} // namespace exchange_record_test
} // namespace k42t_test
