/*
 * Builds the inputs that each board type gives and moves them between memory, controller memory
 * and the storage document. A module's kind follows from its slot number, and kind and board type
 * together decide which inputs make_inputs creates and which controller block holds them. The set
 * of modules applies a modification's board types to its slots and remembers the inputs that a
 * type change discarded, so that they can return with their type. Inputs are owned by their module
 * and numbered by it whenever they are built, copied or replaced. Reading or loading the set first
 * drops what was remembered.
 */
#include "model/input_module.hpp"
#include "model/model_device.hpp"
#include "model/module_profile.hpp"
#include "model/unpack_item.hpp"
#include "model/storage.hpp"
#include "common/read_check.hpp"

#include <boost/format.hpp>

#include <algorithm>
#include <array>
#include <optional>

namespace kit {

// A half-open range over the profile's own table; nothing is copied, so the pointers last only as
// long as that table does.
auto input_module_definition::all() -> std::pair<entry const*, entry const*>
{
    auto const& rows = module_profile().tables.boards;
    return {rows.data(), rows.data() + rows.size()};
}

auto ext_input_module_definition::all() -> std::pair<entry const*, entry const*>
{
    auto const& rows = module_profile().tables.ext_modules;
    return {rows.data(), rows.data() + rows.size()};
}

namespace {

// Key and caption of a type, or its number and "неизвестный" when the table lacks it.
template <class E>
std::wstring type_text(unsigned type)
{
    for (auto p = E::table().first; p != E::table().second; ++p)
        if (unsigned(p->value) == type)
            return (boost::wformat(L"\"%s - %s\"") % p->record.tag % p->record.title).str();
    return (boost::wformat(L"\"%d - %s\"") % type % L"неизвестный").str();
}

} // namespace

// The shown number is the slot number plus the slot's module_shown: slot 2 with module_shown 1
// ends in "03". Slots without a module name fall back to the general caption.
std::wstring input_module::name() const
{
    auto const& slots = module_profile().names.slots;
    if (num() >= slots.size() || !slots[num()].module)
        return L"Входные каналы";
    auto const& s = slots[num()];
    return (boost::wformat(L"%s %02d") % s.module % (int(num()) + s.module_shown)).str();
}

// A type can be listed in the type table and still have no row of inputs; the message then shows
// its key and caption instead of a bare number.
input_module::unknown_module::unknown_module(unsigned type)
    : exception(L"Неизвестный тип модуля " + type_text<board_type>(type))
{}

input_module::unknown_ext_module::unknown_ext_module(unsigned type)
    : exception(L"Неизвестный тип внешнего устройства " + type_text<ext_board_type>(type))
{}

// Without a layout, numbers 0 to 3 are themselves the kinds, and number 5, for example, gives
// NONE. With a layout, a number past its end gives NONE.
unsigned input_module::get_mod_type_by_num(unsigned number)
{
    auto const layout = module_profile().input_layout;
    if (!layout.empty())
        return number < layout.size() ? layout[number].kind : NONE;
    return number <= EXT ? number : NONE;
}

// The board type starts as none, or as the default external type, and no inputs exist until a type
// is set or loaded.
input_module::input_module(unsigned number) : kind_(get_mod_type_by_num(number))
{
    unit::set_num(number);
}

input_module::input_module(input_module const& o)
    : unit(o), kind_(o.kind_), int_type_(o.int_type_), ext_type_(o.ext_type_)
{
    unit::set_num(o.num());
    for (auto const& p : o.inputs_)
        inputs_.push_back(p ? p->clone() : nullptr);
    // Copying an input does not carry its module number, so the clones are numbered again.
    for (unsigned i = 0; i < inputs_.size(); ++i)
        if (inputs_[i])
            inputs_[i]->set_num(num(), i);
}

input_module& input_module::operator=(input_module const& o)
{
    if (this == &o)
        return *this;
    // Cloning into a local first means that an exception while copying leaves this module as it
    // was. The number and kind_ belong to the slot and are not taken from o.
    input_module copy(o);
    int_type_ = copy.int_type_;
    ext_type_ = copy.ext_type_;
    inputs_ = std::move(copy.inputs_);
    for (unsigned i = 0; i < inputs_.size(); ++i)
        if (inputs_[i])
            inputs_[i]->set_num(num(), i);
    return *this;
}

// Entry i must already exist, as the index is not checked. A null p empties the entry, which is
// why the loops over inputs test each pointer.
void input_module::set_input(unsigned i, std::unique_ptr<input> p)
{
    if (p)
        p->set_num(num(), i);
    inputs_[i] = std::move(p);
}

namespace {

board_inputs const* find_board(std::span<board_inputs const> boards, unsigned type)
{
    for (auto const& b : boards)
        if (b.value == type)
            return &b;
    return nullptr;
}

} // namespace

// Rebuilds all inputs with default settings for a type number, read as an external type when the
// kind is EXT and as an internal type otherwise. The new list is assembled in v and moved in last,
// so an unknown type throws while the old inputs are still in place.
void input_module::make_inputs(unsigned type)
{
    std::vector<std::unique_ptr<input>> v;
    auto make = [&](board_inputs const& board) {
        for (input_group const& g : board.groups)
            for (unsigned i = 0; i < g.count; ++i)
                switch (g.kind) {
                case input_group::universal: v.push_back(std::make_unique<analog_input>()); break;
                case input_group::pneumatic:
                    v.push_back(std::make_unique<analog_input>(analog_type(analog_input_definition::pn), false));
                    break;
                case input_group::discrete:
                    v.push_back(std::make_unique<discrete_input>(discr_input_type(g.type)));
                    break;
                case input_group::typed:
                    v.push_back(std::make_unique<analog_input>(analog_type(analog_input_definition::value_type(g.type)),
                                                               false));
                    break;
                case input_group::aout: {
                    auto a = std::make_unique<analog_input>(analog_type(analog_input_definition::aout), false);
                    // An analog output has no enable flag to set (see has_enable_flag), so it is
                    // enabled from the start; otherwise do_verify could skip it as disabled.
                    a->set_enabled(true);
                    v.push_back(std::move(a));
                    break;
                }
                }
    };
    board_tables const& tables = module_profile().tables;
    // EXT has to be tested first: external types are numbered in their own table, so comparing
    // them with the internal constants below would mix two numberings.
    if (kind_ == EXT) {
        board_inputs const* b = find_board(tables.ext_inputs, type);
        if (!b)
            throw unknown_ext_module(type);
        make(*b);
    } else if (type == input_module_definition::none) {
    } else if (kind_ == INT) {
        board_inputs const* b = find_board(tables.int_inputs, type);
        if (!b)
            throw unknown_module(type);
        make(*b);
    } else if (type == input_module_definition::D) {
        // Type D gives two inputs on a BUTT module and eight on a DSCR one. On a module of kind
        // NONE it gives none, so such a module stays empty.
        if (kind_ == BUTT)
            make({1, {{input_group::discrete, MAX_BUTT_INPUTS, 1}}});
        else if (kind_ == DSCR)
            make({1, {{input_group::discrete, MAX_DSC_INPUTS, 0}}});
    } else {
        throw unknown_module(type);
    }
    for (unsigned i = 0; i < v.size(); ++i)
        v[i]->set_num(num(), i);
    inputs_ = std::move(v);
}

void input_module::set_int_type(board_type t)
{
    if (t == int_type_)
        return;
    // The type is recorded only after the inputs were built, so a throw leaves type and inputs
    // matching each other. The early return above keeps edited inputs when the same type is set
    // again.
    make_inputs(t.value());
    int_type_ = t;
}

void input_module::set_ext_type(ext_board_type t)
{
    if (t == ext_type_)
        return;
    make_inputs(t.value());
    ext_type_ = t;
}

bool operator==(input_module const& a, input_module const& b)
{
    if (a.kind_ != b.kind_ || !(a.int_type_ == b.int_type_) || a.inputs_.size() != b.inputs_.size())
        return false;
    for (unsigned i = 0; i < a.inputs_.size(); ++i)
        if (a.inputs_[i] && b.inputs_[i] && !(*a.inputs_[i] == *b.inputs_[i]))
            return false;
    return true;
}

namespace {

// The bytes of the analog-output record that travel: a short firmware's record ends before the
// next record begins.
unsigned aout_length(model_device const& dev)
{
    channel_profile const& prof = dev.profile();
    return prof.aout_short && dev.mod().ver() < prof.aout_full_from ? prof.aout_short : prof.aout.record;
}

} // namespace

// A profile with a layout names the block for each slot, so num() must lie inside that layout.
// Otherwise kind_ indexes the profile's blocks and must not be NONE; callers ensure this by
// returning early for an empty module.
record_block const& input_module::block(channel_profile const& prof) const
{
    if (!prof.input_layout.empty())
        return prof.input_layout[num()].block;
    bool const discrete_ext = is_ext() && ext_type_.value() == ext_input_module_definition::d12;
    return discrete_ext ? prof.discrete_ext : prof.inputs[kind_];
}

void input_module::do_write(protocol& p) const
{
    if (empty())
        return;
    auto const& dev = model_of(p);
    bool const newer = dev.is_new_firmware();
    record_block const& blk = block(dev.profile());
    // The buffer starts zeroed, so records without an input go out as zeros. Inputs numbered at or
    // above blk.count have no record in the block and are skipped.
    std::vector<byte_t> buf(blk.size());
    for (auto const& in : inputs_)
        if (in && in->num() < blk.count) {
            write_part(*in, buf.data() + in->num() * blk.record, blk.record);
            in->pack(buf.data() + in->num() * blk.record, blk.record);
        }
    p.write_mem(blk.addr(newer), buf.data(), unsigned(buf.size()));
    if (is_int() && inputs_[0] && inputs_[0]->is_aout()) {
        // An analog output also has a record of its own, in addition to its place in the block. It
        // is packed at full size, but only aout_length bytes are sent, so that a short firmware's
        // next record is not overwritten.
        std::vector<byte_t> rec(dev.profile().aout.record);
        inputs_[0]->pack(rec.data(), unsigned(rec.size()));
        p.write_mem(dev.profile().aout.addr(newer), rec.data(), aout_length(dev));
    }
}

void input_module::do_read(protocol& p)
{
    if (empty())
        return;
    auto const& dev = model_of(p);
    bool const newer = dev.is_new_firmware();
    record_block const& blk = block(dev.profile());
    std::vector<byte_t> buf(blk.size());
    p.read_mem(blk.addr(newer), buf.data(), unsigned(buf.size()));
    for (auto& in : inputs_)
        if (in && in->num() < blk.count) {
            byte_t const* rec = buf.data() + in->num() * blk.record;
            unpack_item(*in, [&] { in->unpack(rec, blk.record); });
            // The notes are gathered from the same bytes right after unpacking, since they tell
            // how the input now differs from its record.
            for (std::wstring& note : in->unheld(rec, blk.record))
                p.add_read_note(std::move(note));
        }
    if (is_int() && inputs_[0] && inputs_[0]->is_aout()) {
        // Read after the block, so values from this record replace those the block gave. The
        // unpacking gets the length that was really read; the rest of the buffer stays zero.
        unsigned const len = aout_length(dev);
        std::vector<byte_t> rec(dev.profile().aout.record);
        p.read_mem(dev.profile().aout.addr(newer), rec.data(), len);
        unpack_item(*inputs_[0], [&] { inputs_[0]->unpack(rec.data(), len); });
    }
}

void input_module::do_verify(protocol& p) const
{
    if (empty())
        return;
    // Reads the controller into a second module of the same number, and therefore the same kind,
    // and compares input by input, leaving this module untouched.
    input_module scratch(num());
    // make_inputs is called directly because the type setters return early when the type equals
    // the default, which would leave the scratch module without inputs. The types are set as well,
    // since block() looks at ext_type_.
    scratch.make_inputs(kind_ == EXT ? unsigned(ext_type_.value()) : unsigned(int_type_.value()));
    scratch.int_type_ = int_type_;
    scratch.ext_type_ = ext_type_;
    // What a short record leaves out is not the controller's to differ in.
    auto const* aout = is_int() && !inputs_.empty() ? dynamic_cast<analog_input const*>(inputs_[0].get()) : nullptr;
    auto* theirs = aout && aout->is_aout() ? dynamic_cast<analog_input*>(scratch.inputs_[0].get()) : nullptr;
    if (theirs)
        theirs->set_analog_out_leak(aout->analog_out_leak());
    scratch.read(p);
    for (unsigned i = 0; i < inputs_.size() && i < scratch.inputs_.size(); ++i) {
        input const* mine = inputs_[i].get();
        input const* got = scratch.inputs_[i].get();
        if (!mine || !got)
            continue;
        // Differences matter if either side is enabled; an input disabled on both sides may hold
        // different settings without failing.
        if ((mine->is_enabled() || got->is_enabled()) && !(*mine == *got))
            throw verify_error(*this, (boost::wformat(L"%s не совпадает") % got->name()).str());
    }
}

void input_module::do_save(s11n::storage& node) const
{
    bool const flag = module_profile().fitted_boards;
    if (is_ext())
        put_enum(node, L"type", ext_type_);
    else if (!flag)
        put_enum(node, L"type", int_type_);
    else if (kind_ != NONE)
        node.put(L"type", int_type_.value() != input_module_definition::none);
    for (auto const& in : inputs_)
        if (in)
            in->save(node.put_child(L"input"));
}

void input_module::do_load(s11n::storage const& node)
{
    bool fitted = false;
    if (is_ext())
        get_enum(node, L"type", ext_type_);
    else if (!module_profile().fitted_boards)
        get_enum(node, L"type", int_type_);
    else if (node.get(L"type", fitted))
        int_type_ = fitted ? input_module_definition::D : input_module_definition::none;
    // The inputs are rebuilt even if the type is unchanged, so settings missing from the document
    // start from their defaults and not from earlier edits. This must follow the reading of the
    // type.
    make_inputs(is_ext() ? unsigned(ext_type_.value()) : unsigned(int_type_.value()));
    unsigned i = 0;
    // Input nodes are matched by order, and those beyond the number of inputs the board has are
    // not loaded.
    for (auto it = node.begin(); it != node.end() && i < inputs_.size(); ++it)
        if (it->name() == L"input") {
            if (inputs_[i])
                inputs_[i]->load(*it);
            ++i;
        }
    // Counts the non-null inputs because do_save writes one node for each of those.
    unsigned const saved =
        unsigned(std::count_if(inputs_.begin(), inputs_.end(), [](auto const& in) { return bool(in); }));
    note_list_count(node, L"input", saved, *this);
}

void input_module::do_validate(validator& v) const
{
    for (auto const& in : inputs_)
        if (in)
            in->validate(v);
}

input_modules::input_modules()
    : m_{input_module(0), input_module(1), input_module(2), input_module(3),
         input_module(4), input_module(5), input_module(6), input_module(7)}
{
    init(modif());
}

input_modules::input_modules(input_modules const& o)
    : unit(o), m_{o.m_[0], o.m_[1], o.m_[2], o.m_[3], o.m_[4], o.m_[5], o.m_[6], o.m_[7]}, taken_(o.taken_)
{}

input_modules& input_modules::operator=(input_modules const& o)
{
    for (unsigned i = 0; i < MAX_SLOTS; ++i)
        m_[i] = o.m_[i];
    taken_ = o.taken_;
    return *this;
}

// Without a layout the count is at most MODULE_COUNT, so a profile with fewer input slots shortens
// it.
unsigned input_modules::size() const
{
    auto const& prof = module_profile();
    return prof.input_layout.empty() ? std::min(MODULE_COUNT, prof.input_slots) : unsigned(prof.input_layout.size());
}

void input_modules::init(modif const& m)
{
    // A module that lays out its own slots fits its boards itself.
    if (!module_profile().input_layout.empty())
        return;
    // Only three of the four entries are given: the empty last one marks the external slot, which
    // takes its type from ext_inp() below.
    std::array<std::optional<board_type>, MODULE_COUNT> types = {
        board_type(m.int_inps(0)), board_type(input_module_definition::D),
        board_type(m.is_discr_inps() ? input_module_definition::D : input_module_definition::none)};
    for (unsigned i = 0; i < MODULE_COUNT && i < size(); ++i) {
        // The copy must be taken before the type is set, because setting a new type destroys the
        // old inputs.
        input_module const was = m_[i];
        if (types[i])
            m_[i].set_int_type(*types[i]);
        else
            m_[i].set_ext_type(ext_board_type(m.ext_inp()));
        give_back(i, was);
    }
}

void input_modules::fit(unsigned slot, board_type t)
{
    input_module const was = m_[slot];
    m_[slot].set_int_type(t);
    give_back(slot, was);
}

void input_modules::fit(unsigned slot, ext_board_type t)
{
    input_module const was = m_[slot];
    m_[slot].set_ext_type(t);
    give_back(slot, was);
}

namespace {

// Comparing modules with == leaves out the external type, so same_board is needed as well.
bool same(input_module const& a, input_module const& b)
{
    return same_board(a, b) && a == b;
}

} // namespace

// A board the change took keeps its inputs as they were; one as an earlier change left it takes
// them back when its type comes back. A board the user changed since keeps the user's.
void input_modules::give_back(unsigned slot, input_module const& was)
{
    input_module& now = m_[slot];
    auto& t = taken_[slot];
    // Example: edited board A becomes B, and A is remembered with B as left. If B is untouched
    // when A returns, A's inputs come back. If B was edited, this test drops the memory and the
    // last branch remembers the edited B instead.
    if (t && !same(was, t->left))
        t.reset();
    if (t && same_board(t->before, now)) {
        now = t->before;
        t.reset();
    } else if (t) {
        // A further change over an untouched board, A to B to C, keeps A as the board to restore
        // and moves only the comparison point to C.
        t->left = now;
    } else if (!same_board(was, now)) {
        t = taken{was, now};
    }
}

// Searches slots in order and returns null when nothing matches. For a discrete input carried by a
// current input, it is the carrier's enable flag that counts. The module keeps ownership, so the
// pointer must not be held across a change of board type.
discrete_input const* input_modules::moto_inp() const
{
    for (auto const& mod : m_)
        for (unsigned i = 0; i < mod.size(); ++i) {
            input const* in = mod[i];
            if (!in || !in->is_enabled())
                continue;
            if (auto d = dynamic_cast<discrete_input const*>(in)) {
                if (d->is_moto())
                    return d;
            } else if (auto a = dynamic_cast<analog_input const*>(in)) {
                if (a->type().value() == analog_input_definition::cur && a->dsc() && a->dsc()->is_moto())
                    return a->dsc();
            }
        }
    return nullptr;
}

bool operator==(input_modules const& a, input_modules const& b)
{
    // All eight slots are compared, including those past size(); the remembered boards play no
    // part.
    for (unsigned i = 0; i < input_modules::MAX_SLOTS; ++i)
        if (!(a.m_[i] == b.m_[i]))
            return false;
    return true;
}

void input_modules::do_read(protocol& p)
{
    // Inputs remembered from before the read must not later replace what the controller supplied.
    taken_ = {};
    for (unsigned i = 0; i < size(); ++i)
        m_[i].read(p);
}

void input_modules::do_write(protocol& p) const
{
    for (unsigned i = 0; i < size(); ++i)
        m_[i].write(p);
}

void input_modules::do_verify(protocol& p) const
{
    // A mismatch throws out of the loop, so later slots are then not checked.
    for (unsigned i = 0; i < size(); ++i)
        m_[i].verify(p);
}

void input_modules::do_save(s11n::storage& node) const
{
    // A slot without inputs still writes its node, which keeps the nodes in step with the slots.
    for (unsigned i = 0; i < size(); ++i)
        m_[i].save(node.put_child(L"module"));
}

void input_modules::do_load(s11n::storage const& node)
{
    taken_ = {};
    load_list(node, L"module", m_, size(), *this);
}

void input_modules::do_validate(validator& v) const
{
    for (unsigned i = 0; i < size(); ++i)
        m_[i].validate(v);
}

} // namespace kit
