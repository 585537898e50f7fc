#pragma once
// Dialog templates of the program (app/res/dialog/<id>.html) and the ids of their controls
// (the "ctl" attributes there; a test checks each against its template).

namespace ctl {

namespace about {
constexpr unsigned dialog = 100;
constexpr int title = 1072, version = 1000, modules = 1071;
} // namespace about

namespace crash {
constexpr unsigned dialog = 101;
constexpr int config = 1005, details = 1002, headline = 1007;
} // namespace crash

namespace crash_details {
constexpr unsigned dialog = 102;
constexpr int files = 1003, content = 1004;
} // namespace crash_details

// The exchange parameters (201; 210 and 211 are the lavo and skel forms of the same controls).
namespace exch_params {
constexpr unsigned dialog = 201;
constexpr int korbus = 1018, modbus = 1019, rs485 = 1000, ethernet = 1001, port = 1011, baud = 1012, parity = 1013,
              stopbits = 1014, timeout = 1003, timeout_spin = 1004, host = 1002, use_addr = 1015, addr = 1023,
              addr_spin = 1022;
} // namespace exch_params

namespace new_config {
constexpr unsigned dialog = 202;
constexpr int list = 1025;
} // namespace new_config

namespace time {
constexpr unsigned dialog = 205;
constexpr int clock = 1069, time = 1053, date = 1054, read = 2006, write = 2004, write_now = 2005, params = 1028;
} // namespace time

namespace passwords {
constexpr unsigned dialog = 206;
constexpr int read = 1068, write = 1039, params = 2003;
} // namespace passwords

namespace usb_export {
constexpr unsigned dialog = 208;
constexpr int serial = 1079, spin = 1081, path = 1076, browse = 1077;
} // namespace usb_export

namespace validator {
constexpr unsigned dialog = 209;
constexpr int list = 1083;
} // namespace validator

} // namespace ctl
