#include "family53/input_modules.hpp"

#include <boost/format.hpp>

namespace ORDIK_MODULE_NS::family53 {

input_module::input_module(unsigned position)
{
    set_num(position);
}

input_module::input_module(input_module const& o)
    : unit(o), int_type_(o.int_type_), ext_type_(o.ext_type_), etu_type_(o.etu_type_), modbus_(o.modbus_)
{
    set_num(o.num());
    for (unsigned i = 0; i < o.size(); ++i)
        set_input(i, o[i].clone());
}

input_module& input_module::operator=(input_module const& o)
{
    input_module copy(o);
    int_type_ = copy.int_type_;
    ext_type_ = copy.ext_type_;
    etu_type_ = copy.etu_type_;
    inputs_.swap(copy.inputs_);
    for (unsigned i = 0; i < size(); ++i)
        inputs_[i]->set_num(num(), i);
    return *this;
}

input_module::~input_module() = default;

std::wstring input_module::name() const
{
    return (boost::wformat(L"Входной модуль %02d") % input::display_mod_num(num())).str();
}

void input_module::set_input(unsigned i, std::unique_ptr<input> inp)
{
    if (!inp)
        return;
    if (inputs_.size() <= i)
        inputs_.resize(i + 1);
    inp->set_num(num(), i);
    inputs_[i] = std::move(inp);
}

void input_module::set_int_type(input_module_kind code)
{
    int_type_ = code;
    rebuild();
}

void input_module::set_ext_type(ext_input_module_kind code, bool modbus)
{
    ext_type_ = code;
    modbus_ = modbus;
    rebuild();
}

void input_module::set_etu_type(ext_etu_module_kind code, bool modbus)
{
    etu_type_ = code;
    modbus_ = modbus;
    rebuild();
}

void input_module::rebuild()
{
    inputs_.clear();
}

input_modules::input_modules()
{
    modules_.reserve(MODULE_CNT);
    for (unsigned p = 0; p < MODULE_CNT; ++p)
        modules_.emplace_back(p);
}

void input_modules::init(modif const& m)
{
    for (unsigned p = 0; p < modif::INT_INP_MODULE_CNT; ++p) {
        input_module_kind k = m.int_inps(p);
        if (p == 1 && m.is_t9a_used())
            k = input_module_definition::cur9;
        if (!(modules_[p].int_type() == k))
            modules_[p].set_int_type(k);
    }
    if (!(modules_[3].int_type() == input_module_definition::contact8))
        modules_[3].set_int_type(input_module_definition::contact8);
    bool const modbus = m.is_ext_modbus();
    for (unsigned i = 0; i < modif::EXT_INP_MODULE_CNT; ++i) {
        input_module& mod = modules_[4 + i];
        if (!(mod.ext_type() == m.ext_inps(i)) || mod.is_ext_modbus() != modbus)
            mod.set_ext_type(m.ext_inps(i), modbus);
    }
    for (unsigned i = 0; i < modif::EXT_ETU_CNT; ++i) {
        input_module& mod = modules_[12 + i];
        if (!(mod.etu_type() == m.ext_etu(i)) || mod.is_ext_modbus() != modbus)
            mod.set_etu_type(m.ext_etu(i), modbus);
    }
}

} // namespace ORDIK_MODULE_NS::family53
