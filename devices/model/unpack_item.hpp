#pragma once
// Reading one record of a list: a record that no document can hold fails the read in its own name.

#include "common/unit.hpp"

#include <exception>

namespace kit {

template <class Unpack>
void unpack_item(unit const& item, Unpack&& unpack)
{
    try {
        unpack();
    } catch (unit::read_error const&) {
        throw;
    } catch (std::exception const& e) {
        throw unit::read_error(item, what_text(e));
    }
}

} // namespace kit
