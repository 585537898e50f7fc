#pragma once
// The common base of every input: settings, storage keys, names and the first record bytes.

#include "model/field_views.hpp"
#include "model/bytes.hpp"
#include "model/text.hpp"
#include "common/unit.hpp"

#include <memory>
#include <string>
#include <vector>

namespace kit {

class input : public unit {
public:
    static constexpr unsigned POSIT_LEN = 16;
    static constexpr unsigned MEAS_SIZE = 6;
    // Longest delay the record's tenths byte holds, in seconds.
    static constexpr float MAX_DELAY = 25.5f;

    input() = default;
    input(input const& o);
    input& operator=(input const& o);

    using unit::set_num;
    void set_num(unsigned mod_num, unsigned num);
    unsigned mod_num() const { return mod_num_; }

    std::wstring name() const override;
    static std::wstring name(unsigned mod_num, unsigned num, bool aout);
    // name(), then " - " and posit when posit is not blank.
    std::wstring full_name() const;
    // The description of the report and pages; `ex` is the intrinsically safe design.
    std::wstring descr(bool ex) const;
    // A discrete input; with only_discrete false also a current input carrying one.
    bool is_dsc(bool only_discrete) const;

    bool is_enabled() const { return enabled_; }
    void set_enabled(bool on) { enabled_ = on; }
    std::wstring const& posit() const { return posit_; }
    void set_posit(std::wstring const& s) { posit_ = korstr(s); }
    std::wstring const& meas() const { return meas_; }
    void set_meas(std::wstring const& s) { meas_ = korstr(s); }
    float del_on() const { return del_on_; }
    void set_del_on(float v) { del_on_ = v; }
    float del_off() const { return del_off_; }
    void set_del_off(float v) { del_off_ = v; }
    bool is_arch() const { return arch_; }
    void set_arch(bool on) { arch_ = on; }
    bool is_alarm() const { return alarm_; }
    void set_alarm(bool on) { alarm_ = on; }
    bool is_self() const { return self_; }
    void set_self(bool on) { self_ = on; }
    bool has_enable_flag() const { return !is_aout(); }

    virtual bool is_aout() const { return false; }

    bool operator==(input const& o) const { return do_eq(o); }
    std::unique_ptr<input> clone() const { return do_clone(); }
    void pack(void* buf, unsigned len) const { do_pack(static_cast<byte_t*>(buf), len); }
    void unpack(void const* buf, unsigned len) { do_unpack(static_cast<byte_t const*>(buf), len); }
    // What unpacking `buf` took otherwise than the record holds it, one line each for the read to
    // say; none when the input keeps all of it.
    std::vector<std::wstring> unheld(void const* buf, unsigned len) const
    {
        return do_unheld(static_cast<byte_t const*>(buf), len);
    }

    // The unit text as given, without the controller's round trip.
    void assign_meas(std::wstring s) { meas_ = std::move(s); }

protected:
    // The alarm bit as the record carries it.
    virtual bool alarm_in_record() const { return alarm_; }

    virtual bool do_eq(input const& o) const;
    virtual std::unique_ptr<input> do_clone() const { return nullptr; }
    virtual void do_pack(byte_t* buf, unsigned len) const;
    virtual void do_unpack(byte_t const* buf, unsigned len);
    virtual std::vector<std::wstring> do_unheld(byte_t const*, unsigned) const { return {}; }

    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

private:
    static auto const& field_list();

public:
    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<kit::fields::entry_view<input>> field_views();

private:
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}

    unsigned mod_num_ = ~0u;
    bool enabled_ = false;
    std::wstring posit_;
    std::wstring meas_;
    float del_on_ = 0;
    float del_off_ = 0;
    bool arch_ = false;
    bool self_ = false;
    bool alarm_ = false;
};

} // namespace kit
