#pragma once
// The page "Сетевые параметры" of a signalling controller: the network inputs in a list, the
// selected one with the kind of value it carries.

#include "korda77l/list_page.hpp"
#include "korda77l/signal_inputs.hpp"

namespace korda77l {

using namespace ::kit;
using namespace ::kit::family77;

namespace hl = ::htmlayout;

class net_params_editor : public signal_list_page<net_input, net_inputs, &signal_editable::net_inps> {
public:
    net_params_editor(::device& dev, const hl::element& root);

    net_input read_item() const override;

protected:
    void show_fields(const net_input& in) override;
    hl::element record_field(const record&) override { return type_; }

private:
    hl::element type_;
};

} // namespace korda77l
