/*
 * Models a fixed table of 200 commands, each a set of plain fields that is packed into and
 * unpacked from one record. `command` holds the fields and has its own save, load and validation
 * hooks, while its protocol hooks are empty; `commands` owns the array and overrides the hooks
 * that talk to the device. The numeric setters store what they are given without range checks and
 * leave refusal to validation. Channels are kept as bare numbers, so questions about them go to a
 * control_device. After a read, take_discrete_causes() must wait until the channels have been read
 * as well.
 */
#pragma once
// The 200 event-driven commands of the controller and their 44-byte records.

#include "model/field_views.hpp"
#include "model/module_profile.hpp"
#include "model/bytes.hpp"
#include "model/scale.hpp"
#include "model/variant_enums.hpp"
#include "common/tagged_enum.hpp"
#include "common/timestamp.hpp"
#include "common/unit.hpp"

#include <array>
#include <bitset>
#include <string>

namespace kit {

// Only references to it appear here, so a declaration is enough; control_device.hpp likewise only
// declares `commands`, and neither header needs the other.
class control_device;

// Gives each enumeration below its row type and an all() that returns the first row and the one
// past the last. It is undefined again after the last use because control_enums.hpp defines a
// macro of the same name with a different body.
#define ORDIK_ENUM_TABLE                                   \
    using tag_type = default_tag_type;                     \
    using entry = tagged_enum_entry<value_type, tag_type>; \
    static std::pair<entry const*, entry const*> all();

struct cmd_cause_type_definition {
    enum value_type { none, chanon, chanoff, poweron, loadcnf, toerror, workmod, timeset };
    ORDIK_ENUM_TABLE
};
// all() may return fewer rows than the enumeration has values, so code that must recognise any
// stored value has to search all_inputs() instead.
struct cmd_detail_inp_definition {
    enum value_type { outson, outsoff, limon, limoff, limval, setval };
    ORDIK_ENUM_TABLE
    // Every row, whatever the module offers.
    static std::pair<entry const*, entry const*> all_inputs();
};
struct cmd_detail_out_definition {
    enum value_type { outson, outsoff, invert, free, freeoff };
    ORDIK_ENUM_TABLE
};
// The priority a command switches a signal lamp at.
struct cmd_lamp_prior_definition {
    enum value_type { prior_1, prior_2, prior_3 };
    ORDIK_ENUM_TABLE
};
struct cmd_detail_cycl_definition {
    enum value_type { run_stage, stop_stage, pause_on, pause_off };
    ORDIK_ENUM_TABLE
};
struct cmd_detail_cont_definition {
    enum value_type { set_mode, ban_mode, allow_mode, set_clap, set_task, set_ptask, set_group, set_coeff };
    ORDIK_ENUM_TABLE
};
struct cmd_cont_mode_definition {
    enum value_type { mode_r, mode_a, mode_k_p };
    ORDIK_ENUM_TABLE
};
struct cmd_cont_loop_definition {
    enum value_type { int_loop, ext_loop };
    ORDIK_ENUM_TABLE
};
struct cmd_cont_coeff_definition {
    enum value_type { ko_, kp_, ti_, td_, q_, d_ };
    ORDIK_ENUM_TABLE
};
struct cmd_value_source_definition {
    enum value_type { const_value, chan };
    ORDIK_ENUM_TABLE
};

#undef ORDIK_ENUM_TABLE

class command : public unit {
public:
    static constexpr unsigned LIMIT_COUNT = 8;
    // The 200 records together make 200 * 44 = 8800 bytes.
    static constexpr unsigned RECORD_SIZE = 44;

    command() = default;
    command(command const& o) = default;
    command& operator=(command const& o) = default;

    // "Команда с005" for index 4 (the letter is the Cyrillic с).
    static std::wstring name(unsigned n);
    // num() counts from zero and the shown number from one, so the first command is shown as 001.
    std::wstring name() const override { return name(num()); }

    bool is_enabled() const { return enabled_; }
    void set_enabled(bool on) { enabled_ = on; }
    std::wstring const& pos() const { return pos_; }
    // The text passes through korstr before it is stored, so pos() need not return exactly what
    // was given.
    void set_pos(std::wstring const& t) { pos_ = korstr(t); }
    bool event_arch() const { return event_arch_; }
    void set_event_arch(bool on) { event_arch_ = on; }
    float delay() const { return delay_; }
    void set_delay(float v) { delay_ = v; }
    unsigned next_cmd() const { return next_cmd_; }
    void set_next_cmd(unsigned v) { next_cmd_ = v; }
    bool startup_run() const { return startup_run_; }
    void set_startup(bool on) { startup_run_ = on; }
    bool is_timed() const { return timed_; }
    void set_timed(bool on) { timed_ = on; }
    timestamp::time const& start() const { return start_; }
    void set_start(timestamp::time const& t) { start_ = t; }
    std::bitset<7> const& days() const { return days_; }
    void set_days(std::bitset<7> const& d) { days_ = d; }
    tagged_enum<cmd_cause_type_definition> cause_type() const { return cause_type_; }
    void set_cause_type(tagged_enum<cmd_cause_type_definition> v) { cause_type_ = v; }
    unsigned cs_chan() const { return cs_chan_; }
    void set_cs_chan(unsigned v) { cs_chan_ = v; }
    // The index is not checked: l must be below LIMIT_COUNT, that is 0 to 7, here and in
    // set_lim(). The reference is const, so set_lim() is the way to change a limit from outside,
    // and it changes nothing but the enabled flag.
    limit const& lim(unsigned l) const { return lims_[l]; }
    void set_lim(unsigned l, bool on) { lims_[l].set_enabled(on); }
    bool is_break() const { return break_; }
    void set_break(bool on) { break_ = on; }
    bool is_chan_on() const { return chan_on_; }
    void set_chan_on(bool on) { chan_on_ = on; }
    bool is_dsc() const { return dsc_; }
    void set_dsc(bool on) { dsc_ = on; }
    tagged_enum<cmd_event_type_definition> event_type() const { return event_type_; }
    // Sets the type alone. The detail fields for inputs, outputs, cycles, regulators and lamps are
    // separate members that all keep their values, so those that belong to another type stay
    // behind and still travel with a copy.
    void set_event_type(tagged_enum<cmd_event_type_definition> v) { event_type_ = v; }
    tagged_enum<cmd_detail_inp_definition> detail_inp_type() const { return detail_inp_; }
    void set_detail_inp_type(tagged_enum<cmd_detail_inp_definition> v) { detail_inp_ = v; }
    tagged_enum<cmd_detail_out_definition> detail_out_type() const { return detail_out_; }
    void set_detail_out_type(tagged_enum<cmd_detail_out_definition> v) { detail_out_ = v; }
    tagged_enum<cmd_detail_scr_definition> detail_scr_type() const { return detail_scr_; }
    void set_detail_scr_type(tagged_enum<cmd_detail_scr_definition> v) { detail_scr_ = v; }
    tagged_enum<cmd_detail_cycl_definition> detail_cycl_type() const { return detail_cycl_; }
    void set_detail_cycl_type(tagged_enum<cmd_detail_cycl_definition> v) { detail_cycl_ = v; }
    tagged_enum<cmd_detail_cont_definition> detail_cont_type() const { return detail_cont_; }
    void set_detail_cont_type(tagged_enum<cmd_detail_cont_definition> v) { detail_cont_ = v; }
    // Lamps share the enumeration of output actions, so a row added to or removed from
    // cmd_detail_out_definition changes both lists.
    tagged_enum<cmd_detail_out_definition> detail_lamp_type() const { return detail_lamp_; }
    void set_detail_lamp_type(tagged_enum<cmd_detail_out_definition> v) { detail_lamp_ = v; }
    tagged_enum<cmd_lamp_prior_definition> lamp_prior() const { return lamp_prior_; }
    void set_lamp_prior(tagged_enum<cmd_lamp_prior_definition> v) { lamp_prior_ = v; }
    unsigned ev_num() const { return ev_num_; }
    void set_ev_num(unsigned v) { ev_num_ = v; }
    tagged_enum<limit_definition> inp_lim() const { return inp_lim_; }
    void set_inp_lim(tagged_enum<limit_definition> v) { inp_lim_ = v; }
    float ev_val() const { return ev_val_; }
    void set_ev_value(float v) { ev_val_ = v; }
    unsigned cgroup() const { return cgroup_; }
    void set_cgroup(unsigned v) { cgroup_ = v; }
    tagged_enum<cmd_cont_mode_definition> cont_mode_type() const { return cont_mode_; }
    void set_cont_mode_type(tagged_enum<cmd_cont_mode_definition> v) { cont_mode_ = v; }
    tagged_enum<cmd_cont_loop_definition> cont_loop_type() const { return cont_loop_; }
    void set_cont_loop_type(tagged_enum<cmd_cont_loop_definition> v) { cont_loop_ = v; }
    tagged_enum<cmd_cont_coeff_definition> cont_coeff_type() const { return cont_coeff_; }
    void set_cont_coeff_type(tagged_enum<cmd_cont_coeff_definition> v) { cont_coeff_ = v; }
    tagged_enum<cmd_value_source_definition> value_source() const { return value_source_; }
    // Changing the source resets neither ev_val() nor value_chan(); a reader must test the source
    // to know which of the two counts.
    void set_value_source(tagged_enum<cmd_value_source_definition> v) { value_source_ = v; }
    unsigned value_chan() const { return value_chan_; }
    void set_value_chan(unsigned v) { value_chan_ = v; }

    void pack(void* record, unsigned size) const;
    void unpack(void const* record, unsigned size);

    // The command as its record gives it back, for comparing with the controller's.
    command held() const;

    friend bool operator==(command const& a, command const& b);

protected:
    // The three protocol hooks do nothing for a single command: the exchange with the controller
    // belongs to the overrides in `commands`. The list has to be read or written as a whole.
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

private:
    // The return type is deduced, so this can be called only after its body has been seen by the
    // compiler. Code elsewhere uses field_views(), whose type is spelled out.
    static auto const& field_list();
    void check_delay_held(validator& v) const;

public:
    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<kit::fields::entry_view<command>> field_views();
    // The cause of the record about a coefficient group the record cannot hold.
    static constexpr int CGROUP_CAUSE = 4096;

private:
    // The three helpers take the device as an argument because a command stores no link to it.
    // Whether a channel exists, is discrete or has a scale, and which lamps there are, can be
    // answered only by the control_device.
    void validate_input(validator& v, control_device const& dev) const;
    void validate_cont(validator& v, control_device const& dev) const;
    void validate_lamp(validator& v, control_device const& dev) const;

    // A new command is off, although its other defaults already describe a usable state, such as
    // all days set and chan_on_ true.
    bool enabled_ = false;
    std::wstring pos_;
    bool event_arch_ = false;
    float delay_ = 0;
    unsigned next_cmd_ = 0;
    bool startup_run_ = false;
    bool timed_ = false;
    timestamp::time start_;
    // 0x7F has the seven low bits set, so a new command starts with every day chosen; a default
    // bitset would have none.
    std::bitset<7> days_{0x7F};
    tagged_enum<cmd_cause_type_definition> cause_type_;
    // Kept as given, so that a value past the record is refused rather than cut.
    unsigned cs_chan_ = module_profile().new_channel;
    // The braces value-initialise all eight limits.
    std::array<limit, LIMIT_COUNT> lims_{};
    bool break_ = false;
    bool chan_on_ = true;
    bool dsc_ = false;
    tagged_enum<cmd_event_type_definition> event_type_;
    // Set explicitly to the second value of its enumeration, while the other enumerated fields
    // rely on tagged_enum's own default.
    tagged_enum<cmd_detail_inp_definition> detail_inp_{cmd_detail_inp_definition::outsoff};
    tagged_enum<cmd_detail_out_definition> detail_out_;
    tagged_enum<cmd_detail_scr_definition> detail_scr_;
    tagged_enum<cmd_detail_cycl_definition> detail_cycl_;
    tagged_enum<cmd_detail_cont_definition> detail_cont_;
    tagged_enum<cmd_detail_out_definition> detail_lamp_;
    tagged_enum<cmd_lamp_prior_definition> lamp_prior_;
    unsigned ev_num_ = 0;
    tagged_enum<limit_definition> inp_lim_;
    float ev_val_ = 0;
    // A new command starts in the first coefficient group.
    unsigned cgroup_ = 0;
    tagged_enum<cmd_cont_mode_definition> cont_mode_;
    tagged_enum<cmd_cont_loop_definition> cont_loop_;
    tagged_enum<cmd_cont_coeff_definition> cont_coeff_;
    tagged_enum<cmd_value_source_definition> value_source_;
    // Like cs_chan_, this takes the module's number for a new channel at the moment the command is
    // constructed. The module profile therefore has to be available before any command or command
    // list is created.
    unsigned value_chan_ = module_profile().new_channel;
};

// The list has a fixed length and no notion of an empty slot: a command is switched off through
// its enabled flag, never removed, and its index is its identity.
class commands : public unit {
public:
    static constexpr unsigned MAX_COMMANDS = 200;

    // init() ends every way of building or filling the list, the copies included. A new
    // constructor or assignment has to call it too.
    commands() { init(); }
    // Copies the unit part of the list along with the commands, which the assignment below does
    // not do.
    commands(commands const& o) : unit(o), items_(o.items_) { init(); }
    commands& operator=(commands const& o)
    {
        // Each element is assigned with command's defaulted operator, which also assigns the unit
        // base of that command. init() therefore has to come after this line, not before it.
        items_ = o.items_;
        init();
        return *this;
    }

    std::wstring name() const override { return L"Команды"; }

    // Always 200, however many commands are enabled; a count of those in use has to test
    // is_enabled() on each.
    unsigned size() const { return MAX_COMMANDS; }
    // No bounds check: i must be 0 to 199.
    command& operator[](unsigned i) { return items_[i]; }
    command const& operator[](unsigned i) const { return items_[i]; }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    // Compares the commands pairwise and stops at the first difference; the unit part of the list
    // takes no part.
    friend bool operator==(commands const& a, commands const& b) { return a.items_ == b.items_; }

    // After a read, once the channels are read: a command whose cause channel is discrete takes its
    // switching flag from the record, as the page writes it.
    void take_discrete_causes(control_device const& dev);

protected:
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

private:
    void init();

    // Held by value, so the object contains all 200 commands itself and copying it copies each
    // one, strings included.
    std::array<command, MAX_COMMANDS> items_;
};

} // namespace kit
