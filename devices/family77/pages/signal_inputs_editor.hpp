#pragma once
// The page "Входы" of a signalling controller: the discrete inputs in a list, the selected one
// with its contacts, archive, self-off and the indices of its two delays, offered by the delays
// of the communication settings.

#include "editors/item_list_editor.hpp"
#include "family77/signal_inputs.hpp"

#include <string>

namespace kit::family77 {

namespace hl = ::htmlayout;

class signal_editable;

// "0,3": seconds to one decimal, a comma before it.
std::wstring format_delay(float seconds);

class signal_inputs_editor : public item_list_editor<signal_input> {
public:
    signal_inputs_editor(::device& dev, const hl::element& root);

    signal_input read_item() const override;

protected:
    void show_report() override;
    void fill_list() override;
    unsigned item_count() const override;
    signal_input& item(unsigned i) const override;
    void show_fields(const signal_input& in) override;
    hl::element record_field(const record& r) override;

private:
    void fill_delay_lists();

    ::device& dev_;
    signal_editable& host_;
    hl::element nz_, arch_, self_off_, del_on_, del_off_;
};

} // namespace kit::family77
