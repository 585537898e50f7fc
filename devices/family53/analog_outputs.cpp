/*
 * Saves, loads, compares, validates and transfers the analog outputs. Each output packs into one
 * 16-bit word, and a module moves the words of its outputs as a single block, so the outputs' own
 * read and write do nothing. The module's type comes first: init() derives the size and the
 * outputs' numbers from it, and transfer, storage and validation all run up to that size. An empty
 * module touches no controller memory.
 */
#include "family53/analog_outputs.hpp"

#include <algorithm>
#include <vector>

#include <boost/format.hpp>

#include "family53/channel.hpp"
#include "family53/family_device.hpp"
#include "family53/regulators.hpp"
#include "model/bytes.hpp"
#include "model/checks.hpp"
#include "model/enums.hpp"
#include "model/fields.hpp"
#include "model/fields/views.hpp"
#include "model/storage.hpp"

namespace kit::family53 {

using record = unit::validator::record;

std::wstring analog_output::name(unsigned module, unsigned number)
{
    return (boost::wformat(L"Аналоговый выход V%d.%02d") % (module + 1) % (number + 1)).str();
}

// The record's word holds both fields (word()); the channel of an output switched off is compared
// too, as the page edits it.
auto const& analog_output::field_list()
{
    using namespace fields;
    // Equality, save, load and the field views all go through this one list, so a field added here
    // joins all four. The module and output numbers are not in it: outputs at different places
    // compare equal when their settings match.
    static auto const list = make(field(L"enabled", &analog_output::enabled_).named(L"Активен"),
                                  field(L"chan", &analog_output::chan_).named(L"Аналоговый канал"));
    return list;
}

std::vector<fields::entry_view<analog_output>> analog_output::field_views()
{
    return fields::views<analog_output>(field_list());
}

bool operator==(const analog_output& a, const analog_output& b)
{
    return analog_output::field_list().equal(a, b);
}

analog_output analog_output::held() const
{
    analog_output o(*this);
    o.set_word(word());
    return o;
}

void analog_output::set_word(unsigned w)
{
    // Word 5 gives an enabled output on channel 4. Zero is handled apart, since 0 - 1 would wrap
    // to a huge unsigned channel.
    enabled_ = w != 0;
    chan_ = w != 0 ? w - 1 : 0;
}

void analog_output::do_save(s11n::storage& node) const
{
    field_list().save(*this, node);
}

void analog_output::do_load(const s11n::storage& node)
{
    field_list().load(*this, node);
}

void analog_output::do_validate(validator& v) const
{
    // A switched-off output packs to 0 whatever its channel, so a stale channel is no error.
    if (!enabled_)
        return;
    // The record's word holds the channel + 1 in 16 bits.
    if (!check_range(chan_, 0, 0xFFFE, *this, v, L"Аналоговый канал", 0))
        return;
    // The channel repeated is in the configuration and in use, as a trend's is.
    channel(int(chan_)).check(*this, v, 0, L"", record::warning, 0);
    const auto& dev = family_of(v.dev());
    // A regulator's aout() is compared as a number counted from 1, with 0 left out of the
    // comparison, hence the + 1 here.
    const unsigned own = static_cast<unsigned>(channel(*this).number()) + 1;
    for (unsigned i = 0; i < dev.regs().size(); ++i) {
        const auto& r = dev.regs()[i];
        if (r.is_enabled() && !r.is_pwm() && r.aout() != 0)
            v.check(r.aout() != own, L"Канал уже используется в регуляторе", &r, 1, record::error);
    }
}

analog_output_module::analog_output_module(const analog_output_module& other) : unit(other), type_(other.type_)
{
    // The number must be set before init(), which hands it on to the outputs; copying an output
    // leaves its own numbers alone.
    set_num(other.num());
    std::copy(std::begin(other.outputs_), std::end(other.outputs_), std::begin(outputs_));
    init();
}

analog_output_module& analog_output_module::operator=(const analog_output_module& other)
{
    // The module keeps its own number and takes only type and outputs; init() then renumbers the
    // outputs for this place.
    analog_output_module copy(other);
    type_ = copy.type_;
    std::copy(std::begin(copy.outputs_), std::end(copy.outputs_), std::begin(outputs_));
    init();
    return *this;
}

std::wstring analog_output_module::name() const
{
    return (boost::wformat(L"Аналоговый выходной модуль %d") % (num() + 1)).str();
}

void analog_output_module::set_type(tagged_enum<analog_output_module_definition> t)
{
    if (t == type_)
        return;
    type_ = t;
    init();
}

void analog_output_module::init()
{
    // The cap keeps each loop up to size_ inside the outputs_ array.
    size_ = std::min(analog_output_module_definition::count(type_.value()), MAX_OUTPUTS);
    for (unsigned i = 0; i < size_; ++i)
        outputs_[i].set_num(num(), i);
}

bool operator==(const analog_output_module& a, const analog_output_module& b)
{
    return a.type_ == b.type_ && a.size_ == b.size_ && std::equal(a.outputs_, a.outputs_ + a.size_, b.outputs_);
}

unsigned analog_output_module::addr(const family_device& dev) const
{
    // The step between modules is the full slot count at 2 bytes each, not this module's size:
    // with 8 slots, module 1 starts 16 bytes after module 0.
    return dev.addr(dev.profile().memory.aouts) + 2 * channel::codes().aout_module_outputs * num();
}

void analog_output_module::do_write(protocol& p) const
{
    if (empty())
        return;
    std::vector<std::uint8_t> buffer(2 * size_);
    for (unsigned i = 0; i < size_; ++i)
        pack_u16(buffer.data() + 2 * i, outputs_[i].word());
    const auto& dev = family_of(p);
    p.write_mem(addr(dev), buffer.data(), static_cast<unsigned>(buffer.size()));
}

void analog_output_module::do_read(protocol& p)
{
    if (empty())
        return;
    const auto& dev = family_of(p);
    std::vector<std::uint8_t> buffer(2 * size_);
    p.read_mem(addr(dev), buffer.data(), static_cast<unsigned>(buffer.size()));
    for (unsigned i = 0; i < size_; ++i)
        outputs_[i].set_word(unpack_u16(buffer.data() + 2 * i));
}

void analog_output_module::do_verify(protocol& p) const
{
    if (empty())
        return;
    // The controller's words go into a second module with the same number and type, so address and
    // size match and this module stays unchanged.
    analog_output_module read;
    read.set_num(num());
    read.set_type(type_);
    read.unit::read(p);
    for (unsigned i = 0; i < size_; ++i) {
        const auto& mine = outputs_[i];
        const auto& theirs = read.outputs_[i];
        // Two switched-off outputs are skipped because equality also compares the channel: off
        // with channel 7 is written as 0 and reads back as off with channel 0.
        if ((mine.is_enabled() || theirs.is_enabled()) && !(mine == theirs))
            throw verify_error(*this, (boost::wformat(L"%s не совпадает") % theirs.name()).str());
    }
}

void analog_output_module::do_save(s11n::storage& node) const
{
    put_enum(node, L"type", type_);
    for (unsigned i = 0; i < size_; ++i)
        outputs_[i].save(node.put_child(L"aoutput"));
}

void analog_output_module::do_load(const s11n::storage& node)
{
    get_enum(node, L"type", type_);
    // init() must run between the type and the list, as it sets how many outputs load_list takes.
    init();
    load_list(node, L"aoutput", outputs_, size_, *this);
}

void analog_output_module::do_validate(validator& v) const
{
    for (unsigned i = 0; i < size_; ++i)
        outputs_[i].validate(v);
}

} // namespace kit::family53
