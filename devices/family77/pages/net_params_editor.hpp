#pragma once
// The page "Сетевые параметры" of a signalling controller: the network inputs in a list, the
// selected one with the kind of value it carries.

#include "editors/item_list_editor.hpp"
#include "family77/signal_inputs.hpp"

namespace kit::family77 {

namespace hl = ::htmlayout;

class signal_editable;

class net_params_editor : public item_list_editor<net_input> {
public:
    net_params_editor(::device& dev, const hl::element& root);

    net_input read_item() const override;

protected:
    void show_report() override;
    void fill_list() override;
    unsigned item_count() const override;
    net_input& item(unsigned i) const override;
    void show_fields(const net_input& in) override;
    hl::element record_field(const record&) override { return type_; }

private:
    ::device& dev_;
    signal_editable& host_;
    hl::element type_;
};

} // namespace kit::family77
