/*
 * Edits a controller's modification: its firmware version, mounting and the boards in its slots.
 * The constructor trims the markup to the profile before the selects are looked up; show() then
 * puts a modification into the controls, and read() builds one back from them. A change of a
 * select goes through on_event(), which refills the lists that depend on it and hands over to
 * settle(). That compares the page with settled_, the last settled modification, and brings back
 * boards lost to a choice once the choice is undone. Until store() or a reading from the
 * controller, changes stay in the controls.
 */
#include "family53/pages/params_editor.hpp"

#include "common/protocol_params.hpp"
#include "editors/controller_action.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "family53/family_device.hpp"
#include "family53/general.hpp"
#include "widgets/number_field.hpp"

#include <algorithm>

namespace kit::family53 {

namespace {

using in = input_module_definition;
using out = output_module_definition;

// The position in the result serves as the slot number everywhere below, so slots must leave the
// markup from the end and before this lookup.
std::vector<hl::element> module_selects(const hl::element& panel, const char* fieldset)
{
    return panel.find_all(std::string("[name='") + fieldset + "'] widget[type='select-dropdown']");
}

// The option of a value, unless the select holds it.
void remove_option_but(const hl::element& select, int value, int kept)
{
    // The option in use stays even where the list should not offer it; otherwise selecting that
    // value afterwards would find no option.
    if (value == kept)
        return;
    for (hl::element o : select.find_all("option[value='" + std::to_string(value) + "']"))
        o.destroy();
}

// "1B": the major number as a digit and the minor letter.
std::wstring version_text(const firmware_version& v)
{
    // Holds for majors 0 to 9, since one character is made from the number. page_version() parses
    // the same two characters back.
    return {wchar_t(L'0' + v.major), wchar_t(v.minor)};
}

// The board slots a version or another board may drop: own inputs, own outputs past the fixed
// first, external outputs; each read and set on a modification.
constexpr unsigned own_input_slots = modif::INT_INP_MODULE_CNT, own_output_slots = modif::INT_OUT_MODULE_CNT - 1,
                   modif_slots = own_input_slots + own_output_slots + modif::EXT_OUT_MODULE_CNT;

// Numbers the slots of three groups in one row. Own outputs start at board 1, as board 0 is fixed:
// slot own_input_slots reads int_outs(1). set_board() and slot_select() split the row at the same
// borders, so the three must change together.
unsigned board_in(const modif& m, unsigned slot)
{
    if (slot < own_input_slots)
        return unsigned(m.int_inps(slot));
    if (slot < own_input_slots + own_output_slots)
        return unsigned(m.int_outs(slot - own_input_slots + 1));
    return unsigned(m.ext_outs(slot - own_input_slots - own_output_slots));
}

// The write side of board_in(), with the same numbering; 0 empties a slot.
void set_board(modif& m, unsigned slot, unsigned board)
{
    if (slot < own_input_slots)
        m.set_int_inps(slot, input_module_kind(board));
    else if (slot < own_input_slots + own_output_slots)
        m.set_int_outs(slot - own_input_slots + 1, output_module_kind(board));
    else
        m.set_ext_outs(slot - own_input_slots - own_output_slots, ext_output_module_kind(board));
}

// The board passes through Kind and then int, the form in which the options hold their values.
template <class Kind, class Slots>
void select_all(const std::vector<hl::element>& selects, Slots slot)
{
    for (unsigned i = 0; i < selects.size(); ++i)
        set_control_value(selects[i], hl::value(int(Kind(slot(i)))));
}

// The page as the profile has it: its versions, and only the expansion slots of the layout.
const hl::element& shaped_params(const hl::element& root, const family_profile& p)
{
    // Runs while the base class is being built, so the member lookups in the constructor already
    // see the trimmed page.
    hl::element list = root.find_first("#ver_po popup");
    for (const firmware_version& v : p.pages.versions) {
        firmware_version shown = v;
        shown.major = std::uint8_t(shown.major + p.major_shown + p.pages.list_major_shown);
        // A zero major can have a fixed figure of its own, which replaces the sum. With
        // major_shown 2 and list_major_shown 0, major 1 is shown as 3, while major 0 is shown as
        // zero_major_shown if that is set.
        if (v.major == 0 && p.pages.zero_major_shown != 0)
            shown.major = std::uint8_t(p.pages.zero_major_shown);
        hl::element o = hl::element::create("option", shown.str());
        // The value keeps the true version, untouched by the shift in the shown text, because
        // page_version() reads the value and not the caption.
        o.set_attribute("value", version_text(v));
        list.append(o);
    }
    // With the line gone mount_ is empty, and read() and store() then leave the mounting alone.
    if (!p.pages.mounting_select)
        if (hl::element line = root.find_first("[name='mount_line']"))
            line.destroy();
    // Keeps the first `kept` slots and removes the rest; with none kept the fieldset goes too, so
    // no empty frame remains.
    auto drop_slots_from = [&root](const char* fieldset, unsigned kept) {
        const std::vector<hl::element> slots = root.find_all(std::string("[name='") + fieldset + "'] .slot");
        for (unsigned i = kept; i < slots.size(); ++i)
            hl::element(slots[i]).destroy();
        if (kept == 0)
            if (hl::element f = root.find_first(std::string("[name='") + fieldset + "']"))
                f.destroy();
    };
    drop_slots_from("ext_k83", p.ext_input_modules);
    drop_slots_from("ext_k84", p.ext_output_modules);
    drop_slots_from("ext_etu", p.etu_modules);
    return root;
}

} // namespace

// The base is initialised before the members, so shaped_params() has finished when
// module_selects() counts the slots. The tab is searched from the document's root, as it lies
// outside this page's panel. settled_ starts as the device's modification until show() replaces
// it.
params_editor::params_editor(::device& dev, const hl::element& root)
    : unit_settings_editor(shaped_params(root, family_of(dev).profile())),
      dev_(dev),
      fam_(family_of(dev)),
      mod_str_(panel_.find_first("#mod_str")),
      modif_info_(panel_.find_first("#modif_info")),
      read_mod_(panel_.find_first("#read_mod")),
      ver_po_(panel_.find_first("#ver_po")),
      mount_(panel_.find_first("[name='mount']")),
      inps_(module_selects(panel_, "inps")),
      outs_(module_selects(panel_, "outs")),
      ext_inps_(module_selects(panel_, "ext_k83")),
      ext_outs_(module_selects(panel_, "ext_k84")),
      ext_etu_(module_selects(panel_, "ext_etu")),
      msch_tab_(root.root().find_first("div[panel='msch']")),
      settled_(fam_.mod())
{
    read_mod_.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    ver_po_.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    mount_.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    fill_input_modules();
    // The output slots get their boards now, or the first shown modification finds no option to select.
    fill_output_modules();
    for (unsigned i = 0; i < ext_inps_.size(); ++i) {
        // The first EXT_INP_AMODULE_CNT slots and those after them take their options from
        // different lists.
        if (i < modif::EXT_INP_AMODULE_CNT)
            set_enum_options(ext_input_module_definition::all(), ext_inps_[i]);
        else
            set_enum_options(ext_input_module_definition::dsc(), ext_inps_[i]);
    }
    fill_ext_output_modules();
    for (const auto& s : ext_etu_)
        set_enum_options(ext_etu_module_definition::all(), s);
    for (auto* list : {&inps_, &outs_, &ext_inps_, &ext_outs_, &ext_etu_})
        for (auto& s : *list)
            s.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);

    const wchar_t* const own_inputs =
        L"Содержат виды и количество каналов\n\rсоответствующих собственных входных\n\rмодулей";
    const wchar_t* const own_outputs =
        L"Содержат виды и количество каналов соответствующих\n\rсобственных выходных или входных модулей. "
        L"Значение\n\r«9б – 8 токовых активных входов» поля «ВЫХ 5» доступно\n\rтолько если в поле «ВХ2» "
        L"выбрано значение «0 – нет модуля»";
    set_titles({{read_mod_, L"Извлекает модификацию из\u00A0Контроллера"},
                {ver_po_, L"Версия ПО Контроллера.\n\rЦифры в формате «Х.ХХ»"}});
    for (unsigned i = 0; i < inps_.size(); ++i)
        inps_[i].set_attribute("title", i < 2 ? own_inputs
                                              : L"Содержит вид и\u00A0количество каналов\n\rсобственного входного или "
                                                L"выходного\n\rмодуля");
    for (auto& s : outs_)
        s.set_attribute("title", own_outputs);
    for (auto& s : ext_inps_)
        s.set_attribute("title",
                        L"Содержат виды и количество каналов соответствующих\n\rвходных модулей "
                        L"преобразователей КОРДА-83 или\n\rавтономных модулей контроллера КОРДА-300");
    for (auto& s : ext_outs_)
        s.set_attribute("title",
                        L"Содержат виды и количество выходных каналов\n\rсоответствующих "
                        L"преобразователей КОРДА-84\n\rили блоков КОРДА-77.НФ");
    for (auto& s : ext_etu_)
        s.set_attribute("title",
                        L"Содержат признаки опроса входных модулей\n\rблоков ЗВМ-12Б/24Б на сетевых "
                        L"адресах с\u00A025 по 27");
}

// The elements refer to this editor as their handler, so each attachment made in the constructor
// is taken back here, in reverse order.
params_editor::~params_editor()
{
    for (auto* list : {&ext_etu_, &ext_outs_, &ext_inps_, &outs_, &inps_})
        for (auto& s : *list)
            s.detach_event_handler(this);
    mount_.detach_event_handler(this);
    ver_po_.detach_event_handler(this);
    read_mod_.detach_event_handler(this);
}

firmware_version params_editor::page_version() const
{
    // Starting from the device's version keeps the sign and type, which the select does not carry.
    // A value "1B" then replaces the major with 1 and the minor with 'B'; text of another length
    // or without a leading digit changes nothing.
    firmware_version v = fam_.mod().ver();
    // A version the list does not hold stays as the device has it.
    if (const std::wstring text = field_text(ver_po_); text.size() == 2 && text[0] >= L'0' && text[0] <= L'9') {
        v.major = std::uint8_t(text[0] - L'0');
        v.minor = std::uint8_t(text[1]);
    }
    return v;
}

// Rebuilds the lists for the version on the page. With `shown` the boards come from that
// modification, without it from the selects themselves. The version is read from ver_po_, so a
// caller showing another modification must set that control first.
void params_editor::fill_input_modules(const modif* shown)
{
    const bool pulse_boards = page_version().is_from(fam_.profile().pages.pulse_boards);
    for (unsigned i = 0; i < inps_.size(); ++i) {
        const hl::element& s = inps_[i];
        // Taken before the options are replaced, since that would lose the current choice.
        int kept = shown ? int(shown->int_inps(i)) : int_value(s, 0);
        set_enum_options(in::all(), s);
        // A version without pulse boards has none, whatever the modification says.
        if (!pulse_boards) {
            if (kept == in::pulse8)
                kept = in::none;
            remove_option_but(s, in::pulse8, kept);
        }
        // This board is offered only in a slot that already holds it.
        remove_option_but(s, in::contact8, kept);
        // The Ex current output boards go into the third slot only.
        if (i < 2 && fam_.profile().pages.ex_boards_third_slot) {
            remove_option_but(s, in::ex_v, kept);
            remove_option_but(s, in::ex_vv, kept);
        }
        set_control_value(s, hl::value(kept));
    }
}

// Works as fill_input_modules() does, for the external outputs: with a version before
// ext_relay6_boards, a slot holding m6 becomes none and the option disappears.
void params_editor::fill_ext_output_modules(const modif* shown)
{
    const bool relays6 = page_version().is_from(fam_.profile().pages.ext_relay6_boards);
    for (unsigned i = 0; i < ext_outs_.size(); ++i) {
        const hl::element& s = ext_outs_[i];
        int kept = shown ? int(shown->ext_outs(i)) : int_value(s, 0);
        set_enum_options(ext_output_module_definition::all(), s);
        // An older firmware has no board of six relays, whatever the modification says.
        if (!relays6) {
            if (kept == ext_output_module_definition::m6)
                kept = ext_output_module_definition::none;
            remove_option_but(s, ext_output_module_definition::m6, kept);
        }
        set_control_value(s, hl::value(kept));
    }
}

// Select i stands for own output board i + 1, because board 0 has no select. Which kinds a slot
// offers depends on the slot, on the version and, for the second select, on the second input
// board, so this must run again when one of these changes.
void params_editor::fill_output_modules(const modif* shown)
{
    const bool second_input =
        inps_.size() > 1 && (shown ? int(shown->int_inps(1)) : int_value(inps_[1], 0)) != in::none;
    const firmware_version& wide = fam_.profile().pages.wide_boards;
    // A profile whose wide_boards covers every version has no older firmware to restrict.
    const bool old = !wide.is_every() && !page_version().is_from(wide);
    // Older firmware has no board of these kinds in the slot: a board it lacks reads as none.
    auto only_older = [&old](const hl::element& s, int& kept, std::initializer_list<int> kinds) {
        if (!old)
            return;
        for (int k : kinds) {
            // The reset must come before the removal: remove_option_but() spares the kept value,
            // so the board would otherwise stay in the list.
            if (kept == k)
                kept = out::none;
            remove_option_but(s, k, kept);
        }
    };
    for (unsigned i = 0; i < outs_.size(); ++i) {
        const hl::element& s = outs_[i];
        int kept = shown ? int(shown->int_outs(i + 1)) : int_value(s, i == 1 ? int(fam_.mod().int_outs(2)) : 0);
        set_enum_options(out::all(), s);
        switch (i) {
        case 0:
            remove_option_but(s, out::current8, kept);
            remove_option_but(s, out::t9b, kept);
            only_older(s, kept, {out::relay10, out::relay2_triac8, out::transistor10});
            break;
        case 1:
            // Board "9б" takes the place of the second input board.
            remove_option_but(s, out::current8, kept);
            // A modification being shown keeps its board even beside a second input board. After a
            // change on the page the input wins: with a board in inps_[1], t9b here becomes none.
            if (second_input && kept == out::t9b && !shown)
                kept = out::none;
            only_older(s, kept, {out::relay10, out::relay2_triac8, out::transistor10});
            // The option is disabled and not removed, so it can come back when the second input
            // slot is emptied.
            enable_option(s, false, out::t9b, !second_input);
            break;
        default:
            remove_option_but(s, out::t9b, kept);
            // relay5 depends on the version only in these later slots; the first two offer it to
            // older firmware as well.
            only_older(s, kept, {out::relay10, out::relay5, out::relay2_triac8, out::transistor10});
            break;
        }
        set_control_value(s, hl::value(kept));
    }
}

// Builds a fresh modification from the controls without touching the device. What the page has no
// control for comes from the device or stays as the constructor of modif left it.
modif params_editor::read() const
{
    modif m(fam_.profile());
    firmware_version v = page_version();
    v.sign = fam_.mod().ver().sign;
    v.type = fam_.mod().ver().type;
    m.set_ver(v);
    // Without a mounting field the box variant stays as the device has it.
    m.set_box(mount_ ? flag_of(mount_) : fam_.mod().box());
    // Both limits matter: the page may have fewer selects than the modification has slots, and an
    // index past either end must not be used.
    for (unsigned i = 0; i < inps_.size() && i < modif::INT_INP_MODULE_CNT; ++i)
        m.set_int_inps(i, input_module_kind(unsigned(int_value(inps_[i], 0))));
    // The first own output board is fixed; the page shows the others. Where the device keeps it, a
    // base board read from the controller stays, so that later writes pass the board check.
    if (fam_.profile().fixed_base_board)
        m.set_int_outs(0, fam_.mod().int_outs(0));
    for (unsigned i = 0; i < outs_.size() && i + 1 < modif::INT_OUT_MODULE_CNT; ++i)
        m.set_int_outs(i + 1, output_module_kind(unsigned(int_value(outs_[i], 0))));
    for (unsigned i = 0; i < ext_inps_.size() && i < modif::EXT_INP_MODULE_CNT; ++i)
        m.set_ext_inps(i, ext_input_module_kind(unsigned(int_value(ext_inps_[i], 0))));
    for (unsigned i = 0; i < ext_outs_.size() && i < modif::EXT_OUT_MODULE_CNT; ++i)
        m.set_ext_outs(i, ext_output_module_kind(unsigned(int_value(ext_outs_[i], 0))));
    for (unsigned i = 0; i < ext_etu_.size() && i < modif::EXT_ETU_CNT; ++i)
        m.set_ext_etu(i, ext_etu_module_kind(unsigned(int_value(ext_etu_[i], 0))));
    // The flag has no control on this page; it follows the type of the document's expansion bus.
    m.set_ext_modbus(fam_.net().bus().type() == 2);
    return m;
}

void params_editor::show(const modif& m)
{
    mod_str_.set_text(m.str());
    // The version goes in before the fill calls below, which read it back through page_version()
    // to decide which boards to offer.
    set_control_value(ver_po_, hl::value(version_text(m.ver())));
    set_control_value(mount_, hl::value(m.box()));
    fill_input_modules(&m);
    fill_output_modules(&m);
    select_all<ext_input_module_kind>(ext_inps_, [&m](unsigned i) { return m.ext_inps(i); });
    fill_ext_output_modules(&m);
    select_all<ext_etu_module_kind>(ext_etu_, [&m](unsigned i) { return m.ext_etu(i); });
    // A Modbus expansion bus polls no modules of its own.
    for (auto* list : {&ext_inps_, &ext_outs_, &ext_etu_})
        for (auto& s : *list)
            enable(s, !m.is_ext_modbus());
    update_header(m);
    update_msch_tab();
    // Read back from the page and not copied from m, because the fill calls may have turned boards
    // the version lacks into none. settle() must compare with what the page really holds.
    settled_ = read();
}

// Gives the select for a slot numbered as in board_in(), or an empty element where the page has no
// such slot. outs_ already leaves out board 0, so no 1 is added here.
hl::element params_editor::slot_select(unsigned slot) const
{
    if (slot < own_input_slots)
        return slot < inps_.size() ? inps_[slot] : hl::element();
    if (slot < own_input_slots + own_output_slots)
        return slot - own_input_slots < outs_.size() ? outs_[slot - own_input_slots] : hl::element();
    slot -= own_input_slots + own_output_slots;
    return slot < ext_outs_.size() ? ext_outs_[slot] : hl::element();
}

// Remembers boards that a choice removed and returns them when it is undone. Say version A allows
// m6 and B does not: going from A to B turns m6 into none, and taken_ keeps the modification
// before and after. Back at A, filling the emptied slot from `before` gives exactly the old
// modification, which is shown again. `before` is the page ahead of the change, `target` the
// select that was changed.
void params_editor::settle(const modif& before, const hl::element& target)
{
    const modif now = read();
    // A change between, not undone, keeps what the page holds.
    if (taken_ && !(before == taken_->left))
        taken_.reset();
    if (taken_) {
        modif back = now;
        // Only slots empty both after the loss and now are refilled; a board chosen since then
        // stays, and makes the comparison below fail.
        for (unsigned s = 0; s < modif_slots; ++s)
            if (board_in(taken_->left, s) == 0 && board_in(now, s) == 0)
                set_board(back, s, board_in(taken_->before, s));
        if (back == taken_->before) {
            // A copy is needed, as the reset destroys the modification held in taken_. show() also
            // renews settled_, hence the early return.
            const modif given = taken_->before;
            taken_.reset();
            show(given);
            return;
        }
    }
    bool dropped = false;
    // A board the user set to none in its own select is no loss; only slots emptied as a
    // consequence of another choice count.
    for (unsigned s = 0; s < modif_slots; ++s)
        dropped = dropped || (board_in(before, s) != 0 && board_in(now, s) == 0 && !(slot_select(s) == target));
    // A second loss keeps the earliest `before`, so undoing several steps can still lead back to
    // the start.
    if (dropped)
        taken_ = taken{taken_ ? taken_->before : before, now};
    else if (taken_)
        taken_->left = now;
    settled_ = now;
}

// Disables the tab for versions below the gate. Where the gate covers every version the tab's
// state is left as it is.
void params_editor::update_msch_tab()
{
    const firmware_version& gate = fam_.profile().pages.msch_tab;
    if (msch_tab_ && !gate.is_every())
        set_element_state(msch_tab_, hl::STATE_DISABLED | hl::STATE_FOCUSABLE, page_version() < gate);
}

void params_editor::update_header(const modif& m)
{
    mod_str_.set_text(m.str());
    unit::validator v(dev_);
    m.validate(v);
    // Only the first message of the check is shown; an empty result clears the line.
    modif_info_.set_text(v.empty() ? std::wstring() : v.begin()->descr());
    show_document_caption(mod_str_, m.str());
    // The other half of the exclusion in fill_output_modules(): while the second output select
    // holds t9b, the second input cannot be chosen.
    if (inps_.size() > 1 && outs_.size() > 1)
        enable(inps_[1], int_value(outs_[1], 0) != out::t9b);
}

const modif& params_editor::stored() const
{
    return fam_.mod();
}

// An equal modification returns early, so the protocol settings below are touched only when the
// mounting really changes.
void params_editor::store(const modif& m)
{
    if (m == fam_.mod())
        return;
    // Must be worked out before set_mod(), after which the device's mounting is already the new
    // one.
    const bool remounted = mount_ && m.box() != fam_.mod().box();
    fam_.set_mod(m);
    if (!remounted)
        return;
    // A box controller speaks КОРБАС on its port; a panel one is nobody's slave until told so.
    if (m.box()) {
        general g = fam_.gen();
        // Working on a copy keeps the other port parameters; only the protocol type is replaced.
        protocol::params port = g.net_params();
        port.set_type(protocol::params::type_t(protocol_type_definition::korbus));
        g.set_net_params(port);
        fam_.set_gen(g);
    } else
        fam_.set_slave(false);
}

// Records from other sources are refused with false. A record of the modification counts as
// handled even if there is no input select to focus.
bool params_editor::navigate(const unit::validator::record& r)
{
    if (!dynamic_cast<const modif*>(r.source()))
        return false;
    // The modification's records are about its boards: the first own input module takes the focus.
    if (!inps_.empty() && inps_.front()) {
        inps_.front().set_state(hl::STATE_FOCUS);
        inps_.front().scroll_to_view();
    }
    return true;
}

void params_editor::read_from_controller()
{
    modif m(fam_.profile());
    const controller_action read = read_action(L"Чтение модификации", m);
    // If the action does not succeed, the document and the page stay as they were, since the
    // reading went into the local m.
    if (!run_controller_action(read_mod_, dev_, read))
        return;
    // The boards on the expansion bus follow the document's own bus, as on every load.
    m.set_ext_modbus(fam_.net().bus().type() == 2);
    fam_.set_mod(m);
    // The remembered boards belong to the modification just replaced and must not return into the
    // new one.
    taken_.reset();
    show(fam_.mod());
}

bool params_editor::on_event(hl::element, hl::element target, unsigned cmd, std::uintptr_t)
{
    if (cmd == hl::BUTTON_CLICK && target == read_mod_) {
        read_from_controller();
        return true;
    }
    if (cmd != hl::SELECT_SELECTION_CHANGED)
        return false;
    // A copy, because show() overwrites settled_ before settle() gets to compare.
    const modif before = settled_;
    const bool header_only = fam_.profile().pages.board_events_header_only;
    if (target == ver_po_) {
        // With this profile flag a new version refills only the external outputs; the own boards
        // and the tab are not adjusted.
        if (header_only) {
            fill_ext_output_modules();
            settle(before, target);
            return true;
        }
        fill_input_modules();
        if (!fam_.profile().pages.wide_boards.is_every())
            fill_output_modules();
        fill_ext_output_modules();
        update_msch_tab();
        settle(before, target);
        return true;
    }
    if (target == mount_) {
        update_header(read());
        settle(before, target);
        return true;
    }
    auto is_in = [&target](const std::vector<hl::element>& list) {
        return std::find(list.begin(), list.end(), target) != list.end();
    };
    if (!is_in(inps_) && !is_in(outs_) && !is_in(ext_inps_) && !is_in(ext_outs_) && !is_in(ext_etu_))
        return false;
    // Has to come before show(read()): filling without a modification drops t9b when the second
    // input is taken, whereas show() passes one and would keep it.
    if ((inps_.size() > 1 && target == inps_[1]) || (!outs_.empty() && target == outs_[0]))
        fill_output_modules();
    if (header_only)
        update_header(read());
    else
        show(read());
    settle(before, target);
    return true;
}

} // namespace kit::family53
