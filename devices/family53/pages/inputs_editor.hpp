#pragma once
// The page "Входы": the input modules and their inputs in a tree, the selected input in a detail
// panel made of the common, discrete, analog and pulse panels and the Modbus block. Leaving an
// input gives the model a fresh input built from the panels.

#include "editors/list_editor.hpp"
#include "family53/pages/analog_input_editor.hpp"
#include "family53/pages/basechan_editor.hpp"
#include "family53/pages/discrete_input_editor.hpp"
#include "family53/pages/pulse_input_editor.hpp"

namespace kit::family53 {

namespace hl = ::htmlayout;

class family_device;
class input;
class modbus_chan;

class inputs_editor : public list_editor {
public:
    inputs_editor(family_device& dev, const hl::element& root);
    ~inputs_editor() override;

    bool is_modified() override;
    bool can_copy() override;
    std::unique_ptr<unit> copy() override;
    bool can_paste(const unit& u) override;
    void paste(const unit& u) override;

    // The input the panels show, built afresh; none while no input is shown.
    std::unique_ptr<input> read_input() const;

protected:
    void show_report() override;
    void fill_list() override;
    bool has_item(const hl::value& key) override;
    bool apply_item(const hl::value& key) override;
    bool show_item(const hl::value& key) override;
    void update_item_option(const hl::value& key) override;
    hl::value record_key(const record& r) override;
    hl::element record_field(const record& r) override;
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;

private:
    input* model_input(const hl::value& key) const;
    void set_input(const input* in);
    void show_modbus(const modbus_chan* c);
    void read_modbus(modbus_chan* c) const;
    void update_modbus_states();
    void set_titles();

    family_device& dev_;
    hl::element root_;
    basechan_editor base_;
    discrete_input_editor discrete_;
    analog_input_editor analog_;
    pulse_input_editor pulse_;
    hl::element modbus_, rs485_, ethernet_, net_addr_, net_link_, addr_space_, addr_, analog_params_, byteorder_,
        data_type_, group_scan_;
};

} // namespace kit::family53
