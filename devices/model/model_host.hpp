#pragma once
// A device of the shared model: the channel questions the control model asks, answered from the
// device's own units by their channel numbers.

#include "model/control_device.hpp"
#include "model/model_device.hpp"

#include <cstdint>
#include <string>

namespace kit {

class model_host : public model_device, public control_device {
public:
    using control_device::cmds;
    using control_device::mschs;
    virtual commands& cmds() = 0;
    // The schemes, for the scheme page to edit.
    virtual msch_list& mschs() = 0;
    // Erases scheme i; the commands and buttons that lead to a later scheme follow it, and those
    // that led to scheme i name none.
    void erase_scheme(unsigned i);

    bool out_in_cmd(unsigned number) const override;
    unit const* stage(unsigned i) const override;
    bool is_stage_enabled(unsigned i) const override;

    bool check_channel(unit const& owner, unit::validator& v, int chan, int cause, std::wstring const& prefix,
                       unit::validator::record::type_t type, std::uint16_t mask = 0) const override;
    std::wstring channel_name(int chan) const override;
    bool is_dsc(int chan) const override;
    bool is_ext_out(int chan) const override;
    bool is_aout(int chan) const override;
    bool is_dsc_input(int chan) const override;
    bool is_self(int chan) const override;
    int calc_type(int chan) const override;
    bool is_calc_list(int chan) const override;
    unsigned calc_max_name(int chan) const override;
    unsigned calc_max_val_len(int chan) const override;
    int analog_type(int chan) const override;
    bool has_dsc(int chan) const override;
    int curr_calibr(int chan) const override;
    bool scaled_range(int chan, float& low, float& high) const override;
    int extern_type(int chan) const override;
    bool extern_self_lim(int chan) const override;
    bool extern_range(int chan, float& low, float& high) const override;
    bool has_active_out() const override;
    unsigned out_type(unsigned n) const override;
    bool out_invers(unsigned n) const override;
    bool out_has_formula(unsigned n) const override;
};

} // namespace kit
