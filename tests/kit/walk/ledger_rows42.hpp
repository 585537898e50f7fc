#pragma once
// What no walk reaches yet on several of the КОРДА-42 modules, and why; each module's rows add its own.
#include "kit/walk/ledger.hpp"

#include <vector>

namespace ledger_rows42 {

// Every КОРДА-42 module.
inline std::vector<reach_ledger::rows_for> const every = {
    {reach_ledger::why::derived,
     {
         "field general/net_params/path",
         "field general/net_params/port",
         "field general/net_params/serial",
         "field general/net_params/tcp_host/1",
         "field general/net_params/tcp_host/2",
         "field general/net_params/tcp_host/3",
         "field general/net_params/tcp_host/4",
         "field general/net_params/use_tcp",
     }},
    {reach_ledger::why::by_hand,
     {
         "field analog input/m",
         "field analog input/n",
         "field general/delays_off/delay/value",
         "field general/delays_on/delay/value",
         "field general/light_delay",
         "field general/net_params/addr",
         "field general/net_params/timeout",
         "field output/butt",
         "field output/del_off/value",
         "field output/del_on/value",
         "field trend/chan",
     }},
    {reach_ledger::why::text,
     {
         "field analog input/pos",
         "field calculated channel/formula",
         "field calculated channel/pos",
         "field general/ext_eu",
         "field output/formula1/alg",
         "field output/formula1/fml",
         "field output/formula2/alg",
         "field output/formula2/fml",
         "field output/pos",
         "field trend/pos",
     }},
};

} // namespace ledger_rows42
