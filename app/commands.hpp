#pragma once
// Command identifiers of menus, toolbar buttons and accelerators, and the other resource ids
// of the program.

namespace cmd {

// Controller commands of a document.
constexpr unsigned load = 32777;    // F8
constexpr unsigned extract = 32778; // F9
constexpr unsigned verify = 32779;
constexpr unsigned params = 32780;
constexpr unsigned passwords = 32781;
constexpr unsigned time = 32782;
constexpr unsigned flash_image = 32783;
constexpr unsigned export_html = 32784;
constexpr unsigned check = 32785;     // F2
constexpr unsigned view_mode = 32786; // F3
constexpr unsigned close_all = 32787;
constexpr unsigned import = 32788;
constexpr unsigned add_item = 32789;
constexpr unsigned remove_item = 32790;
constexpr unsigned toggle_plugin_read = 32791;
constexpr unsigned metrology = 40001; // F10

// New: one prototype (57600) or prototype k of the "Создать" popup (35000 + k).
constexpr unsigned file_new = 57600;
constexpr unsigned new_first = 35000;
constexpr unsigned file_open = 57601;
constexpr unsigned file_save = 57603;
constexpr unsigned file_save_as = 57604;
constexpr unsigned file_print = 57607;
// Recent files.
constexpr unsigned mru_first = 57616;
constexpr unsigned mru_last = 57631;
constexpr unsigned edit_copy = 57634;
constexpr unsigned edit_cut = 57635;
constexpr unsigned edit_paste = 57637;
constexpr unsigned edit_undo = 57643;
constexpr unsigned window_arrange = 57649;
constexpr unsigned window_cascade = 57650;
constexpr unsigned window_tile_horz = 57651;
constexpr unsigned app_about = 57664;
constexpr unsigned app_exit = 57665;
constexpr unsigned help = 57666;
constexpr unsigned next_pane = 57680;
constexpr unsigned prev_pane = 57681;
constexpr unsigned view_toolbar = 59392;
constexpr unsigned view_status_bar = 59393;

} // namespace cmd

namespace res_id {

constexpr unsigned main_frame = 128; // title, menu, accelerators, icon, toolbar
constexpr unsigned doc_general = 129;
constexpr unsigned doc_lavo = 130;
constexpr unsigned toolbar_skel = 134;
constexpr unsigned doc_skel = 148;
constexpr unsigned doc_vazo = 149;

constexpr unsigned str_title = 128;
constexpr unsigned str_exchange_error = 131;
constexpr unsigned str_verify_error = 133;
constexpr unsigned str_save_question = 40000;
constexpr unsigned str_metrology = 40001;
constexpr unsigned str_pane_address = 40027;
constexpr unsigned str_pane_port = 40028;

constexpr unsigned no_caption = 0xFFFFFFFF;

// Status bar and its panes, rebar bands, MDI client.
constexpr unsigned status_bar = 59393;
constexpr unsigned pane_address = 40027;
constexpr unsigned pane_port = 40028;
constexpr unsigned band_first = 60160;
constexpr unsigned mdi_client = 0xE900;
constexpr unsigned mdi_first_child = 0xFF00;

} // namespace res_id
