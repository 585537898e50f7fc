#include "korda77lm/lamp_page_model.hpp"
#include "korda77lm/kit_names.hpp"
#include "korda77lm/profile.hpp"

#include "common/exception.hpp"
#include "model/control_enums.hpp"

#include <boost/format.hpp>

#include <algorithm>

namespace korda77lm {

namespace {

// Typed algorithms are checked and switched to with every block the grammar knows.
constexpr unsigned check_blocks = map.check_blocks;

template <class Range>
choice_rows rows_of(Range table)
{
    choice_rows out;
    for (auto e = table.first; e != table.second; ++e)
        out.emplace_back(int(e->value), e->record.title);
    return out;
}

out_algo parsed_algo(std::wstring const& text, unsigned blocks)
{
    out_algo a;
    a.resize(blocks);
    a.set_str(text);
    return a;
}

out_formula parsed_formula(std::wstring const& text, int type)
{
    out_formula f;
    f.set_type(enum_of<formula_type_definition>(unsigned(type)));
    f.set_str(text);
    return f;
}

class model : public lamps_page_model {
public:
    model(::device& dev, lamps_page_profile const& profile) : dev_(dev), profile_(profile) {}

    unsigned size() const override { return set_().size(); }
    unit const& item(unsigned i) const override { return set_()[i]; }
    bool is_sound(unsigned i) const override { return set_()[i].is_sound(); }
    bool any_enabled(unsigned i) const override
    {
        lamp const& l = set_()[i];
        for (unsigned p = 0; p < lamp::MAX_PRIORS; ++p)
            if (l.is_fenabled(p))
                return true;
        return false;
    }
    unit const& set() const override { return set_(); }
    ::device const& owner() const override { return dev_; }

    choice_rows colors() const override { return rows_of(lamp_color_definition::all()); }
    choice_rows alarms() const override { return rows_of(stop_type_definition::all()); }
    choice_rows kvits(bool sound) const override
    {
        return rows_of(sound ? kvit_type_definition::all_sound() : kvit_type_definition::all());
    }
    choice_rows types() const override { return rows_of(formula_type_definition::all()); }

    lamp_fields show(unsigned i) const override { return fields_of(set_()[i]); }
    std::optional<lamp_fields> show_unit(unit const& u, unsigned i) const override
    {
        auto const* l = dynamic_cast<lamp const*>(&u);
        if (!l)
            return std::nullopt;
        lamp shown(*l);
        shown.set_num(set_()[i].num());
        return fields_of(shown);
    }
    std::unique_ptr<unit> read(unsigned i, lamp_fields const& f) const override
    {
        return std::make_unique<lamp>(read_lamp(i, f));
    }
    void apply(unsigned i, lamp_fields const& f) override
    {
        lamp& stored = set_()[i];
        stored = read_lamp(i, f);
        for (unsigned p = 0; p < lamp::MAX_PRIORS; ++p)
            if (stored.is_fenabled(p) && !stored.invalid_formula(p).empty())
                throw exception(boost::wformat(L"Синтаксическая ошибка в формуле %s: \"%s\"")
                                % (p == 0 ? L"срабатывания" : L"отключения") % stored.invalid_formula(p));
    }
    bool differs(unsigned i, lamp_fields const& f) const override { return !(read_lamp(i, f) == set_()[i]); }
    void check(bool algo, int type, std::wstring const& text) const override
    {
        if (algo)
            parsed_algo(text, check_blocks);
        else if (!text.empty())
            parsed_formula(text, type);
    }
    std::wstring switch_mode(unsigned i, unsigned p, bool to_algo, int type, std::wstring const& text) override
    {
        lamp& stored = set_()[i];
        if (to_algo) {
            stored.set_fml(p, parsed_formula(text, type));
            return stored.alg(p).str();
        }
        stored.set_alg(p, parsed_algo(text, lamp::ALGO_BLOCKS));
        return stored.fml(p).str();
    }
    std::wstring retype(int from, int to, std::wstring const& text) const override
    {
        out_formula f = parsed_formula(text, from);
        f.set_type(enum_of<formula_type_definition>(unsigned(to)));
        return f.str();
    }
    std::optional<lamp_fields> edit(void* parent, unsigned i, unsigned p, lamp_fields const& f) const override
    {
        lamp work = read_lamp(i, f);
        bool done = false;
        if (f[p].algo) {
            out_algo a = work.alg(p);
            if ((done = profile_.edit_algo(parent, dev_, a, work.name())))
                work.set_alg(p, a);
        } else {
            out_formula fm = work.fml(p);
            if ((done = profile_.edit_formula(parent, dev_, fm, work.name())))
                work.set_fml(p, fm);
        }
        if (!done)
            return std::nullopt;
        work.set_invalid_formula(L"", p);
        return fields_of(work);
    }

private:
    lamps& set_() const { return profile_.lamps_of(dev_); }
    lamp read_lamp(unsigned i, lamp_fields const& f) const
    {
        lamp l = lamp_of(f, set_()[i]);
        l.set_num(set_()[i].num());
        return l;
    }

    ::device& dev_;
    lamps_page_profile const& profile_;
};

} // namespace

lamp_fields fields_of(lamp const& l)
{
    lamp_fields f;
    for (unsigned p = 0; p < lamp::MAX_PRIORS; ++p) {
        prior_fields& v = f[p];
        v.fenabled = l.is_fenabled(p);
        v.color = int(l.color(p).value());
        v.arch = l.is_arch(p);
        v.alarm = int(l.alarm(p).value());
        v.kvit = int(l.kvit(p).value());
        v.del_on = float(l.del_on(p));
        v.del_off = float(l.del_off(p));
        v.algo = l.is_algo(p);
        v.type = int(l.fml(p).type().value());
        v.text = !l.invalid_formula(p).empty() ? l.invalid_formula(p) : v.algo ? l.alg(p).str() : l.fml(p).str();
    }
    return f;
}

lamp lamp_of(lamp_fields const& f, lamp const& base)
{
    lamp l;
    // A lamp comes into use with a priority ticked; looking at it on the page changes nothing.
    bool ticked = false;
    for (unsigned p = 0; p < lamp::MAX_PRIORS; ++p)
        ticked = ticked || (f[p].fenabled && !base.is_fenabled(p));
    l.set_enabled(base.is_enabled() || ticked);
    for (unsigned p = 0; p < lamp::MAX_PRIORS; ++p) {
        prior_fields const& v = f[p];
        l.set_fenabled(p, v.fenabled);
        l.set_arch(p, v.arch);
        l.set_color(p, enum_of<lamp_color_definition>(unsigned(v.color)));
        l.set_alarm(p, enum_of<stop_type_definition>(unsigned(v.alarm)));
        l.set_kvit(p, enum_of<kvit_type_definition>(unsigned(v.kvit)));
        l.set_del_on(p, v.del_on);
        l.set_del_off(p, v.del_off);
        l.set_algo(p, v.algo);
        // The trigger not in use stays as it was.
        l.set_alg(p, base.alg(p));
        l.set_fml(p, base.fml(p));
        try {
            if (v.algo)
                l.set_alg(p, parsed_algo(v.text, lamp::ALGO_BLOCKS));
            else
                l.set_fml(p, parsed_formula(v.text, v.type));
        } catch (std::exception const&) {
            if (v.algo) {
                out_algo blank;
                blank.resize(lamp::ALGO_BLOCKS);
                l.set_alg(p, blank);
            } else {
                out_formula blank;
                blank.set_type(enum_of<formula_type_definition>(unsigned(v.type)));
                l.set_fml(p, blank);
            }
            l.set_invalid_formula(v.text, p);
        }
    }
    return l;
}

std::unique_ptr<lamps_page_model> make_lamps_model(::device& dev, lamps_page_profile const& profile)
{
    return std::make_unique<model>(dev, profile);
}

} // namespace korda77lm
