#pragma once
// A list view in report mode: columns with captions, widths and alignment, rows of cells,
// an image (icon class) and a value per row, selection and focus. The element holds a header
// of .column elements and a .rows box of .row elements with one .cell per column.
//
// The user's clicks select a row (with the attribute "multiple" Ctrl+click adds to the
// selection), arrow keys move it; the dialog hears LVN_ITEMCHANGING (non-zero answer refuses),
// LVN_ITEMCHANGED, NM_CLICK, NM_DBLCLK (row -1 outside the rows), LVN_KEYDOWN before the
// list acts on a key, LVN_COLUMNCLICK, LVN_DELETEITEM and LVN_DELETEALLITEMS. A column the user
// widens or narrows in the page takes that width, with HDN_ITEMCHANGING (non-zero answer
// refuses) and HDN_ITEMCHANGED; columns sized by their content (-1) keep that.

#include "platform/dom/event_handler.hpp"
#include "platform/win/control.hpp"

#include <memory>
#include <string>
#include <vector>

namespace platform::win {

class list_view : public control_window {
public:
    list_view();
    ~list_view() override;

    // Columns. insert_column returns the index given to it (clamped to the count), -1 on failure.
    int insert_column(int index, const std::wstring& text, int format = LVCFMT_LEFT, int width = -1);
    bool delete_column(int index);
    int column_count() const { return static_cast<int>(columns_.size()); }
    // Width in pixels; -1 for a column sized by its content (LVSCW_AUTOSIZE).
    int get_column_width(int index) const;
    bool set_column_width(int index, int width);
    std::wstring column_text(int index) const;

    // Extended styles (LVS_EX_*): kept and shown as classes; returns the previous styles.
    unsigned set_extended_style(unsigned style, unsigned mask = 0);
    unsigned extended_style() const { return ex_style_; }

    // The image list: the icon class of each image index ("warning", "error" ...).
    void set_image_list(std::vector<std::wstring> icon_classes);

    // Rows. insert_item returns the row's index (an index past the end appends), -1 on failure.
    int insert_item(int index, const std::wstring& text, int image = -1, std::intptr_t data = 0);
    int add_item(const std::wstring& text, int image = -1, std::intptr_t data = 0)
    {
        return insert_item(item_count(), text, image, data);
    }
    bool delete_item(int item);
    bool delete_all_items();
    int item_count() const { return static_cast<int>(rows_.size()); }
    bool set_item_text(int item, int sub_item, const std::wstring& text);
    std::wstring get_item_text(int item, int sub_item) const;
    bool set_item_image(int item, int image);
    int get_item_image(int item) const;
    bool set_item_data(int item, std::intptr_t data);
    std::intptr_t get_item_data(int item) const;

    // States LVIS_SELECTED and LVIS_FOCUSED; item -1 is every row. Each change is notified.
    unsigned get_item_state(int item, unsigned mask) const;
    bool set_item_state(int item, unsigned state, unsigned mask);
    // Selects and focuses one row, clearing the others' selection; -1 clears the selection.
    bool select_item(int item);
    // The next row after start (-1: from the first) with all the given states (LVNI_*), -1 when none.
    int get_next_item(int start, unsigned flags) const;
    int selected_index() const { return get_next_item(-1, LVNI_SELECTED); }
    int selected_count() const;
    void ensure_visible(int item);

protected:
    std::intptr_t do_message(unsigned msg, std::uintptr_t wparam, std::intptr_t lparam) override;
    std::wstring do_get_text() const override { return {}; }
    void do_set_text(const std::wstring&) override {}

private:
    class events;
    struct column {
        std::wstring text;
        int format = LVCFMT_LEFT;
        int width = -1;
    };
    struct row {
        std::vector<std::wstring> texts;
        int image = -1;
        std::intptr_t data = 0;
        unsigned state = 0;
    };

    void build();
    htmlayout::element header();
    htmlayout::element rows_box();
    htmlayout::element row_element(int item);
    void render_row(int item);
    void render_column(int index);
    void show_state(int item);
    bool change_state(int item, unsigned state, unsigned mask);
    int row_of(htmlayout::element target);
    int column_of(htmlayout::element target);
    void column_resized(htmlayout::element c);
    void clicked(int item, unsigned alt);
    void double_clicked(int item, unsigned alt);
    bool key_down(unsigned vk, unsigned alt);

    std::vector<column> columns_;
    std::vector<row> rows_;
    std::vector<std::wstring> images_;
    unsigned ex_style_ = 0;
    std::unique_ptr<events> events_;
};

} // namespace platform::win
