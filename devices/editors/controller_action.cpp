/*
 * Describes controller commands as data and runs them in one place. The factory functions fill a
 * controller_action, and run_controller_action takes it through question, connection, command and
 * optional wait. Commands report failure by throwing; the runner turns that into a message and a
 * false result, so callers need no handling of their own for standard exceptions.
 */
#include "editors/controller_action.hpp"

#include "common/error_display.hpp"
#include "common/exception.hpp"
#include "common/progress_dlg.hpp"
#include "common/protocol.hpp"
#include "common/read_check.hpp"
#include "common/window_utility.hpp"
#include "platform/win/ui.hpp"

#include <boost/format.hpp>

#include <chrono>
#include <thread>

namespace kit {

namespace {

std::function<void(protocol&)> checked(const controller_check& check, std::function<void(protocol&)> request)
{
    // An empty std::function throws when called, so without a check the request is returned
    // unwrapped. Otherwise both are captured by value, and the result may outlive the arguments.
    if (!check)
        return request;
    return [check, request](protocol& p) {
        check(p);
        request(p);
    };
}

} // namespace

controller_action save_modification_action(const controller_check& check)
{
    return {{}, {}, L"Установка модификации", checked(check, [](protocol& p) { p.save_mod(); }), true};
}

controller_action clear_archive_action(const controller_check& check)
{
    return {L"Все события архива и данные счетчика моточасов будут стёрты.\n\nПродолжить?",
            {},
            L"Очистка архива",
            checked(check, [](protocol& p) { p.clear_arch(); }),
            false};
}

controller_action clear_accounting_action(const controller_check& check, unsigned pause_ms)
{
    return {L"Все данные хозучёта будут стёрты.\n\nПродолжить?", L"Очистка хозучёта", L"Очистка хозучета",
            checked(check, [pause_ms](protocol& p) { p.clear_stat(pause_ms); }), true};
}

controller_action read_action(std::wstring phase, unit& u)
{
    // The unit is captured by reference and must live until the action has run.
    return {{}, {}, std::move(phase), [&u](protocol& p) { checked_read(u, p); }, false};
}

bool run_controller_action(const hl::element& clicked, ::device& dev, const controller_action& action)
{
    HWND owner = platform::win::window_of(clicked);
    if (action.question && !confirm(owner, *action.question, action.question_caption))
        return false;
    try {
        std::wstring notes;
        {
            // This block ends the exchange before notes are shown: the text is copied out while
            // the protocol exists, then the protocol is destroyed, and after it the progress
            // window it was given.
            progress_dlg progress(owner);
            std::unique_ptr<protocol> p = protocol::make(dev, progress);
            if (!p)
                throw exception(std::wstring(L"Неизвестный протокол обмена"));
            progress.begin_phase(action.phase);
            action.run(*p);
            progress.end_phase();
            if (action.wait_answer && !wait_device_answer(*p, progress)) {
                show_warning(owner, no_answer_text(action.phase));
                return false;
            }
            if (!p->read_notes().empty())
                notes = read_notes_text(p->read_notes());
        }
        // What a read the action made could not keep, once the exchange is over.
        if (!notes.empty())
            notify(owner, notes);
        return true;
    } catch (const std::exception& e) {
        show_error(owner, e);
        return false;
    }
}

std::wstring no_answer_text(const std::wstring& phase)
{
    return (boost::wformat(L"%s: контроллер не ответил после запроса. Проверьте связь с контроллером и его "
                           L"питание, затем повторите действие.")
            % phase)
        .str();
}

// A failed read_mod counts as no answer yet, so its exception is swallowed here. If the third
// attempt succeeds, the captions run 10, 9, 8 and two pauses are made. The number shown is the
// attempts left; time spent inside read_mod comes on top of the pauses.
bool wait_device_answer(protocol& p, process_hook& hook, std::chrono::milliseconds pause)
{
    constexpr int attempts = 10;
    hook.begin_phase(L"Ожидание ответа");
    hook.set_stage_count(attempts);
    bool answered = false;
    for (int a = 0; a < attempts && !answered; ++a) {
        hook.begin_stage((boost::wformat(L"Ожидание %d с...") % (attempts - a)).str());
        try {
            p.read_mod();
            answered = true;
        } catch (const std::exception&) {
            hook.end_stage();
            std::this_thread::sleep_for(pause);
        }
    }
    hook.end_phase();
    return answered;
}

} // namespace kit
