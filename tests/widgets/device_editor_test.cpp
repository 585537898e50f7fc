/*
 * Opens a device_editor window over three stub pages and checks which page is told to refresh,
 * commit, paste or navigate, and in what order. The pages write each such call into one log owned
 * by the fixture. A test opens the window, usually empties the log with take, acts through clicks,
 * keys or editor calls, then compares what was added. With its page resource present the window
 * opens on the middle page, index 1.
 */
#include "editors/device_editor.hpp"
#include "model/test_device.hpp"
#include "platform/dom/constants.hpp"
#include "platform/sys/resources.hpp"
#include "platform/win/window.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace widgets_test {
namespace device_editor_test {

namespace {

namespace hl = ::htmlayout;

using test_unit = model_test::named_unit;

// A page that writes what is asked of it into the shared log and takes the records whose
// cause is its index.
class logging_page : public editor {
public:
    logging_page(int index, hl::element root, std::vector<std::string>& log) : index_(index), root_(root), log_(log) {}
    void* hwnd() override { return nullptr; }
    bool is_modified() override { return modified; }
    // The suffix shows the read-only flag as it stood during the refresh, so a flag set too late
    // would leave a plain line.
    void refresh() override { log_.push_back("refresh " + std::to_string(index_) + (is_readonly() ? " ro" : "")); }
    void commit() override { log_.push_back("commit " + std::to_string(index_)); }
    bool can_copy() override { return true; }
    std::unique_ptr<unit> copy() override { return std::make_unique<test_unit>(L"т"); }
    // Only index 1 accepts, so the answer tells which page the window asked.
    bool can_paste(const unit&) override { return index_ == 1; }
    void paste(const unit&) override { log_.push_back("paste " + std::to_string(index_)); }
    bool navigate(const unit::validator::record& r) override
    {
        log_.push_back("navigate " + std::to_string(index_));
        return r.cause() == index_;
    }
    const hl::element& root() const { return root_; }
    bool modified = false;

private:
    int index_;
    hl::element root_;
    std::vector<std::string>& log_;
};

class editor_window : public ::testing::Test {
protected:
    void open(kit::device_editor_switches switches = {}, platform::sys::module_handle module = nullptr)
    {
        // The new window is built before the old one is released, so tests that open in a loop
        // reset ed first.
        ed = std::make_unique<kit::device_editor>(
            nullptr,
            [this](hl::element root) {
                // The index follows the position: pages.size() is read before push_back adds the
                // page, giving 0, 1 and 2. An element that is not found is passed on as null.
                std::vector<std::unique_ptr<editor>> pages;
                for (const char* name : {"first", "second", "third"})
                    pages.push_back(std::make_unique<logging_page>(
                        static_cast<int>(pages.size()), root.find_first(std::string("div[name='") + name + "']"), log));
                return pages;
            },
            switches, module);
    }
    hl::view& view() { return *static_cast<platform::win::window*>(ed->hwnd())->document(); }
    hl::element get(const char* selector) { return view().root().find_first(selector); }
    logging_page& page(std::size_t i) { return static_cast<logging_page&>(*ed->pages()[i]); }
    std::vector<std::string> take()
    {
        auto l = std::move(log);
        // A moved-from vector has no promised content, so it is emptied before the next step logs.
        log.clear();
        return l;
    }
    unit::validator::record record(int cause)
    {
        return unit::validator::record(unit::validator::record::error, L"ошибка", &u, cause);
    }

    std::vector<std::string> log;
    test_unit u;
    // Declared last, so destroyed first, while the log its pages refer to still exists.
    std::unique_ptr<kit::device_editor> ed;
};

using lines = std::vector<std::string>;

TEST_F(editor_window, opens_on_the_selected_tab_and_refreshes_only_its_page)
{
    open();
    EXPECT_EQ(take(), lines{"refresh 1"});
    EXPECT_EQ(ed->current_page(), &page(1));
    // Included pages and pages written in place both reach their editors.
    EXPECT_EQ(page(0).root().text(), L"первая");
    EXPECT_EQ(page(2).root().text(), L"третья");
    EXPECT_TRUE(get("[name='third']").get_state(hl::STATE_COLLAPSED));
}

TEST_F(editor_window, switching_tabs_commits_the_page_left_and_refreshes_the_page_shown)
{
    // Trace from page 1: the click shows 2, Ctrl+Tab wraps to 0, the first Ctrl+Shift+Tab wraps
    // back to 2 and the second reaches 1. That is four switches, each a commit of the page left
    // and then a refresh; without commit_on_collapse only the refreshes remain.
    const struct {
        const char* name;
        kit::device_editor_switches switches;
        lines expected;
    } cases[] = {
        {"commit on leaving",
         {},
         {"commit 1", "refresh 2", "commit 2", "refresh 0", "commit 0", "refresh 2", "commit 2", "refresh 1"}},
        {"no commit on leaving", {.commit_on_collapse = false}, {"refresh 2", "refresh 0", "refresh 2", "refresh 1"}},
    };
    for (const auto& c : cases) {
        open(c.switches);
        take();
        view().click(get(".strip > [panel='third']"));
        EXPECT_EQ(ed->current_page(), &page(2)) << c.name;
        // Ctrl+Tab goes on to the next tab, past the last to the first; with Shift back.
        view().press(hl::VK_TAB, hl::CONTROL_KEY_PRESSED);
        EXPECT_EQ(ed->current_page(), &page(0)) << c.name;
        EXPECT_TRUE(get("[name='first']").get_state(hl::STATE_EXPANDED)) << c.name;
        view().press(hl::VK_TAB, hl::CONTROL_KEY_PRESSED | hl::SHIFT_KEY_PRESSED);
        view().press(hl::VK_TAB, hl::CONTROL_KEY_PRESSED | hl::SHIFT_KEY_PRESSED);
        EXPECT_EQ(ed->current_page(), &page(1)) << c.name;
        EXPECT_EQ(take(), c.expected) << c.name;
        ed.reset();
    }
}

TEST_F(editor_window, a_tab_set_inside_a_page_switches_no_page)
{
    open();
    take();
    view().click(get(".inner [panel='b']"));
    // The inner set did react to the click, so the empty log below means that the window ignored
    // it, not that nothing happened.
    EXPECT_TRUE(get(".inner > [name='b']").get_state(hl::STATE_EXPANDED));
    EXPECT_EQ(take(), lines{});
    EXPECT_EQ(ed->current_page(), &page(1));
}

TEST_F(editor_window, refresh_gives_every_page_the_read_only_flag_and_refreshes_the_shown_one)
{
    // The last entry in both lists comes from the click on the third tab, those before it from
    // ed->refresh. With refresh_all page 2 therefore appears twice.
    const struct {
        kit::device_editor_switches switches;
        lines expected;
    } cases[] = {
        {{}, {"refresh 1 ro", "refresh 2 ro"}},
        {{.refresh_all = true}, {"refresh 0 ro", "refresh 1 ro", "refresh 2 ro", "refresh 2 ro"}},
    };
    for (const auto& c : cases) {
        open(c.switches);
        take();
        ed->set_readonly(true);
        // Under the default switches only page 1 is refreshed here, yet all three pages must carry
        // the flag afterwards.
        ed->refresh();
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_TRUE(page(i).is_readonly()) << i;
        // A page shown later picks the flag up when refreshed.
        view().click(get(".strip > [panel='third']"));
        auto got = take();
        std::erase(got, "commit 1");
        EXPECT_EQ(got, c.expected);
        ed.reset();
    }
}

TEST_F(editor_window, a_read_only_page_left_is_committed_only_where_the_window_says_so)
{
    const struct {
        kit::device_editor_switches switches;
        lines leaving_read_only;
    } cases[] = {
        {{}, {"commit 1", "refresh 2 ro"}},
        {{.commit_readonly = false}, {"refresh 2 ro"}},
    };
    for (const auto& c : cases) {
        open(c.switches);
        ed->set_readonly(true);
        ed->refresh();
        take();
        view().click(get(".strip > [panel='third']"));
        EXPECT_EQ(take(), c.leaving_read_only);
        // The program's own commit (before a save) commits the shown page whatever its mode.
        ed->commit();
        EXPECT_EQ(take(), lines{"commit 2"});
        // Writable again: leaving commits.
        ed->set_readonly(false);
        ed->refresh();
        view().click(get(".strip > [panel='first']"));
        EXPECT_EQ(take(), (lines{"refresh 2", "commit 2", "refresh 0"}));
        ed.reset();
    }
}

TEST_F(editor_window, navigate_refreshes_all_asks_in_tab_order_and_shows_the_taking_page)
{
    open();
    take();
    EXPECT_TRUE(ed->navigate(record(2)));
    // All pages are refreshed before the first is asked. Page 2 takes the record, and showing it
    // is an ordinary switch: page 1 is committed and page 2 refreshed a second time.
    EXPECT_EQ(take(), (lines{"refresh 0", "refresh 1", "refresh 2", "navigate 0", "navigate 1", "navigate 2",
                             "commit 1", "refresh 2"}));
    EXPECT_EQ(ed->current_page(), &page(2));
    EXPECT_TRUE(get(".strip > [panel='third']").has_attribute("selected"));

    // Nobody takes it: the tab stays.
    EXPECT_FALSE(ed->navigate(record(7)));
    EXPECT_EQ(take(), (lines{"refresh 0", "refresh 1", "refresh 2", "navigate 0", "navigate 1", "navigate 2"}));
    EXPECT_EQ(ed->current_page(), &page(2));

    // The shown page takes it: no switch.
    EXPECT_TRUE(ed->navigate(record(2)));
    // Three refreshes and three questions; a switch would add a commit and a refresh, making
    // eight.
    EXPECT_EQ(take().size(), 6u);
    EXPECT_EQ(ed->current_page(), &page(2));
}

TEST_F(editor_window, navigation_switched_off_asks_no_page)
{
    open({.navigate = false});
    take();
    // The first page would take cause 0 if it were asked, so the refusal comes from the switch
    // alone.
    EXPECT_FALSE(ed->navigate(record(0)));
    EXPECT_EQ(take(), lines{});
}

TEST_F(editor_window, the_editor_operations_go_to_the_shown_page)
{
    open();
    take();
    page(1).modified = true;
    EXPECT_TRUE(ed->is_modified());
    EXPECT_TRUE(ed->can_paste(u));
    EXPECT_TRUE(ed->can_copy());
    EXPECT_NE(ed->copy(), nullptr);
    ed->paste(u);
    ed->commit();
    EXPECT_EQ(take(), (lines{"paste 1", "commit 1"}));

    view().click(get(".strip > [panel='first']"));
    take();
    // Page 1 still has its modified mark; the window answers for the shown page only.
    EXPECT_FALSE(ed->is_modified());
    EXPECT_FALSE(ed->can_paste(u));
    EXPECT_FALSE(ed->can_append_item());
    EXPECT_TRUE(ed->has_content());
}

TEST_F(editor_window, without_its_page_resource_the_window_is_empty_and_the_pages_hold_null_elements)
{
    // A module with no resources at all.
    open({}, platform::sys::module_of(reinterpret_cast<const void*>(&std::abort)));
    // With no markup to name a selected tab, the first page is the current one instead of the
    // second.
    EXPECT_EQ(take(), lines{"refresh 0"});
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(page(i).root()) << i;
    ed->commit();
    EXPECT_FALSE(ed->navigate(record(9)));
    // Pages are asked even without an element, so a matching cause is still accepted.
    EXPECT_TRUE(ed->navigate(record(0)));
}

} // namespace

} // namespace device_editor_test
} // namespace widgets_test
