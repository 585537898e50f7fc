#pragma once
// Imports of an older module's documents: the text read by an importer, the error it gives, a
// progress hook that asks to stop, and a document changed before it is read.

#include "common/s11n/xml.hpp"
#include "sim/device_fakes.hpp"

#include <exception>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace import_checks {

template <class Importer>
std::unique_ptr<device> import_text(std::string const& text, process_hook& hook)
{
    std::istringstream in(text);
    return Importer().read_config(in, hook);
}

// The error of importing the text, or "imported".
template <class Importer>
std::string import_error(std::string const& text)
{
    sim::recording_hook hook;
    try {
        auto d = import_text<Importer>(text, hook);
        return d ? "imported" : "nothing";
    } catch (std::exception const& e) {
        return e.what();
    }
}

// Asks to stop from its `from`-th question on (the first is 1).
class stopping_hook : public sim::recording_hook {
public:
    explicit stopping_hook(unsigned from = 1) : from_(from) {}
    bool yield() override { return ++asked_ >= from_; }

private:
    unsigned from_;
    unsigned asked_ = 0;
};

// The document `text`, changed by `edit`.
inline std::string edited(std::string const& text, std::function<void(s11n::storage&)> const& edit)
{
    std::istringstream in(text);
    s11n::storage root;
    s11n::xml::read(in, root);
    edit(root);
    std::ostringstream out;
    s11n::xml::write(out, root);
    return out.str();
}

} // namespace import_checks
