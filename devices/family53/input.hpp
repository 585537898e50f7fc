#pragma once
// An input channel of an input module: the settings every kind shares, and the hooks of the kinds.

#include "model/field_views.hpp"
#include "family53/output_modules.hpp"
#include "model/bytes.hpp"
#include "common/unit.hpp"

#include <memory>
#include <string>
#include <vector>

namespace kit::family53 {

class modbus_chan;

using display_type = tagged_enum<display_type_definition>;

class input : public unit {
public:
    input();
    input(input const& o);
    input& operator=(input const& o);
    ~input() override;

    std::wstring name() const override { return name(mod_num_, num()); }
    // "Вход %02d.%02d": the module's display number and the input's number from 1.
    static std::wstring name(unsigned mod_num, unsigned num);
    // The module number the controller shows for position p.
    static unsigned display_mod_num(unsigned p);

    // The name and the kind's abbreviation, as the channel tree shows the input on a board of
    // the given own-board code.
    std::wstring descr(unsigned module_code) const;

    unsigned mod_num() const { return mod_num_; }
    void set_num(unsigned mod_num, unsigned num);

    bool is_enabled() const { return enabled_; }
    void set_enabled(bool on) { enabled_ = on; }
    std::wstring const& posit() const { return posit_; }
    void set_posit(std::wstring const& text) { posit_ = korstr(text); }
    unsigned eu() const { return eu_; }
    void set_eu(unsigned v) { eu_ = v; }
    unsigned del_on() const { return del_on_; }
    void set_del_on(unsigned v) { del_on_ = v; }
    unsigned del_off() const { return del_off_; }
    void set_del_off(unsigned v) { del_off_ = v; }
    bool is_arch() const { return arch_; }
    void set_arch(bool on) { arch_ = on; }
    bool is_alarm() const { return alarm_; }
    void set_alarm(bool on) { alarm_ = on; }
    bool is_self() const { return self_; }
    void set_self(bool on) { self_ = on; }
    unsigned led() const { return led_; }
    void set_led(unsigned v) { led_ = v; }
    display_type alarm_type() const { return alarm_type_; }
    void set_alarm_type(display_type v) { alarm_type_ = v; }
    unsigned alarm_num() const { return alarm_num_; }
    void set_alarm_num(unsigned v) { alarm_num_ = v; }

    modbus_chan const* modbus() const { return modbus_.get(); }
    modbus_chan* modbus() { return modbus_.get(); }
    void set_modbus(std::unique_ptr<modbus_chan> m);
    // An enabled Modbus input whose byte order the entry of firmware v cannot hold (the older
    // entry keeps only whether the order is the first).
    bool is_order_unheld(firmware_version const& v) const;

    bool operator==(input const& o) const { return do_eq(o); }
    std::unique_ptr<input> clone() const { return do_clone(); }
    // The input's record at the start of `record`, which has room for `size` bytes.
    void pack(void* record, unsigned size) const { do_pack(static_cast<byte_t*>(record), size); }
    void unpack(void const* record, unsigned size) { do_unpack(static_cast<byte_t const*>(record), size); }
    // What unpacking `record` took otherwise than the record holds it, one line each for the read to
    // say; none when the input keeps all of it.
    std::vector<std::wstring> unheld(void const* record, unsigned size) const
    {
        return do_unheld(static_cast<byte_t const*>(record), size);
    }

    // Copies every setting of `o` but the place and the kind's own ones.
    void assign_common(input const& o);

    // The cause of the records about the network link of a Modbus address.
    static constexpr int LINK_CAUSE = 4096;
    static constexpr int BUS_ADDR_CAUSE = 4097;
    // The cause of the record about a forced indication the firmware cannot show.
    static constexpr int ALARM_TYPE_CAUSE = 4098;
    // The cause of the record about a byte order the older Modbus entry cannot hold.
    static constexpr int BYTEORDER_CAUSE = 4099;
    // The cause of the record about a Modbus group of the other kind of value.
    static constexpr int SPACE_CAUSE = 4100;
    // The causes of the records about a unit or a delay the record cannot hold.
    static constexpr int EU_CAUSE = 4101;
    static constexpr int DELAY_ON_CAUSE = 4102;
    static constexpr int DELAY_OFF_CAUSE = 4103;

    // Common record part, bytes 0 to 12.
    static constexpr unsigned COMMON_SIZE = 13;

protected:
    // An input travels inside its module's record.
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

    virtual bool do_eq(input const& o) const;
    virtual std::unique_ptr<input> do_clone() const { return nullptr; }
    virtual void do_pack(byte_t* record, unsigned size) const;
    virtual void do_unpack(byte_t const* record, unsigned size);
    // The places of the settings every input shares; a kind adds its own.
    virtual std::vector<std::wstring> do_unheld(byte_t const* record, unsigned size) const;
    // The alarm exclusion as the record holds it: a kind may force it.
    virtual bool packed_alarm() const { return alarm_; }
    // The shared settings' places against what they hold; true when every value is held.
    bool check_common_held(validator& v) const;

private:
    static auto const& field_list();

public:
    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<kit::fields::entry_view<input>> field_views();

private:
    unsigned mod_num_ = INVALID_NUM;
    bool enabled_ = true;
    std::wstring posit_;
    unsigned eu_ = 0;
    unsigned del_on_ = 0;
    unsigned del_off_ = 0;
    bool arch_ = false;
    bool alarm_ = false;
    bool self_ = false;
    unsigned led_ = 0;
    display_type alarm_type_;
    unsigned alarm_num_ = 0;
    std::unique_ptr<modbus_chan> modbus_;
};

} // namespace kit::family53
