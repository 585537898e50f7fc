#pragma once
// The page "Выходы": the discrete outputs in a list (a node per module where the module groups
// them), the selected one in a panel with its
// kind, signal, delays, texts and its two conditions. A condition is shown as the text of its
// bracket formula or of its algorithm, checked as the user types, and edited by pointing in
// the formula or algorithm dialog.

#include "editors/list_editor.hpp"
#include "editors/logic_slots.hpp"
#include "editors/unit_editor.hpp"
#include "family46/pages/page_host.hpp"
#include "model/output.hpp"

#include <memory>
#include <vector>

namespace kit::family46 {

namespace hl = ::htmlayout;

class family_device;

// A condition's algorithm takes the block count of its output's kind (for a text typed, the kind
// the panel shows); a condition text that does not parse is kept as its text where the module
// keeps such texts, and refused otherwise.
struct sized_algos {
    out_algo algo_for(const output& o, unsigned i) const;
    out_algo typed_algo() const;

    hl::element kind; // the panel's output kind
    bool keeps_bad_text = true;
};

class outputs_editor : public list_editor {
public:
    outputs_editor(family_device& dev, const hl::element& root);
    outputs_editor(std::unique_ptr<page_host> host, const hl::element& root);
    ~outputs_editor() override;

    bool is_modified() override;
    bool can_copy() override;
    std::unique_ptr<unit> copy() override;
    bool can_paste(const unit& u) override;
    void paste(const unit& u) override;

    void show_output(const output& o);
    // The output the panel shows, built afresh with the selected output's number; a condition
    // that does not parse is kept as its text, or throws the parser's error where the module
    // keeps no such text (with `kept`, takes kept's condition instead).
    output read_output(const output* kept = nullptr) const;

protected:
    void show_report() override;
    void fill_list() override;
    bool has_item(const hl::value& key) override;
    bool apply_item(const hl::value& key) override;
    bool show_item(const hl::value& key) override;
    void update_item_option(const hl::value& key) override;
    hl::value record_key(const record& r) override;
    hl::element record_field(const record& r) override;
    hl::element refused_field() override { return slots_.refused(); }
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;

private:
    output* model_output(const hl::value& key) const;
    void update_states();
    // The kind chosen is no signal output: the conditions of type "к" turn to "и".
    void leave_signal_kind();
    void edit_formula(unsigned i);
    void set_titles();
    std::vector<hl::element> listened() const;

    std::unique_ptr<page_host> host_;
    model_host& dev_;
    hl::element root_;
    unit_editor unit_;
    hl::element enabled_, dout_, doutz_, aout_, dtype_, type_, is_invers_, is_arch_, alarm_, is_memblock_, on_val_,
        off_val_, on_text_, off_text_, signal_params_, signal_, stop_, is_confirm_, confirm_, butt_, off_fml_, chan_;
    logic_slots<output, formula_type_definition, sized_algos> slots_;
    out_type shown_kind_; // the kind the algorithm texts are printed for
};

} // namespace kit::family46
