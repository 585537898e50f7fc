/*
 * Answers what the input panels ask about a device by reading its model and profile at each call,
 * and finds inputs by channel index. Both input_at() and set_input() go through place_of(), so
 * they agree on which place a key means.
 */
#include "family42/pages/input_page_host.hpp"

#include "family42/device_model.hpp"
#include "family42/general.hpp"
#include "family42/input_module.hpp"
#include "family42/modif.hpp"
#include "family42/profile.hpp"

#include <algorithm>

namespace kit::family42 {

namespace {

// A null board means that nothing was found; i has a meaning only beside a board.
struct place {
    input_module* board = nullptr;
    unsigned i = 0;
};

// Searches board by board for the input whose index() equals the key, passing over places that
// hold no input. A negative key, the default for a value that is no number, finds nothing.
place place_of(input_host& host, int key)
{
    if (key < 0)
        return {};
    input_modules& mods = host.inps();
    for (unsigned m = 0; m < mods.size(); ++m)
        for (unsigned i = 0; i < mods[m].size(); ++i)
            if (const input* in = mods[m].at(i); in && int(in->index()) == key)
                return {&mods[m], i};
    return {};
}

// Keeps a reference to the device model, which must outlive the host.
class family_host : public input_page_host {
public:
    explicit family_host(device_model& dev) : dev_(dev) {}

    input_host& boards() override { return dev_; }
    unsigned eu_count() const override { return general::MAX_EU; }
    std::wstring eu(unsigned i) const override { return dev_.gen().eu(i); }
    const delays& delays_on() const override { return dev_.gen().delays_on(); }
    const delays& delays_off() const override { return dev_.gen().delays_off(); }
    // Strictly greater: if the profile says 5, version 5 does not offer the box and version 6
    // does.
    bool has_lim_change() const override { return dev_.mod().ver().number > dev_.profile().lim_change_after; }
    bool is_box() const override { return dev_.in_cabinet(); }
    bool has_leds() const override
    {
        const auto& slots = dev_.profile().inputs().slots;
        return std::any_of(slots.begin(), slots.end(), [](const input_slot& s) { return s.leds; });
    }
    bool aout_first() const override { return true; }
    bool dsc_current_only() const override { return dev_.profile().dsc_current_only; }

private:
    device_model& dev_;
};

} // namespace

input* input_page_host::input_at(int key)
{
    const place p = place_of(boards(), key);
    return p.board ? &(*p.board)[p.i] : nullptr;
}

void input_page_host::set_input(int key, std::unique_ptr<input> in)
{
    // Without a place for the key, in is destroyed on return. Otherwise the place gets a new
    // input, so a pointer taken earlier from input_at() should be fetched again.
    if (const place p = place_of(boards(), key); p.board)
        p.board->set_input(p.i, std::move(in));
}

std::unique_ptr<input_page_host> input_page_host_of(device_model& dev)
{
    return std::make_unique<family_host>(dev);
}

} // namespace kit::family42
