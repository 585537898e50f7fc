#pragma once
// The page "Интерфейсные группы" of the vt layout: how many groups the indicator
// shows, the groups in a list and the selected one with its name, its five or twelve positions and
// the channel of each. A controller in a cabinet has no indicator: the page says so instead.

#include "editors/list_editor.hpp"
#include "family42/iface_groups.hpp"

#include <vector>

class device;

namespace kit::family42 {

namespace hl = ::htmlayout;

class device_model;

class ifaces_editor : public list_editor {
public:
    ifaces_editor(::device& dev, const hl::element& root);
    ~ifaces_editor() override;

    void commit() override;
    // Also once after the count changed the device.
    bool is_modified() override;
    bool can_copy() override;
    std::unique_ptr<unit> copy() override;
    bool can_paste(const unit& u) override;
    void paste(const unit& u) override;

    // The group the panel shows, with no number.
    iface_groups::group read_group() const;

protected:
    void show_report() override;
    void fill_list() override;
    bool has_item(const hl::value& key) override;
    bool apply_item(const hl::value& key) override;
    bool show_item(const hl::value& key) override;
    void update_item_option(const hl::value&) override {}
    hl::value record_key(const record& r) override;
    hl::element record_field(const record& r) override;
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;

private:
    // The index of a key naming a group in use; -1 otherwise, and always in a cabinet.
    int index_of(const hl::value& key) const;
    void show_group(const iface_groups::group& g);
    // Positions past five are off for a group of five; its channels are outputs too.
    void update_states();
    iface_groups& groups() const;

    ::device& dev_;
    device_model& model_;
    hl::element count_, expl_, message_, editor_, pos_, item_count_;
    std::vector<hl::element> items_;
    bool written_ = false; // the count went into the device
    // The groups a lowered count took, given back when the count is raised again: the device
    // holds none of them meanwhile, as the document saves none.
    iface_groups::past_groups past_;
};

} // namespace kit::family42
