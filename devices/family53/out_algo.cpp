#include "family53/out_algo.hpp"

#include "model/bytes.hpp"
#include "model/enums.hpp"
#include "family53/channel.hpp"
#include "family53/family_device.hpp"
#include "family53/profile.hpp"

#include <boost/format.hpp>

#include <algorithm>

namespace kit::family53 {

namespace {

// Block arguments are written lower by the layout's shift, so that the blocks fit 12 bits beside
// the channels.
std::uint32_t block_shift()
{
    return module_profile().algo_block_shift;
}

bool is_block_ref(std::uint32_t v)
{
    return v >= out_algo::first_block() && v < out_algo::first_block() + out_algo::blocks();
}

// A network parameter's argument, on a layout whose logic takes them.
bool is_net_ref(std::uint32_t v)
{
    family_profile const& p = module_profile();
    return p.net_operands && p.codes.nets.has(int(v - 1));
}

// Network parameters are written where the external channels' arguments lie.
std::uint32_t net_shift()
{
    code_map const& c = module_profile().codes;
    return std::uint32_t(c.nets.first - c.ext_chans.first);
}

bool is_ext_code(std::uint32_t code)
{
    return module_profile().codes.ext_chans.has(int(code - 1));
}

// The 5-byte record of a block, each argument's value written as `code` gives it.
template <class Code>
void pack_block(const out_algo_block& b, std::uint8_t* p, const Code& code)
{
    p[0] = static_cast<std::uint8_t>((checked(b.type) & 0x07) | (b.args[0].negated ? 0x40 : 0)
                                     | (b.args[1].negated ? 0x80 : 0));
    for (unsigned j = 0; j < 2; ++j)
        pack_u16(p + 1 + 2 * j, (code(b.args[j].value) & 0x0FFF) | (b.args[j].limits & 0x0Fu) << 12);
}

// The block of a 5-byte record, each argument's value read from its 12 bits by `value_of`.
template <class ValueOf>
out_algo_block unpacked_block(const std::uint8_t* p, const ValueOf& value_of)
{
    out_algo_block b;
    b.type = tagged_enum<algo_type_definition>(p[0] & 0x07);
    for (unsigned j = 0; j < 2; ++j) {
        const unsigned word = unpack_u16(p + 1 + 2 * j);
        b.args[j] = {value_of(std::uint32_t(word & 0x0FFF)), static_cast<std::uint8_t>(word >> 12),
                     ((p[0] >> (6 + j)) & 1) != 0};
    }
    return b;
}

} // namespace

bool out_algo::reads_as_block(std::uint32_t value, bool nets)
{
    if (nets && is_net_ref(value))
        return false;
    return module_profile().block_codes_apart && value != 0 && !is_block_ref(value)
           && is_block_ref(value + block_shift());
}

unsigned out_algo::blocks()
{
    return std::min(module_profile().algo_blocks, MAX_BLOCKS);
}

std::uint32_t out_algo::first_block()
{
    return std::uint32_t(module_profile().codes.algo_blocks.first + 1);
}

void out_algo::pack(std::uint8_t* buffer, std::size_t size, bool nets) const
{
    for (unsigned k = 0; k < count_ && (k + 1) * BLOCK_SIZE <= size; ++k)
        pack_block(blocks_[k], buffer + k * BLOCK_SIZE, [&](std::uint32_t value) {
            if (reads_as_block(value, nets))
                throw error(boost::wformat(L"Алгоблок %d: канал %s не может храниться в контроллере") % (k + 1)
                            % channel(int(value - 1)).global_name());
            return is_block_ref(value)         ? value - block_shift()
                   : nets && is_net_ref(value) ? value - net_shift()
                                               : value;
        });
}

void out_algo::unpack(const std::uint8_t* buffer, std::size_t size, bool nets)
{
    for (auto& b : blocks_)
        b = block();
    for (unsigned k = 0; k < count_ && (k + 1) * BLOCK_SIZE <= size; ++k)
        blocks_[k] = unpacked_block(buffer + k * BLOCK_SIZE, [&](std::uint32_t v) {
            if (is_block_ref(v + block_shift()))
                return v + block_shift();
            if (nets && module_profile().net_operands && is_ext_code(v))
                return v + net_shift();
            return v;
        });
}

namespace {

// Network parameters that are channels of their own, after the analog outputs.
bool own_nets(family_profile const& p)
{
    return !p.net_operands && p.codes.nets.count != 0;
}

// The first value of the network parameters and blocks, and one past the last.
std::uint32_t nets_first(family_profile const& p)
{
    return std::uint32_t(p.codes.nets.first + 1);
}
std::uint32_t refs_end(family_profile const& p)
{
    return std::uint32_t(p.codes.end() + 1);
}

} // namespace

void out_algo::pack(std::uint8_t* buffer, std::size_t size, family_device const& dev) const
{
    family_profile const& prof = dev.profile();
    if (!own_nets(prof)) {
        pack(buffer, size, dev.can_nets());
        return;
    }
    out_algo coded(*this);
    for (unsigned k = 0; k < count_; ++k)
        for (auto& a : coded.blocks_[k].args) {
            if (a.value == 0)
                continue;
            const bool ref = a.value >= nets_first(prof);
            // An output out of use in the older numbering has no code: none.
            std::uint32_t v = to_old_chan(a.value - 1, dev) + 1;
            if (ref && v != 0)
                v -= prof.algo_block_shift;
            a.value = v;
        }
    for (unsigned k = 0; k < count_ && (k + 1) * BLOCK_SIZE <= size; ++k)
        pack_block(coded.blocks_[k], buffer + k * BLOCK_SIZE, [](std::uint32_t value) { return value; });
}

void out_algo::unpack(const std::uint8_t* buffer, std::size_t size, family_device const& dev)
{
    family_profile const& prof = dev.profile();
    if (!own_nets(prof)) {
        unpack(buffer, size, dev.can_nets());
        return;
    }
    const bool old = prof.old_numbering(dev.ver());
    const std::uint32_t lower = prof.algo_block_shift + (old ? std::uint32_t(prof.old_chan_gap) : 0);
    const std::uint32_t first = nets_first(prof) - lower, end = refs_end(prof) - lower;
    for (auto& b : blocks_)
        b = block();
    for (unsigned k = 0; k < count_ && (k + 1) * BLOCK_SIZE <= size; ++k)
        blocks_[k] = unpacked_block(buffer + k * BLOCK_SIZE, [&](std::uint32_t v) {
            if (v >= first && v < end)
                return v + lower;
            return v != 0 ? std::uint32_t(from_old_chan(v - 1, dev) + 1) : v;
        });
}

} // namespace kit::family53
