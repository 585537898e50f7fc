/*
 * Mixes C-style HTMLayout calls with element methods on one view, so that what one side does must
 * show on the other.
 */
#include "platform/dom/driver.hpp"
#include "platform/dom/htmlayout_api.hpp"

#include <gtest/gtest.h>

namespace api_test {

using namespace htmlayout;

namespace {

TEST(api, the_c_names_reach_the_same_engine)
{
    view v;
    ASSERT_TRUE(HTMLayoutLoadHtml(v, "<html><body><input id=f><ul><li>1</li><li>2</li></ul></body></html>"));
    element root = HTMLayoutGetRootElement(v);
    std::vector<std::wstring> seen;
    // Returning false keeps the walk going, which is why both items are collected in document
    // order.
    HTMLayoutSelectElementsW(root, L"li", [&](element e) {
        seen.push_back(e.text());
        return false;
    });
    EXPECT_EQ(seen, (std::vector<std::wstring>{L"1", L"2"}));
    element f = root.find_first("#f");
    EXPECT_TRUE(HTMLayoutControlSetValue(f, value(std::wstring(L"x"))));
    value got;
    EXPECT_TRUE(HTMLayoutControlGetValue(f, got));
    EXPECT_EQ(got, value(std::wstring(L"x")));
    EXPECT_EQ(HTMLayoutControlGetType(f), static_cast<unsigned>(CTL_EDIT));
    // An empty element has no control to read, so the call must report false.
    EXPECT_FALSE(HTMLayoutControlGetValue(element(), got));
    f.set_state(STATE_FOCUS);
    EXPECT_TRUE(HTMLayoutGetFocusElement(v) == f);
    EXPECT_EQ(HTMLayoutGetElementHwnd(f), &v);
}

} // namespace

} // namespace api_test
