#pragma once
// The fifteen input module positions and the inputs each module's kind gives.

#include "model/taken_back.hpp"
#include "family53/discrete_input.hpp"
#include "family53/input.hpp"
#include "family53/modif.hpp"
#include "model/field_views.hpp"

#include <deque>
#include <memory>
#include <vector>

namespace kit::family53 {

class input_module : public unit {
public:
    class unknown_module : public exception {
    public:
        explicit unknown_module(unsigned code);
    };
    class unknown_ext_module : public exception {
    public:
        explicit unknown_ext_module(unsigned code);
    };
    // An analog module in a position whose block holds only contact records.
    class discrete_only_position : public exception {
    public:
        discrete_only_position(unsigned position, unsigned code);
    };

    // Where a module's records lie: the block is the same for every firmware.
    struct layout {
        unsigned addr;
        unsigned records;
        unsigned record_size;
        unsigned size() const { return records * record_size; }
    };

    explicit input_module(unsigned position = 0);
    input_module(input_module const& o);
    input_module& operator=(input_module const& o);
    input_module(input_module&&) noexcept = default;
    input_module& operator=(input_module&&) noexcept = default;
    ~input_module() override;

    // "Входной модуль %02d" with the display number.
    std::wstring name() const override;
    // The name and, in parentheses, the short text of the board.
    std::wstring descr(modif const& m) const;

    input_module_kind int_type() const { return int_type_; }
    ext_input_module_kind ext_type() const { return ext_type_; }
    ext_etu_module_kind etu_type() const { return etu_type_; }
    // Each changes the code and the Modbus service and rebuilds the inputs when either changed. A
    // module whose kind and service come back while the document is open takes back the inputs it
    // had, unless they were changed meanwhile.
    void set_int_type(input_module_kind code);
    void set_ext_type(ext_input_module_kind code, bool modbus);
    void set_etu_type(ext_etu_module_kind code, bool modbus);

    bool is_int() const { return num() <= 3; }
    bool is_ext() const { return num() >= 4 && num() <= 11; }
    bool is_etu() const { return num() >= 12 && num() <= 14; }
    bool is_ext_modbus() const { return (is_ext() || is_etu()) && modbus_; }
    // The code of the module's kind as stored.
    unsigned code() const;

    unsigned size() const { return unsigned(inputs_.size()); }
    bool empty() const { return inputs_.empty(); }
    input& operator[](unsigned i) { return *inputs_[i]; }
    input const& operator[](unsigned i) const { return *inputs_[i]; }
    // Puts the input into slot i (it takes the slot's numbers).
    void set_input(unsigned i, std::unique_ptr<input> inp);

    layout block() const;
    // Offset of input i in the block.
    unsigned offset(unsigned i) const;
    // The address of the Modbus entry of input 0 for the served firmware.
    unsigned modbus_addr(firmware_version const& v, family_profile const& p) const;

    // Codes, input counts and the inputs present on both sides; the Modbus service is not compared.
    friend bool operator==(input_module const& a, input_module const& b);

    // "type", the kind of the slot's own member.
    static std::vector<kit::fields::entry_view<input_module>> field_views();

private:
    static auto const& field_list();

    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

    void rebuild();
    void give_back(input_module const& was);
    bool split_16() const;

    input_module_kind int_type_{input_module_definition::none};
    ext_input_module_kind ext_type_{ext_input_module_definition::none};
    ext_etu_module_kind etu_type_{ext_etu_module_definition::none};
    bool modbus_ = false;
    std::deque<std::unique_ptr<input>> inputs_;
    // The module as a change of its kind found it and as the change left it.
    std::shared_ptr<taken_back<input_module> const> taken_;
};

class input_modules : public unit {
public:
    // The slots of the module's layout.
    input_modules();

    std::wstring name() const override { return L"Входные модули"; }
    unsigned size() const { return unsigned(modules_.size()); }
    input_module& operator[](unsigned p) { return modules_[p]; }
    input_module const& operator[](unsigned p) const { return modules_[p]; }

    // Rebuilds every module whose kind or Modbus service the modification changes.
    void init(modif const& m);
    // The first enabled engine-hours input, or null.
    discrete_input const* moto_inp() const;

    friend bool operator==(input_modules const& a, input_modules const& b) { return a.modules_ == b.modules_; }

private:
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

    std::vector<input_module> modules_;
};

} // namespace kit::family53
