/*
 * Edits a table of algorithm rows on an HTML page, each row having a type and two operands with
 * limit checks and an inversion button. do_init finds the page elements, asks the derived class
 * for the rows through the do_ hooks, builds the table and shows the values. From then on the page
 * itself holds the edited state: on_event keeps dependent controls in step with the operands, and
 * read_rows collects the result for do_take when the dialog ends with OK. Families differ only
 * through the hooks, among them do_one_limit, which turns limit checkboxes into radio buttons.
 */
#include "editors/algo_dialog.hpp"

#include "common/window_utility.hpp"
#include "editors/enum_options.hpp"
#include "editors/page_fields.hpp"
#include "editors/page_resources.hpp"
#include "editors/panel_fields.hpp"
#include "formula/algo_type.hpp"
#include "model/names.hpp"
#include "platform/win/ui.hpp"
#include "widgets/behaviors.hpp"

#include <algorithm>

namespace kit {

namespace {
// Builds a selector for one of the two operand columns: cell("lims", 1) gives td[lims='1'].
std::string cell(const char* attr, unsigned k)
{
    return "td[" + std::string(attr) + "='" + std::to_string(k) + "']";
}

// A cell whose value is missing or not an integer counts as def.
int attr_int(const hl::element& e, int def)
{
    const hl::value v = get_value_attr(e);
    return v.is_int() ? v.get(def) : def;
}

// The lim attribute is a bit number: mask 5 checks the buttons with lim 0 and lim 2 and unchecks
// the others.
void set_limit_checks(const hl::element& lims, unsigned mask)
{
    for (const hl::element& b : lims.find_all("[lim]"))
        set_element_state(b, hl::STATE_CHECKED, (mask >> unsigned(b.get_attribute_int("lim", 0))) & 1u);
}

// The inverse of set_limit_checks. The result has eight bits, so lim values must stay within 0-7.
std::uint8_t get_limit_checks(const hl::element& lims)
{
    std::uint8_t mask = 0;
    for (const hl::element& b : lims.find_all("[lim]"))
        if (b.get_state(hl::STATE_CHECKED))
            mask |= std::uint8_t(1u << unsigned(b.get_attribute_int("lim", 0)));
    return mask;
}

// The operand cell holds only a value, so the mark is looked up on the menu entry with that value;
// a value without an entry is not marked.
bool is_dsc_item(const hl::element& arg, const hl::element& menu)
{
    const hl::element item = menu.find_first("[value='" + std::to_string(attr_int(arg, 0)) + "']");
    return item && item.has_attribute("dsc");
}

} // namespace

// With no operand (0) both cells are disabled; an operand marked dsc can be inverted but takes no
// limits.
void update_algo_row(const hl::element& lims, const hl::element& inv, const hl::element& arg, const hl::element& menu)
{
    const int value = attr_int(arg, 0);
    enable(lims, value != 0 && !is_dsc_item(arg, menu));
    enable(inv, value != 0);
}

algo_dialog::algo_dialog(platform::win::HWND parent, std::wstring title)
    : dialog(parent, nullptr), title_(std::move(title))
{}

bool algo_dialog::edit()
{
    return show_modal_url("res:algo_editor.html") == 1;
}

// The order matters: op_list_ must be found before the active_only box writes to it, and count_
// must be set before fill_table, which creates that many rows.
void algo_dialog::do_init(hl::element root)
{
    if (hl::element title = root.find_first("title"))
        title.set_text(title.text() + L" \"" + title_ + L"\"");
    algos_ = root.find_first("#algos");
    algo_type_ = root.find_first("#algo_type");
    op_list_ = root.find_first("#op_list");
    copy_ = root.find_first("#copy");
    paste_ = root.find_first("#paste");
    clear_ = root.find_first("#clear");
    clear_all_ = root.find_first("#clear_all");
    // With an empty caption the box stays as the page has it and op_list_ gets no active_only
    // attribute here.
    if (const std::wstring caption = do_active_only(); !caption.empty())
        if (hl::element box = root.find_first("#active_only")) {
            box.set_text(caption);
            box.set_style_attribute("display", nullptr);
            op_list_.set_attribute("active_only", is_checked(box) ? L"true" : L"false");
        }
    const std::vector<algo_row> rows = do_rows();
    count_ = unsigned(rows.size());
    fill_table();
    show_rows(rows);
}

// Child 0 is the header, so row 0 is child 1. Before fill_table has set rows_ the result is an
// empty element.
hl::element algo_dialog::row(unsigned j) const
{
    return rows_ ? rows_.child(j + 1) : hl::element();
}

bool algo_dialog::is_state_operand(const hl::element& arg) const
{
    return attr_int(arg, 0) <= 0 || is_dsc_item(arg, op_list_);
}

// In one-limit mode an operand without limits yields 0 even if a radio button is still checked.
std::uint8_t algo_dialog::limits_of(const hl::element& lims, const hl::element& arg) const
{
    if (do_one_limit() && is_state_operand(arg))
        return 0;
    return get_limit_checks(lims);
}

void algo_dialog::show_limits(const hl::element& lims, const hl::element& arg, std::uint8_t mask) const
{
    if (!do_one_limit()) {
        set_limit_checks(lims, mask);
        return;
    }
    // Cleared first, so an operand without limits is left with no button checked.
    set_limit_checks(lims, 0);
    if (is_state_operand(arg))
        return;
    // The highest set point named in the mask; the first when it names none.
    unsigned top = 0;
    // The last set bit wins: mask 6 has bits 1 and 2, so only the button with lim 2 is checked.
    for (unsigned b = 0; b < 8; ++b)
        if ((mask >> b) & 1u)
            top = b;
    set_limit_checks(lims, 1u << top);
}

void algo_dialog::fill_table()
{
    set_enum_options(algo_type_definition::all(), algo_type_);
    op_list_.clear();
    append_option(op_list_, do_none_text(), 0, false, false);
    do_fill_operands(op_list_);

    // The header row, then the template row.
    rows_ = algos_.find_first("tr").parent();
    hl::element tmpl = rows_.child(1);
    // Taken out of the table so that the clones start right after the header, as row() expects.
    tmpl.detach();
    const auto limits = do_limits();
    // The limit buttons are put into the template once, and every clone then carries them.
    for (unsigned k = 0; k < 2; ++k) {
        hl::element lims = tmpl.find_first(cell("lims", k));
        lims.clear();
        for (const auto& [value, title] : limits) {
            hl::element b = hl::element::create("button", title);
            b.set_attribute("type", do_one_limit() ? L"radio" : L"checkbox");
            b.set_attribute("lim", std::to_wstring(value));
            // The row number is appended to this name in each clone: column 1 of row 2 becomes
            // "lim12". With a shared name, a choice in one row would clear the one in another.
            if (do_one_limit())
                b.set_attribute("name", L"lim" + std::to_wstring(k));
            lims.append(b);
        }
    }
    op_list_.append(hl::element::create("caption", L"Алгоблоки"));
    for (unsigned j = 0; j < count_; ++j) {
        const std::wstring name = algo_block_name(j, count_);
        // Blocks are operands too: block j has the value do_first_block() + j, so these values
        // must not overlap those from do_fill_operands.
        append_option(op_list_, name, do_first_block() + int(j), true, true);
        hl::element r = tmpl.clone();
        r.find_first("td[name]").set_text(name);
        // Each row its own radio groups.
        for (hl::element b : r.find_all("button[name^='lim']"))
            b.set_attribute("name", b.get_attribute("name") + std::to_wstring(j));
        rows_.append(r);
    }
}

void algo_dialog::show_rows(const std::vector<algo_row>& rows)
{
    // Stops at the shorter of the table and the data; rows beyond the data keep what they show.
    for (unsigned j = 0; j < count_ && j < rows.size(); ++j) {
        const hl::element r = row(j);
        const algo_row& b = rows[j];
        set_menu_value(r.find_first("td[type]"), hl::value(int(b.type)), std::nullopt);
        for (unsigned k = 0; k < 2; ++k) {
            const auto& a = b.args[k];
            const hl::element arg = r.find_first(cell("arg", k));
            const int op = int(a.value);
            // The operand goes in before the limits, because show_limits and update_algo_row read
            // it back from the cell.
            set_menu_value(arg, hl::value(op), op > 0 ? std::optional(do_operand_name(a.value)) : std::nullopt);
            // A family may show no operand otherwise than by the popup's first entry.
            if (const std::optional<std::wstring> none = op > 0 ? std::nullopt : do_no_operand_caption()) {
                hl::element shown = arg;
                shown.set_text(*none);
            }
            show_limits(r.find_first(cell("lims", k)), arg, a.limits);
            set_element_state(r.find_first(cell("inv", k)).find_first("button"), hl::STATE_CHECKED, a.inverted);
            update_algo_row(r.find_first(cell("lims", k)), r.find_first(cell("inv", k)), arg, op_list_);
        }
    }
}

std::vector<algo_row> algo_dialog::read_rows() const
{
    // The result has count_ entries even if a table row is not found; the remaining ones keep
    // their defaults.
    std::vector<algo_row> result(count_);
    for (unsigned j = 0; j < count_; ++j) {
        const hl::element r = row(j);
        if (!r)
            break;
        algo_row& b = result[j];
        b.type = unsigned(std::max(0, attr_int(r.find_first("td[type]"), 0)));
        for (unsigned k = 0; k < 2; ++k) {
            auto& a = b.args[k];
            // Negative values become 0 before the conversion, which would otherwise turn them into
            // huge unsigned numbers.
            a.value = std::uint32_t(std::max(0, attr_int(r.find_first(cell("arg", k)), 0)));
            a.limits = limits_of(r.find_first(cell("lims", k)), r.find_first(cell("arg", k)));
            a.inverted = r.find_first(cell("inv", k)).find_first("button").get_state(hl::STATE_CHECKED);
        }
    }
    return result;
}

void algo_dialog::clear_rows()
{
    // Shows default rows only on the page; do_take sees them if the dialog is then ended with OK.
    show_rows(std::vector<algo_row>(count_));
}

bool algo_dialog::on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason)
{
    if (cmd == hl::BUTTON_CLICK && clear_all_ && target == clear_all_) {
        if (confirm(platform::win::window_of(clear_all_), L"Очистить алгоритм?"))
            clear_rows();
        return true;
    }
    if (cmd == hl::BUTTON_CLICK && target.get_attribute("id") == L"active_only") {
        op_list_.set_attribute("active_only", is_checked(target) ? L"true" : L"false");
        return true;
    }
    // The changed cell carries its column in the arg attribute, and its parent is the table row.
    if (cmd == hl::BUTTON_STATE_CHANGED && target.has_attribute("arg")) {
        const int k = target.get_attribute_int("arg", -1);
        if (k == 0 || k == 1) {
            const hl::element r = target.parent();
            // Reapplies the single-limit rule to the new operand: going from no operand to one
            // with limits gives mask 0, which selects the first limit, and going back clears the
            // choice.
            if (do_one_limit()) {
                const hl::element lims = r.find_first(cell("lims", unsigned(k)));
                show_limits(lims, target, limits_of(lims, target));
            }
            update_algo_row(r.find_first(cell("lims", unsigned(k))), r.find_first(cell("inv", unsigned(k))), target,
                            op_list_);
        }
        return true;
    }
    if (cmd == hl::MENU_ITEM_CLICK && (target == copy_ || target == paste_ || target == clear_))
        return true;
    // Does not return, so the base class still handles the menu setup after the entries are
    // enabled or disabled.
    if (cmd == hl::CONTEXT_MENU_SETUP) {
        const bool row_current = algos_ && algos_.find_first("tr:current");
        for (const hl::element& e : {copy_, paste_, clear_})
            enable(e, row_current);
    }
    // "OK" takes the rows while the page is still there.
    const bool ended = dialog::on_event(he, target, cmd, reason);
    // Only a button click that ends the dialog with result 1 hands rows over; other endings leave
    // do_take uncalled.
    if (ended && cmd == hl::BUTTON_CLICK && result() == 1)
        do_take(read_rows());
    return ended;
}

std::optional<std::string> algo_dialog::do_load_data(hl::view&, const std::string& url)
{
    return load_page_resource(this_module(), url);
}

bool algo_dialog::do_attach_behavior(hl::view&, hl::attach_request& r)
{
    return kit::attach_behavior(r);
}

} // namespace kit
