#pragma once
// The "Мнемосхемы" page: the list of mimic schemes, each edited on the canvas beside it with the
// element toolbar, z-order and alignment.

#include "widgets/plan.hpp"
#include "editors/list_editor.hpp"
#include "model/mimic.hpp"

#include <memory>

namespace ORDIK_MODULE_NS {

class korda46t;
class msch_props;

class msch_editor : public list_editor {
public:
    msch_editor(korda46t& dev, const hl::element& root);
    ~msch_editor() override;

    bool is_modified() override;
    bool can_copy() override;
    std::unique_ptr<unit> copy() override;
    bool can_paste(const unit& u) override;
    void paste(const unit& u) override;
    bool navigate(const unit::validator::record& r) override;

    // The scheme on the canvas, with its elements fitted and the description typed.
    msch take_msch() const;
    void show_msch(const msch& s, int element);
    msch_props& props() const { return *props_; }

protected:
    void show_report() override;
    void fill_list() override;
    bool has_item(const hl::value& key) override;
    bool apply_item(const hl::value& key) override;
    bool show_item(const hl::value& key) override;
    void update_item_option(const hl::value&) override {}
    hl::value record_key(const record&) override { return {}; }
    hl::element record_field(const record&) override { return {}; }
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;

private:
    // The scheme index of a list key; -1 for none.
    int scheme_of(const hl::value& key) const;
    unsigned limit() const;
    void fill_toolbar();
    void add_scheme();
    void delete_scheme();
    void select_scheme(int index);
    void fill_palettes();
    // The canvas behaviour of the page; null when the page has none.
    plan_canvas* plan() const;

    korda46t& dev_;
    hl::element editor_, caption_, clear_, plan_, add_, del_, toolbar_;
    std::unique_ptr<msch_props> props_;
};

} // namespace ORDIK_MODULE_NS
