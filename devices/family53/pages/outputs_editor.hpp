#pragma once
// The page "Выходы" of a КОРДА-53 configuration: the discrete outputs of the nine output modules
// and the analog outputs in one list grouped by module. A discrete output shows its kind, alarm,
// signal, delays and its two formula slots, each as the text of its bracket formula or of its
// algorithm, checked as the user types and edited by pointing in the formula or algorithm dialog;
// an analog output shows the channel it repeats.

#include "editors/list_editor.hpp"
#include "editors/output_fields.hpp"
#include "editors/unit_editor.hpp"
#include "family53/output_modules.hpp"

#include <memory>

class device;
#include <vector>

namespace kit::family53 {

namespace hl = ::htmlayout;

class family_device;
class analog_output;

class outputs_editor : public list_editor {
public:
    outputs_editor(::device& dev, const hl::element& root);
    ~outputs_editor() override;

    bool is_modified() override;
    bool can_copy() override;
    std::unique_ptr<unit> copy() override;
    bool can_paste(const unit& u) override;
    void paste(const unit& u) override;

    // The discrete output the panel shows, built afresh with the number and module of the
    // selected output; a slot text that does not parse throws (with `kept`, the slot takes kept's
    // condition).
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
    analog_output* model_aout(const hl::value& key) const;
    void show_output(const output& o);
    void show_aout(const analog_output& a);
    void update_states();
    void edit_formula(unsigned i);
    void set_titles();
    std::vector<hl::element> listened() const;

    ::device& device_;
    family_device& dev_;
    hl::element root_;
    bool analog_ = false;
    unit_editor unit_;
    output_fields<output, formula_type_definition> fields_;
    hl::element enabled_, doutz_, aout_, dtype_, is_alarm_, alarm_type_, alarm_num_, is_confirm_, chan_;
};

} // namespace kit::family53
