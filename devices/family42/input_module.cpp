#include "family42/input_module.hpp"

#include "family42/analog_input.hpp"

#include <boost/format.hpp>

namespace kit::family42 {

namespace {

// A group of a board's inputs: a kind and a count. Kinds: an analog type, or one of these.
enum : int { D = -1, U = -2, F = -3 };

struct group {
    int kind;
    unsigned count;
};

struct board {
    unsigned value;
    std::vector<group> groups;
};

constexpr int tp = analog_input_definition::tp, tr3 = analog_input_definition::tr3, tr4 = analog_input_definition::tr4,
              cur = analog_input_definition::cur, pn = analog_input_definition::pn, ao = analog_input_definition::aout,
              aoi = analog_input_definition::aout_inp;

std::vector<board> const& internal_boards()
{
    static std::vector<board> const boards = {
        {0, {}},
        {1, {{D, 12}}},
        {6, {{cur, 2}, {D, 6}}},
        {39, {{cur, 4}, {D, 4}}},
        {7, {{cur, 4}, {tp, 4}}},
        {40, {{cur, 3}, {tp, 5}}},
        {41, {{cur, 2}, {tp, 6}}},
        {8, {{cur, 4}, {tr3, 3}}},
        {42, {{cur, 3}, {tr3, 4}}},
        {43, {{cur, 2}, {tr3, 5}}},
        {20, {{cur, 2}, {U, 3}}},
        {27, {{cur, 2}, {D, 4}, {tp, 2}}},
        {28, {{cur, 2}, {D, 4}, {tr3, 2}}},
        {16, {{ao, 1}, {aoi, 1}, {cur, 2}, {D, 4}}},
        {17, {{ao, 1}, {aoi, 1}, {cur, 2}, {tp, 4}}},
        {44, {{ao, 1}, {aoi, 1}, {cur, 1}, {tp, 5}}},
        {45, {{ao, 1}, {aoi, 1}, {tp, 6}}},
        {18, {{ao, 1}, {aoi, 1}, {cur, 2}, {tr3, 3}}},
        {46, {{ao, 1}, {aoi, 1}, {cur, 1}, {tr3, 4}}},
        {47, {{ao, 1}, {aoi, 1}, {tr3, 5}}},
        {30, {{ao, 1}, {aoi, 1}, {U, 3}}},
        {37, {{ao, 1}, {aoi, 1}, {D, 4}, {tp, 2}}},
        {38, {{ao, 1}, {aoi, 1}, {D, 4}, {tr3, 2}}},
    };
    return boards;
}

std::vector<board> const& external_boards()
{
    static std::vector<board> const boards = {
        {0, {}},
        {1, {{D, 8}}},
        {2, {{tp, 8}}},
        {3, {{tr3, 7}}},
        {4, {{tr4, 5}}},
        {6, {{cur, 2}, {D, 6}}},
        {7, {{cur, 4}, {tp, 4}}},
        {49, {{cur, 3}, {tp, 5}}},
        {50, {{cur, 2}, {tp, 6}}},
        {51, {{cur, 1}, {tp, 7}}},
        {8, {{cur, 4}, {tr3, 3}}},
        {52, {{cur, 3}, {tr3, 4}}},
        {53, {{cur, 2}, {tr3, 5}}},
        {54, {{cur, 1}, {tr3, 6}}},
        {9, {{cur, 8}}},
        {41, {}},
        {42, {{pn, 1}}},
        {44, {{pn, 4}}},
        {48, {{pn, 8}}},
    };
    return boards;
}

board const* find_board(std::vector<board> const& boards, unsigned value)
{
    for (auto const& b : boards)
        if (b.value == value)
            return &b;
    return nullptr;
}

std::unique_ptr<input> make_input(int kind)
{
    switch (kind) {
    case D: return std::make_unique<discrete_input>();
    case U: return std::make_unique<analog_input>();
    case F: {
        auto f = std::make_unique<discrete_input>();
        f->set_fake(true);
        return f;
    }
    default: {
        auto a = std::make_unique<analog_input>(analog_type(analog_input_definition::value_type(kind)));
        a->set_enabled(kind == ao);
        return a;
    }
    }
}

void expand(input_module::input_list& out, std::vector<group> const& groups)
{
    for (auto const& g : groups)
        for (unsigned i = 0; i < g.count; ++i)
            out.push_back(make_input(g.kind));
}

std::wstring board_text(std::wstring const& tag, std::wstring const& title)
{
    return L"\"" + tag + L" - " + title + L"\"";
}

} // namespace

input_module::unknown_module::unknown_module(int_module t)
    : exception(L"Неизвестный тип модуля " + board_text(t.tag(), t.title()))
{}

input_module::unknown_ext_module::unknown_ext_module(ext_module t)
    : exception(L"Неизвестный тип внешнего устройства " + board_text(t.tag(), t.title()))
{}

input_module::input_module(unsigned number, profile const& prof) : prof_(&prof)
{
    unit::set_num(number);
}

input_module::input_module(input_module const& o)
    : unit(o), prof_(o.prof_), int_type_(o.int_type_), ext_type_(o.ext_type_)
{
    unit::set_num(o.num());
    for (auto const& in : o.inputs_)
        inputs_.push_back(in->clone());
    renumber();
}

input_module& input_module::operator=(input_module const& o)
{
    if (this == &o)
        return *this;
    input_module copy(o);
    inputs_ = std::move(copy.inputs_);
    int_type_ = o.int_type_;
    ext_type_ = o.ext_type_;
    renumber();
    return *this;
}

void input_module::renumber()
{
    for (unsigned i = 0; i < inputs_.size(); ++i)
        inputs_[i]->set_num(num(), i);
}

input_module::input_list input_module::make_inputs(int_module t) const
{
    board const* b = find_board(internal_boards(), t.value());
    if (!b)
        throw unknown_module(t);
    input_list out;
    expand(out, b->groups);
    return out;
}

input_module::input_list input_module::make_inputs(ext_module t) const
{
    board const* b = find_board(external_boards(), t.value());
    if (!b)
        throw unknown_ext_module(t);
    input_list out;
    if (t.value() != 0 || !has_tail())
        expand(out, b->groups);
    if (has_tail()) {
        unsigned const n = unsigned(out.size());
        expand(out, {{F, MAX_AINPUTS - n}, {D, FIXED_COUNT}});
    }
    return out;
}

void input_module::take(input_list fresh)
{
    if (has_tail() && inputs_.size() == MAX_INPUTS && fresh.size() == MAX_INPUTS) {
        for (unsigned i = 0; i < MAX_AINPUTS; ++i)
            inputs_[i] = std::move(fresh[i]);
    } else {
        inputs_ = std::move(fresh);
    }
    renumber();
}

void input_module::set_int_type(int_module t)
{
    if (t == int_type_)
        return;
    input_list fresh = make_inputs(t);
    int_type_ = t;
    take(std::move(fresh));
}

void input_module::set_ext_type(ext_module t)
{
    if (t == ext_type_)
        return;
    input_list fresh = make_inputs(t);
    ext_type_ = t;
    take(std::move(fresh));
}

bool input_module::has_tail() const
{
    return num() == 1 && prof_->input_modules[num()].record > input::ANALOG_SIZE * MAX_AINPUTS;
}

void input_module::init_fixed()
{
    inputs_ = make_inputs(ext_module(0u));
    renumber();
}

void input_module::set_input(unsigned i, std::unique_ptr<input> in)
{
    inputs_[i] = std::move(in);
    if (inputs_[i])
        inputs_[i]->set_num(num(), i);
}

unsigned input_module::offset(input const& in) const
{
    unsigned const n = in.num();
    if (has_tail() && n >= MAX_AINPUTS)
        return input::ANALOG_SIZE * MAX_AINPUTS + input::DSC_SIZE * (n - MAX_AINPUTS);
    if (dynamic_cast<analog_input const*>(&in) || n < MAX_AINPUTS)
        return input::ANALOG_SIZE * n;
    return input::ANALOG_SIZE * (n - MAX_AINPUTS) + input::DSC_SIZE;
}

bool operator==(input_module const& a, input_module const& b)
{
    bool const same_type = a.is_int() ? a.int_type_ == b.int_type_ : a.ext_type_ == b.ext_type_;
    if (!same_type || a.inputs_.size() != b.inputs_.size())
        return false;
    for (unsigned i = 0; i < a.inputs_.size(); ++i)
        if (!(*a.inputs_[i] == *b.inputs_[i]))
            return false;
    return true;
}

void input_module::do_write(protocol& p) const
{
    if (empty())
        return;
    std::vector<unsigned char> block(prof_->input_modules[num()].record, 0);
    for (auto const& in : inputs_)
        in->pack(block.data() + offset(*in));
    p.write_mem(addr(), block);
}

void input_module::do_read(protocol& p)
{
    if (empty())
        return;
    std::vector<unsigned char> block(prof_->input_modules[num()].record, 0);
    p.read_mem(addr(), block);
    for (auto const& in : inputs_)
        in->unpack(block.data() + offset(*in));
}

void input_module::do_verify(protocol& p) const
{
    if (empty())
        return;
    input_module fresh(num(), *prof_);
    if (num() == 1)
        fresh.init_fixed();
    if (num() == 0)
        fresh.set_int_type(int_type_);
    else
        fresh.set_ext_type(ext_type_);
    fresh.read(p);
    for (unsigned i = 0; i < inputs_.size() && i < fresh.size(); ++i) {
        input const& mine = *inputs_[i];
        input const& theirs = fresh[i];
        if (mine.is_fake() || (!mine.is_enabled() && !theirs.is_enabled()))
            continue;
        if (!(mine == theirs))
            throw verify_error(*this, (boost::wformat(L"%s не совпадает") % theirs.name()).str());
    }
}

void input_module::do_save(s11n::storage& node) const
{
    if (is_int())
        node.put(L"type", int_type_);
    else
        node.put(L"type", ext_type_);
    for (auto const& in : inputs_)
        in->save(node.put_child(L"input"));
}

void input_module::do_load(s11n::storage const& node)
{
    if (is_int()) {
        node.get(L"type", int_type_);
        inputs_ = make_inputs(int_type_);
    } else {
        node.get(L"type", ext_type_);
        inputs_ = make_inputs(ext_type_);
    }
    renumber();
    unsigned n = 0;
    for (auto it = node.begin(); it != node.end() && n < inputs_.size(); ++it)
        if (it->name() == L"input")
            inputs_[n++]->load(*it);
}

void input_module::do_validate(validator& v) const
{
    for (auto const& in : inputs_)
        in->validate(v);
}

input_modules::input_modules(profile const& prof) : modules_{input_module(0, prof), input_module(1, prof)}
{
    modules_[1].init_fixed();
    init(modif(prof));
}

void input_modules::init(modif const& m)
{
    modules_[0].set_int_type(int_module(m.int_inps(0)));
    unsigned const slot2 = m.int_inps(1);
    if (slot2 == 0 || slot2 == 1)
        modules_[1].set_ext_type(ext_module(slot2));
    if (m.ext_inp() != 0)
        modules_[1].set_ext_type(ext_module(m.ext_inp()));
}

discrete_input const* input_modules::moto_inp() const
{
    for (auto const& m : modules_)
        for (unsigned i = 0; i < m.size(); ++i) {
            input const& in = m[i];
            if (!in.is_enabled() || !in.is_dsc(false))
                continue;
            auto const* d = dynamic_cast<discrete_input const*>(&in);
            if (!d)
                d = static_cast<analog_input const&>(in).dsc();
            if (d && d->is_moto())
                return d;
        }
    return nullptr;
}

void input_modules::do_read(protocol& p)
{
    for (auto& m : modules_)
        m.read(p);
}

void input_modules::do_write(protocol& p) const
{
    for (auto const& m : modules_)
        m.write(p);
}

void input_modules::do_verify(protocol& p) const
{
    for (auto const& m : modules_)
        m.verify(p);
}

void input_modules::do_save(s11n::storage& node) const
{
    for (auto const& m : modules_)
        m.save(node.put_child(L"module"));
}

void input_modules::do_load(s11n::storage const& node)
{
    unsigned n = 0;
    for (auto it = node.begin(); it != node.end() && n < MODULE_COUNT; ++it)
        if (it->name() == L"module")
            modules_[n++].load(*it);
}

void input_modules::do_validate(validator& v) const
{
    for (auto const& m : modules_)
        m.validate(v);
}

} // namespace kit::family42
