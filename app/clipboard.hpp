#pragma once
// The program's clipboard: one unit copied from a document, and the device type of that document.
// The modules of a family share their kit's classes, so a unit of one module passes the casts of
// every other module of the family; it is pasted only into documents of the type it came from.

#include "common/unit.hpp"

#include <memory>
#include <string>

struct clipboard_unit {
    std::unique_ptr<unit> item;
    std::wstring device_type;

    explicit operator bool() const { return item != nullptr; }
    void reset() { *this = {}; }
};
