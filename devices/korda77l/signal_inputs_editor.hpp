#pragma once
// The page "Входы" of a signalling controller: the discrete inputs in a list, the selected one
// with its contacts, archive, self-off and the indices of its two delays, offered by the delays
// of the communication settings.

#include "korda77l/list_page.hpp"
#include "korda77l/signal_inputs.hpp"

#include <string>

namespace korda77l {

using namespace ::kit;
using namespace ::kit::family77;

namespace hl = ::htmlayout;

class signal_inputs_editor : public signal_list_page<signal_input, signal_inputs, &signal_editable::inps> {
public:
    signal_inputs_editor(::device& dev, const hl::element& root);

    signal_input read_item() const override;
    // Every field counts, a disabled input's too.
    bool is_modified() override;

protected:
    void show_fields(const signal_input& in) override;
    hl::element record_field(const record& r) override;

private:
    void fill_delay_lists();

    hl::element nz_, arch_, self_off_, del_on_, del_off_;
};

} // namespace korda77l
