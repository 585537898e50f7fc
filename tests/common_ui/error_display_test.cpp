/*
 * Checks the boxes opened by show_error, notify and confirm: caption, text, icon, buttons and the
 * answer returned. These calls block until the box is answered, so read_and_answer queues its
 * steps beforehand; once the box is up they copy its contents into a shown_box and click a button.
 * The default caption depends on the device registered in device::factory, which is shared between
 * tests and has to be cleared with done().
 */
#include "common/error_display.hpp"
#include "common/exception.hpp"
#include "test_device.hpp"
#include "win_fixture.hpp"
#include "common/window_utility.hpp"

namespace error_display_test {

using namespace wintest;

namespace {

const std::wstring title = L"Конфигурирование устройств серии КОРДА";

struct shown_box {
    std::wstring caption, text, icon;
    std::vector<std::wstring> buttons;
};

// Reads the box that is active and answers it with the button id.
void read_and_answer(user& u, shown_box& out, int answer)
{
    // out is captured by reference and filled later, while the box is open, so it has to outlive
    // the script.
    u.then([&out](HWND box) {
        // A failed ASSERT leaves just this lambda; the click queued below still follows.
        ASSERT_NE(box, nullptr);
        out.caption = box->text();
        out.text = box->element().find_first("p.text").text();
        out.icon = box->element().find_first(".icon").get_attribute("class");
        for (HWND b : box->children())
            out.buttons.push_back(b->text());
    });
    u.click(answer);
}

struct caption_case {
    const wchar_t* edition; // the one controller type installed
    unsigned caption_id;
    std::wstring caption;
};

class error_captions : public loop_test, public ::testing::WithParamInterface<caption_case> {
protected:
    temp_settings settings;
    void TearDown() override
    {
        // A registration left behind would decide the captions of later tests.
        device::factory::done();
        loop_test::TearDown();
    }
};

TEST_P(error_captions, follow_the_edition)
{
    // Has to precede show_error, which chooses the caption by the registered edition.
    device::factory::reg(std::make_unique<test_device>(GetParam().edition));
    recorder events;
    window owner;
    owner.create(nullptr);
    shown_box box;
    user u;
    read_and_answer(u, box, platform::win::IDOK);
    show_error(&owner, exception(L"Ошибка"), GetParam().caption_id);
    EXPECT_TRUE(u.done());
    EXPECT_EQ(box.caption, GetParam().caption);
    EXPECT_EQ(box.text, L"Ошибка");
    EXPECT_EQ(box.icon, L"icon error");
    EXPECT_EQ(box.buttons, std::vector<std::wstring>{L"ОК"});
    // One flash request is expected, aimed at the owner and not at the box.
    EXPECT_EQ(events.flashes, (std::vector<std::pair<HWND, unsigned>>{{&owner, 3}}));
}

// korda46t shows the common title for the three ids tried. korda_lavo has its own captions for 131
// and 133, treats 0xFFFFFFFF like 131 and falls back to the common title for 128.
INSTANTIATE_TEST_SUITE_P(editions, error_captions,
                         ::testing::Values(caption_case{L"korda46t", 0xFFFFFFFF, title},
                                           caption_case{L"korda46t", 131, title}, caption_case{L"korda46t", 133, title},
                                           caption_case{L"korda_lavo", 0xFFFFFFFF, L"Ошибка обмена"},
                                           caption_case{L"korda_lavo", 131, L"Ошибка обмена"},
                                           caption_case{L"korda_lavo", 133, L"Ошибка верификации"},
                                           caption_case{L"korda_lavo", 128, title}));

using error_display = loop_test;

TEST_F(error_display, formats_and_plain_texts_and_a_missing_caption_string)
{
    temp_settings settings;
    shown_box first, second;
    user u;
    // Both answers are queued up front and used in order by the two show_error calls.
    read_and_answer(u, first, platform::win::IDOK);
    read_and_answer(u, second, platform::win::IDOK);
    show_error(nullptr, boost::wformat(L"Порт %s занят") % L"ttyS0");
    show_error(nullptr, L"Нет ответа");
    EXPECT_EQ(first.text, L"Порт ttyS0 занят");
    EXPECT_EQ(second.text, L"Нет ответа");
    // No device is registered yet, which gives the common title.
    EXPECT_EQ(second.caption, title);

    device::factory::reg(std::make_unique<test_device>(L"korda_lavo"));
    EXPECT_THROW(show_error(nullptr, L"x", 5000), win32_exception); // no such string: no box
    // This fixture is the bare loop_test, so the registration is undone by hand.
    device::factory::done();
}

TEST_F(error_display, notify_and_confirm_boxes)
{
    shown_box info, yes, no;
    user u;
    read_and_answer(u, info, platform::win::IDOK);
    read_and_answer(u, yes, platform::win::IDYES);
    read_and_answer(u, no, platform::win::IDNO);
    notify(nullptr, L"Проверка пройдена");
    EXPECT_TRUE(confirm(nullptr, L"Очистить архив?", L"Очистка архива"));
    // IDNO gives false, and a caption left out is replaced by the common title.
    EXPECT_FALSE(confirm(nullptr, L"Продолжить?"));
    EXPECT_EQ(info.caption, title);
    EXPECT_EQ(info.icon, L"icon information");
    EXPECT_EQ(yes.caption, L"Очистка архива");
    EXPECT_EQ(yes.icon, L"icon warning");
    EXPECT_EQ(yes.buttons, (std::vector<std::wstring>{L"Да", L"Нет"}));
    EXPECT_EQ(no.caption, title);
}

} // namespace

} // namespace error_display_test
