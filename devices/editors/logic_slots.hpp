#pragma once
// The logic slots of a discrete output's panel (the switch-on and switch-off formulas): each is the
// text of a bracket formula or of an algorithm ("Алгоблоки"), checked as the user types, with the
// formula type it is written in. Output is the family's output (fml, alg, is_algo, MAX_FLM);
// Types the table of its formula types; Algos says which algorithm a text is read into and what
// becomes of a text that does not parse (own_algos, or one of the same shape).

#include "common/error_display.hpp"
#include "common/exception.hpp"
#include "editors/panel_fields.hpp"
#include "model/control_enums.hpp"
#include "platform/dom/element.hpp"
#include "platform/win/ui.hpp"
#include "widgets/number_field.hpp"

#include <algorithm>
#include <array>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kit {

namespace hl = ::htmlayout;

// A text is read into the output's own algorithm, one typed in the panel is checked in a blank
// algorithm, and a text that does not parse is refused.
template <class Output>
struct own_algos {
    using algo = std::decay_t<decltype(std::declval<const Output&>().alg(0))>;
    // When true (and the output has room for it), a text that does not parse is kept in the output
    // as it is (invalid_formula), with a blank algorithm, and shown in place of the slot's formula
    // or algorithm.
    static constexpr bool keeps_bad_text = false;

    // The algorithm a text for slot i of o is read into.
    algo algo_for(const Output& o, unsigned i) const { return o.alg(i); }
    // The algorithm a text typed in the panel is checked in.
    algo typed_algo() const { return algo(); }
};

template <class Output, class Types, class Algos = own_algos<Output>>
class logic_slots {
public:
    static constexpr unsigned count = Output::MAX_FLM;
    using formula = std::decay_t<decltype(std::declval<const Output&>().fml(0))>;
    using algo = std::decay_t<decltype(std::declval<const Output&>().alg(0))>;

    struct slot {
        hl::element is_algo, br_type, formula, fedit, fstate;
        unsigned shown_type = 0; // the formula type the text is written in
        // Blank ones carrying the words of the output shown, where a family's texts depend on its
        // controller type: what a typed text is read and checked in.
        typename logic_slots::formula blank_fml;
        typename logic_slots::algo blank_alg;
    };

    // The fields "is_algoN", "br_typeN", "formulaN", "feditN" and "fstateN" (N from 1) of the block.
    explicit logic_slots(const hl::element& block, Algos algos = {}) : block_(block), algos_(std::move(algos))
    {
        for (unsigned i = 0; i < count; ++i) {
            const std::string n = std::to_string(i + 1);
            auto in = [&](const char* name) { return block.find_first("[name='" + std::string(name) + n + "']"); };
            slot& s = slots_[i];
            s.is_algo = in("is_algo");
            s.br_type = in("br_type");
            s.formula = in("formula");
            s.fedit = in("fedit");
            s.fstate = in("fstate");
            set_enum_options(Types::all(), s.br_type);
        }
    }

    const slot& operator[](unsigned i) const { return slots_[i]; }

    // The fields whose events the page listens to.
    std::vector<hl::element> fields() const
    {
        std::vector<hl::element> out;
        for (const slot& s : slots_)
            out.insert(out.end(), {s.is_algo, s.fedit, s.br_type, s.formula});
        return out;
    }

    void show(const Output& o)
    {
        // What a change of kind left is given back only on the output it was left on.
        shown_ = o.name();
        for (unsigned i = 0; i < count; ++i) {
            slot& s = slots_[i];
            if (!s.formula)
                continue;
            s.shown_type = unsigned(o.fml(i).type().value());
            s.blank_fml = blank_like(o.fml(i));
            adopt_words(s.blank_alg, o.alg(i));
            set_control_value(s.br_type, hl::value(int(s.shown_type)));
            set_checked(s.is_algo, o.is_algo(i));
            const std::wstring shown = text_of(o, i);
            set_control_value(s.formula, hl::value(shown));
            if (takes_back_kept_) {
                // What an emptied field takes back while it shows a refused text.
                const std::wstring kept = o.is_algo(i) ? o.alg(i).str() : o.fml(i).str();
                hl::element f = s.formula;
                f.set_attribute("kept_text", kept);
                f.set_attribute("refused", shown == kept ? nullptr : L"");
            }
        }
    }

    // The slots' texts into o; a text that does not parse throws, unless Algos keeps it or `kept`
    // is given: that slot then takes kept's condition, so o holds every other field typed (the
    // text is refused by refuse_held). A slot holding an algorithm keeps an empty formula of the
    // type shown. A slot that still shows what `model` shows takes model's condition whole, with
    // what its text does not show (set points or a negation on no channel, a channel the text
    // cannot name, the kind of a block of no arguments): an item only looked at reads as it is.
    void read(Output& o, const Output* kept = nullptr, const Output* model = nullptr) const
    {
        if (kept)
            refused_ = nullptr;
        for (unsigned i = 0; i < count; ++i) {
            const slot& s = slots_[i];
            // A page without the slot leaves that part of the output as it is.
            if (!s.formula)
                continue;
            if (model && shows(i, o, *model)) {
                o.set_algo(model->is_algo(i), i);
                o.set_fml(model->fml(i), i);
                if constexpr (requires { o.take_alg(*model, i); })
                    o.take_alg(*model, i);
                else
                    o.set_alg(model->alg(i), i);
                continue;
            }
            const bool is_algo = is_checked(s.is_algo);
            const std::wstring text = field_text(s.formula);
            o.set_algo(is_algo, i);
            formula f = blank_like(o.fml(i));
            f.set_type(read_enum<Types>(s.br_type));
            o.set_fml(f, i);
            try {
                if (is_algo) {
                    algo a = algos_.algo_for(o, i);
                    a.set_str(text);
                    o.set_alg(a, i);
                } else {
                    f.set_str(text);
                    o.set_fml(f, i);
                }
            } catch (const std::exception&) {
                if (!keeps_bad_text() && kept) {
                    if (!refused_)
                        refused_ = std::current_exception();
                    o.set_algo(kept->is_algo(i), i);
                    o.set_fml(kept->fml(i), i);
                    // Its blocks by number, in the count of the kind typed.
                    algo a = kept->alg(i);
                    if constexpr (requires { a.resize(a.size()); }) {
                        const auto n = algos_.algo_for(o, i).size();
                        if (a.size() != n)
                            a.resize(n);
                    }
                    o.set_alg(a, i);
                    continue;
                }
                if (!keeps_bad_text())
                    throw;
                if constexpr (has_text_slot) {
                    if (is_algo)
                        o.set_alg(algos_.algo_for(o, i), i);
                    o.set_invalid_formula(text, i);
                }
            }
        }
    }

    // The type lists without the type `removed`; a slot written in it shows the first type.
    void show_types(unsigned removed)
    {
        for (slot& s : slots_) {
            set_enum_options(Types::all(), s.br_type);
            if (hl::element o = s.br_type.find_first("option[value='" + std::to_string(removed) + "']"))
                o.destroy();
            set_control_value(s.br_type, hl::value(s.shown_type == removed ? 0 : int(s.shown_type)));
        }
    }

    // A slot holding an algorithm has no formula type to choose.
    void enable_types()
    {
        for (const slot& s : slots_)
            enable(s.br_type, !is_checked(s.is_algo));
    }

    // "ошибка" beside a text that does not parse; for an algorithm followed by the parser's own
    // text where the page says so.
    void check(unsigned i)
    {
        const slot& s = slots_[i];
        if (!s.formula)
            return;
        std::wstring state;
        try {
            parse(s);
        } catch (const std::exception& e) {
            state = L"ошибка";
            if (algo_error_text_ && is_checked(s.is_algo))
                state += what_text(e);
        }
        hl::element(s.fstate).set_text(state);
        if (takes_back_kept_)
            hl::element(s.formula).set_attribute("refused", state.empty() ? nullptr : L"");
    }
    // The item `key` was stored as `stored`, read last with its own conditions kept: the error of
    // the first text that read refused is thrown, the slots' texts held as typed for show_held;
    // otherwise nothing is held for the item.
    void refuse_held(const hl::value& key, const Output& stored)
    {
        if (held_ && held_->key == key)
            held_.reset();
        if (!refused_)
            return;
        held h{key, stored, {}};
        for (unsigned i = 0; i < count; ++i)
            if (const slot& t = slots_[i]; t.formula)
                h.texts[i] = {is_checked(t.is_algo), unsigned(std::max(0, int_value(t.br_type, 0))),
                              field_text(t.formula)};
        held_ = std::move(h);
        std::rethrow_exception(std::exchange(refused_, nullptr));
    }
    // Shown again while the item is as it was stored (another page or a read did not change it):
    // the texts refused on the item `key` over the output o just shown.
    void show_held(const hl::value& key, const Output& o)
    {
        if (!held_ || !(held_->key == key) || !(held_->stored == o))
            return;
        for (unsigned i = 0; i < count; ++i) {
            slot& s = slots_[i];
            if (!s.formula)
                continue;
            const typed& t = held_->texts[i];
            set_checked(s.is_algo, t.is_algo);
            set_control_value(s.br_type, hl::value(int(t.type)));
            s.shown_type = t.type;
            set_control_value(s.formula, hl::value(t.text));
        }
        enable_types();
        check_all();
    }

    // The first slot's text that does not parse; null when every one does.
    hl::element refused() const
    {
        for (const slot& s : slots_) {
            if (!s.formula)
                continue;
            try {
                parse(s);
            } catch (const std::exception&) {
                return s.formula;
            }
        }
        return {};
    }
    void set_algo_error_text(bool on) { algo_error_text_ = on; }
    // A text refused, emptied and left takes back the condition the item holds.
    void set_takes_back_kept(bool on) { takes_back_kept_ = on; }
    void check_all()
    {
        for (unsigned i = 0; i < count; ++i)
            check(i);
    }

    // The slot's text rewritten in another formula type, which the type list shows even when the
    // text does not parse (shown as an error).
    void change_type(unsigned i, unsigned type)
    {
        rewrite(i, type);
        set_control_value(slots_[i].br_type, hl::value(int(type)));
        check(i);
    }

    // The same, but a text that does not parse keeps the type it is written in, in the list too.
    bool set_formula_kind(unsigned i, unsigned type)
    {
        const bool done = rewrite(i, type);
        set_control_value(slots_[i].br_type, hl::value(int(slots_[i].shown_type)));
        check(i);
        return done;
    }

    // Slots written in a type the output's new kind does not offer turn to the first type. A slot
    // still as an earlier change left it takes back its type and text once the kind offers the type
    // again.
    void leave_type(unsigned removed)
    {
        for (unsigned i = 0; i < count; ++i) {
            slot& s = slots_[i];
            left& l = left_[shown_][i];
            if (l.held && (s.shown_type != 0 || is_checked(s.is_algo) || field_text(s.formula) != l.left_text))
                l.held = false;
            if (l.held && l.type != removed) {
                l.held = false;
                s.shown_type = l.type;
                set_control_value(s.formula, hl::value(l.text));
                set_control_value(s.br_type, hl::value(int(l.type)));
                check(i);
                continue;
            }
            if (s.shown_type != removed || l.held)
                continue;
            const left was{true, s.shown_type, field_text(s.formula), {}};
            change_type(i, 0);
            if (s.shown_type == 0) {
                l = was;
                l.left_text = field_text(s.formula);
            }
        }
    }

    // The output's kind changed from that of `from` to that of `to`: each algorithm text, read in
    // the block count of `from`, is printed in the count of `to`, its blocks kept by number as the
    // output's own change of kind keeps them. A text that does not parse stays as it is.
    void keep_blocks(const Output& from, const Output& to)
    {
        for (unsigned i = 0; i < count; ++i) {
            const slot& s = slots_[i];
            if (!s.formula || !is_checked(s.is_algo))
                continue;
            algo a = algos_.algo_for(from, i);
            const unsigned n = algos_.algo_for(to, i).size();
            if (n == a.size())
                continue;
            try {
                a.set_str(field_text(s.formula));
            } catch (const std::exception&) {
                continue;
            }
            a.resize(n);
            set_control_value(s.formula, hl::value(a.str()));
        }
    }

    // The slot's check box switched between formula and algorithm: the text shown goes into the
    // output m (when there is one) and the slot shows the other one of m. A text that does not
    // parse is shown as an error and the box goes back.
    void switch_mode(unsigned i, Output* m)
    {
        slot& s = slots_[i];
        const bool checked = is_checked(s.is_algo);
        if (m) {
            const std::wstring text = field_text(s.formula);
            try {
                if (checked) {
                    formula f = blank_like(m->fml(i));
                    f.set_type(read_enum<Types>(s.br_type));
                    f.set_str(text);
                    m->set_fml(f, i);
                    set_control_value(s.formula, hl::value(m->alg(i).str()));
                } else {
                    algo a = algos_.algo_for(*m, i);
                    a.set_str(text);
                    m->set_alg(a, i);
                    set_control_value(s.formula, hl::value(m->fml(i).str()));
                }
            } catch (const std::exception& e) {
                show_error(platform::win::window_of(block_), e);
                set_checked(s.is_algo, !checked);
            }
        }
        enable(s.br_type, !is_checked(s.is_algo));
        check(i);
    }

    // The slots' own events: the check box, the edit button (edit is called with the slot), the
    // text and the type list. False for any other event.
    bool on_event(const hl::element& he, unsigned cmd, Output* current, const std::function<void(unsigned)>& edit)
    {
        for (unsigned i = 0; i < count; ++i) {
            const slot& s = slots_[i];
            if (cmd == hl::BUTTON_CLICK && he == s.is_algo) {
                switch_mode(i, current);
                return true;
            }
            if (cmd == hl::BUTTON_CLICK && he == s.fedit) {
                edit(i);
                return true;
            }
            if (cmd == hl::EDIT_VALUE_CHANGED && he == s.formula) {
                check(i);
                return true;
            }
            if (cmd == hl::SELECT_SELECTION_CHANGED && he == s.br_type) {
                change_type(i, unsigned(std::max(0, int_value(s.br_type, 0))));
                return true;
            }
        }
        return false;
    }

private:
    // Whether slot i shows what model's shows: the same mode, formula type and text, and for an
    // algorithm the block count of o's kind.
    bool shows(unsigned i, const Output& o, const Output& model) const
    {
        const slot& s = slots_[i];
        const bool is_algo = is_checked(s.is_algo);
        if (is_algo != model.is_algo(i) || field_text(s.formula) != text_of(model, i))
            return false;
        if (!is_algo)
            return read_enum<Types>(s.br_type) == model.fml(i).type();
        if constexpr (requires { model.alg(i).size(); })
            return algos_.algo_for(o, i).size() == model.alg(i).size();
        return true;
    }

    // The slot's text read as the panel shows it; throws when it does not parse.
    void parse(const slot& s) const
    {
        const std::wstring text = field_text(s.formula);
        if (is_checked(s.is_algo)) {
            algo a = algos_.typed_algo();
            adopt_words(a, s.blank_alg);
            a.set_str(text);
        } else if (!text.empty()) {
            formula f = s.blank_fml;
            f.set_type(read_enum<Types>(s.br_type));
            f.set_str(text);
        }
    }

    bool rewrite(unsigned i, unsigned type)
    {
        slot& s = slots_[i];
        try {
            formula f = s.blank_fml;
            f.set_type(enum_of<Types>(s.shown_type));
            f.set_str(field_text(s.formula));
            f.set_type(enum_of<Types>(type));
            set_control_value(s.formula, hl::value(f.str()));
            s.shown_type = unsigned(f.type().value());
            return true;
        } catch (const std::exception& e) {
            show_error(platform::win::window_of(block_), e);
            return false;
        }
    }

    // `to` takes the words of `like`, where the family's texts have any.
    template <class T>
    static void adopt_words(T& to, const T& like)
    {
        if constexpr (requires(T & a, const T& b) { a.set_words(b.words()); })
            to.set_words(like.words());
    }
    static formula blank_like(const formula& like)
    {
        formula f;
        adopt_words(f, like);
        return f;
    }

    // The output keeps a text that does not parse, and Algos asks for it to be kept.
    static constexpr bool has_text_slot = requires(Output & o) { o.set_invalid_formula(std::wstring(), 0u); };
    bool keeps_bad_text() const
    {
        if constexpr (has_text_slot)
            return algos_.keeps_bad_text;
        else
            return false;
    }

    std::wstring text_of(const Output& o, unsigned i) const
    {
        if constexpr (has_text_slot)
            if (keeps_bad_text() && !o.invalid_formula(i).empty())
                return o.invalid_formula(i);
        return o.is_algo(i) ? o.alg(i).str() : o.fml(i).str();
    }

    // A slot's fields as typed.
    struct typed {
        bool is_algo = false;
        unsigned type = 0;
        std::wstring text;
    };
    struct held {
        hl::value key;
        Output stored;
        std::array<typed, count> texts;
    };

    // A slot's type and text before a change of kind turned it to the first type, and the text it
    // turned to.
    struct left {
        bool held = false;
        unsigned type = 0;
        std::wstring text, left_text;
    };

    hl::element block_;
    Algos algos_;
    std::optional<held> held_;
    // By output, what its changes of kind left.
    std::map<std::wstring, std::array<left, count>> left_;
    // The output the slots show.
    std::wstring shown_;
    // The error of the first text the last read with kept conditions refused.
    mutable std::exception_ptr refused_;
    bool algo_error_text_ = false;
    bool takes_back_kept_ = false;
    std::array<slot, count> slots_;
};

} // namespace kit
