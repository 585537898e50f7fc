#pragma once
// The dialog "Редактирование формулы выхода" of every family: the operands of an output formula's
// brackets, picked from the device's channels by group and added by button, double click or drag
// and drop; dragging one back removes it. A family gives its groups, the options of its channels,
// the brackets it has (one with inversion marks, or two kept in step while "sync" is on) and
// takes the brackets back on "OK".

#include "platform/dom/element.hpp"
#include "platform/win/page_dialog.hpp"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kit {

namespace hl = ::htmlayout;

// One operand as a list shows it: value = channel code × operands per channel + item.
struct formula_item {
    std::wstring text;
    int value = 0;
    bool active = false;      // the channel is enabled
    bool normal_font = false; // a set point that is off
    bool checked = false;     // an inverted operand
};

// The operands of one bracket read back: value and inversion mark.
using formula_terms = std::vector<std::pair<int, bool>>;

class formula_dialog : public hl::dialog {
public:
    // Runs the dialog; true when it ends with "OK", the brackets then handed to do_take.
    bool edit();

protected:
    formula_dialog(platform::win::HWND parent, std::wstring title);

    void do_init(hl::element root) override;
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;
    bool handle_mouse(hl::element he, hl::mouse_params& p) override;
    std::optional<std::string> do_load_data(hl::view& v, const std::string& url) override;
    bool do_attach_behavior(hl::view& v, hl::attach_request& r) override;

    // The family's part: captions of the brackets (one or two), whether bracket operands carry
    // an inversion mark, the group captions of the kind select (an empty one offers no group), the
    // options of a group and of a bracket of the edited formula, and the brackets read back on "OK".
    virtual std::vector<std::wstring> do_brackets() const = 0;
    virtual bool do_inversion() const = 0;
    virtual std::vector<std::wstring> do_groups() const = 0;
    virtual std::vector<formula_item> do_group(unsigned group) const = 0;
    virtual std::vector<formula_item> do_bracket(unsigned bracket) const = 0;
    virtual void do_take(const std::vector<formula_terms>& brackets) = 0;

private:
    void fill_source();
    void update_buttons();
    bool is_sync() const { return sync_ && brackets_ > 1; }
    hl::element find_in(unsigned b, const std::wstring& value) const;
    // Inserts a copy of option into bracket b at index (the end when past it) unless b holds its value.
    void insert_copy(unsigned b, const hl::element& option, unsigned at);
    void add(unsigned b);
    void remove(unsigned b);
    std::vector<formula_terms> read() const;

    std::wstring title_;
    unsigned brackets_ = 1;
    bool sync_ = true;
    hl::element chan_sel_, chans_, sync_box_, clear_, active_only_;
    hl::element br_[2], add_[2], del_[2];
};

} // namespace kit
