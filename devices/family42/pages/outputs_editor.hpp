#pragma once
// The page "Выходы" of a КОРДА-42 configuration: the discrete outputs in one list (the outputs,
// the sound output, then the lamps), the selected one in a detail panel with its kind, flags,
// signal, delays and its two logic slots, each the text of a bracket formula or of an algorithm,
// checked as the user types and edited by pointing in the formula or algorithm dialog.

#include "editors/list_editor.hpp"
#include "editors/output_fields.hpp"
#include "editors/unit_editor.hpp"
#include "family42/outputs.hpp"

#include <memory>
#include <vector>

class device;

namespace kit::family42 {

namespace hl = ::htmlayout;

class device_model;

// The limit words of a text written for an output of kind `from` as those of kind `to`: a
// "Блокировочный" output names its set points "LL" and "HH", the others "L" and "H".
std::wstring swap_limit_words(const std::wstring& text, unsigned from, unsigned to);

class outputs_editor : public list_editor {
public:
    outputs_editor(::device& dev, const hl::element& root);
    ~outputs_editor() override;

    bool is_modified() override;
    bool can_copy() override;
    std::unique_ptr<unit> copy() override;
    bool can_paste(const unit& u) override;
    void paste(const unit& u) override;

    // The output the panel shows, built afresh at the place of the selected output; a slot
    // text that does not parse throws (with `kept`, the slot takes kept's condition).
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
    output* model_output(const hl::value& key) const;
    void show_output(const output& o);
    void update_states();
    void edit_output_logic(unsigned i);
    std::vector<hl::element> listened() const;
    // The text of an output's entry in the list.
    std::wstring list_text(const output& o) const;

    ::device& device_;
    device_model& dev_;
    unit_editor unit_;
    bool in_use_ = false;
    unsigned words_type_ = 0; // the output kind whose limit words the texts use
    output_fields<output, formula_type_definition> fields_;
    hl::element front_confirm_;
};

} // namespace kit::family42
