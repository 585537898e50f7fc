/*
 * Supplies the acknowledgement modes as two tables with the same values and keys, where the
 * captions alone differ: lit or dark for lamps, switched on or off for sound. kvits() hands out
 * both through one object, built on the first call.
 */
#include "profile.hpp"
#include "korda77l/kit_names.hpp"

namespace korda77l {

namespace {

using kv = family77::kvit_type_definition;

// After kv::no the values run 1, 3, 2, 4, so a row's position is not its value: kv1_off stands
// fourth but means 2.
kv::entry const kvit_rows[] = {
    {kv::no, {L"no", L"Не квитировать"}},
    {kv::value_type(1), {L"kv1_on", L"Квитировать первым нажатием (горит)"}},
    {kv::value_type(3), {L"kv2_on", L"Квитировать вторым нажатием (горит)"}},
    {kv::value_type(2), {L"kv1_off", L"Квитировать первым нажатием (гаснет)"}},
    {kv::value_type(4), {L"kv2_off", L"Квитировать вторым нажатием (гаснет)"}},
};
kv::entry const kvit_sound_rows[] = {
    {kv::no, {L"no", L"Не квитировать"}},
    {kv::value_type(1), {L"kv1_on", L"Квитировать первым нажатием (включен)"}},
    {kv::value_type(3), {L"kv2_on", L"Квитировать вторым нажатием (включен)"}},
    {kv::value_type(2), {L"kv1_off", L"Квитировать первым нажатием (отключен)"}},
    {kv::value_type(4), {L"kv2_off", L"Квитировать вторым нажатием (отключен)"}},
};
} // namespace

family77::kvit_tables const& kvits()
{
    static family77::kvit_tables const t{kvit_rows, kvit_sound_rows};
    return t;
}

} // namespace korda77l
