/*
 * Builds the inputs of each board position from tables that map a board's value to groups of
 * inputs, and moves them to and from controller memory and documents. An input_module follows its
 * slot for the table, the numbering and the place of records; input_modules makes one module per
 * slot of the layout and passes calls on in slot order. Changing the kind makes fresh inputs,
 * merges them through take() and may bring back earlier settings. Inputs must exist before a read,
 * which unpacks into the ones in place. Whenever inputs are replaced, they must get their number
 * and placement again.
 */
#include "family42/input_module.hpp"
#include "common/read_check.hpp"

#include "family42/analog_input.hpp"
#include "model/storage.hpp"

#include <boost/format.hpp>

namespace kit::family42 {

namespace {

using D = input_group;

constexpr int tp = analog_input_definition::tp, tr3 = analog_input_definition::tr3, tr4 = analog_input_definition::tr4,
              cur = analog_input_definition::cur, pn = analog_input_definition::pn, ao = analog_input_definition::aout,
              aoi = analog_input_definition::aout_inp;

// A board the rows of a type's table do not name.
bool t_lacks(module_rows rows, board_kind const& b)
{
    for (auto p = rows.first; p != rows.second; ++p)
        if (p->value == b.value)
            return false;
    return true;
}

std::unique_ptr<input> make_input(int kind)
{
    // A kind that is not one of the marks is taken as an analog type code.
    switch (kind) {
    case D::dsc: return std::make_unique<discrete_input>();
    case D::uni: return std::make_unique<analog_input>();
    case D::filler: {
        auto f = std::make_unique<discrete_input>();
        f->set_fake(true);
        return f;
    }
    default: {
        auto a = std::make_unique<analog_input>(analog_type(analog_input_definition::value_type(kind)));
        // Of the channels made here a pure output starts enabled; the others start off.
        a->set_enabled(kind == ao);
        return a;
    }
    }
}

void expand(input_module::input_list& out, std::vector<input_group> const& groups, bool contacts)
{
    for (auto const& g : groups)
        for (unsigned i = 0; i < g.count; ++i) {
            // An input's place in the list becomes its number. Groups {cur, 2} and {dsc, 6} give
            // analog inputs 0 and 1 and contact inputs 2 to 7.
            out.push_back(make_input(g.kind));
            out.back()->set_from_dsc_mod(contacts);
        }
}

// A board without a caption is one the table lacks: named by its value alone.
std::wstring board_text(std::wstring const& tag, std::wstring const& title)
{
    return L"\"" + tag + (title.empty() ? L"" : L" - " + title) + L"\"";
}

} // namespace

board_table const& internal_boards()
{
    // Built on the first call and kept for the whole run, so slots can hold its address. Boards
    // are found by value, not by row order, but the order of groups sets the channels: value 16
    // has a pure output as input 0, a switchable channel as 1, cur inputs 2 and 3 and contacts 4
    // to 7. A board may carry fewer than eight inputs; value 8 has seven.
    static board_table const boards{
        &input_module_definition::all,
        &save_board_tag<input_module_definition>,
        &load_board_tag<input_module_definition>,
        {
            {0, {}},
            {1, {{D::dsc, 12}}, true},
            {6, {{cur, 2}, {D::dsc, 6}}},
            {39, {{cur, 4}, {D::dsc, 4}}},
            {7, {{cur, 4}, {tp, 4}}},
            {40, {{cur, 3}, {tp, 5}}},
            {41, {{cur, 2}, {tp, 6}}},
            {8, {{cur, 4}, {tr3, 3}}},
            {42, {{cur, 3}, {tr3, 4}}},
            {43, {{cur, 2}, {tr3, 5}}},
            {20, {{cur, 2}, {D::uni, 3}}},
            {27, {{cur, 2}, {D::dsc, 4}, {tp, 2}}},
            {28, {{cur, 2}, {D::dsc, 4}, {tr3, 2}}},
            {16, {{ao, 1}, {aoi, 1}, {cur, 2}, {D::dsc, 4}}},
            {17, {{ao, 1}, {aoi, 1}, {cur, 2}, {tp, 4}}},
            {44, {{ao, 1}, {aoi, 1}, {cur, 1}, {tp, 5}}},
            {45, {{ao, 1}, {aoi, 1}, {tp, 6}}},
            {18, {{ao, 1}, {aoi, 1}, {cur, 2}, {tr3, 3}}},
            {46, {{ao, 1}, {aoi, 1}, {cur, 1}, {tr3, 4}}},
            {47, {{ao, 1}, {aoi, 1}, {tr3, 5}}},
            {30, {{ao, 1}, {aoi, 1}, {D::uni, 3}}},
            {37, {{ao, 1}, {aoi, 1}, {D::dsc, 4}, {tp, 2}}},
            {38, {{ao, 1}, {aoi, 1}, {D::dsc, 4}, {tr3, 2}}},
        },
    };
    return boards;
}

board_table const& external_boards()
{
    // Values are separate from the internal table's: 42 is seven inputs there and a single pn
    // input here. Boards 0 and 41 carry no inputs but are still found, so choosing one does not
    // throw.
    static board_table const boards{
        &ext_input_module_definition::all,
        &save_board_tag<ext_input_module_definition>,
        &load_board_tag<ext_input_module_definition>,
        {
            {0, {}},
            {1, {{D::dsc, 8}}, true},
            {2, {{tp, 8}}},
            {3, {{tr3, 7}}},
            {4, {{tr4, 5}}},
            {6, {{cur, 2}, {D::dsc, 6}}},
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
        },
        true,
    };
    return boards;
}

board_kind const* board_table::find(unsigned value) const
{
    // A null result means the table does not list the value. make_inputs() turns that into an
    // exception, offer_kind() into a refusal and is_dsc() into false.
    for (auto const& b : kinds)
        if (b.value == value)
            return &b;
    return nullptr;
}

std::wstring board_table::tag(unsigned value) const
{
    // A table without rows starts with p null, skips the loop and uses the number itself as the
    // tag.
    for (auto p = rows ? rows().first : nullptr; p && p != rows().second; ++p)
        if (p->value == value)
            return p->record.tag;
    return std::to_wstring(value);
}

std::wstring board_table::title(unsigned value) const
{
    for (auto p = rows ? rows().first : nullptr; p && p != rows().second; ++p)
        if (p->value == value)
            return p->record.title;
    return {};
}

void save_board_flag(s11n::storage& node, unsigned value)
{
    node.put(L"type", value != 0);
}

void load_board_flag(s11n::storage const& node, unsigned& value)
{
    // Starting from the present value keeps the flag when the node has no type, though a value
    // such as 6 comes out as 1.
    bool fitted = value != 0;
    node.get(L"type", fitted);
    value = fitted ? 1 : 0;
}

// The boards of the vt layout: the family's with their own captions,
// twelve contact inputs on an external board 1 and no pneumatic outputs.
board_table const& vt_internal_boards()
{
    static board_table const boards = [] {
        // Works on a copy, so the family's own table stays whole for the layouts that use it.
        board_table t = internal_boards();
        t.rows = &input_module_definition::vt;
        // A board the caption rows do not name leaves the table, and find() then treats it as
        // unknown.
        std::erase_if(t.kinds, [](board_kind const& b) { return t_lacks(input_module_definition::vt(), b); });
        t.refuses_unknown = true;
        return t;
    }();
    return boards;
}

board_table const& vt_external_boards()
{
    static board_table const boards = [] {
        board_table t = external_boards();
        t.rows = &ext_input_module_definition::vt;
        // Saving a value the vt rows lack falls back to the family's tag, while loading a tag they
        // lack throws.
        t.save = &save_board_row<ext_input_module_definition::vt, ext_input_module_definition>;
        t.load = &load_board_row<ext_input_module_definition::vt, ext_input_module_definition>;
        std::erase_if(t.kinds, [](board_kind const& b) { return t_lacks(ext_input_module_definition::vt(), b); });
        for (board_kind& b : t.kinds)
            if (b.value == 1)
                b.groups = {{D::dsc, 12}};
        t.refuses_unknown = true;
        return t;
    }();
    return boards;
}

input_slot vt_slot(board_table const& boards, unsigned n)
{
    // The slot keeps the address of boards, so the table must outlive it. Position 1 numbers its
    // channels from 12, with a contact board too. The stride stays 0, so offset() places records
    // by their kind.
    return {.boards = &boards,
            .first = 12 * n,
            .dsc_first = 12 * n,
            .leds = true,
            .lim_change_bit = 3,
            .missing_alarm_off = true};
}

input_module::unknown_module::unknown_module(int_module t) : unknown_module(t.tag(), t.title())
{}

input_module::unknown_module::unknown_module(std::wstring const& tag, std::wstring const& title)
    : exception(L"Неизвестный тип модуля " + board_text(tag, title))
{}

input_module::unknown_ext_module::unknown_ext_module(ext_module t) : unknown_ext_module(t.tag(), t.title())
{}

input_module::unknown_ext_module::unknown_ext_module(std::wstring const& tag, std::wstring const& title)
    : exception(L"Неизвестный тип внешнего устройства " + board_text(tag, title))
{}

// Keeps a pointer to the slot, which must therefore outlive the module. No inputs are made here;
// init_fixed(), set_kind() or a load does that.
input_module::input_module(unsigned number, input_slot const& slot, area image) : slot_(&slot), image_(image)
{
    unit::set_num(number);
}

input_module::input_module(input_module const& o)
    : unit(o), slot_(o.slot_), image_(o.image_), kind_(o.kind_), refused_(o.refused_), taken_(o.taken_)
{
    unit::set_num(o.num());
    // The module owns its inputs, so they are cloned. An empty place stays empty to keep the
    // numbers of those after it.
    for (auto const& in : o.inputs_)
        inputs_.push_back(in ? in->clone() : nullptr);
    renumber();
}

input_module& input_module::operator=(input_module const& o)
{
    if (this == &o)
        return *this;
    // Cloning comes first, so an exception there leaves this module as it was. Slot, image and
    // number stay this module's own, which is why renumber() follows: the clones carry the
    // placement of o.
    input_module copy(o);
    inputs_ = std::move(copy.inputs_);
    taken_ = o.taken_;
    if (slot_->assign_kind) {
        kind_ = o.kind_;
        refused_ = o.refused_;
    }
    renumber();
    return *this;
}

bool input_module::is_dsc() const
{
    board_kind const* b = slot_->boards->find(kind_);
    return b && b->contacts;
}

void input_module::place(input& in) const
{
    in.set_num(num(), in.num());
    // Contact boards may start their numbering elsewhere, so kind_ must be up to date before an
    // input is placed.
    in.set_first(is_dsc() ? slot_->dsc_first : slot_->first);
    in.set_leds(slot_->leds);
    in.set_lim_change_bit(slot_->lim_change_bit);
    in.set_missing_alarm_off(slot_->missing_alarm_off);
    in.set_dsc_code(slot_->dsc_code);
}

void input_module::renumber()
{
    for (unsigned i = 0; i < inputs_.size(); ++i)
        if (inputs_[i]) {
            // The index goes in first, since place() reads it back through in.num().
            inputs_[i]->set_num(num(), i);
            place(*inputs_[i]);
        }
}

input_module::input_list input_module::make_inputs(unsigned kind) const
{
    board_table const& table = *slot_->boards;
    board_kind const* b = table.find(kind);
    if (!b) {
        if (table.external)
            throw unknown_ext_module(table.tag(kind), table.title(kind));
        throw unknown_module(table.tag(kind), table.title(kind));
    }
    input_list out;
    // Board 0 on a position with fixed contacts adds nothing of its own; the padding below fills
    // the list.
    if (kind != 0 || !can_fixed())
        expand(out, b->groups, b->contacts);
    if (slot_->fixed_board)
        for (unsigned i = MAX_AINPUTS; i < out.size(); ++i)
            out[i]->set_enabled(false);
    if (can_fixed()) {
        // Fillers bring the board up to MAX_AINPUTS, so the fixed contacts get the same numbers
        // whatever is fitted. With a limit of eight, a board of five inputs gets three fillers.
        // The subtraction is unsigned, so a board here must not carry more inputs than the limit.
        unsigned const n = unsigned(out.size());
        expand(out, {{D::filler, MAX_AINPUTS - n}, {D::dsc, FIXED_COUNT}}, false);
    }
    return out;
}

void input_module::take(input_list fresh)
{
    // With both lists full, just the first MAX_AINPUTS inputs are exchanged and the rest keep
    // their objects and settings. Otherwise, as on a first filling, the whole list is replaced.
    if ((can_fixed() || slot_->fixed_board) && inputs_.size() == MAX_INPUTS && fresh.size() == MAX_INPUTS) {
        for (unsigned i = 0; i < MAX_AINPUTS; ++i)
            inputs_[i] = std::move(fresh[i]);
    } else {
        inputs_ = std::move(fresh);
    }
    renumber();
}

void input_module::set_kind(unsigned kind)
{
    // Choosing the fitted kind again keeps the inputs and their settings.
    if (kind == kind_)
        return;
    input_module const was(*this);
    // make_inputs() throws for an unknown kind, so it runs before the module changes. kind_ must
    // then be set ahead of take(), whose renumber() asks is_dsc() which first channel applies.
    input_list fresh = make_inputs(kind);
    kind_ = kind;
    take(std::move(fresh));
    give_back(was);
}

// The board as an earlier change left it takes back the inputs that change found.
void input_module::give_back(input_module const& was)
{
    // Two states match when their kinds are equal. Restoring clones the kept inputs, as the
    // earlier state comes in as const, and renumbers them for this position.
    kit::give_back(
        *this, &input_module::taken_, was,
        [](input_module const& a, input_module const& b) { return a.kind_ == b.kind_; },
        [this](input_module const& before) {
            inputs_.clear();
            for (auto const& in : before.inputs_)
                inputs_.push_back(in ? in->clone() : nullptr);
            renumber();
        });
}

void input_module::offer_kind(unsigned kind)
{
    // An unlisted kind does not throw here: board and inputs stay, and the value waits in refused_
    // for do_validate() to report. Clearing it first lets a later listed kind withdraw the
    // refusal.
    refused_.reset();
    if (slot_->boards->find(kind))
        set_kind(kind);
    else
        refused_ = kind;
}

void input_module::init_fixed()
{
    // Goes round set_kind(), which returns at once when the kind is already 0 and would make no
    // inputs. The full list made here also lets take() keep the fixed contacts later.
    inputs_ = make_inputs(0u);
    renumber();
}

void input_module::set_input(unsigned i, std::unique_ptr<input> in)
{
    // i must be below the present size. A null input empties the place, and the loops over the
    // inputs skip it.
    inputs_[i] = std::move(in);
    if (inputs_[i]) {
        inputs_[i]->set_num(num(), i);
        place(*inputs_[i]);
    }
}

area input_module::area_of() const
{
    // A contact board has an area of its own just in a stride position that names one. do_read()
    // and do_write() size their block by this answer.
    if (slot_->stride && is_dsc() && slot_->dsc_image.addr)
        return slot_->dsc_image;
    return image_;
}

unsigned input_module::offset(input const& in) const
{
    unsigned const n = in.num();
    if (slot_->stride)
        return slot_->stride * n;
    // Fixed contacts follow the analog records without gaps: with a limit of eight, input 9 lies
    // at 40 * 8 + 18 = 338.
    if (can_fixed() && n >= MAX_AINPUTS)
        return input::ANALOG_SIZE * MAX_AINPUTS + input::DSC_SIZE * (n - MAX_AINPUTS);
    if (dynamic_cast<analog_input const*>(&in) || n < MAX_AINPUTS)
        return input::ANALOG_SIZE * n;
    // Contacts past the limit use the spare end of the 40-byte places, behind the 18-byte record
    // already there: input 8 lies at 18 and input 11 at 40 * 3 + 18 = 138. Two contact records
    // take 36 bytes, so the next place is not touched.
    return input::ANALOG_SIZE * (n - MAX_AINPUTS) + input::DSC_SIZE;
}

bool operator==(input_module const& a, input_module const& b)
{
    if ((a.slot_->compare_kind && a.kind_ != b.kind_) || a.inputs_.size() != b.inputs_.size())
        return false;
    // A place empty on either side counts as equal.
    for (unsigned i = 0; i < a.inputs_.size(); ++i)
        if (a.inputs_[i] && b.inputs_[i] && !(*a.inputs_[i] == *b.inputs_[i]))
            return false;
    return true;
}

void input_module::do_write(protocol& p) const
{
    if (empty())
        return;
    // The area is written whole, so bytes outside the records go out as zeros. Its size must reach
    // past the last record: eight places of 40 bytes and four contacts of 18 need 392.
    std::vector<unsigned char> block(area_of().size, 0);
    for (auto const& in : inputs_)
        if (in) {
            write_part(*in, block.data() + offset(*in), in->record_size());
            in->pack(block.data() + offset(*in));
        }
    p.write_mem(addr(), block);
}

void input_module::do_read(protocol& p)
{
    // Inputs kept from an earlier kind change are dropped, as the settings read now take over.
    taken_.reset();
    if (empty())
        return;
    std::vector<unsigned char> block(area_of().size, 0);
    p.read_mem(addr(), block);
    for (auto const& in : inputs_)
        if (in) {
            // The record is read by the kind of input in place; the kind itself is not taken from
            // the controller here.
            unsigned char const* r = block.data() + offset(*in);
            in->unpack(r);
            // A board of one kind reads a record of another kind as its own: the read says so.
            auto const* a = dynamic_cast<analog_input const*>(in.get());
            if (a && in->record_size() == input::ANALOG_SIZE)
                for (std::wstring& note : a->unheld(r))
                    p.add_read_note(std::move(note));
        }
}

void input_module::do_verify(protocol& p) const
{
    if (empty())
        return;
    // Reads into a separate module of the same position and kind, so this one's settings stay as
    // they are.
    input_module fresh(num(), *slot_, image_);
    // set_kind() makes no inputs when the kind does not change, so these positions get theirs
    // beforehand.
    if (can_fixed() || slot_->fixed_board)
        fresh.init_fixed();
    fresh.set_kind(kind_);
    fresh.read(p);
    for (unsigned i = start_idx(); i < inputs_.size() && i < fresh.size(); ++i) {
        if (!inputs_[i] || !fresh.inputs_[i])
            continue;
        input const& mine = *inputs_[i];
        input const& theirs = fresh[i];
        // Inputs inactive on both sides may differ freely; one active on a single side is still
        // compared.
        if (mine.is_fake() || (!mine.is_enabled() && !theirs.is_enabled()))
            continue;
        if (!(mine == theirs))
            throw verify_error(*this, (boost::wformat(L"%s не совпадает") % theirs.name()).str());
    }
}

void input_module::do_save(s11n::storage& node) const
{
    slot_->boards->save(node, kind_);
    for (auto const& in : inputs_)
        if (in)
            in->save(node.put_child(L"input"));
}

void input_module::do_load(s11n::storage const& node)
{
    taken_.reset();
    // The kind comes first, then fresh inputs of that kind, then their settings. Without
    // set_kind() even an unchanged kind starts from newly made inputs, so earlier settings do not
    // show through.
    slot_->boards->load(node, kind_);
    inputs_ = make_inputs(kind_);
    renumber();
    // do_save() writes a node for each input present, so the same count is expected back.
    unsigned const saved =
        unsigned(std::count_if(inputs_.begin(), inputs_.end(), [](auto const& in) { return bool(in); }));
    load_list(node, L"input", inputs_, saved, [&] { return name() + L" " + std::to_wstring(num() + 1) + L", входы"; });
}

void input_module::do_validate(validator& v) const
{
    // The exception object is made for its message and is not thrown.
    if (refused_)
        check(v, false, unknown_module(int_module(*refused_)).message(), 0);
    for (auto const& in : inputs_)
        if (in)
            in->validate(v);
}

namespace {

std::vector<input_module> modules_of(input_layout const& layout, profile const* prof)
{
    std::vector<input_module> out;
    for (unsigned i = 0; i < layout.slots.size(); ++i) {
        input_slot const& slot = layout.slots[i];
        area image = slot.image;
        // A profile replaces the slot's area by index, so it needs an entry for each slot. The
        // modules point into layout.slots, which must stay unchanged while they live.
        if (prof)
            image = {prof->input_modules[i].addr, prof->input_modules[i].record};
        out.emplace_back(i, slot, image);
    }
    return out;
}

} // namespace

input_modules::input_modules(profile const& prof) : layout_(&prof.inputs()), modules_(modules_of(*layout_, &prof))
{
    // Fixed inputs have to be there before init() fits a board, so that take() finds a full list
    // and keeps them.
    for (auto& m : modules_)
        if (m.can_fixed() || m.slot().fixed_board)
            m.init_fixed();
    init(modif(prof));
}

input_modules::input_modules(input_layout const& layout) : layout_(&layout), modules_(modules_of(layout, nullptr))
{}

void input_modules::init(modif const& m)
{
    // A layout's own init takes over entirely; the rule below is for the family's two positions.
    if (layout_->init) {
        layout_->init(*this, m);
        return;
    }
    modules_[0].set_kind(m.int_inps(0));
    // The second position takes 0 or 1 from the internal setting and passes over other values; a
    // nonzero external board then wins. With 1 and 9 it ends on board 9, with 1 and 0 on board 1.
    unsigned const slot2 = m.int_inps(1);
    if (slot2 == 0 || slot2 == 1)
        modules_[1].set_kind(slot2);
    if (m.ext_inp() != 0)
        modules_[1].set_kind(m.ext_inp());
}

discrete_input const* input_modules::moto_inp() const
{
    // Searches in slot order, then by number. The result still belongs to its module and is lost
    // when the inputs there are replaced.
    for (auto const& m : modules_)
        for (unsigned i = 0; i < m.size(); ++i) {
            if (!m.at(i))
                continue;
            input const& in = m[i];
            if (!in.is_enabled() || !in.is_dsc(false))
                continue;
            auto const* d = dynamic_cast<discrete_input const*>(&in);
            // is_dsc(false) held but this is no discrete_input, so it is an analog input that
            // emulates a contact and the static_cast fits. Returning the carried contact input
            // lets check_moto() recognise itself by address.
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
    // The layout fixes the number of modules, so their present count is the one expected in the
    // node.
    load_list(node, L"module", modules_, unsigned(modules_.size()), *this);
}

void input_modules::do_validate(validator& v) const
{
    for (auto const& m : modules_)
        m.validate(v);
}

} // namespace kit::family42
