/*
 * Checks the window that shows the progress of a controller exchange: its phase and stage bars,
 * the taskbar state and which messages it lets through. The fixture puts a document window inside
 * a frame; progress_dlg is constructed on the document, yet its owner, taskbar progress and
 * questions belong to the frame. Tests find the window among those the recorder saw created and
 * read its controls by message. It exists from the constructor of progress_dlg to its destructor.
 */
#include "common/progress_dlg.hpp"
#include "test_device.hpp"
#include "win_fixture.hpp"

namespace progress_dlg_test {

using namespace wintest;

namespace {

using platform::win::taskbar_state;

// A program window with a document window inside, and the progress window the exchange shows.
class progress : public loop_test {
protected:
    void SetUp() override
    {
        frame.create(nullptr);
        document.create(&frame);
    }
    void TearDown() override
    {
        // Destroying the frame takes the document created inside it along, before the base class
        // tears down.
        frame.destroy();
        loop_test::TearDown();
    }
    HWND progress_window() const
    {
        // The recorder keeps handles of windows already destroyed, so is_window has to come before
        // text(). The search goes by caption: after set_title a test must use a handle it took
        // earlier.
        for (HWND w : events.created)
            if (is_window(w) && w->text() == L"Обмен с контроллером")
                return w;
        return nullptr;
    }
    struct bar {
        int pos, high;
        std::wstring label;
    };
    bar phase() const { return read(1026, 1025); }
    bar stage() const { return read(1028, 1027); }
    bar read(int bar_id, int label_id) const
    {
        HWND w = progress_window();
        // PBM_GETRANGE with a zero wParam returns the upper limit. Call this while the progress
        // window is open.
        return {static_cast<int>(send_message(w->item(bar_id), PBM_GETPOS)),
                static_cast<int>(send_message(w->item(bar_id), PBM_GETRANGE, 0)), w->item(label_id)->text()};
    }

    // As a member it is already recording when SetUp creates the windows, and it is destroyed
    // after them.
    recorder events;
    window frame, document;
};

TEST_F(progress, phases_and_stages_move_only_when_they_end)
{
    progress_dlg p(&document);
    HWND w = progress_window();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->visible());
    EXPECT_EQ(w->owner(), &frame);
    EXPECT_EQ(phase().label, L""); // the template's texts are never seen
    EXPECT_EQ(stage().label, L"");
    EXPECT_EQ(phase().high, 0);

    p.set_phase_count(3);
    p.begin_phase(L"Загрузка - входы");
    p.begin_phase(L"Загрузка - выходы"); // only the label changes
    EXPECT_EQ(phase().label, L"Загрузка - выходы");
    EXPECT_EQ(phase().pos, 0);
    EXPECT_EQ(phase().high, 3);

    p.set_stage_count(4);
    // One begin and two ends bring the bar to 2: the ends alone are counted.
    p.begin_stage(L"блок 1");
    p.end_stage();
    p.end_stage();
    EXPECT_EQ(stage().pos, 2);
    EXPECT_EQ(stage().label, L"блок 1");
    p.end_phase();
    EXPECT_EQ(phase().pos, 1);
    p.begin_phase(L"Загрузка - формулы");
    EXPECT_EQ(stage().pos, 2); // a new phase keeps the stage bar
    // Setting the count restarts the stage bar at 0 and clears its label, so it belongs before the
    // first begin_stage of a phase.
    p.set_stage_count(2);
    EXPECT_EQ(stage().pos, 0);
    EXPECT_EQ(stage().high, 2);
    EXPECT_EQ(stage().label, L"");
    // The transfer of this phase fails: no end_phase, the bar stops short.
    EXPECT_EQ(phase().pos, 1);

    p.set_phase_count(2);
    EXPECT_EQ(phase().label, L"");
    EXPECT_EQ(phase().pos, 0);
}

TEST_F(progress, a_zero_count_and_counts_past_sixteen_bits)
{
    progress_dlg p(&document);
    p.set_phase_count(0);
    // With a total of 0 the bar cannot advance, and the taskbar is told 0 of 0.
    p.end_phase();
    EXPECT_EQ(phase().pos, 0);
    EXPECT_EQ(phase().high, 0);
    EXPECT_EQ(events.progress.back(), std::make_tuple(HWND(&frame), taskbar_state::normal, 0ull, 0ull));
    // A range cut to 16 bits would come back as 70000 - 65536 = 4464.
    p.set_stage_count(70000);
    for (int i = 0; i < 3; ++i)
        p.end_stage();
    EXPECT_EQ(stage().high, 70000);
    EXPECT_EQ(stage().pos, 3);
}

TEST_F(progress, the_top_level_window_shows_the_phase_progress)
{
    {
        // The inner scope destroys p, so that the closing no_progress entry is recorded before the
        // comparison.
        progress_dlg p(&document);
        p.set_phase_count(2);
        p.set_stage_count(5);
        p.end_stage(); // stages do not move it
        p.end_phase();
        p.end_phase();
    }
    using entry = std::tuple<HWND, taskbar_state, unsigned long long, unsigned long long>;
    // The whole list is compared, so an entry caused by a stage would fail the test.
    EXPECT_EQ(events.progress, (std::vector<entry>{{&frame, taskbar_state::indeterminate, 0, 0},
                                                   {&frame, taskbar_state::normal, 0, 0},
                                                   {&frame, taskbar_state::normal, 1, 2},
                                                   {&frame, taskbar_state::normal, 1, 2},
                                                   {&frame, taskbar_state::normal, 2, 2},
                                                   {&frame, taskbar_state::no_progress, 0, 0}}));
    EXPECT_EQ(progress_window(), nullptr);
}

TEST_F(progress, pumps_only_its_own_window_and_others_wait_until_it_is_gone)
{
    std::vector<std::string> log;
    logged other(log, "other");
    other.create(nullptr);
    // This message and the document input below are queued before the progress window exists and
    // have to survive it undelivered.
    post_message(&other, WM_USER);
    bool document_input = false;
    ui::get().post_input(&document, [&] { document_input = true; });
    {
        progress_dlg p(&document);
        HWND w = progress_window();
        int own = 0;
        ui::get().post_input(w, [&] { ++own; });
        p.set_title(L"Верификация"); // no pumping here
        EXPECT_EQ(w->text(), L"Верификация");
        EXPECT_EQ(own, 0);
        // begin_phase pumps the window's own queue, which delivers the input posted above.
        p.begin_phase(L"Чтение");
        EXPECT_EQ(own, 1);
        ui::get().post_input(w, [&] { ++own; });
        EXPECT_FALSE(p.yield());
        EXPECT_EQ(own, 2);
        EXPECT_TRUE(log.empty());
        EXPECT_FALSE(document_input);
    }
    // Destroying the progress window does not deliver them either; the general pump below does.
    EXPECT_TRUE(log.empty());
    ui::get().process_messages(nullptr);
    // 1024 is the value of WM_USER.
    EXPECT_EQ(log, std::vector<std::string>{"other:1024"});
    EXPECT_TRUE(document_input);
}

TEST_F(progress, confirm_asks_on_the_top_level_window_with_the_title_for_an_empty_caption)
{
    temp_settings settings;
    progress_dlg p(&document);
    std::vector<std::pair<std::wstring, HWND>> asked;
    user u;
    // Caption and owner have to be copied while the box is open, before the click that closes it.
    auto read = [&](HWND box) { asked.emplace_back(box->text(), box->owner()); };
    u.then(read).click(IDYES).then(read).click(IDNO);
    EXPECT_TRUE(p.confirm(L"Модуль расширения не совпадает. Продолжить?", L""));
    EXPECT_FALSE(p.confirm(L"Очистить?", L"Очистка трендов"));
    EXPECT_EQ(asked, (std::vector<std::pair<std::wstring, HWND>>{{L"Конфигурирование устройств серии КОРДА", &frame},
                                                                 {L"Очистка трендов", &frame}}));
    // Answering a question leaves the progress window in place.
    EXPECT_NE(progress_window(), nullptr);
}

TEST_F(progress, the_window_offers_no_way_to_stop)
{
    progress_dlg p(&document);
    HWND w = progress_window();
    // Escape and WM_CLOSE are both waiting when yield pumps; neither closes the window or changes
    // the false it returns.
    ui::get().post_input(w, [w] { w->document()->press(htmlayout::VK_ESCAPE); });
    post_message(w, WM_CLOSE);
    EXPECT_FALSE(p.yield());
    EXPECT_TRUE(is_window(w));
    EXPECT_TRUE(w->visible());
}

} // namespace

} // namespace progress_dlg_test
