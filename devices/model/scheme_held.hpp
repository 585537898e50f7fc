#pragma once
// The captions of a scheme element's fields, for the records of values its record cannot hold;
// the schemes of every family name them alike.

#include "model/fields/held.hpp"

namespace kit {

inline constexpr fields::held_label scheme_held_labels[] = {
    {L"left", L"X"},
    {L"top", L"Y"},
    {L"width", L"Ширина"},
    {L"height", L"Высота"},
    {L"value/width", L"Количество цифр"},
    {L"font", L"Размер шрифта"},
    {L"size", L"Размер шрифта"},
    {L"limits", L"Условия транспаранта"},
};

} // namespace kit
