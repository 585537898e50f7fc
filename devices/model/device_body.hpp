#pragma once
// A device whose units are one table: each unit's storage key, the unit and whether the module's
// profile has it. The orders in which the units are read, written, verified, saved, loaded and
// validated are lists of those keys; a name in an order that no unit has is a step of the family
// (`do_write_step`, `do_load_step`, `do_validate_step`). What is no unit's own (the modification
// check, the controller's state before a write and its re-initialisation after it, the phases,
// the password block, fitting schemes after a load) the family fills in as hooks.

#include "common/device.hpp"
#include "model/unit_orders.hpp"

#include <memory>
#include <string_view>
#include <vector>

namespace kit {

class device_body : public device {
public:
    enum class exchange { read, write, verify };

    // One unit of the module. The document always keeps a present unit; a unit the controller's
    // firmware does not serve is neither exchanged nor validated.
    struct entry {
        std::wstring_view key;
        unit const* u = nullptr;
        bool present = true;
        bool served = true;
        // A document without it does not load.
        bool required = false;
    };

    // What a write found in the controller before changing it.
    struct present_state {
        virtual ~present_state() = default;
    };

    // The key of the modification, the unit the password exchanges check first.
    static constexpr std::wstring_view modif_key = L"modif";

protected:
    device_body() = default;
    device_body(device_body const&) = default;
    device_body& operator=(device_body const&) = default;

    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;
    void do_read_passwords(protocol& p, std::vector<unsigned char>& raw) const override;
    void do_write_passwords(protocol& p, std::vector<unsigned char> const& raw) const override;

    // The module's units, each once.
    virtual std::vector<entry> do_units() const = 0;
    virtual unit_orders const& do_orders() const = 0;
    virtual unsigned do_phase_count(exchange kind) const = 0;
    // Reads the controller's modification and takes it into the configuration; the read's first step.
    virtual void do_read_mod(protocol& p) = 0;
    // What stops a write before the controller is asked anything.
    virtual void do_check_write() const {}
    // The controller's modification against the configuration's; false when the user stops the write.
    virtual bool do_check_modif(protocol& p) const = 0;
    // The flag of the programming mode a write enters.
    virtual bool do_mode_flag() const { return false; }
    // The write enters programming mode before the modification check, one session for both.
    virtual bool do_check_in_mode() const { return false; }
    // What the write has to know of the controller before it changes anything.
    virtual std::unique_ptr<present_state> do_read_present(protocol&) const { return nullptr; }
    // The re-initialisation the controller needs after the write, still in programming mode.
    virtual void do_reinit(protocol&, present_state const*) const {}
    virtual void do_write_step(std::wstring_view step, protocol& p, present_state const* present) const;
    virtual void do_load_step(std::wstring_view step);
    virtual void do_read_step(std::wstring_view step, protocol& p);
    virtual void do_validate_step(std::wstring_view step, validator& v) const;
    // After a read's units.
    virtual void do_after_read() {}
    // After a load's units: the sizes a document does not keep, derived again.
    virtual void do_after_load() {}
    // What the document holds before the units, after the device's own children.
    virtual void do_save_head(s11n::storage&) const {}
    // The address of the password block for the controller p serves.
    virtual unsigned do_passwords_addr(protocol& p) const = 0;

private:
    // Makes the protocol serve this device and announces the phases of the exchange.
    void begin(protocol& p, exchange kind) const;
    // The entry of `key`, or none when it names a step.
    static entry const* find(std::vector<entry> const& units, std::wstring_view key);
    // The units of `order` the exchange or validation touches, calling `unit_op` on each and
    // `step` on each name that is no unit's.
    template <class Unit, class Step>
    void walk(unit_order order, bool served_only, Unit unit_op, Step step) const;
};

} // namespace kit
