#pragma once
// A control with a type and no actions.

#include "platform/dom/controls/support.hpp"

namespace htmlayout::builtin {

class inert_control : public control {
public:
    explicit inert_control(unsigned type) : type_(type) {}

protected:
    unsigned do_type() const override { return type_; }
    bool do_focusable() const override { return false; }
    unsigned type_;
};

} // namespace htmlayout::builtin
