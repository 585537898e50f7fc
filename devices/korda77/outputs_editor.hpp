#pragma once
// The page "Выходы": the lamps, the sound output and the outputs W in a list, the selected one in
// a panel with its kind, flags, signal, delays and its two logic slots, each an algorithm or a
// formula edited as text or in its dialog.

#include "editors/list_editor.hpp"
#include "editors/output_fields.hpp"
#include "editors/unit_editor.hpp"
#include "outputs.hpp"

namespace korda77 {

namespace hl = ::htmlayout;

class korda77;

class outputs_editor : public kit::list_editor {
public:
    outputs_editor(::device& dev, const hl::element& root);
    ~outputs_editor() override;

    bool is_modified() override;
    bool can_copy() override;
    std::unique_ptr<unit> copy() override;
    bool can_paste(const unit& u) override;
    // The panel shows the pasted output at the selected place, a lamp or the sound output keeping
    // the signal it can give; the model takes it when the output is applied.
    void paste(const unit& u) override;

    // The output the panel shows at the shown output's place; a text that does not parse throws
    // (with `kept`, the slot takes kept's condition).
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
    hl::element refused_field() override { return fields_.slots.refused(); }
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;

private:
    // The output of a key the list offers; null otherwise.
    output* model_output(const hl::value& key) const;
    void show_output(const output& o);
    void offer_stops(bool held_permanent);
    void update_states();
    void edit_output_logic(unsigned i);

    korda77& dev_;
    kit::unit_editor unit_;
    kit::output_fields<output, formula_type_definition> fields_;
    hl::element dtype_, pos_, front_confirm_;
    bool in_use_ = false;
    // The kind of output the slot texts are written for: their set-point words follow it.
    unsigned words_type_ = 0;
};

} // namespace korda77
