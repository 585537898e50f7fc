/*
 * Drives the general settings page in an editor window and checks what passes between its fields
 * and the document. A refresh fills the fields from the document, an edit or a paste marks the
 * page as modified, and the document changes only when the page commits, so the tests keep to that
 * order. A second group clicks the page's action buttons with a simulated controller behind the
 * document and answers the message boxes from a script prepared beforehand. The last test polls a
 * controller double that starts to answer at a chosen request, to pin down how long the wait goes
 * on.
 */
#include "common/error_display.hpp"
#include "editors/controller_action.hpp"
#include "helpers.hpp"
#include "family46/pages/general_editor.hpp"
#include "page_fixture.hpp"
#include "sim/server.hpp"
#include "win_fixture.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

namespace k46_test {
namespace general_page_test {

namespace {

using ::kit::family46::general_editor;
using ::korda46t::general;

general sample_general()
{
    general g;
    // One step past 72, which is 00:00, so the page shows +00:10.
    g.set_shift_start(73);
    g.set_shift_len(12);
    g.set_light_level(7);
    g.set_light_delay(45);
    g.set_time_wrap(true);
    g.set_stat_recalc(false);
    g.set_reg_setup(true);
    g.set_key_sound_off(true);
    // Zero means no channel, here and for the sound: the lists hold a channel's number plus one.
    g.set_ack_chan(0);
    g.set_sound_chan(0);
    return g;
}

TEST(general_page, shift_starts_run_from_minus_twelve_to_plus_twelve_by_ten_minutes)
{
    korda46t dev;
    editor_window w(dev);
    const auto starts = options_of(w.field("general", "shift_begin"));
    // 24 hours in steps of 10 minutes make 144 steps and so 145 options. The offset in minutes is
    // (index - 72) * 10: index 1 gives -710, shown as -11:50.
    ASSERT_EQ(starts.size(), 145u);
    EXPECT_EQ(starts[0], L"0=-12:00");
    EXPECT_EQ(starts[1], L"1=-11:50");
    EXPECT_EQ(starts[71], L"71=-00:10");
    // Zero has a blank where the other options have their sign.
    EXPECT_EQ(starts[72], L"72= 00:00");
    EXPECT_EQ(starts[73], L"73=+00:10");
    EXPECT_EQ(starts[144], L"144=+12:00");
}

TEST(general_page, shows_reads_and_commits_only_its_own_settings)
{
    korda46t dev = rich_config();
    general g = sample_general();
    // These two flags and the time zone below have no field on the page. They are set to values
    // that can be recognised after the commit, which must carry them over unchanged.
    g.set_blocks_enabled(true);
    g.set_double_msch(true);
    ::korda46t::network_settings net = dev.net();
    net.set_time_zone(7);
    g.set_net(net);
    // The document gets its settings before the window is made, and the refresh then has to show
    // them without marking the page as modified.
    dev.set_gen(g);
    editor_window w(dev);
    auto& page = w.page<general_editor>("general");
    page.refresh();
    EXPECT_FALSE(page.is_modified());
    EXPECT_EQ(w.field("general", "shift_begin").find_first("caption").text(), L"+00:10");
    EXPECT_EQ(::korda46t::control_value(w.field("general", "light_delay")).get(0), 45);
    EXPECT_EQ(w.field("general", "ack_chan").find_first("caption").text(), L"нет");

    ::korda46t::set_control_value(w.field("general", "shift_begin"), 0);
    ::korda46t::set_control_value(w.field("general", "shift_duration"), 8);
    ::korda46t::set_control_value(w.field("general", "light_level"), 12);
    ::korda46t::set_control_value(w.field("general", "time_wrap"), false);
    ::korda46t::set_control_value(w.field("general", "stat_recalc"), true);
    // The first discrete channel and the first output the lists offer.
    const auto acks = w.field("general", "ack_chan").find_all("option");
    // Option 0 is the entry for no channel, so each list needs at least two options before index 1
    // can be used.
    const auto sounds = w.field("general", "sound_chan").find_all("option");
    ASSERT_TRUE(acks.size() > 1 && sounds.size() > 1);
    const hl::element ack = acks[1], sound = sounds[1];
    const int ack_value = ack.get_attribute_int("value"), sound_value = sound.get_attribute_int("value");
    ::korda46t::set_control_value(w.field("general", "ack_chan"), ack_value);
    ::korda46t::set_control_value(w.field("general", "sound_chan"), sound_value);
    EXPECT_TRUE(page.is_modified());
    // The commit moves the fields' values into the document and clears the modified mark.
    page.commit();
    EXPECT_FALSE(page.is_modified());

    const general& out = dev.gen();
    EXPECT_EQ(out.shift_start(), 0);
    EXPECT_EQ(out.shift_len(), 8u);
    EXPECT_EQ(out.light_level(), 12u);
    // The light delay was shown but not edited, so the 45 set at the start must come back from its
    // field.
    EXPECT_EQ(out.light_delay(), 45u);
    EXPECT_FALSE(out.is_time_wrap());
    EXPECT_TRUE(out.is_stat_recalc());
    EXPECT_TRUE(out.is_reg_setup());
    EXPECT_TRUE(out.key_sound_off());
    EXPECT_EQ(out.ack_chan(), unsigned(ack_value));
    EXPECT_EQ(out.sound_chan(), unsigned(sound_value));
    // What the page does not show stays.
    EXPECT_TRUE(out.is_blocks_enabled());
    EXPECT_TRUE(out.is_double_msch());
    EXPECT_EQ(out.net().time_zone(), 7u);
}

TEST(general_page, duplication_lists_offer_discrete_channels_and_outputs_by_number_plus_one)
{
    korda46t dev = rich_config();
    editor_window w(dev);
    w.page<general_editor>("general").refresh();
    const auto ack = w.field("general", "ack_chan").find_all("option");
    ASSERT_GT(ack.size(), 1u);
    // The default of -1 tells a missing attribute from a real value of 0.
    EXPECT_EQ(ack[0].get_attribute_int("value", -1), 0);
    for (std::size_t i = 1; i < ack.size(); ++i)
        EXPECT_TRUE(dev.is_dsc(ack[i].get_attribute_int("value") - 1)) << ack[i].text();
    const auto sound = w.field("general", "sound_chan").find_all("option");
    ASSERT_GT(sound.size(), 1u);
    for (std::size_t i = 1; i < sound.size(); ++i) {
        // Outputs take the channel numbers 54 to 117, so the option values run from 55 to 118.
        const int chan = sound[i].get_attribute_int("value") - 1;
        EXPECT_TRUE(chan >= 54 && chan < 118) << chan;
    }
}

TEST(general_page, copy_and_paste_reach_the_device_only_on_commit)
{
    korda46t dev;
    editor_window w(dev);
    auto& page = w.page<general_editor>("general");
    page.refresh();
    EXPECT_TRUE(page.can_copy());
    auto copied = page.copy();
    // The copy is a unit of its own, held by pointer; the cast shows that it is a whole set of
    // general settings.
    ASSERT_TRUE(dynamic_cast<general*>(copied.get()));
    EXPECT_TRUE(*dynamic_cast<general*>(copied.get()) == dev.gen());
    // Network settings are refused although the general settings contain them: the type of the
    // unit decides.
    EXPECT_FALSE(page.can_paste(dev.net()));
    const general pasted = sample_general();
    ASSERT_TRUE(page.can_paste(pasted));
    page.paste(pasted);
    // The paste has filled only the fields so far; the document gets the 12 hours with the commit
    // below.
    EXPECT_FALSE(dev.gen().shift_len() == 12);
    EXPECT_TRUE(page.is_modified());
    page.commit();
    EXPECT_EQ(dev.gen().shift_len(), 12u);
    EXPECT_EQ(dev.gen().light_delay(), 45u);
}

TEST(general_page, validation_records_lead_to_their_fields)
{
    korda46t dev;
    editor_window w(dev);
    auto& page = w.page<general_editor>("general");
    page.refresh();
    using record = unit::validator::record;
    // A record's cause number picks the field that gets the focus. Cause 6 belongs to no field, so
    // the page must decline it.
    const struct {
        int cause;
        const char* field;
    } cases[] = {{0, "light_level"}, {1, "light_delay"},    {2, "ack_chan"}, {3, "sound_chan"},
                 {4, "shift_begin"}, {5, "shift_duration"}, {6, nullptr}};
    for (const auto& c : cases) {
        const bool taken = page.navigate(record(record::error, L"", &dev.gen(), c.cause));
        EXPECT_EQ(taken, c.field != nullptr) << c.cause;
        if (c.field) {
            EXPECT_TRUE(w.field("general", c.field).get_state(hl::STATE_FOCUS)) << c.field;
        }
    }
    // Cause 0 would lead to the light level, but these records come from other units. The page has
    // to look at the source before the cause.
    EXPECT_FALSE(page.navigate(record(record::error, L"", &dev.net(), 0)));
    EXPECT_FALSE(page.navigate(record(record::error, L"", &dev.cmds()[0], 0)));
}

// The controller actions against the simulated controller on a pseudo-terminal.
class general_actions : public wintest::loop_test {
protected:
    // The server holds on to the controller and the document talks to the server, so the members
    // are declared in that order: each one is built after, and destroyed before, what it depends
    // on.
    sim::controller ctl;
    sim::server srv{ctl, sim::dialect::korbus, sim::wire::pty, 5};
    korda46t dev;

    void SetUp() override
    {
        // The document is pointed at the server, and the controller is given the document's own
        // modification so that the two match.
        use_simulator(dev, srv);
        ctl.set_mod(dev.mod().raw());
    }

    // Clicks the button; the user answers the boxes that come up, in order, and records their texts.
    std::vector<std::wstring> click(editor_window& w, const char* button, std::vector<int> answers)
    {
        std::vector<std::wstring> texts;
        wintest::user u;
        for (int a : answers) {
            // The answers are queued before the click, because the boxes come up while the click
            // is being handled. An ASSERT inside the lambda leaves just the lambda, which returns
            // nothing as the macro requires.
            u.then([&texts](platform::win::HWND box) {
                ASSERT_NE(box, nullptr);
                texts.push_back(box->text() + L": " + box->element().find_first("p.text").text());
            });
            u.click(a);
        }
        const hl::element b = w.field("general", button);
        b.send_event(hl::BUTTON_CLICK, b);
        // An answer still waiting here means that an expected box did not come up.
        EXPECT_TRUE(u.done()) << button;
        return texts;
    }
};

TEST_F(general_actions, declining_opens_no_connection_and_yes_runs_the_command)
{
    editor_window w(dev);
    const struct {
        const char* button;
        std::wstring question;
    } cases[] = {
        {"clear_archive", L"Все события архива и данные счетчика моточасов будут стёрты.\n\nПродолжить?"},
        {"clear_calc", L"Очистка хозучёта: Все данные хозучёта будут стёрты.\n\nПродолжить?"},
        {"clear_trend", L"Очистка трендов: Все данные трендов будут стёрты.\n\nПродолжить?"},
    };
    for (const auto& c : cases) {
        const auto texts = click(w, c.button, {platform::win::IDNO});
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_NE(texts[0].find(c.question), std::wstring::npos) << texts[0];
    }
    // Checked after all three refusals and before the first consent, so a command sent in spite of
    // a No cannot hide among the later ones.
    EXPECT_TRUE(ctl.commands().empty());
    for (const auto& c : cases)
        EXPECT_TRUE(click(w, c.button, {platform::win::IDYES}).size() == 1) << c.button;
    // One command for each Yes.
    EXPECT_EQ(ctl.commands().size(), 3u);
}

TEST_F(general_actions, a_failing_action_shows_its_error)
{
    protocol::params p = dev.params();
    // A port that does not exist makes the connection fail; the end of its name is then looked for
    // in the error text.
    p.set_portname(L"/nonexistent/tty");
    dev.set_params(p);
    editor_window w(dev);
    const auto texts = click(w, "set_contr_modif", {platform::win::IDOK});
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find(L"tty"), std::wstring::npos) << texts[0];
}

TEST_F(general_actions, storing_the_modification_reaches_the_controller)
{
    editor_window w(dev);
    // With no answers queued, the action has to run without asking anything.
    EXPECT_TRUE(click(w, "set_contr_modif", {}).empty());
    EXPECT_EQ(ctl.commands().size(), 1u);
}

// A controller that takes the request and never answers again: the wait asks ten times and says
// so, and the warning names the action and what to check.
class never_answers : public memory_controller {
public:
    using memory_controller::memory_controller;
    unsigned asked = 0;
    std::vector<unsigned char> read_mod() override
    {
        ++asked;
        // Zero means no answer at all. With 10, requests 1 to 9 throw and the tenth is answered.
        if (answer_at == 0 || asked < answer_at)
            throw std::runtime_error("no answer");
        return memory_controller::read_mod();
    }
    unsigned answer_at = 0;
};

TEST(controller_action, a_controller_that_does_not_answer_again_is_told)
{
    // The rows take both ends of the wait: an answer to the first request stops it at once, one to
    // the tenth still counts, and without any answer there is no eleventh request.
    const struct {
        const char* what;
        unsigned answer_at;
        bool answered;
        unsigned asked;
    } rows[] = {{"never", 0, false, 10}, {"at the last try", 10, true, 10}, {"at once", 1, true, 1}};
    for (const auto& r : rows) {
        never_answers ctl;
        ctl.answer_at = r.answer_at;
        recording_hook hook;
        EXPECT_EQ(kit::wait_device_answer(ctl, hook, std::chrono::milliseconds(0)), r.answered) << r.what;
        EXPECT_EQ(ctl.asked, r.asked) << r.what;
        // The phase is closed in every row, also when the wait gives up.
        EXPECT_EQ(hook.log, (std::vector<std::wstring>{L"phase Ожидание ответа", L"end phase"})) << r.what;
    }
    EXPECT_EQ(kit::no_answer_text(L"Установка модификации"),
              L"Установка модификации: контроллер не ответил после запроса. Проверьте связь с контроллером и его "
              L"питание, затем повторите действие.");
}

} // namespace

} // namespace general_page_test
} // namespace k46_test
