#pragma once
// Helpers by which pages read and write their fields and fill their choice lists.

#include "platform/dom/element.hpp"

#include <boost/asio/ip/address_v4.hpp>

#include <optional>
#include <string>
#include <vector>

class device;
class unit;

namespace kit {

namespace hl = ::htmlayout;

// The report section of one unit, as the device's exporter writes it, becomes the element's
// content; an empty report empties it.
void show_unit_report(const hl::element& e, const ::device& dev, const ::unit& u);

// The document window holding the page's element is named after the configuration's
// designation, followed by " - " and the document's file name when its caption has one (".oxf").
void show_document_caption(const hl::element& on_page, const std::wstring& designation);
// The same keeping whatever file the caption names after its designation (the designation holds
// no " - "), with blanks and hyphens in its name or without ".oxf".
void show_document_title(const hl::element& on_page, const std::wstring& designation);

// Options of choice lists: the key in "value", "active" for an enabled channel, "dsc" for one
// carrying a discrete signal.
void append_option(const hl::element& list, const std::wstring& text, int key, bool active, bool dsc);
// "нет", valued 0 unless another value is given.
void append_none_option(const hl::element& list, int value = 0);
// One channel entry; in two columns with a description the name and the description are two
// paragraphs, otherwise one text "name - description" (the name alone without a description).
void append_channel_option(const hl::element& list, const std::wstring& name, const std::wstring& description,
                           bool two_columns, int key, bool active, bool dsc);

// Field n of a list of like fields (one a coefficient group, say); none past its end.
inline hl::element nth_field(const std::vector<hl::element>& fields, unsigned n)
{
    return n < fields.size() ? fields[n] : hl::element();
}

// Selects the option of value; without one the list stays unselected, keeps the value in its
// attribute "value" and shows the fallback caption.
void set_select_value(const hl::element& list, int value, const std::wstring& fallback);
// Selects the option of value; a value the list does not offer (an index past its table, as a
// stored file can hold) gets an empty option of its own first, so applying gives it back unchanged.
void set_kept_choice(const hl::element& list, int value);
// The same on a list shown for one item after another: the empty option kept for an earlier item
// goes first.
void show_kept_choice(const hl::element& list, int value);
// The kept attribute "value" when there is one other than -1, else the element's value; -1
// when that is no integer.
int get_int_value(const hl::element& e);
// The attribute "value" read simply (integer, real, boolean or text); undefined when absent.
hl::value get_value_attr(const hl::element& e);

// A dropdown or selector cell over a shared popup menu (its attribute "menu" selects the menu from the root)
// shows the item of value; without such an item, the fallback caption, or without one the
// item of value 0.
void set_menu_value(const hl::element& dropdown, const hl::value& value, const std::optional<std::wstring>& fallback);
// The menus that dropdowns name, each looked up once from the root: for a page that shows many
// dropdowns at once, while its menus stay put.
class menus {
public:
    hl::element of(const hl::element& dropdown);

private:
    std::vector<std::pair<std::wstring, hl::element>> found_;
};
void set_menu_value(const hl::element& dropdown, const hl::value& value, const std::optional<std::wstring>& fallback,
                    menus& lookup);
// Greys out (or back in) the options of value: the element's own children when direct, else
// those of its popup.
void enable_option(const hl::element& e, bool direct, int value, bool enabled);

// Radio groups: the radio of value is checked; the value of the checked one, undefined when none is.
void set_radio_value(const hl::element& e, const hl::value& value);
hl::value get_radio_value(const hl::element& e);

// IPv4 fields.
void set_ip_mask(const hl::element& e);
void set_ip_value(const hl::element& e, const boost::asio::ip::address_v4& address);
boost::asio::ip::address_v4 get_ip_value(const hl::element& e);

// The starts of a work shift, -12:00 to +12:00 in steps of 10 minutes, valued by position (72 is
// " 00:00").
void add_shift_start_options(const hl::element& list);

// Captions and lengths of dropdowns.
void set_caption(const hl::element& e, const std::wstring& text);
void set_maxlength(const hl::element& e, int n);
// A text copied from another item into a field, as the field takes a typed one: cut to its
// maxlength (attribute or style, as the engine reads it), without the blanks the cut leaves at its
// end.
void show_copied_text(const hl::element& e, const std::wstring& text);
// The dropdown's caption cut to the 6 characters of a measurement unit.
std::wstring get_meas_caption(const hl::element& dropdown);
// Whether a controller holds the two texts alike: its Latin letters stand for their Cyrillic
// look-alikes too.
bool held_alike(const std::wstring& a, const std::wstring& b);

// Appends count rows of the row template to the table; an empty template takes the table's
// last row as the template and adds one row fewer.
void append_rows_impl(const hl::element& table, std::string row, int count);

} // namespace kit
