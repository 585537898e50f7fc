#pragma once
// An action a page runs on the connected controller: an optional question first, then one
// exchange under the progress window, optionally waiting for the controller to answer again.
// A failure is shown as an error on the window of the clicked element.

#include "platform/dom/element.hpp"

#include <chrono>
#include <functional>
#include <optional>
#include <string>

class device;
class process_hook;
class protocol;
class unit;

namespace kit {

namespace hl = ::htmlayout;

struct controller_action {
    // Asked first with its caption when set; "no" ends the action before any exchange.
    std::optional<std::wstring> question;
    std::wstring question_caption;
    std::wstring phase;
    std::function<void(protocol&)> run;
    bool wait_answer = false;
};

// The commands of the general settings page. check, when given, runs first on the same connection
// and stops the command by throwing.
using controller_check = std::function<void(protocol&)>;
// Writes the boards found at the last start into the controller, then waits for it.
controller_action save_modification_action(const controller_check& check = {});
// Asks first; clears the event archive and the motor-hours counter.
controller_action clear_archive_action(const controller_check& check = {});
// Asks first; clears the accounting data, then waits pause_ms for the controller.
controller_action clear_accounting_action(const controller_check& check = {}, unsigned pause_ms = 12000);

// Reads `u` under `phase`; the notes shown after it name every byte the next write of `u` would change.
controller_action read_action(std::wstring phase, unit& u);

// Runs the action; true when it ran to its end, false when it was declined or failed. A
// controller that does not answer again after it is warned of on the window, and the action is
// not done.
bool run_controller_action(const hl::element& clicked, ::device& dev, const controller_action& action);

// Asks the controller for its modification ten times at most, a pause after each failure, until
// it answers; false when it never did.
bool wait_device_answer(protocol& p, process_hook& hook, std::chrono::milliseconds pause = std::chrono::seconds(1));
// The warning of an action (by its phase) after which the controller did not answer.
std::wstring no_answer_text(const std::wstring& phase);

} // namespace kit
