#pragma once
// The page "Лампы и звук": the signal lamps and the sound signal in a list, the selected one with
// its three priorities, each triggered by an algorithm or a formula typed in place or edited in
// the trigger dialogs. The page sees the lamps through a model, which the module's lamp kind
// gives; the page itself knows only fields.

#include "editors/list_editor.hpp"
#include "editors/unit_editor.hpp"
#include "model/delay.hpp"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class device;

namespace kit::family77 {

namespace hl = ::htmlayout;

// One priority as its fields show it.
struct prior_fields {
    bool fenabled = false;
    int color = 0;
    bool arch = false;
    int alarm = 0;
    int kvit = 0;
    float del_on = 0;
    float del_off = 0;
    // The delays' unit where the page has a unit selector beside them: 5 s steps, else 0.1 s.
    bool del_on_coarse = false;
    bool del_off_coarse = false;
    bool algo = false;
    int type = 0;
    std::wstring text;
    friend bool operator==(prior_fields const&, prior_fields const&) = default;
};

// The delay of a field pair: the seconds in steps of its unit.
basic_delay<delay_traits> delay_in(float seconds, bool coarse);

inline constexpr unsigned lamp_priors = 3;
// The priorities, and the item's "Активен" box where its panel has one.
struct lamp_fields : std::array<prior_fields, lamp_priors> {
    bool enabled = true;
    friend bool operator==(lamp_fields const&, lamp_fields const&) = default;
};

// (value, caption) rows of a drop-down.
using choice_rows = std::vector<std::pair<int, std::wstring>>;

// The lamps of a configuration as the page edits them; item i below size(), the sound signal last.
class lamps_page_model {
public:
    virtual ~lamps_page_model() = default;

    virtual unsigned size() const = 0;
    virtual unit const& item(unsigned i) const = 0;
    virtual bool is_sound(unsigned i) const = 0;
    virtual bool any_enabled(unsigned i) const = 0;
    // The report of the whole set, from its device.
    virtual unit const& set() const = 0;
    virtual ::device const& owner() const = 0;

    virtual choice_rows colors() const = 0;
    virtual choice_rows alarms() const = 0;
    virtual choice_rows kvits(bool sound) const = 0;
    virtual choice_rows types() const = 0;

    // The stored item's fields.
    virtual lamp_fields show(unsigned i) const = 0;
    // The fields of a unit pasted into item i; none when it is no lamp of this kind.
    virtual std::optional<lamp_fields> show_unit(unit const& u, unsigned i) const = 0;
    // The item read from the fields, numbered as item i; a text that does not parse is kept beside
    // its priority.
    virtual std::unique_ptr<unit> read(unsigned i, lamp_fields const& f) const = 0;
    // The item read from the fields replaces the stored one; the first enabled priority whose text
    // does not parse then throws, the item stored with the text beside it.
    virtual void apply(unsigned i, lamp_fields const& f) = 0;
    virtual bool differs(unsigned i, lamp_fields const& f) const = 0;
    // Throws when the text does not parse as an algorithm (checked with the larger block limit) or
    // as a formula of the type.
    virtual void check(bool algo, int type, std::wstring const& text) const = 0;
    // The text parsed in the mode it is written in replaces that trigger of the stored item; the
    // text of the other trigger is returned. Throws when the text does not parse.
    virtual std::wstring switch_mode(unsigned i, unsigned p, bool to_algo, int type, std::wstring const& text) = 0;
    // A formula's text in another type; throws when it does not parse.
    virtual std::wstring retype(int from, int to, std::wstring const& text) const = 0;
    // The dialog of priority p over the fields read into a fresh item; the fields with its result
    // when it ends with OK.
    virtual std::optional<lamp_fields> edit(void* parent, unsigned i, unsigned p, lamp_fields const& f) const = 0;

    // The priority whose trigger a validation record of an item names; -1 for none.
    virtual int record_prior(unit::validator::record const& r) const;
};

// What a module's page does beyond showing and reading its fields.
struct lamps_page_rules {
    // A time field left holding text is read again in its unit, in place of the list's first focus.
    bool snap_left_times = false;
    // A text that does not parse is refused with the item's name and its priority's caption.
    bool named_refusals = false;
};

// A page whose panel has no priority groups ("[name='prior_group']") edits one trigger set, the
// panel's own fields, always enabled while the item is.
class lamps_editor : public list_editor {
public:
    lamps_editor(hl::element const& root, std::unique_ptr<lamps_page_model> model, lamps_page_rules rules = {});
    ~lamps_editor() override;

    bool is_modified() override;
    // Throws, naming the item and its priority, when a text does not parse.
    void commit() override;
    bool can_copy() override;
    std::unique_ptr<unit> copy() override;
    bool can_paste(unit const& u) override;
    // The panel shows the pasted lamp; the model takes it when the item is applied.
    void paste(unit const& u) override;

    // What the panel holds.
    lamp_fields read_fields() const;

protected:
    void show_report() override;
    void fill_list() override;
    bool has_item(hl::value const& key) override;
    bool apply_item(hl::value const& key) override;
    bool show_item(hl::value const& key) override;
    void update_item_option(hl::value const&) override {}
    hl::value record_key(record const& r) override;
    hl::element record_field(record const& r) override;
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;
    bool on_focus(hl::element he, hl::element target, unsigned cmd) override;

private:
    struct prior_elements {
        hl::element fenabled, color_cap, color, arch, alarm_cap, alarm, kvit_cap, kvit, del_on, del_off, algo, br_type,
            formula, fstate, fedit;
        // The delays' unit selectors, where the page has them.
        hl::element del_on_sc, del_off_sc;
        int shown_type = 0;
    };

    int index_of(hl::value const& key) const;
    int selected() const { return index_of(selected_key()); }
    void show_fields(unsigned i, lamp_fields const& f);
    // The fields into item i; a refusal names the item and the priority, the focus in its text.
    void apply_named(unsigned i);
    void mark_option();
    void update_enabling();
    void update_state(unsigned p);
    void switch_mode(unsigned p);
    void change_type(unsigned p);
    void edit(unsigned p);
    void set_titles();
    void show_delays(prior_elements const& e, prior_fields const& v) const;
    void read_delays(prior_elements const& e, prior_fields& v) const;
    void reshow_delays(unsigned p) const;

    // Item `item` stored as `stored` while a text of it was refused, and its panel as typed: shown
    // again while the model still shows the item as stored.
    struct held_refusal {
        unsigned item;
        lamp_fields stored, typed;
    };

    std::unique_ptr<lamps_page_model> model_;
    lamps_page_rules rules_;
    std::optional<held_refusal> held_;
    // The panel's "Активен" box enables the item; without one the item's mark follows its priorities.
    bool has_enabled_box_;
    unit_editor unit_;
    std::array<prior_elements, lamp_priors> pr_;
};

} // namespace kit::family77
