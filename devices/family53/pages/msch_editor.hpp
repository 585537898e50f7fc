#pragma once
// The page "Мнемосхемы": the list of schemes with their elements, and the chosen scheme on the
// canvas with its toolbar and property table.

#include "editors/list_editor.hpp"
#include "family53/pages/msch_props.hpp"

#include <memory>

namespace ORDIK_MODULE_NS::family53 {

namespace hl = ::htmlayout;

class msch_editor : public list_editor {
public:
    msch_editor(family_device& dev, hl::element const& root);
    ~msch_editor() override;

    bool is_modified() override;
    bool can_copy() override;
    std::unique_ptr<unit> copy() override;
    bool can_paste(unit const& u) override;
    void paste(unit const& u) override;

    // The scheme on the canvas, fitted, with the name typed on the page.
    msch take_msch() const;
    void show_msch(msch const& s, int element);
    // The canvas behaviour of the page; null when the page has none.
    plan_canvas* plan() const;
    msch_props& props() const { return *props_; }

protected:
    void show_report() override;
    void fill_list() override;
    bool has_item(hl::value const& key) override;
    bool apply_item(hl::value const& key) override;
    bool show_item(hl::value const& key) override;
    void update_item_option(hl::value const&) override {}
    // The element (or for cause 0 the scheme) a message is about.
    hl::value record_key(record const& r) override;
    hl::element record_field(record const&) override { return {}; }
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;

private:
    // The scheme index of a list key; -1 for none.
    int scheme_of(hl::value const& key) const;
    void fill_toolbar();
    void fill_palette();
    void add_scheme();
    void delete_scheme();

    family_device& dev_;
    hl::element editor_, caption_, clear_, plan_, add_, del_, toolbar_;
    std::unique_ptr<msch_props> props_;
};

} // namespace ORDIK_MODULE_NS::family53
