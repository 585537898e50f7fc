#pragma once
// The page "Модификация" of the КОРДА-77.ЛМ, which counts its intrinsically safe and ordinary input
// boards and names the modules in the slots of its expansion bus; the versions offered are its
// row's. The board counts reach the device at once, the version and the bus modules on commit; the
// modification can be read from a connected controller. Device gives mod() and set_mod() of its modification, which has
// ex_boards, us_boards, ext_inp and their setters and EXT_INP_MODULE_CNT slots.

#include "common/error_display.hpp"
#include "common/exception.hpp"
#include "editors/controller_action.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "editors/unit_settings_editor.hpp"
#include "family46/pages/params_editor.hpp"
#include "korda77lm/profile.hpp"
#include "model/input_module.hpp"
#include "platform/win/ui.hpp"
#include "widgets/number_field.hpp"

#include <string>
#include <type_traits>
#include <vector>

namespace korda77lm {

using namespace ::kit;

template <class Device>
class board_params_editor
    : public unit_settings_editor<std::remove_cvref_t<decltype(std::declval<const Device&>().mod())>> {
public:
    using modif_type = std::remove_cvref_t<decltype(std::declval<const Device&>().mod())>;
    // Internal board slots, shared by both kinds.
    static constexpr int board_slots = int(modif_type::INT_INP_MODULE_CNT);

    board_params_editor(Device& dev, const hl::element& root)
        : unit_settings_editor<modif_type>(root),
          dev_(dev),
          read_mod_(this->panel_.find_first("#read_mod")),
          mod_str_(this->panel_.find_first("#mod_str")),
          ver_po_(this->panel_.find_first("#ver_po")),
          ex_board_(this->panel_.find_first("[name='ex_board']")),
          us_board_(this->panel_.find_first("[name='us_board']")),
          ext_(this->panel_.find_all("[name='ext_k83'] widget[type='select-dropdown']"))
    {
        for (hl::element e : listened())
            e.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
        // The firmware list offers the module's versions.
        if (hl::element popup = ver_po_.find_first("popup")) {
            popup.clear();
            for (const modif::version& v : channels.mod.versions) {
                hl::element option = hl::element::create("option", v.str());
                popup.append(option);
                option.set_attribute("value", family46::version_text(v));
            }
        }
        fill_ext_options();
        ::kit::set_titles({
            {read_mod_, L"Извлекает модификацию из\u00A0Контрол\u00ADлера"},
            {ver_po_, L"Версия ПО Контроллера.\n\rЦифры в формате «Х.ХХ»"},
            {ex_board_, L"Задает количество искробезопасных модулей в Контроллере"},
            {us_board_, L"Задает количество модулей без искрозащиты в Контроллере"},
        });
        for (hl::element e : ext_)
            e.set_attribute("title", L"Задают автономные модули КОРДА-300 на шине расширения Контроллера");
    }
    ~board_params_editor() override
    {
        for (hl::element e : listened())
            e.detach_event_handler(this);
    }

    // Records of the modification lead to this page.
    bool navigate(const unit::validator::record& r) override
    {
        return dynamic_cast<const modif_type*>(r.source()) != nullptr;
    }

    // The device's modification with the page's version, boards and bus modules; a count the
    // page does not hold stays as the device has it.
    modif_type read() const override
    {
        modif_type m;
        const modif_type& stored = dev_.mod();
        modif::version v = m.ver();
        v.sign = stored.ver().sign;
        v.type = stored.ver().type;
        m.set_ver(family46::version_of_text(field_text(ver_po_), v));
        m.set_us_boards(0);
        m.set_ex_boards(unsigned(int_value(ex_board_, int(stored.ex_boards()))));
        m.set_us_boards(unsigned(int_value(us_board_, int(stored.us_boards()))));
        for (unsigned i = 0; i < modif_type::EXT_INP_MODULE_CNT && i < ext_.size(); ++i)
            m.set_ext_inp(i, ext_board_type(unsigned(int_value(ext_[i], 0))));
        return m;
    }

    void show(const modif_type& m) override
    {
        mod_str_.set_text(m.str());
        set_control_value(ver_po_, hl::value(family46::version_text(m.ver())));
        set_control_value(ex_board_, hl::value(int(m.ex_boards())));
        set_control_value(us_board_, hl::value(int(m.us_boards())));
        fill_ext_options();
        for (unsigned i = 0; i < modif_type::EXT_INP_MODULE_CNT && i < ext_.size(); ++i)
            set_control_value(ext_[i], hl::value(int(m.ext_inp(i).value())));
        update_states();
    }

    // Reads the modification from the controller into the device and the page; the device
    // keeps its own when that fails.
    void extract_modif()
    {
        modif_type m;
        // The read names what it takes otherwise than the controller holds it, as every read does.
        const controller_action read = read_action(L"Чтение модификации", m);
        if (!run_controller_action(read_mod_, dev_, read))
            return;
        dev_.set_mod(m);
        show(dev_.mod());
    }

protected:
    const ::device& device() const override { return dev_; }
    const modif_type& stored() const override { return dev_.mod(); }
    void store(const modif_type& m) override
    {
        if (!(m == dev_.mod()))
            dev_.set_mod(m);
    }

    bool on_event(hl::element, hl::element target, unsigned cmd, std::uintptr_t) override
    {
        if (cmd == hl::BUTTON_CLICK && target == read_mod_) {
            extract_modif();
            return true;
        }
        if (cmd != hl::SELECT_SELECTION_CHANGED)
            return false;
        if (target == ex_board_ || target == us_board_) {
            apply_boards(target);
            return true;
        }
        if (target == ver_po_) {
            update_states();
            return true;
        }
        // The bus modules reach the device on commit.
        return false;
    }

private:
    std::vector<hl::element> listened() const
    {
        std::vector<hl::element> all{read_mod_, ver_po_, ex_board_, us_board_};
        all.insert(all.end(), ext_.begin(), ext_.end());
        return all;
    }

    void fill_ext_options() const
    {
        for (const hl::element& e : ext_) {
            const hl::value kept = control_value(e);
            set_enum_options(ext_input_module_definition::all(), e);
            if (!kept.is_undefined())
                set_control_value(e, kept);
        }
    }

    // The changed count goes to the device at once, which rebuilds its input modules.
    void apply_boards(const hl::element& changed)
    {
        modif_type m = dev_.mod();
        try {
            const int n = int_value(changed, -1);
            if (n < 0)
                throw ::exception(L"Не задано количество входных модулей");
            if (changed == ex_board_)
                m.set_ex_boards(unsigned(n));
            else
                m.set_us_boards(unsigned(n));
            dev_.set_mod(m);
        } catch (const std::exception& e) {
            show_error(platform::win::window_of(changed), e);
            set_control_value(changed,
                              hl::value(int(changed == ex_board_ ? dev_.mod().ex_boards() : dev_.mod().us_boards())));
        }
        update_states();
    }

    // Both counts stay within the slots and at least one board is fitted; the designation
    // follows the page.
    void update_states()
    {
        const int ex = int_value(ex_board_, 0), us = int_value(us_board_, 0);
        for (int k = 1; k <= board_slots; ++k) {
            enable_option(ex_board_, false, k, k + us <= board_slots);
            enable_option(us_board_, false, k, k + ex <= board_slots);
        }
        enable_option(ex_board_, false, 0, us != 0);
        enable_option(us_board_, false, 0, ex != 0);
        try {
            mod_str_.set_text(read().str());
        } catch (const std::exception&) {
            mod_str_.set_text(dev_.mod().str());
        }
        show_document_caption(mod_str_, mod_str_.text());
    }

    Device& dev_;
    hl::element read_mod_, mod_str_, ver_po_, ex_board_, us_board_;
    std::vector<hl::element> ext_;
};

} // namespace korda77lm
