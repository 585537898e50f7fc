// Any bytes as a КОРДА-53.2ТТ controller record; the first byte picks the kind and the firmware:
// an output of each type (168 bytes with its formula images or algorithms), a cyclogram stage
// (544 bytes, its maps naming regulators), an outer or inner regulator loop in either layout, or
// the general block in either size. Reading never touches bytes past the record; what is read
// packs into a record that reads back and packs into the same bytes, or is refused with the
// model's exception.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "korda53_2tt.hpp"
#include "family53_binding.hpp"
#include "korda53_2tt/profile.hpp"

using namespace kit;
using namespace kit::family53;

namespace {

const firmware_version versions[] = {::korda53_2tt::firmware::v1_02, ::korda53_2tt::firmware::v1_04,
                                     ::korda53_2tt::firmware::v1_07, ::korda53_2tt::firmware::v2_08};

// The device of version v, with regulator 1 driven by the cyclogram so that maps carry functions.
korda53_2tt::korda53_2tt device_of(firmware_version v)
{
    korda53_2tt::korda53_2tt d;
    modif m = d.mod();
    m.set_ver({0x70, 2, v.major, v.minor});
    d.set_mod(m);
    d.regs()[0].set_task(regulator_task_definition::cycle);
    return d;
}

template <class T, class Make, class Unpack, class Pack>
void round_trip(const std::uint8_t* data, std::size_t size, std::size_t record, Make make, Unpack unpack, Pack pack)
{
    std::vector<std::uint8_t> in(data, data + std::min(size, record));
    in.resize(record, 0);
    T first = make();
    std::vector<std::uint8_t> out(record, 0);
    try {
        unpack(first, in);
        pack(first, out);
    } catch (const ::exception&) {
        return;
    }
    T second = make();
    unpack(second, out);
    std::vector<std::uint8_t> again(record, 0);
    pack(second, again);
    if (again != out)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz53::bind_for_run(::korda53_2tt::profile);
    if (size < 1)
        return 0;
    const unsigned kind = data[0] % 8;
    const firmware_version v = versions[(data[0] / 8) % 4];
    const korda53_2tt::korda53_2tt dev = device_of(v);
    const firmware_version full{0x70, 2, v.major, v.minor};
    data += 1;
    size -= 1;
    switch (kind) {
    case 0:
    case 1:
    case 2: {
        static const out_type_definition::value_type types[] = {
            out_type_definition::signal, out_type_definition::discrete, out_type_definition::pwm};
        const auto type = types[kind];
        round_trip<output>(
            data, size, output::record_size(),
            [&] {
                output o;
                o.set_type(type);
                return o;
            },
            [&](output& o, const std::vector<std::uint8_t>& r) { o.unpack(r.data(), r.size(), dev); },
            [&](const output& o, std::vector<std::uint8_t>& r) { o.pack(r.data(), r.size(), dev); });
        break;
    }
    case 3:
        round_trip<cyclogram::stage>(
            data, size, dev.profile().stage_record,
            [] {
                cyclogram::stage s;
                s.set_num(1);
                return s;
            },
            [&](cyclogram::stage& s, const std::vector<std::uint8_t>& r) {
                s.unpack(r.data(), unsigned(r.size()), &dev);
            },
            [&](const cyclogram::stage& s, std::vector<std::uint8_t>& r) {
                s.pack(r.data(), unsigned(r.size()), &dev);
            });
        break;
    case 4:
    case 5: {
        const unsigned index = kind - 4;
        round_trip<regulator>(
            data, size, regulator::record_size(index, full),
            [&] {
                regulator r;
                r.set_num(index);
                return r;
            },
            [&](regulator& r, const std::vector<std::uint8_t>& b) { r.unpack(b.data(), unsigned(b.size()), full); },
            [&](const regulator& r, std::vector<std::uint8_t>& b) { r.pack(b.data(), unsigned(b.size()), full); });
        break;
    }
    default: {
        const general_layout lay{::korda53_2tt::profile, full};
        const std::uint8_t bus = size > 0 ? data[0] : 0;
        round_trip<general>(
            data, size, lay.size(), [] { return general(); },
            [&](general& g, const std::vector<std::uint8_t>& b) { g.unpack(b, lay, bus); },
            [&](const general& g, std::vector<std::uint8_t>& b) { b = g.pack(lay); });
        break;
    }
    }
    return 0;
}
