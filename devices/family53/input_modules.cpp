/*
 * Builds the input channels of each module position from the kind of board or device there, and
 * moves them between memory, the controller and the document. The position number governs
 * everything: which of the three type members counts, how many inputs of which record size fit,
 * and where the block and the Modbus entries lie. A type change goes through rebuild(), which
 * makes a fresh list of inputs, and then give_back(), which can restore earlier ones. Types must
 * be set before a read, since reading fills existing inputs and does not create them. The list of
 * modules takes its kinds from the device modification in init() and passes other operations on in
 * position order.
 */
#include "family53/input_modules.hpp"
#include "common/read_check.hpp"
#include "family53/analog_input.hpp"
#include "family53/family_device.hpp"
#include "family53/modbus_chan.hpp"
#include "family53/pulse_input.hpp"

#include "model/fields.hpp"
#include "model/fields/views.hpp"
#include "model/storage.hpp"
#include "model/verify_items.hpp"

#include "common/device.hpp"

#include <boost/format.hpp>

#include <algorithm>
#include <functional>

namespace kit::family53 {

namespace {

using inputs_t = std::deque<std::unique_ptr<input>>;

// Calls the maker once per input, so that no two slots share an object.
void add(inputs_t& to, unsigned n, std::function<std::unique_ptr<input>()> const& make)
{
    for (unsigned i = 0; i < n; ++i)
        to.push_back(make());
}

auto discrete()
{
    return [] {
        auto d = std::make_unique<discrete_input>();
        // Switched on explicitly because a new input may start off, as the profile says; rebuild()
        // switches Modbus inputs off again.
        d->set_enabled(true);
        return d;
    };
}

auto analog(analog_input_definition::value_type t, bool uni = false)
{
    return [t, uni] { return std::make_unique<analog_input>(t, uni); };
}

// Combined boards: codes pt, pt + 1, ... give 4, 3, ... current inputs and 4, 5, ... thermocouples;
// codes st, st + 1, ... as many current inputs and `st_first`, `st_first` + 1, ... resistance thermometers.
void combined(inputs_t& to, unsigned code, unsigned pt, unsigned st, unsigned st_first)
{
    // Relies on all pt codes lying below the st codes, and k must not exceed 4 or the unsigned 4 -
    // k would wrap. With k = 1 a thermocouple board gets 3 current inputs and 5 thermocouples; a
    // resistance board gets 3 and st_first + 1, so 8 in all for st_first 4 and 7 for st_first 3.
    bool const thermocouple = code < st;
    unsigned const k = code - (thermocouple ? pt : st);
    add(to, 4 - k, analog(analog_input_definition::cur));
    if (thermocouple)
        add(to, 4 + k, analog(analog_input_definition::tp));
    else
        add(to, st_first + k, analog(analog_input_definition::tr3));
}

// Distance in bytes between the blocks of neighbouring positions with wide records.
constexpr unsigned INT_BLOCK = 360;
// Start of the block of position 9; later positions follow every NARROW_BLOCK bytes.
constexpr unsigned NARROW_BLOCK_ADDR = 3032;
constexpr unsigned NARROW_BLOCK = 228;
// The first position that has Modbus entries.
constexpr unsigned MODBUS_POSITION = 4;

} // namespace

input_module::unknown_module::unknown_module(unsigned code)
    : exception(boost::wformat(L"Неизвестный тип модуля \"%s - %s\"") % input_module_kind(code).tag()
                % input_module_kind(code).title())
{}

input_module::unknown_ext_module::unknown_ext_module(unsigned code)
    : exception(boost::wformat(L"Неизвестный тип внешнего устройства \"%s - %s\"") % ext_input_module_kind(code).tag()
                % ext_input_module_kind(code).title())
{}

input_module::discrete_only_position::discrete_only_position(unsigned position, unsigned code)
    : exception(boost::wformat(L"Входной модуль %02d принимает только дискретный модуль, а не \"%s - %s\"")
                % input::display_mod_num(position) % ext_input_module_kind(code).tag()
                % ext_input_module_kind(code).title())
{}

input_module::input_module(unsigned position)
{
    unit::set_num(position);
}

input_module::input_module(input_module const& o)
    : unit(o),
      int_type_(o.int_type_),
      ext_type_(o.ext_type_),
      etu_type_(o.etu_type_),
      modbus_(o.modbus_),
      taken_(o.taken_)
{
    unit::set_num(o.num());
    // Inputs are cloned, so the copies share nothing. A kind has to override do_clone(), because
    // the base returns null and set_input() skips null.
    for (unsigned i = 0; i < o.size(); ++i)
        set_input(i, o[i].clone());
}

input_module& input_module::operator=(input_module const& o)
{
    if (this == &o)
        return *this;
    // Cloning into a temporary first means that an exception there leaves this module untouched.
    input_module copy(o);
    int_type_ = copy.int_type_;
    ext_type_ = copy.ext_type_;
    etu_type_ = copy.etu_type_;
    modbus_ = copy.modbus_;
    inputs_.swap(copy.inputs_);
    taken_ = o.taken_;
    // The assigned module keeps its own position, so the inputs taken over, which carry the
    // source's number, are renumbered.
    for (unsigned i = 0; i < size(); ++i)
        inputs_[i]->set_num(num(), i);
    return *this;
}

input_module::~input_module() = default;

std::wstring input_module::name() const
{
    return (boost::wformat(L"Входной модуль %02d") % input::display_mod_num(num())).str();
}

// Where the profile asks for captions the kind's full title is shown, otherwise its abbreviation.
// In both cases position 1 shows "ТО" when the modification uses T9A, whatever type the module
// holds.
std::wstring input_module::descr(modif const& m) const
{
    if (module_profile().caption_descr) {
        std::wstring const kind = num() == 1 && m.is_t9a_used() ? L"ТО"
                                  : is_int()                    ? int_type_.record().title
                                                                : ext_type_.record().title;
        return name() + L" (" + kind + L")";
    }
    std::wstring s;
    if (num() == 1 && m.is_t9a_used())
        s = L"ТО";
    else if (is_int())
        s = int_type_.record().shrt;
    else if (is_ext())
        s = modbus_ ? (num() <= 8 ? L"МА" : L"МД") : ext_type_.record().shrt;
    else if (is_etu())
        s = etu_type_ == ext_etu_module_definition::fitted ? L"Д1" : modbus_ ? L"МД" : L"";
    return name() + L" (" + s + L")";
}

// Takes ownership and gives the input its place; null is ignored. Fill slots from 0 upwards, since
// growing the list leaves null pointers in skipped slots and the loops here dereference every
// slot.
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
    // Own boards never work over Modbus, so the flag is dropped even when the type stays the same.
    modbus_ = false;
    if (int_type_ == code)
        return;
    // The snapshot has to be taken before the type changes: it holds the inputs that rebuild() is
    // about to discard.
    input_module const was(*this);
    int_type_ = code;
    rebuild();
    give_back(was);
}

void input_module::set_ext_type(ext_input_module_kind code, bool modbus)
{
    // Both values shape the input list, so only when neither changes are the present inputs and
    // their settings kept.
    if (ext_type_ == code && modbus_ == modbus)
        return;
    input_module const was(*this);
    ext_type_ = code;
    modbus_ = modbus;
    rebuild();
    give_back(was);
}

void input_module::set_etu_type(ext_etu_module_kind code, bool modbus)
{
    if (etu_type_ == code && modbus_ == modbus)
        return;
    input_module const was(*this);
    etu_type_ = code;
    modbus_ = modbus;
    rebuild();
    give_back(was);
}

// The module as an earlier change left it takes back the inputs that change found.
void input_module::give_back(input_module const& was)
{
    // Compares the three types and the Modbus flag, not the inputs: on one position these fix the
    // number and kinds of inputs, so a list from a module of the same kind fits this one.
    auto const same_kind = [](input_module const& a, input_module const& b) {
        return a.int_type_ == b.int_type_ && a.ext_type_ == b.ext_type_ && a.etu_type_ == b.etu_type_
               && a.modbus_ == b.modbus_;
    };
    // Inputs come back as clones, leaving the remembered module intact.
    kit::give_back(*this, &input_module::taken_, was, same_kind, [this](input_module const& before) {
        inputs_.clear();
        for (unsigned i = 0; i < before.size(); ++i)
            set_input(i, before[i].clone());
    });
}

// Codes of the three type lists are separate numberings, so a code means something only together
// with the position.
unsigned input_module::code() const
{
    if (is_int())
        return unsigned(int_type_.value());
    if (is_ext())
        return unsigned(ext_type_.value());
    return unsigned(etu_type_.value());
}

void input_module::rebuild()
{
    using a = analog_input_definition;
    // The new list is built aside and swapped in at the end, so an exception for an unknown type
    // leaves the old inputs in place. All inputs are new, with default settings.
    inputs_t made;
    if (is_int()) {
        using d = input_module_definition;
        switch (int_type_.value()) {
        case d::none:
        case d::ex_v:
        case d::ex_vv: break;
        case d::contact8: add(made, 8, discrete()); break;
        case d::dd16: add(made, 16, discrete()); break;
        case d::pulse8: add(made, 8, [] { return std::make_unique<pulse_input>(); }); break;
        case d::tc8: add(made, 8, analog(a::tp)); break;
        case d::rtd3: add(made, 8, analog(a::tr3)); break;
        case d::rtd4: add(made, 8, analog(a::tr4)); break;
        case d::univ8: add(made, 8, analog(a::tp, true)); break;
        case d::pt7:
        case d::pt7a:
        case d::pt7b:
        case d::pt7c:
        case d::st8:
        case d::st8a:
        case d::st8b:
        // Own boards pass 4 as the first count of resistance thermometers, which makes 8 inputs
        // for each of these codes.
        case d::st8c: combined(made, unsigned(int_type_.value()), d::pt7, d::st8, 4); break;
        case d::cur9: add(made, 8, analog(a::cur)); break;
        case d::cur9n: add(made, 8, analog(a::cur, true)); break;
        default: throw unknown_module(unsigned(int_type_.value()));
        }
    } else if (is_ext() && modbus_) {
        // Over Modbus the external type is ignored: positions 4 to 8 get 8 analog inputs,
        // positions 9 to 11 get 12 discrete ones.
        if (num() <= 8)
            add(made, 8, analog(a::cur));
        else
            add(made, 12, discrete());
    } else if (is_ext()) {
        using d = ext_input_module_definition;
        // From position 9 on block() has only discrete records, so other kinds are refused before
        // any input is made.
        if (num() > 8 && ext_type_ != d::none && ext_type_ != d::d1)
            throw discrete_only_position(num(), unsigned(ext_type_.value()));
        switch (ext_type_.value()) {
        case d::none: break;
        case d::d1: add(made, 12, discrete()); break;
        case d::p2: add(made, 8, analog(a::tp)); break;
        case d::s3: add(made, 7, analog(a::tr3)); break;
        case d::s4: add(made, 5, analog(a::tr4)); break;
        case d::dt6:
            add(made, 2, analog(a::cur));
            add(made, 6, discrete());
            break;
        case d::pt7:
        case d::pt7a:
        case d::pt7b:
        case d::pt7c:
        case d::st8:
        case d::st8a:
        case d::st8b:
        // External resistance boards start from 3 thermometers, so they have 7 inputs, while the
        // thermocouple ones still have 8.
        case d::st8c: combined(made, unsigned(ext_type_.value()), d::pt7, d::st8, 3); break;
        case d::ta9: add(made, 8, analog(a::cur)); break;
        case d::pn4: add(made, 4, analog(a::pn)); break;
        case d::pn8: add(made, 8, analog(a::pn)); break;
        default: throw unknown_ext_module(unsigned(ext_type_.value()));
        }
    } else if (is_etu() && (modbus_ || etu_type_ == ext_etu_module_definition::fitted)) {
        // Without a fitted module or Modbus the position has no inputs, and reads and writes then
        // skip it.
        add(made, 12, discrete());
    }
    if (is_ext_modbus())
        for (auto& i : made) {
            // The channel is told whether its input is discrete, which later decides the Modbus
            // groups it accepts in validation.
            i->set_modbus(std::make_unique<modbus_chan>(dynamic_cast<discrete_input*>(i.get()) != nullptr));
            // Modbus inputs start off whatever their maker set, until the user or a document
            // enables them.
            i->set_enabled(false);
        }
    inputs_.swap(made);
    for (unsigned i = 0; i < size(); ++i)
        inputs_[i]->set_num(num(), i);
}

// Position 3 has a block elsewhere, so later wide positions count one stride less: position 2
// starts at 720, position 4 at 360 * 3 = 1080 and position 8 at 2520. Narrow ones start at 3032
// for position 9, 3260 for position 10 and 4172 for position 14.
input_module::layout input_module::block() const
{
    unsigned const p = num();
    if (p <= 2)
        return {INT_BLOCK * p, 8, scaled_input::RECORD_SIZE};
    if (p == 3)
        return {module_profile().memory.discrete_inputs.before_mid, 8, discrete_input::RECORD_SIZE};
    if (p <= 8)
        return {INT_BLOCK * (p - 1), 8, scaled_input::RECORD_SIZE};
    return {NARROW_BLOCK_ADDR + NARROW_BLOCK * (p - 9), 12, discrete_input::RECORD_SIZE};
}

bool input_module::split_16() const
{
    // True when a block of eight wide records has to carry two discrete records in each; Modbus
    // modules keep one input per record.
    return block().record_size == scaled_input::RECORD_SIZE && !modbus_ && code() == 1;
}

unsigned input_module::offset(unsigned i) const
{
    layout const b = block();
    // Input 8 shares the wide record of input 0, right behind its discrete record, input 9 that of
    // input 1, and so on up to input 15.
    if (split_16() && i >= 8)
        return (i - 8) * b.record_size + discrete_input::RECORD_SIZE;
    return i * b.record_size;
}

unsigned input_module::modbus_addr(firmware_version const& v, family_profile const& p) const
{
    // The position must be at least 4, or the unsigned difference wraps.
    unsigned const pos = num() - MODBUS_POSITION;
    // Counts the entries of the positions before this one: five positions of 8, then 12 each.
    // Position 8 gives 32, position 9 gives 12 * 5 - 20 = 40, position 10 gives 52. At 4 bytes an
    // entry after one leading byte, position 9 starts 161 bytes past the base.
    unsigned const k = num() <= 8 ? 8 * pos : 12 * pos - 20;
    return p.addr(p.memory.modbus, v) + 1 + 4 * k;
}

namespace {

// The room an input's record has at its offset.
unsigned room(input_module const& m, unsigned i)
{
    input_module::layout const b = m.block();
    // An input at the start of a record has all of it; the second input of a split record has only
    // the rest behind the first.
    return m.offset(i) % b.record_size == 0 ? b.record_size : b.record_size - m.offset(i) % b.record_size;
}

// The bytes an input's record takes.
unsigned record_size_of(input const& in)
{
    // Decided by the input's class and not by the block, since a wide block may also hold discrete
    // inputs.
    return dynamic_cast<scaled_input const*>(&in) ? scaled_input::RECORD_SIZE : discrete_input::RECORD_SIZE;
}

// Whether the module's block holds input i's record at its offset; writing refuses a module that
// does not.
bool holds(input_module const& m, unsigned i)
{
    input_module::layout const b = m.block();
    unsigned const at = m.offset(i);
    // The first test also keeps the unsigned b.size() - at from wrapping. In an unsplit block of 8
    // records, input 8 would start exactly at the end and is refused.
    return at < b.size() && record_size_of(m[i]) <= std::min(room(m, i), b.size() - at);
}

std::wstring unheld_text(input_module const& m, unsigned i)
{
    return (boost::wformat(L"%s: запись входа %d не помещается в блок модуля") % m.name() % (i + 1)).str();
}

} // namespace

void input_module::do_write(protocol& p) const
{
    if (inputs_.empty())
        return;
    family_device const& d = family_of(p);
    // A byte order the older entry would write as another is refused before anything is written.
    for (auto const& in : inputs_)
        if (in->is_order_unheld(d.ver()))
            throw exception(boost::wformat(L"%s: порядок байт %s не может храниться в контроллере") % in->name()
                            % in->modbus()->byteorder().title());
    // All inputs are checked before packing starts, so that no record runs past the buffer and a
    // refused module writes nothing.
    for (unsigned i = 0; i < size(); ++i)
        if (!holds(*this, i))
            throw exception(unheld_text(*this, i));
    layout const b = block();
    // The whole block is written at once, zeros included: a module with 5 inputs clears the three
    // records behind them.
    std::vector<byte_t> buf(b.size(), 0);
    for (unsigned i = 0; i < size(); ++i) {
        write_part(*inputs_[i], buf.data() + offset(i), room(*this, i));
        inputs_[i]->pack(buf.data() + offset(i), room(*this, i));
    }
    p.write_mem(b.addr, buf.data(), unsigned(buf.size()));
    if (!is_ext_modbus())
        return;
    // The same gate as in is_order_unheld(), so an order refused above never reaches the older
    // entry format.
    bool const new_format = d.ver().is_from(d.profile().gates.modbus_entry);
    std::vector<byte_t> entries(size() * modbus_chan::ENTRY_SIZE, 0);
    for (unsigned i = 0; i < size(); ++i)
        inputs_[i]->modbus()->pack(entries.data() + i * modbus_chan::ENTRY_SIZE, modbus_chan::ENTRY_SIZE, new_format);
    p.write_mem(modbus_addr(d.ver(), d.profile()), entries.data(), unsigned(entries.size()));
}

void input_module::do_read(protocol& p)
{
    // Inputs remembered from an earlier type change are forgotten, because the module now takes
    // the controller's settings.
    taken_.reset();
    if (inputs_.empty())
        return;
    layout const b = block();
    std::vector<byte_t> buf(b.size(), 0);
    p.read_mem(b.addr, buf.data(), unsigned(buf.size()));
    for (unsigned i = 0; i < size(); ++i) {
        // Unpacking fills the inputs already made for this type; the record is not asked what kind
        // it belongs to.
        inputs_[i]->unpack(buf.data() + offset(i), room(*this, i));
        // Must follow unpack() on the same bytes, as it compares the input with them. A difference
        // becomes a note and does not stop the read.
        for (std::wstring& note : inputs_[i]->unheld(buf.data() + offset(i), room(*this, i)))
            p.add_read_note(std::move(note));
    }
    if (!is_ext_modbus())
        return;
    family_device const& d = family_of(p);
    // Entries have one size in both formats, so only their decoding depends on the firmware.
    bool const new_format = d.ver().is_from(d.profile().gates.modbus_entry);
    std::vector<byte_t> entries(size() * modbus_chan::ENTRY_SIZE, 0);
    p.read_mem(modbus_addr(d.ver(), d.profile()), entries.data(), unsigned(entries.size()));
    for (unsigned i = 0; i < size(); ++i)
        inputs_[i]->modbus()->unpack(entries.data() + i * modbus_chan::ENTRY_SIZE, modbus_chan::ENTRY_SIZE, new_format);
}

void input_module::do_verify(protocol& p) const
{
    if (inputs_.empty())
        return;
    // The copy brings the types and input kinds that the read needs, and the module being verified
    // stays unchanged.
    input_module fresh(*this);
    fresh.read(p);
    verify_items(
        *this, std::min(size(), fresh.size()),
        [&](unsigned i) {
            input const& mine = *inputs_[i];
            // Two disabled inputs match whatever else their records hold; if just one is disabled
            // the comparison runs and finds the difference.
            return (!mine.is_enabled() && !fresh[i].is_enabled()) || mine == fresh[i];
        },
        [&](unsigned i) { return inputs_[i]->name(); });
}

namespace {

// The slot decides which member is its "type": a board in slots 0-2 (slot 3 always holds the
// contact board), an external module in 4-11, an ETU module in 12-14.
bool int_kept(input_module const& m)
{
    return m.is_int() && m.num() != 3;
}

// What the modification page names a module's kind by.
constexpr wchar_t const* MODULE_TYPE = L"Тип модуля";

} // namespace

auto const& input_module::field_list()
{
    using namespace fields;
    auto const is_int = [](input_module const& m) { return m.is_int(); };
    auto const is_ext = [](input_module const& m) { return m.is_ext(); };
    auto const is_etu = [](input_module const& m) { return m.is_etu(); };
    // One "type" key serves all three members, and the position picks which is meant; position 3
    // stores none. The three fields without a key are for comparison, and their conditions keep a
    // member the position does not use from making two modules differ.
    static auto const list = make(by_hand(
                                      [](input_module const& m, s11n::storage& node) {
                                          if (int_kept(m))
                                              node.put(L"type", m.int_type_);
                                          else if (m.is_ext())
                                              node.put(L"type", m.ext_type_);
                                          else if (m.is_etu())
                                              node.put(L"type", m.etu_type_);
                                      },
                                      [](input_module& m, s11n::storage const& node) {
                                          load_named(MODULE_TYPE, [&] {
                                              if (int_kept(m))
                                                  node.get(L"type", m.int_type_);
                                              else if (m.is_ext())
                                                  node.get(L"type", m.ext_type_);
                                              else if (m.is_etu())
                                                  node.get(L"type", m.etu_type_);
                                          });
                                      }),
                                  field(nullptr, &input_module::int_type_).when(is_int),
                                  field(nullptr, &input_module::ext_type_).when(is_ext),
                                  field(nullptr, &input_module::etu_type_).when(is_etu));
    return list;
}

std::vector<fields::entry_view<input_module>> input_module::field_views()
{
    using namespace fields;
    // A list apart from field_list(), where the type is handled by hand and its fields have no
    // keys. Here each member appears as "type" under a condition, so a position shows at most one.
    static auto const seen =
        make(field(L"type", &input_module::int_type_).named(MODULE_TYPE).when(int_kept),
             field(L"type", &input_module::ext_type_).named(MODULE_TYPE).when([](input_module const& m) {
                 return m.is_ext();
             }),
             field(L"type", &input_module::etu_type_).named(MODULE_TYPE).when([](input_module const& m) {
                 return m.is_etu();
             }));
    return views<input_module>(seen);
}

void input_module::do_save(s11n::storage& node) const
{
    field_list().save(*this, node);
    for (auto const& i : inputs_)
        i->save(node.put_child(L"input"));
}

void input_module::do_load(s11n::storage const& node)
{
    taken_.reset();
    field_list().load(*this, node);
    // The order matters: the type decides which inputs exist, and only then can their settings be
    // loaded into them. The Modbus flag is not among the loaded fields, so it must already be set,
    // and the rebuilt inputs get their channels from it.
    rebuild();
    load_list(node, L"input", inputs_, size(), *this);
}

void input_module::do_validate(validator& v) const
{
    // The same test that makes do_write() refuse the module. The first input that does not fit
    // ends the check, and the inputs' own settings are then not examined.
    for (unsigned i = 0; i < size(); ++i)
        if (!check(v, holds(*this, i), unheld_text(*this, i), 0))
            return;
    for (auto const& i : inputs_)
        i->validate(v);
}

bool operator==(input_module const& a, input_module const& b)
{
    // Sizes are compared first because the loop indexes both modules by the first one's size.
    if (!input_module::field_list().equal(a, b) || a.size() != b.size())
        return false;
    for (unsigned i = 0; i < a.size(); ++i)
        if (!(a[i] == b[i]))
            return false;
    return true;
}

input_modules::input_modules()
{
    unsigned const count = module_profile().input_modules;
    modules_.reserve(count);
    // A module's index in the list is its position, which init() and all address calculations
    // depend on.
    for (unsigned p = 0; p < count; ++p)
        modules_.emplace_back(p);
    // A default modification gives each position a kind right away, so the list is usable before
    // the real one is known.
    init(modif());
}

// Can be called again when the modification changes: the setters leave a module of unchanged kind
// alone, so its settings survive. The list needs at least 4 positions, as the own boards are
// indexed without a bound check.
void input_modules::init(modif const& m)
{
    // With T9A in use position 1 becomes a current board, whatever the modification names there.
    for (unsigned p = 0; p < modif::INT_INP_MODULE_CNT; ++p)
        modules_[p].set_int_type(p == 1 && m.is_t9a_used() ? input_module_kind(input_module_definition::cur9)
                                                           : m.int_inps(p));
    modules_[3].set_int_type(input_module_definition::contact8);
    bool const modbus = m.is_ext_modbus();
    // External modules start at position 4 and ETU modules at 12; the second bound drops those the
    // layout has no position for, so a list of 12 takes no ETU modules.
    for (unsigned i = 0; i < m.ext_inp_count() && 4 + i < size(); ++i)
        modules_[4 + i].set_ext_type(m.ext_inps(i), modbus);
    for (unsigned i = 0; i < m.etu_count() && 12 + i < size(); ++i)
        modules_[12 + i].set_etu_type(m.ext_etu(i), modbus);
}

// Searches in position order and returns the first match, or null. The pointer belongs to its
// module and is valid only until that module's inputs are replaced.
discrete_input const* input_modules::moto_inp() const
{
    for (auto const& m : modules_)
        for (unsigned i = 0; i < m.size(); ++i) {
            input const& in = m[i];
            if (!in.is_enabled())
                continue;
            discrete_input const* d = dynamic_cast<discrete_input const*>(&in);
            // An analog input working as a discrete one keeps its discrete settings inside, so
            // those are examined; whether it is enabled is still asked of the analog input itself.
            if (auto const* a = dynamic_cast<analog_input const*>(&in); a && a->is_discrete())
                d = a->dsc();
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
    // Kinds and Modbus flags should come from init() beforehand: the document supplies types and
    // settings, while the number of modules stays the profile's.
    load_list(node, L"module", modules_, size(), *this);
}

void input_modules::do_validate(validator& v) const
{
    for (auto const& m : modules_)
        m.validate(v);
}

} // namespace kit::family53
