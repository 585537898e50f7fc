// The КОРДА-42.ВТ editor's pages under sequences of user actions, on a configuration that uses
// every unit.
#include "page_traits.hpp"
#include "rich_config.hpp"

#include "kit/walk/page_fuzz.hpp"

PAGE_FUZZ(k42vt_test::page_traits<k42vt_test::korda42vt>,
          k42vt_test::rich_config<k42vt_test::korda42vt>(k42vt_test::mount_definition::board))
