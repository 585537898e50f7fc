// Any bytes as a КОРДА-53 input, external-channel or Modbus record; the first byte picks the
// kind. Reading never touches bytes past the record; what is read either packs again into a
// record that reads back and packs into the same bytes, or is refused with the model's exception
// (a value without a record code, a real that is no number).
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "family53/analog_input.hpp"
#include "family53/discrete_input.hpp"
#include "family53/extern_chans.hpp"
#include "family53/modbus_chan.hpp"
#include "family53/pulse_input.hpp"
#include "family53_binding.hpp"
#include "korda53_2ln/profile.hpp"

using namespace kit::family53;

namespace {

// Unpacks from an exact-size copy (so that a read past the record is caught), packs again, and
// reads and packs that record once more: the two records must be the same bytes.
template <class T, class Make>
void round_trip(std::uint8_t const* data, std::size_t size, unsigned record, Make make)
{
    std::vector<std::uint8_t> in(data, data + std::min<std::size_t>(size, record));
    in.resize(record, 0);
    T first = make();
    try {
        first.unpack(in.data(), record);
    } catch (::exception const&) {
        return;
    }
    std::vector<std::uint8_t> out(record, 0);
    try {
        first.pack(out.data(), record);
    } catch (::exception const&) {
        return;
    }
    T second = make();
    second.unpack(out.data(), record);
    std::vector<std::uint8_t> again(record, 0);
    second.pack(again.data(), record);
    if (again != out)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz53::bind_for_run(::korda53_2ln::profile);
    if (size < 1)
        return 0;
    std::uint8_t const kind = data[0] % 7;
    data += 1;
    size -= 1;
    switch (kind) {
    case 0: round_trip<discrete_input>(data, size, discrete_input::RECORD_SIZE, [] { return discrete_input(); }); break;
    case 1:
        round_trip<analog_input>(data, size, scaled_input::RECORD_SIZE,
                                 [] { return analog_input(analog_input_definition::tp, true); });
        break;
    case 2:
        round_trip<analog_input>(data, size, scaled_input::RECORD_SIZE,
                                 [] { return analog_input(analog_input_definition::cur, false); });
        break;
    case 3: round_trip<pulse_input>(data, size, scaled_input::RECORD_SIZE, [] { return pulse_input(); }); break;
    case 4: round_trip<extern_chan>(data, size, extern_chan::RECORD_SIZE, [] { return extern_chan(); }); break;
    default: {
        bool const dsc = kind == 5;
        for (bool fresh : {false, true}) {
            std::array<std::uint8_t, modbus_chan::ENTRY_SIZE> in{};
            std::memcpy(in.data(), data, std::min<std::size_t>(size, in.size()));
            modbus_chan first(dsc);
            first.unpack(in.data(), unsigned(in.size()), fresh);
            std::array<std::uint8_t, modbus_chan::ENTRY_SIZE> out{};
            first.pack(out.data(), unsigned(out.size()), fresh);
            modbus_chan second(dsc);
            second.unpack(out.data(), unsigned(out.size()), fresh);
            if (!(first == second))
                std::abort();
        }
        break;
    }
    }
    return 0;
}
