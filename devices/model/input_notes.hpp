#pragma once
// The read's notes on an analog input whose record holds a kind or a calibration code the tables
// lack, as every family words them: the item, the code held, the kind read and the code a write gives.

#include <boost/format.hpp>

#include <string>

namespace kit {

inline std::wstring unknown_kind_note(std::wstring const& item, unsigned long held, std::wstring const& kind,
                                      unsigned long written)
{
    return (boost::wformat(L"%s: в контроллере задан вид входа с кодом %u, которого у модуля нет; считан как «%s», "
                           L"при записи будет %u")
            % item % held % kind % written)
        .str();
}

inline std::wstring unknown_calibration_note(std::wstring const& item, unsigned long held, std::wstring const& kind,
                                             unsigned long written)
{
    return (boost::wformat(L"%s: в контроллере задана градуировка с кодом %u, которой у входа вида «%s» нет; при "
                           L"записи будет %u")
            % item % held % kind % written)
        .str();
}

} // namespace kit
