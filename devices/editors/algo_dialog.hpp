#pragma once
// The dialog "Редактирование алгоритма выхода" of every family: one row per block of an output
// algorithm, each with its kind and two operands picked from a popup of the device's channels and
// the blocks' results, their set points and inversion. The block count is the algorithm's own;
// rows are edited and cleared, never added or removed. A family gives the operand popup, the set
// points, the names of blocks and operands, and the blocks in and out.

#include "model/control_enums.hpp"
#include "platform/dom/element.hpp"
#include "platform/win/page_dialog.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace kit {

namespace hl = ::htmlayout;

// One block as the dialog edits it; an operand is channel code + 1, 0 for none.
struct algo_row {
    struct operand {
        std::uint32_t value = 0;
        std::uint8_t limits = 0; // bit k: set point k
        bool inverted = false;
        friend bool operator==(const operand&, const operand&) = default;
    };
    unsigned type = 0;
    operand args[2];
    friend bool operator==(const algo_row&, const algo_row&) = default;
};

// The set points of an enumeration table for do_limits: its entries' values and titles.
template <class Entry>
std::vector<std::pair<unsigned, std::wstring>> set_points_of(std::pair<const Entry*, const Entry*> table)
{
    std::vector<std::pair<unsigned, std::wstring>> out;
    for (const Entry* e = table.first; e != table.second; ++e)
        out.emplace_back(unsigned(e->value), e->record.title);
    return out;
}

// The rows of an algorithm's counted blocks, for a family's do_rows: operand(block, k) gives
// operand k of a block as the dialog edits it.
template <class Algo, class Operand>
std::vector<algo_row> algo_rows(const Algo& algo, Operand operand)
{
    std::vector<algo_row> rows(algo.size());
    for (unsigned j = 0; j < algo.size(); ++j) {
        rows[j].type = unsigned(algo[j].type.value());
        for (unsigned k = 0; k < 2; ++k)
            rows[j].args[k] = operand(algo[j], k);
    }
    return rows;
}

// The rows back into the counted blocks, for a family's do_take: take(block, k, operand) sets
// operand k of a block; a kind outside the block table becomes its first entry.
template <class Algo, class Take>
void take_algo_rows(Algo& algo, const std::vector<algo_row>& rows, Take take)
{
    for (unsigned j = 0; j < algo.size() && j < rows.size(); ++j) {
        auto& b = algo[j];
        b.type = enum_of<typename std::decay_t<decltype(b.type)>::definition>(rows[j].type);
        for (unsigned k = 0; k < 2; ++k)
            take(b, k, rows[j].args[k]);
    }
}

class algo_dialog : public hl::dialog {
public:
    // Runs the dialog; true when it ends with "OK", the rows then handed to do_take.
    bool edit();

    // The table's rows as blocks.
    std::vector<algo_row> read_rows() const;
    // Every row back to a default block, shown at once.
    void clear_rows();

protected:
    algo_dialog(platform::win::HWND parent, std::wstring title);

    void do_init(hl::element root) override;
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;
    std::optional<std::string> do_load_data(hl::view& v, const std::string& url) override;
    bool do_attach_behavior(hl::view& v, hl::attach_request& r) override;

    // The family's part: the blocks of the edited algorithm; the operand popup after its none
    // (the channel groups, without the blocks); the operand value of block 0's result; the set
    // points (value, title); the shown name of an operand; and the rows taken back on "OK".
    virtual std::vector<algo_row> do_rows() const = 0;
    virtual void do_fill_operands(const hl::element& menu) const = 0;
    virtual int do_first_block() const = 0;
    virtual std::vector<std::pair<unsigned, std::wstring>> do_limits() const = 0;
    virtual std::wstring do_operand_name(std::uint32_t value) const = 0;
    virtual void do_take(const std::vector<algo_row>& rows) = 0;
    // Whether an operand takes one set point at most, by radio buttons; an operand with set
    // points then always shows one (the first when it holds none), one without them none.
    virtual bool do_one_limit() const { return false; }
    // The caption of a check box, checked at first, that hides the operands not active; none
    // where the family's dialog has no such box.
    virtual std::wstring do_active_only() const { return {}; }
    // The text of the operand popup's first option, no operand.
    virtual std::wstring do_none_text() const { return L"нет"; }
    // The caption of an argument that names no operand; none: the popup's first entry.
    virtual std::optional<std::wstring> do_no_operand_caption() const { return std::nullopt; }

private:
    void fill_table();
    void show_rows(const std::vector<algo_row>& rows);
    hl::element row(unsigned j) const;
    // No operand, or one without set points.
    bool is_state_operand(const hl::element& arg) const;
    std::uint8_t limits_of(const hl::element& lims, const hl::element& arg) const;
    void show_limits(const hl::element& lims, const hl::element& arg, std::uint8_t mask) const;

    std::wstring title_;
    unsigned count_ = 0;
    hl::element algos_, rows_, algo_type_, op_list_, copy_, paste_, clear_, clear_all_;
};

// The set-point cell is disabled for no operand and for one without set points (its menu item
// is "dsc"); the inversion cell for no operand.
void update_algo_row(const hl::element& lims, const hl::element& inv, const hl::element& arg, const hl::element& menu);

} // namespace kit
