#pragma once
// What the editor window of one КОРДА-46 module varies: its tabs and the times its controller
// commands take. The device's profile points at the module's.

#include "editors/device_editor.hpp"
#include "editors/discrete_input_editor.hpp"
#include "family46/profile.hpp"
#include "platform/dom/element.hpp"

#include <array>
#include <span>
#include <string_view>

namespace kit::family46 {

class family_device;

// What the scheme page of one module varies beyond its model's tables.
struct msch_page_profile {
    // A value element's list types: all of them with "Нет" disabled, or "Числовой" and
    // "Именованный" only.
    bool offers_no_list_type = true;
    // The element selected in a pasted scheme; -1 for none.
    int pasted_element = -1;
    // The bar, complex bar and gauge are offered only while the configuration has an analog input
    // or an enabled analog external channel.
    bool analog_kinds_need_analog = false;
};

struct page_profile {
    // The root names of the pages ("div[name=...]"), in tab order; the first page finds its
    // fields in the whole document.
    std::span<std::string_view const> tabs;
    // How long the controller clears its accounting data before it answers, in ms (the general
    // page's "clear_calc" command, where its markup has one).
    unsigned clear_stat_ms = 12000;
    // The single-board parameters page (params_editor) opens the inputs tab only while an
    // internal board is chosen.
    bool board_gates_inputs_tab = true;
    // The single-board parameters page shows and chooses the external module for every board, not
    // only for the boards with a current output.
    bool ext_module_any_board = false;
    // The command fields that validation causes name, from cause 2 on.
    std::span<std::string_view const> command_causes;
    // The optional blocks of the family's markup (attribute "needs") that the module's pages hold;
    // the others are dropped before the pages bind their fields.
    std::span<std::string_view const> blocks{};
    // An output condition of type "к" that its output's kind does not offer is rewritten in type
    // "а"; otherwise only the type list changes.
    bool converts_formula_kind = false;
    // The tooltip of the calculated channel's kind list.
    wchar_t const* calc_kind_title = nullptr;
    // The scale tolerances of current inputs are shown; otherwise they stay on the page unseen and
    // pass through unchanged.
    bool shows_tolerances = true;
    // The firmware from which the network page opens the SNTP settings.
    firmware_rule sntp{};
    // The discrete panel's own tooltips; the kit's where unset.
    discrete_input_editor::own_titles discrete_titles{};
    // The tooltip of the hand-task step of the ratio and indirect schemas.
    wchar_t const* ratio_hand_prec_title =
        L"Определяет, с какой дискретностью будет изменятся ручное значение задания внешнего контура";
    // The state line of an output's algorithm that does not parse also shows the parser's text.
    bool algo_error_text = false;
    // The scheme panel's channel row is always "Канал" and its fields keep the tooltips they got
    // once; otherwise both follow the element's kind.
    bool plain_scheme_panel = false;
    // The tooltip of the scheme panel's channel row where it is not the family's.
    wchar_t const* scheme_chan_title = nullptr;
    // The tooltip of the network page's box for acknowledging the slaves where it is not the family's.
    wchar_t const* ack_net_title = nullptr;
    // The tooltip of a trend's enable box.
    wchar_t const* trend_enabled_title = L"Определяет, активен или нет выбранный тренд";
    // The tooltip of the list pages' enable box where it is the family's; the family's when unset.
    wchar_t const* unit_enabled_title = nullptr;
    // The stage page lists the disabled commands and outputs too (without "active"), so that a
    // point keeps what it names; otherwise only the enabled ones.
    bool points_keep_disabled = false;
    // Every number field left empty takes back the text it had when it got the focus.
    bool number_fields_keep_text = false;
    // The inputs page lists a group per input module, numbered from 1 among the internal (and
    // from first_external among the external) modules, the button block's inputs at the top
    // level; a flat list while 0.
    struct {
        unsigned first_external = 0;
    } input_groups{};
    // A universal input offers only the types of the list below this one.
    int first_fixed_input_type = 5;
    // The analog panel hides the fields of other input types instead of greying them.
    bool hides_other_type_fields = false;
    // How the window treats its tabs.
    device_editor_switches editor{};
    // The highest group number of a scheme button's jump, by its target.
    struct {
        unsigned mnemo = 8;
        unsigned trend = 4;
        unsigned reg = 1;
        unsigned alarm = 1;
    } move_groups{};
    // The scheme page.
    msch_page_profile msch_page{};
};

inline constexpr std::array<std::string_view, 13> editor_tabs = {
    "params", "inputs", "calcs",         "outputs", "exts",    "regs",   "commands",
    "cycle",  "trends", "trends_groups", "msch",    "network", "general"};

// The command fields of the full command page.
inline constexpr std::string_view full_command_causes[] = {
    "next_cmd",  "cs_chan",    "inp_ev_num",      "lim_val",     "inp_val_chan", "cont_ev_value",
    "cont_mode", "scr_ev_num", "detail_scr_type", "cycl_ev_num", "out_ev_num"};
// The tooltip of the calculated channel's kind list where the kinds include the hand input.
inline constexpr wchar_t const* calc_kind_title =
    L"Определяет вид канала: задаваемый формулой, ручным вводом,\n\rкусочно-линейной функцией или "
    L"задающий таблицу";
// The discrete panel's tooltip of the latch box in its longer wording.
inline constexpr wchar_t const* discrete_self_title =
    L"Определяет, произойдет ли фиксация состояния выбранного канала после его срабатывания (до момента "
    L"квитирования),\n\r при исчезновении причины срабатывания, или нет";

// The smaller controllers' pages: no regulator, command or cyclogram tab; a read-only page is not
// committed when its tab is left; jumps to 4 schemes.
inline constexpr std::array<std::string_view, 10> small_editor_tabs = {
    "params", "inputs", "calcs", "outputs", "exts", "trends", "trends_groups", "msch", "network", "general"};

// The discrete panel's tooltips of the delays and the latch box there.
inline constexpr discrete_input_editor::own_titles small_discrete_titles{
    .delay_on =
        L"Задает длительность задержки включения\n\rканала. Задание задержек описано в разделе\n\r"
        L"Редактирование общих параметров",
    .delay_off =
        L"Задает длительность задержки отключения\n\rканала. Задание задержек описано в разделе\n\r"
        L"Редактирование общих параметров",
    .self = discrete_self_title};
// The smaller controllers' layout of the pages.
inline constexpr page_profile small_pages{
    .tabs = small_editor_tabs,
    .clear_stat_ms = 10000,
    .command_causes = {},
    .converts_formula_kind = true,
    .discrete_titles = small_discrete_titles,
    .algo_error_text = true,
    .plain_scheme_panel = true,
    .trend_enabled_title = L"Определяет, активен или нет выбранный тренд.",
    .unit_enabled_title =
        L"Предназначен для включения или отключения канала.\n\r Если не "
        L"установлен, то все поля и флаги становятся неактивными.\n\r "
        L"Установлен, снят.",
    .number_fields_keep_text = true,
    .editor = {.commit_readonly = false},
    .move_groups = {.mnemo = 4, .trend = 4, .reg = 1},
};

// The page profile of the device's module.
page_profile const& pages_of(family_device const& dev);

// Drops the blocks of the page markup under root that the module's pages do not hold.
void drop_absent_blocks(page_profile const& pages, htmlayout::element const& root);

} // namespace kit::family46
