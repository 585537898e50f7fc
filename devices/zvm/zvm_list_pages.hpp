#pragma once
// The list pages "Входы", "Сетевые параметры" and "Внешние каналы" of a ЗВМ-12/24 signalling
// unit. A pasted item is shown and stored when the item is applied.

#include "family77/pages/signal_list_page.hpp"
#include "zvm/zvm_pages.hpp"
#include "zvm/zvm_inputs.hpp"

namespace zvm {

using namespace ::kit;
using namespace ::kit::family77;

namespace hl = ::htmlayout;

// The inputs with their contacts, self-off and the two delays, each a time and its scale.
class zvm_inputs_editor : public editable_list_page<zvm_editable, zvm_input, zvm_inputs, &zvm_editable::inps> {
public:
    zvm_inputs_editor(::device& dev, const hl::element& root);
    ~zvm_inputs_editor() override;

    zvm_input read_item() const override;

protected:
    void show_fields(const zvm_input& in) override;
    hl::element record_field(const record&) override { return {}; }
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;
    bool on_focus(hl::element he, hl::element target, unsigned cmd) override;

private:
    hl::element nz_, self_off_, del_on_, del_on_sc_, del_off_, del_off_sc_;
};

// The network parameters of a slave: the list of the connection mode, each entry's kind.
class zvm_net_params_editor
    : public editable_list_page<zvm_editable, zvm_net_input, zvm_net_inputs, &zvm_editable::net_inps> {
public:
    zvm_net_params_editor(::device& dev, const hl::element& root);

    zvm_net_input read_item() const override;

protected:
    void show_fields(const zvm_net_input& in) override;
    hl::element record_field(const record&) override { return {}; }
    // A slave's parameters only: a master's channel is the other page's.
    hl::value record_key(const record& r) override
    {
        const auto* in = dynamic_cast<const zvm_net_input*>(r.source());
        return in && !in->is_master_mode() ? editable_list_page::record_key(r) : hl::value();
    }

private:
    hl::element dsc_;
};

// The external channels of a master, as many as its count field says: each slave's address, the
// channel's number in it and its kind. The count changes the list at once.
class zvm_ext_chans_editor
    : public editable_list_page<zvm_editable, zvm_net_input, zvm_net_inputs, &zvm_editable::net_inps> {
public:
    zvm_ext_chans_editor(::device& dev, const hl::element& root);
    ~zvm_ext_chans_editor() override;

    zvm_net_input read_item() const override;

protected:
    void fill_list() override;
    void show_fields(const zvm_net_input& c) override;
    // A master's channel's record leads to its number.
    hl::element record_field(const record& r) override { return r.cause() == 1 ? devnum_ : devpos_; }
    hl::value record_key(const record& r) override
    {
        const auto* in = dynamic_cast<const zvm_net_input*>(r.source());
        return in && in->is_master_mode() ? editable_list_page::record_key(r) : hl::value();
    }
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;

private:
    void resize_to_count();

    hl::element count_, devnum_, devpos_, dsc_;
};

} // namespace zvm
