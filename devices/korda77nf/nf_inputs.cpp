/*
 * Packs, exchanges, checks and stores the discrete inputs. A single input only converts and stores
 * itself, its own exchange methods being empty; nf_inputs moves the records of the inputs in use
 * as one block. One bit of a record belongs to an output and not to the input, so packing,
 * unpacking and verification also work on the device's outputs. That output is found through its
 * terminal switches, so these must be up to date before the inputs are read.
 */
#include "korda77nf/nf_inputs.hpp"
#include "korda77nf/kit_names.hpp"
#include "common/read_check.hpp"

#include "common/protocol.hpp"
#include "common/s11n/storage.hpp"
#include "korda77nf/nf_host.hpp"
#include "korda77nf/nf_modif.hpp"
#include "korda77nf/nf_outputs.hpp"
#include "model/bytes.hpp"
#include "model/fields.hpp"
#include "model/fields/held.hpp"
#include "model/fields/read_rule.hpp"
#include "model/fields/views.hpp"
#include "model/storage.hpp"

#include <algorithm>

namespace korda77nf {

// The delays are numbers of the general settings' four steps.
struct nf_input_fields {
    static auto const& list()
    {
        using namespace fields;
        // Byte 0 has the enabled flag in bit 0 and the contact type in bit 1; bit 2 is left to the
        // squeeze flag that nf_inputs handles. Byte 1 has two bits for each delay number: del_on 3
        // and del_off 1 give 3 + 1 * 4 = 7.
        static auto const l =
            make(field(L"enabled", &nf_input::enabled_).at(bits{0, 0}).named(L"Активен"),
                 field(L"nz", &nf_input::nz_).at(bits{0, 1}).named(L"Тип контактов"),
                 field(L"del_on", &nf_input::del_on_).at(bits{1, 0, 2}).named(L"Задержка включения", 0),
                 field(L"del_off", &nf_input::del_off_).at(bits{1, 2, 2}).named(L"Задержка отключения", 1));
        return l;
    }
};

void nf_input::do_validate(validator& v) const
{
    // Two bits hold the delay numbers 0 to 3, so 4 is the first that a record cannot keep.
    fields::check_held(nf_input_fields::list(), *this, *this, v, 0);
}

std::vector<fields::entry_view<nf_input>> nf_input::field_views()
{
    return fields::views<nf_input>(nf_input_fields::list());
}

bool operator==(nf_input const& a, nf_input const& b)
{
    return nf_input_fields::list().equal(a, b);
}

void nf_input::pack(unsigned char* r) const
{
    nf_input_fields::list().pack(*this, r);
}

void nf_input::unpack(unsigned char const* r)
{
    nf_input_fields::list().unpack(*this, r);
    // The input is packed again so that the received bytes can be compared with what it would
    // write back.
    fields::name_unkept(*this, nf_input_fields::list(), *this, r, record_size, [&](byte_t* again) { pack(again); });
}

void nf_input::do_save(s11n::storage& node) const
{
    nf_input_fields::list().save(*this, node);
}

void nf_input::do_load(s11n::storage const& node)
{
    nf_input_fields::list().load(*this, node);
}

nf_inputs::nf_inputs()
{
    for (unsigned i = 0; i < MAX_INPUTS; ++i)
        inputs_[i].set_num(i);
}

nf_inputs::nf_inputs(nf_inputs const& o) : unit(o), inputs_(o.inputs_), count_(o.count_)
{
    // The numbers are set again so that element i has number i, whatever the copied elements
    // brought with them.
    for (unsigned i = 0; i < MAX_INPUTS; ++i)
        inputs_[i].set_num(i);
}

nf_inputs& nf_inputs::operator=(nf_inputs const& o)
{
    // The whole array is copied, also past count_, so the copy can grow again and find the same
    // settings there.
    inputs_ = o.inputs_;
    count_ = o.count_;
    for (unsigned i = 0; i < MAX_INPUTS; ++i)
        inputs_[i].set_num(i);
    return *this;
}

void nf_inputs::resize(unsigned n)
{
    // Only the count changes. Inputs past it keep their settings and come back with them when the
    // count grows. A request for 40 gives 36.
    count_ = std::min(n, MAX_INPUTS);
}

std::vector<unsigned char> nf_inputs::pack(nf_modif::version const& v, nf_outputs const* outs) const
{
    bool const squeeze = v >= nf_modif::version::v1_9 && outs;
    std::vector<unsigned char> img(count_ * nf_input::record_size);
    for (unsigned i = 0; i < count_; ++i) {
        unsigned char* r = &img[i * nf_input::record_size];
        inputs_[i].pack(r);
        // An input that is no output's terminal switch has no flag, and its bit is left alone.
        if (squeeze)
            if (bool const* flag = outs->squeeze_of(i))
                put_bit(r[0], 2, *flag);
    }
    return img;
}

void nf_inputs::unpack(unsigned char const* img, nf_modif::version const& v, nf_outputs* outs)
{
    bool const squeeze = v >= nf_modif::version::v1_9 && outs;
    // The image must hold count_ records, so the size has to be set before this call.
    for (unsigned i = 0; i < count_; ++i) {
        unsigned char const* r = &img[i * nf_input::record_size];
        inputs_[i].unpack(r);
        if (squeeze)
            if (bool* flag = outs->squeeze_of(i))
                *flag = get_bit(r[0], 2);
    }
}

// The inputs in use are written: what their records cannot keep is refused.
void nf_inputs::do_validate(validator& v) const
{
    for (unsigned i = 0; i < count_; ++i)
        inputs_[i].validate(v);
}

void nf_inputs::do_write(protocol& p) const
{
    // With no inputs in use there is nothing to send, and the controller is not addressed at all.
    if (count_ == 0)
        return;
    // The cast selects the const overload of nf_host_of, so writing gets only a read-only view of
    // the device.
    nf_host const* host = nf_host_of(static_cast<device const*>(p.dev()));
    auto const img = pack(version_of(host), host ? &host->outs() : nullptr);
    for (unsigned i = 0; i < count_; ++i)
        write_part(inputs_[i], &img[i * nf_input::record_size], nf_input::record_size);
    // Input i lies at offset i * 2 of the block, so 12 inputs make 24 bytes.
    p.write_mem(map.inputs_addr, img.data(), unsigned(img.size()));
}

// The squeeze flags go to the device's outputs: they are read before the inputs.
void nf_inputs::do_read(protocol& p)
{
    if (count_ == 0)
        return;
    nf_host* host = nf_host_of(p.dev());
    std::vector<unsigned char> img(count_ * nf_input::record_size);
    p.read_mem(map.inputs_addr, img.data(), unsigned(img.size()));
    unpack(img.data(), version_of(host), host ? &host->outs() : nullptr);
}

// The read sets the squeeze bits on a scratch copy of the outputs, never on the document's, and
// compares them there.
void nf_inputs::do_verify(protocol& p) const
{
    if (count_ == 0)
        return;
    nf_host const* host = nf_host_of(static_cast<device const*>(p.dev()));
    nf_inputs ctrl;
    ctrl.resize(count_);
    std::vector<unsigned char> img(count_ * nf_input::record_size);
    p.read_mem(map.inputs_addr, img.data(), unsigned(img.size()));
    // Starting from a copy lets squeeze_of find the same outputs for the same inputs. Below v1_9
    // unpack leaves the copy's flags alone, so they equal the wanted ones and older firmware
    // passes.
    nf_outputs scratch = host ? host->outs() : nf_outputs();
    ctrl.unpack(img.data(), version_of(host), &scratch);
    for (unsigned i = 0; i < count_; ++i) {
        nf_input const& a = inputs_[i];
        nf_input const& b = ctrl.inputs_[i];
        // Two disabled inputs match whatever else they hold. If only one is disabled, the
        // comparison goes on and fails on the enabled flag.
        if (!(a.is_enabled() == false && b.is_enabled() == false) && !(a == b))
            throw verify_error(*this, a.name() + L" не совпадает");
        // The squeeze bit the record carries for an output.
        if (bool const* want = host ? host->outs().squeeze_of(i) : nullptr)
            if (bool const* got = scratch.squeeze_of(i); got && *got != *want)
                throw verify_error(*this, a.name() + L" не совпадает");
    }
}

void nf_inputs::do_save(s11n::storage& node) const
{
    // Inputs past count_ are not stored, although the object still holds their settings.
    for (unsigned i = 0; i < count_; ++i)
        inputs_[i].save(node.put_child(L"input"));
}

void nf_inputs::do_load(s11n::storage const& node)
{
    load_list(node, L"input", inputs_, count_, *this);
}

} // namespace korda77nf
