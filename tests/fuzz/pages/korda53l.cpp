// The КОРДА-53.Л (firmware 1.XX) editor's pages under sequences of user actions, on its channels
// of every class.
#include "helpers.hpp"
#include "page_fixture.hpp"
#include "rich_channels.hpp"

#include "kit/walk/page_fuzz.hpp"

namespace k53old_test {

inline korda53l with_channels()
{
    korda53l d;
    add_channels(d);
    return d;
}

} // namespace k53old_test

PAGE_FUZZ(k53old_test::traits, k53old_test::with_channels())
