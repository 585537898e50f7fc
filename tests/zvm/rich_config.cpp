// A configuration that sets something in every unit.
#include "helpers.hpp"

namespace zvm_test {

zvm2 rich_config(net_mode m, modif const& mod)
{
    zvm2 d;
    d.set_mod(mod);
    d.set_mode(m);
    d.gen().set_addr(21);
    d.gen().set_sound(family77::sound_level_definition::high);
    d.gen().set_conf_enabled(false);
    for (unsigned i = 0; i < d.inps().size(); ++i) {
        d.inps()[i].set_enabled(i % 5 != 4);
        d.inps()[i].set_nz(i % 2);
        d.inps()[i].set_self(i % 3 == 0);
        d.inps()[i].set_del_on(family77::delay(float(i) * 0.5f, i % 2 ? 5.0f : 0.1f));
        d.inps()[i].set_del_off(family77::delay(float(i) * 0.3f, 0.1f));
    }
    if (m == net_mode_definition::master)
        d.net_inps().resize(17);
    for (unsigned i = 0; i < d.net_inps().size(); ++i) {
        d.net_inps()[i].set_enabled(i % 3 != 1);
        d.net_inps()[i].set_dsc(i % 2);
        d.net_inps()[i].set_devnum(1 + i % 31);
        d.net_inps()[i].set_devpos(1 + i);
    }
    return d;
}

} // namespace zvm_test
