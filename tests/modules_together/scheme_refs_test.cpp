// The units that lead to a mimic scheme by its place in the list, on each family that has schemes:
// a deleted scheme takes the references to the later ones along, a reference to it or past the list
// is named by validation, and the controller is given what the document holds.
#include "korda46t/korda46t.hpp"
#include "korda46t/profile.hpp"
#include "korda53_2ln/korda53_2ln.hpp"
#include "korda53_2ln/profile.hpp"
#include "korda77lm/korda77lm.hpp"
#include "korda77lm/profile.hpp"

#include "family53/input_modules.hpp"
#include "family53/output_modules.hpp"
#include "model/canonical_channels.hpp"
#include "model/commands.hpp"
#include "model/mimic.hpp"
#include "model/module_profile.hpp"
#include "model/scheme_refs.hpp"
#include "sim/device_fakes.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace scheme_refs_test {

namespace {

using record = unit::validator::record;

// A reference's validation record: its unit, the field it leads to, and the text with the number
// of the scheme it names.
struct named_ref {
    unit const* source;
    int cause;
    std::wstring text;
    record::type_t type;
};

struct family_case {
    char const* name;
    std::function<std::shared_ptr<void>()> bind;
    std::function<std::unique_ptr<device>()> make;
    std::function<void(device&, unsigned)> resize;
    // Every kind of reference the family has, each to scheme `to` (0-based).
    std::function<void(device&, unsigned to)> place;
    // The schemes they name, in a fixed order.
    std::function<std::vector<unsigned>(device const&)> targets;
    std::function<void(device&, unsigned)> erase;
    // The records that name them as they are; `shown` is the scheme's number as the text gives it.
    std::function<std::vector<named_ref>(device const&, unsigned shown)> named;
};

// КОРДА-46 kit: a command «Перейти в мнемосхему», and buttons «Кнопка перехода» to «Мнемосхемы» on
// the first scheme and on the last.
template <class Device>
family_case kit46(char const* name, std::function<std::shared_ptr<void>()> bind)
{
    using K = kit::msch_element_definition;
    auto host = [](device& d) -> kit::model_host& { return dynamic_cast<kit::model_host&>(d); };
    auto chost = [](device const& d) -> kit::model_host const& { return dynamic_cast<kit::model_host const&>(d); };
    // The buttons of every scheme, in list order, with their schemes.
    auto buttons = [=](device const& d) {
        std::vector<std::pair<kit::msch const*, unsigned>> found;
        kit::msch_list const& list = chost(d).mschs();
        for (unsigned s = 0; s < list.size(); ++s)
            for (unsigned k = 0; k < list[s].size(); ++k)
                if (list[s][k].type().value() == K::button)
                    found.emplace_back(&list[s], k);
        return found;
    };
    return {
        name,
        bind,
        [] { return std::make_unique<Device>(); },
        [=](device& d, unsigned n) { host(d).mschs().resize(n); },
        [=](device& d, unsigned to) {
            kit::command& c = host(d).cmds()[0];
            c.set_enabled(true);
            c.set_cause_type(kit::cmd_cause_type_definition::poweron);
            c.set_event_type(kit::cmd_event_type_definition::screen);
            c.set_detail_scr_type(kit::cmd_detail_scr_definition::tomnemo);
            c.set_ev_num(to);
            kit::msch_list& list = host(d).mschs();
            for (unsigned s : {0u, list.size() - 1}) {
                kit::msch_element e;
                e.set_type(K::button);
                e.set_left(10);
                e.set_top(10);
                e.set_width(60);
                e.set_height(30);
                e.set_move_button(true);
                e.set_butt_move_mode(kit::msch_button_move_mode_definition::mnemo);
                e.set_butt_move_num(to + 1);
                list[s].push_back(e);
            }
        },
        [=](device const& d) {
            std::vector<unsigned> to{chost(d).cmds()[0].ev_num()};
            for (auto const& [m, k] : buttons(d))
                to.push_back((*m)[k].butt_move_num() - 1);
            return to;
        },
        [=](device& d, unsigned i) { host(d).erase_scheme(i); },
        [=](device const& d, unsigned shown) {
            std::vector<named_ref> refs{{&chost(d).cmds()[0], int(kit::module_profile().causes.screen),
                                         L"В поле \"Номер экрана\" не задано значение", record::warning}};
            for (auto const& [m, k] : buttons(d))
                refs.push_back({m, int(k) + 1,
                                L"У элемента " + (*m)[k].name() + L" недопустимый номер группы перехода: Мнемосхемы "
                                    + std::to_wstring(shown),
                                record::warning});
            return refs;
        },
    };
}

// КОРДА-53: the forced display of an input and of an output on «Мнемосхемы».
family_case kit53()
{
    using kit::family53::display_type_definition;
    auto body = [](device& d) -> kit::family53::family_device& { return kit::family53::family_of(d); };
    auto cbody = [](device const& d) -> kit::family53::family_device const& { return kit::family53::family_of(d); };
    return {
        "korda53_2ln",
        [] {
            struct bound {
                kit::module_profile_guard model{kit::canonical_channels};
                kit::module_binding<kit::family53::family_profile>::guard family{kit::family53::profile_binding(),
                                                                                 korda53_2ln::profile};
            };
            return std::make_shared<bound>();
        },
        [] { return std::make_unique<korda53_2ln::korda53_2ln>(); },
        [=](device& d, unsigned n) { body(d).mschs().resize(n); },
        [=](device& d, unsigned to) {
            auto& in = body(d).inps()[0][0];
            in.set_enabled(true);
            in.set_alarm_type(display_type_definition::mnemos);
            in.set_alarm_num(to);
            auto& out = body(d).outs()[0][0];
            out.set_enabled(true);
            out.set_alarm_type(display_type_definition::mnemos);
            out.set_alarm_num(to);
        },
        [=](device const& d) {
            return std::vector<unsigned>{cbody(d).inps()[0][0].alarm_num(), cbody(d).outs()[0][0].alarm_num()};
        },
        [=](device& d, unsigned i) { body(d).erase_scheme(i); },
        [=](device const& d, unsigned shown) {
            std::wstring const text = L"Недопустимый номер группы индикации: Мнемосхемы " + std::to_wstring(shown);
            return std::vector<named_ref>{
                {&cbody(d).inps()[0][0], 0, text, record::error},
                {&cbody(d).outs()[0][0], kit::family53::module_profile().out_causes.group_number, text, record::error}};
        },
    };
}

std::vector<family_case> const& cases()
{
    static std::vector<family_case> const all{
        kit46<korda46t::korda46t>(
            "korda46t", [] { return std::make_shared<kit::module_profile_guard>(korda46t::profile.channels); }),
        kit46<korda77lm::korda77lm>("korda77lm",
                                    [] {
                                        struct bound {
                                            kit::module_profile_guard channels{korda77lm::channels};
                                            kit::family77::kvit_tables_guard kvits{korda77lm::kvits()};
                                        };
                                        return std::make_shared<bound>();
                                    }),
        kit53(),
    };
    return all;
}

// What the validation says that is not about these references is left out.
std::vector<named_ref> missing(device const& d, std::vector<named_ref> const& wanted)
{
    unit::validator v(d);
    d.validate(v);
    std::vector<named_ref> absent;
    for (named_ref const& w : wanted) {
        bool found = false;
        for (record const& r : v)
            found =
                found || (r.source() == w.source && r.cause() == w.cause && r.descr() == w.text && r.type() == w.type);
        if (!found)
            absent.push_back(w);
    }
    return absent;
}

std::vector<std::wstring> texts(std::vector<named_ref> const& refs)
{
    std::vector<std::wstring> out;
    for (named_ref const& r : refs)
        out.push_back(r.text);
    return out;
}

TEST(scheme_refs, a_deleted_scheme_takes_the_references_to_the_later_ones_along_and_the_controller_gets_them)
{
    for (family_case const& c : cases()) {
        SCOPED_TRACE(c.name);
        auto const bound = c.bind();
        std::unique_ptr<device> d = c.make();
        c.resize(*d, 4);
        c.place(*d, 2);
        c.erase(*d, 1);
        std::vector<unsigned> const moved = c.targets(*d);
        EXPECT_EQ(moved, std::vector<unsigned>(moved.size(), 1u)) << "the former third scheme is the second";
        EXPECT_EQ(texts(missing(*d, c.named(*d, 2))), texts(c.named(*d, 2))) << "no record on a scheme of the list";

        sim::memory_controller ctl(d->raw_mod());
        d->write(ctl);
        EXPECT_NO_THROW(d->verify(ctl));
        std::unique_ptr<device> back = c.make();
        back->read(ctl);
        EXPECT_EQ(c.targets(*back), moved) << "what the controller holds";
    }
}

TEST(scheme_refs, a_reference_to_the_deleted_scheme_or_past_the_list_is_named_with_its_field)
{
    for (family_case const& c : cases()) {
        SCOPED_TRACE(c.name);
        auto const bound = c.bind();
        std::unique_ptr<device> gone = c.make();
        c.resize(*gone, 4);
        c.place(*gone, 1);
        c.erase(*gone, 1);
        EXPECT_EQ(texts(missing(*gone, c.named(*gone, kit::NO_SCHEME + 1))), std::vector<std::wstring>{})
            << "the deleted scheme";
        // A later scheme added does not take them.
        c.resize(*gone, 4);
        EXPECT_EQ(texts(missing(*gone, c.named(*gone, kit::NO_SCHEME + 1))), std::vector<std::wstring>{})
            << "a scheme added after";

        std::unique_ptr<device> past = c.make();
        c.resize(*past, 2);
        c.place(*past, 4);
        EXPECT_EQ(texts(missing(*past, c.named(*past, 5))), std::vector<std::wstring>{}) << "5 of 2";
        // The last scheme deleted: a reference already past the list stays where it was.
        c.erase(*past, 1);
        std::vector<unsigned> const kept = c.targets(*past);
        EXPECT_EQ(kept, std::vector<unsigned>(kept.size(), 4u));
    }
}

} // namespace

} // namespace scheme_refs_test
