#include "korda77lm/profile.hpp"
#include "korda77lm/kit_names.hpp"

namespace korda77lm {

namespace {

using kv = family77::kvit_type_definition;

kv::entry const kvit_rows[] = {
    {kv::no, {L"no", L"Не квитировать"}},
    {kv::kv1_on, {L"kv1_on", L"Квитировать первым нажатием (горит)"}},
    {kv::kv2_on, {L"kv2_on", L"Квитировать вторым нажатием (горит)"}},
    {kv::kv1_off, {L"kv1_off", L"Квитировать первым нажатием (гаснет)"}},
    {kv::kv2_off, {L"kv2_off", L"Квитировать вторым нажатием (гаснет)"}},
};
kv::entry const kvit_sound_rows[] = {
    {kv::no, {L"no", L"Не квитировать"}},
    {kv::kv1_on, {L"kv1_on", L"Квитировать первым нажатием (включен)"}},
    {kv::kv2_on, {L"kv2_on", L"Квитировать вторым нажатием (включен)"}},
    {kv::kv1_off, {L"kv1_off", L"Квитировать первым нажатием (отключен)"}},
    {kv::kv2_off, {L"kv2_off", L"Квитировать вторым нажатием (отключен)"}},
};

} // namespace

family77::kvit_tables const& kvits()
{
    static family77::kvit_tables const t{kvit_rows, kvit_sound_rows};
    return t;
}

} // namespace korda77lm
