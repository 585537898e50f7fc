#pragma once
// The four input boards of a controller and the inputs each board type gives.

#include "model/analog_input.hpp"
#include "model/discrete_input.hpp"
#include "model/board_types.hpp"
#include "model/modif.hpp"
#include "model/profile.hpp"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace kit {

using board_type = tagged_enum<input_module_definition>;
using ext_board_type = tagged_enum<ext_input_module_definition>;

class input_module : public unit {
public:
    class unknown_module : public exception {
    public:
        explicit unknown_module(unsigned type);
    };
    class unknown_ext_module : public exception {
    public:
        explicit unknown_ext_module(unsigned type);
    };

    static constexpr unsigned MAX_INT_INPUTS = 8;
    static constexpr unsigned MAX_DSC_INPUTS = 8;
    static constexpr unsigned MAX_BUTT_INPUTS = 2;
    static constexpr unsigned MAX_EXT_INPUTS = 12;
    // Module kinds, by module number.
    static constexpr unsigned INT = 0, BUTT = 1, DSCR = 2, EXT = 3, NONE = ~0u;

    explicit input_module(unsigned number = unit::INVALID_NUM);
    input_module(input_module const& o);
    input_module& operator=(input_module const& o);

    input* operator[](unsigned i) { return inputs_[i].get(); }
    input const* operator[](unsigned i) const { return inputs_[i].get(); }
    // Replaces entry i; the new input gets this module's number and i.
    void set_input(unsigned i, std::unique_ptr<input> p);
    unsigned size() const { return unsigned(inputs_.size()); }
    bool empty() const { return inputs_.empty(); }

    unsigned kind() const { return kind_; }
    bool is_int() const { return kind_ == INT; }
    bool is_butt() const { return kind_ == BUTT; }
    bool is_dscr_mod() const { return kind_ == DSCR; }
    bool is_ext() const { return kind_ == EXT; }
    // The kind of slot `number`: by the module's layout, else the number itself.
    static unsigned get_mod_type_by_num(unsigned number);

    board_type int_type() const { return int_type_; }
    ext_board_type ext_type() const { return ext_type_; }
    // A new type rebuilds the inputs with their defaults; an equal type changes nothing.
    void set_int_type(board_type t);
    void set_ext_type(ext_board_type t);

    // "Входные каналы", or the module's own name with its number where the module's slots name it.
    std::wstring name() const override;
    std::wstring descr(modif const&) const { return name(); }

    friend bool operator==(input_module const& a, input_module const& b);
    // The same board at the position: its kind and its board types inside and outside.
    friend bool same_board(input_module const& a, input_module const& b)
    {
        return a.kind_ == b.kind_ && a.int_type_ == b.int_type_ && a.ext_type_ == b.ext_type_;
    }

private:
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

    void make_inputs(unsigned type);
    // The module's controller block: by kind, and the discrete one for the discrete external module.
    record_block const& block(channel_profile const& prof) const;

    unsigned kind_ = NONE;
    board_type int_type_{input_module_definition::none};
    ext_board_type ext_type_;
    std::vector<std::unique_ptr<input>> inputs_;
};

class input_modules : public unit {
public:
    static constexpr unsigned MODULE_COUNT = 4;
    // Slots of the longest layout.
    static constexpr unsigned MAX_SLOTS = 8;
    static constexpr unsigned MAX_INPUTS = 30;
    static constexpr unsigned MAX_INT_INPUTS = 8;
    static constexpr unsigned MAX_EXT_INPUTS = 12;
    static constexpr unsigned INP_BUTT_MODULE_CNT = 1;
    static constexpr unsigned INP_DSCR_MODULE_CNT = 1;

    input_modules();
    input_modules(input_modules const& o);
    input_modules& operator=(input_modules const& o);

    input_module& operator[](unsigned i) { return m_[i]; }
    input_module const& operator[](unsigned i) const { return m_[i]; }
    // The slots the module's controller has.
    unsigned size() const;

    std::wstring name() const override { return L"Входные модули"; }
    // The boards of the modification; a board of an unchanged type keeps its inputs, and one whose
    // type comes back while the document is open takes back the inputs it had, unless they were
    // changed meanwhile.
    void init(modif const& m);
    // The board of a slot that a module lays out itself, given back as init gives it.
    void fit(unsigned slot, board_type t);
    void fit(unsigned slot, ext_board_type t);
    // What the changes of board types took is no longer given back.
    void forget_taken() { taken_ = {}; }
    // The first enabled discrete input (or carried one) with the operating-hours flag.
    discrete_input const* moto_inp() const;

    friend bool operator==(input_modules const& a, input_modules const& b);

private:
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

    // A board as a change of its type found it and as it left it.
    struct taken {
        input_module before, left;
    };
    void give_back(unsigned slot, input_module const& was);

    input_module m_[MAX_SLOTS];
    std::array<std::optional<taken>, MAX_SLOTS> taken_;
};

} // namespace kit
