// A configuration that sets something in every unit.
#include "helpers.hpp"

namespace zvm_test {

// The counts and texts expected by the report test follow from the remainders used here, so
// changing one of them changes those expectations and the reviewed documents too.
zvm2 rich_config(net_mode m, modif const& mod)
{
    zvm2 d;
    // The modification and the mode come first, because the numbers of inputs and network entries
    // that the loops below run over depend on them.
    d.set_mod(mod);
    d.set_mode(m);
    d.gen().set_addr(21);
    d.gen().set_sound(zvm::sound_level_definition::high);
    d.gen().set_conf_enabled(false);
    for (unsigned i = 0; i < d.inps().size(); ++i) {
        d.inps()[i].set_enabled(i % 5 != 4);
        d.inps()[i].set_nz(i % 2);
        d.inps()[i].set_self(i % 3 == 0);
        d.inps()[i].set_del_on(zvm::delay(float(i) * 0.5f, i % 2 ? 5.0f : 0.1f));
        d.inps()[i].set_del_off(zvm::delay(float(i) * 0.3f, 0.1f));
    }
    if (m == net_mode_definition::master)
        d.net_inps().resize(17);
    for (unsigned i = 0; i < d.net_inps().size(); ++i) {
        d.net_inps()[i].set_enabled(i % 3 != 1);
        d.net_inps()[i].set_dsc(i % 2);
        // The address stays within 1 to 31 and starts again at 1 for index 31, while the channel
        // number keeps rising.
        d.net_inps()[i].set_devnum(1 + i % 31);
        d.net_inps()[i].set_devpos(1 + i);
    }
    // Formulas and algorithms over inputs and the entries of the mode's list: a discrete entry
    // (odd numbers) as a discrete term, the others by set points.
    bool const master = m == net_mode_definition::master, alone = m == net_mode_definition::single;
    std::wstring const net = master ? L"Внеш " : L"Сеть ";
    for (unsigned i = 0; i < d.outs().size(); ++i) {
        output& o = d.outs()[i];
        o.set_alarm(output::alarm_t(family77::alarm_type_definition::value_type(i % 4)));
        o.set_del_on(zvm::delay(float(i) * 0.5f, i % 2 ? 5.0f : 0.1f));
        o.set_del_off(zvm::delay(float(i % 7), 0.1f));
        o.set_enabled(i % 5 != 3);
        // Every third output, from index 1 on, is switched by an algorithm and skips the formula
        // below. In a single unit its second argument is an input, as there is no network entry to
        // name.
        if (i % 3 == 1) {
            std::wstring const arg = alone ? L"не Вход 2" : L"не " + net + L"2LL H";
            family77::signal_algo a = o.alg();
            a.set_str(L"Алг 1(Вход 1 и " + arg + L"); Алг 5(Алг 1 т Вход " + std::to_wstring(i % 24 + 1)
                      + L"); Алг РЕЗ(Алг 5 к 0)");
            o.set_alg(a);
            o.set_algo(true);
            continue;
        }
        ::zvm::zvm_formula f = o.fml();
        // The copy starts with whatever formula the output already had, so its terms are dropped
        // before new ones are set.
        f.clear();
        f.set_type(::zvm::zvm_formula::type_t(::zvm::zvm_formula_type_definition::value_type(i % 4)));
        f.set_inp(0, i % 24, true);
        f.set_inp(1, (i + 5) % 24, true);
        if (!alone) {
            // The entry indices reach 15 at most, inside the master's list of 17. The odd index
            // matches a discrete entry and the even one an entry with set points, whose bits run
            // from 1 to 15 and so are never empty.
            f.set_net(1, 1 + 2 * (i % 8), 16);
            f.set_net(0, 2 * (i % 8), std::uint8_t(1 + i % 15));
        }
        o.set_fml(f);
    }
    return d;
}

} // namespace zvm_test
