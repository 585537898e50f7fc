#pragma once
// The list pages "Входы" and "Выходы" of a КОРДА-77.НФ valve controller. A pasted item is shown
// and stored when the item is applied.

#include "korda77nf/nf_inputs.hpp"
#include "korda77nf/nf_outputs.hpp"
#include "korda77nf/nf_pages.hpp"
#include "family77/pages/signal_list_page.hpp"

namespace korda77nf {

using namespace ::kit;
using namespace ::kit::family77;

namespace hl = ::htmlayout;

// The inputs with their contacts and the indexes of their two delays, offered by the general
// settings' delays as last committed.
class nf_inputs_editor : public editable_list_page<nf_editable, nf_input, nf_inputs, &nf_editable::inps> {
public:
    nf_inputs_editor(::device& dev, const hl::element& root);

    nf_input read_item() const override;

protected:
    void fill_list() override;
    void show_fields(const nf_input& in) override;
    hl::element record_field(const record&) override { return {}; }
    hl::value record_key(const record&) override { return {}; }

private:
    hl::element nz_, del_on_, del_off_;
};

// The six valve outputs: terminal switches, alarm, local and automatic control, by the firmware,
// the valve type and the work modes of the device as last committed.
class nf_outputs_editor : public editable_list_page<nf_editable, nf_output, nf_outputs, &nf_editable::outs> {
public:
    nf_outputs_editor(::device& dev, const hl::element& root);
    ~nf_outputs_editor() override;

    nf_output read_item() const override;
    void update_states();

protected:
    void fill_list() override;
    void show_fields(const nf_output& o) override;
    // By the validation cause.
    hl::element record_field(const record& r) override;
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;

private:
    hl::element invers_, valve_pos_, blocking_valve_pos_, is_single_term_, single_term_, term_close_, term_open_;
    hl::element is_squeez_open_, is_squeez_close_, has_delay_alarm_, delay_alarm_, error_;
    hl::element local_mode_, local_open_, local_close_, local_stop_;
    hl::element auto_mode_, auto_single_chan_, auto_open_, auto_close_, auto_open_inv_, auto_close_inv_, auto_chan_,
        auto_chan_inv_;
};

} // namespace korda77nf
