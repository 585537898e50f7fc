#pragma once
// The page "Входы": the inputs of both input modules in a list, the selected one in a detail
// panel made of the common, discrete and analog panels. Leaving an input gives the model a fresh
// input built from the panels.

#include "editors/list_editor.hpp"
#include "family42/pages/analog_input_editor.hpp"
#include "family42/pages/basechan_editor.hpp"
#include "family42/pages/discrete_input_editor.hpp"
#include "family42/pages/input_page_host.hpp"

#include <optional>

class device;

namespace kit::family42 {

namespace hl = ::htmlayout;

class input;

class inputs_editor : public list_editor {
public:
    inputs_editor(::device& dev, const hl::element& root);
    // The page of another device of the family's inputs.
    inputs_editor(::device& dev, const hl::element& root, std::unique_ptr<input_page_host> host);
    ~inputs_editor() override;

    bool is_modified() override;
    bool can_copy() override;
    std::unique_ptr<unit> copy() override;
    bool can_paste(const unit& u) override;
    // The panels show the pasted settings at the selected input's place; the model takes them
    // when the input is applied.
    void paste(const unit& u) override;

    // The input the panels show, built afresh; none while no input is shown.
    std::unique_ptr<input> read_input() const;

protected:
    void show_report() override;
    void fill_list() override;
    bool has_item(const hl::value& key) override;
    bool apply_item(const hl::value& key) override;
    bool show_item(const hl::value& key) override;
    void update_item_option(const hl::value& key) override;
    hl::value record_key(const record& r) override;
    hl::element record_field(const record& r) override;

private:
    // What a place gives its input: analog or contact, and a kind of its own unless any kind.
    struct place_kind {
        bool analog = false, uni = false;
        int kind = -1;
        bool operator==(const place_kind&) const = default;
    };
    static place_kind place_of(const input& in);

    input* model_input(const hl::value& key) const;
    void set_input(const input* in);

    ::device& dev_;
    std::unique_ptr<input_page_host> host_;
    hl::element root_;
    basechan_editor base_;
    discrete_input_editor discrete_;
    analog_input_editor analog_;
    // A pasted input the panels show until another is shown.
    std::unique_ptr<input> pasted_;
    // The place of the input the panels were filled from.
    std::optional<place_kind> shown_place_;
};

} // namespace kit::family42
