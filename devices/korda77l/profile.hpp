#pragma once
// The frame of the КОРДА-77.М: its memory map, type, exchanges and the orders of its units.

#include "family77/device_body.hpp"
#include "family77/lamps.hpp"
#include "family77/signal_profile.hpp"
#include "family77/signal_triggers.hpp"

#include <string_view>

namespace korda77l {

using namespace ::kit;

// Firmware 1.00 and 2.00 keep one map: the modification page offers them as one entry, and the
// report names the firmware of the map.
inline constexpr std::wstring_view firmware = L"2.00";
inline constexpr std::wstring_view versions = L"1.00, 2.00";

// КОРДА-77.М: 52 01 00 41, the map of its firmware 2.00; the modification at 0, two input modules
// in all, the external channels and the links.
inline constexpr family77::signal_profile signal_map{.signature = {0x52, 0x01, 0x00, 0x41},
                                                     .max_boards_total = 2,
                                                     .comm_addr = 4,
                                                     .inputs_addr = 20,
                                                     .ext_chans_addr = 44,
                                                     .ext_chans = 128,
                                                     .net_inputs_addr = 556,
                                                     .net_inputs = 128,
                                                     .lamps_addr = 684,
                                                     .sound_addr = 19980,
                                                     .ip_addr = 20784,
                                                     .links_addr = 20792};

// The record sizes and counts of the units beside the map.
struct controller_map {
    // An input's and a network input's record, an external channel's, an IP device's; the
    // communication settings' block.
    unsigned input_record, net_input_record, ext_chan_record, link_record, comm_block;
    // A lamp's record, its three priorities' each and their triggers' image; the sound output's
    // number; the priorities.
    unsigned output_record, prior_record, trigger_image, sound, priors;
    // Network inputs and external channels at most; IP devices; the first IP device's number, past
    // the device numbers an external channel may name.
    unsigned max_net_inputs, max_ext_chans, links, first_ip_device;
    // Device numbers a КОРБАС external channel may name; the upper-level types the general page offers.
    unsigned korbus_devices, upper_types;
};

inline constexpr controller_map map{.input_record = 1,
                                    .net_input_record = 1,
                                    .ext_chan_record = 4,
                                    .link_record = 6,
                                    .comm_block = 13,
                                    .output_record = 804,
                                    .prior_record = 268,
                                    .trigger_image = family77::signal_layout_triggers.image_size,
                                    .sound = 24,
                                    .priors = 3,
                                    .max_net_inputs = 128,
                                    .max_ext_chans = 128,
                                    .links = 8,
                                    .first_ip_device = 256,
                                    .korbus_devices = 31,
                                    .upper_types = 3};

// The acknowledgement rows: kv2_on 3, kv1_off 2, as the outputs of a new configuration take them.
family77::kvit_tables const& kvits();
// The triggers' blocks and formula entries: the signalling controllers' layout.
inline constexpr family77::trigger_geometry const& triggers = family77::signal_layout_triggers;

// The outputs are read last: their formulas place a channel's bits by its type.
inline constexpr std::wstring_view read_order[] = {L"general", L"inputs", L"net_inputs", L"ext_chans", L"outputs"};
inline constexpr std::wstring_view write_order[] = {L"general", L"inputs", L"outputs", L"net_inputs", L"ext_chans"};
inline constexpr std::wstring_view verify_order[] = {L"modif",   L"general",    L"inputs",
                                                     L"outputs", L"net_inputs", L"ext_chans"};
inline constexpr std::wstring_view save_order[] = {L"modif", L"inputs", L"outputs", L"net_inputs", L"ext_chans"};
// The communication settings lie in the document's own node; the sizes follow the modification.
inline constexpr std::wstring_view load_order[] = {L"comm",       L"modif",     L"init",   L"inputs",
                                                   L"net_inputs", L"ext_chans", L"outputs"};
inline constexpr std::wstring_view validate_order[] = {L"modif",   L"general",    L"inputs",
                                                       L"outputs", L"net_inputs", L"ext_chans"};
inline constexpr unit_orders orders{.read = read_order,
                                    .write = write_order,
                                    .verify = verify_order,
                                    .save = save_order,
                                    .load = load_order,
                                    .validate = validate_order};

// КОРБАС and the memory-image file, and TCP; no programming-mode flag and no passwords.
inline constexpr family77::profile device_profile{.class_name = L"korda77l",
                                                  .descr = L"КОРДА-77.М",
                                                  .designation = L"КОРДА-77.М",
                                                  .avail_types = 5,
                                                  .tcp = true,
                                                  .read_phases = 6,
                                                  .write_phases = 7,
                                                  .verify_phases = 11,
                                                  .orders = orders};

} // namespace korda77l
