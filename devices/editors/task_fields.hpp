#pragma once
// The program task of a calculated channel on its page: the start and stop channels, the loop flag
// and the points (the time of the stage ending there and the value), of which the count field
// shows the first ones. Task is the family's task (MIN_POINTS, MAX_POINTS, start, stop, is_loop,
// size, points by index); Traits reads and names a channel value and the time of a point.

#include "editors/delay_fields.hpp"
#include "editors/grid_fields.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "model/real.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/number_field.hpp"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace kit {

namespace hl = ::htmlayout;

template <class Task, class Traits>
class task_fields {
public:
    // The fields of the block "task_set" and the grid "task_points" of the panel, a row a point.
    explicit task_fields(const hl::element& panel)
        : points(panel.find_first("[name='task_points']")),
          start(field(panel, "task_start")),
          stop(field(panel, "task_stop")),
          loop(field(panel, "task_loop")),
          count(field(panel, "task_points_cnt"))
    {
        if (coded()) {
            add_scale_menu(panel);
            if (hl::element header = points.child(0))
                header.set_html("<th>Точка</th><th>Масштаб</th><th>Длительность этапа, с</th><th>Значение</th>");
        }
        append_rows_impl(points,
                         coded() ? "<tr><th>1</th><td .popupsel menu='#scale_selection'/><td .input-real .scale/>"
                                   "<td .input-real .scale/></tr>"
                                 : "<tr><th>1</th><td .input-time value='0:00:00'/><td .input-real .scale/></tr>",
                         int(Task::MAX_POINTS));
        for (const hl::element& row : data_rows(points)) {
            if (coded())
                attach_input_behavior(row.child(time_column()));
            attach_input_behavior(row.child(value_column()));
        }
    }

    // A layout whose points hold a time in seconds (Traits::coded_times) rather than a time of day.
    static bool coded()
    {
        if constexpr (requires { Traits::coded_times(); })
            return Traits::coded_times();
        else
            return false;
    }

    void show(const Task& t) const
    {
        set_select_value(start, int(t.start()), Traits::channel_name(int(t.start())));
        set_select_value(stop, int(t.stop()), Traits::channel_name(int(t.stop())));
        set_checked(loop, t.is_loop());
        set_control_value(count, hl::value(int(std::clamp(t.size(), Task::MIN_POINTS, Task::MAX_POINTS))));
        show_points(t);
    }

    // The points alone: while the count is being typed, its field keeps what the user typed.
    void show_points(const Task& t) const
    {
        const int size = int(std::clamp(t.size(), Task::MIN_POINTS, Task::MAX_POINTS));
        show_rows(points, size);
        const auto rows = data_rows(points);
        for (unsigned r = 0; r < rows.size() && r < Task::MAX_POINTS; ++r) {
            grid_cell(rows, r, 0).set_text(std::to_wstring(r + 1));
            show_time(rows[r], t[r]);
            show_real(grid_cell(rows, r, value_column()), t[r].value);
        }
    }

    // The task the fields give. The rows past the count are the page's own while the item is
    // shown (with_hidden reads them too); the task holds none of them, as it saves.
    Task read(bool with_hidden = false) const
    {
        Task t;
        t.set_start(unsigned(std::max(0, Traits::channel_value(start))));
        t.set_stop(unsigned(std::max(0, Traits::channel_value(stop))));
        t.set_loop(is_checked(loop));
        t.resize(unsigned(clamped_count(count, Task::MIN_POINTS, Task::MAX_POINTS)));
        const auto rows = data_rows(points);
        for (unsigned r = 0; r < (with_hidden ? Task::MAX_POINTS : t.size()); ++r) {
            if (r < rows.size())
                read_time_into(rows[r], t[r]);
            t[r].value = read_real(grid_cell(rows, r, value_column()));
        }
        return t;
    }

    void settle_count() const { ::kit::settle_count(count, Task::MIN_POINTS, Task::MAX_POINTS); }

    // The count field changed: the grid shows that many rows, the points beyond kept.
    void follow_count() const
    {
        show_points(read(true));
        ::kit::follow_count_field(count, Task::MIN_POINTS, Task::MAX_POINTS);
    }

    // The cell of a validation cause: point (cause - value_cause)'s value, point
    // (cause - time_cause)'s time; none for another cause.
    hl::element cell_for(int cause, int value_cause, int time_cause) const
    {
        if (in_points(cause, value_cause))
            return grid_cell(data_rows(points), unsigned(cause - value_cause), value_column());
        return time_for(cause, time_cause);
    }

    // The time cell of point (cause - first); none for another cause.
    hl::element time_for(int cause, int first) const
    {
        return in_points(cause, first) ? grid_cell(data_rows(points), unsigned(cause - first), time_column())
                                       : hl::element();
    }

    // Coded points: the scale cell of point (cause - first); none for another cause.
    hl::element scale_for(int cause, int first) const
    {
        return coded() && in_points(cause, first) ? grid_cell(data_rows(points), unsigned(cause - first), scale_column)
                                                  : hl::element();
    }

    // The scale cell of a coded point changed: its duration is read in that scale and shown again.
    // False when the element is no scale cell.
    bool follow_scale(const hl::element& cell) const
    {
        if (!coded())
            return false;
        for (const hl::element& row : data_rows(points))
            if (row.child(scale_column) == cell) {
                show_delay_choice(row.child(time_column()), cell, read_delay(row.child(time_column()), cell));
                return true;
            }
        return false;
    }

    // The scale cells of a coded grid, a row a point; none otherwise.
    std::vector<hl::element> scale_cells() const
    {
        std::vector<hl::element> cells;
        if (coded())
            for (const hl::element& row : data_rows(points))
                cells.push_back(row.child(scale_column));
        return cells;
    }

    const hl::element points, start, stop, loop, count;

private:
    // Columns of a coded row: the scale, the duration and the value; of a time-of-day row: the time
    // and the value.
    static constexpr unsigned scale_column = 1;
    static unsigned time_column() { return coded() ? 2 : 1; }
    static unsigned value_column() { return coded() ? 3 : 2; }

    static bool in_points(int cause, int first) { return cause >= first && cause < first + int(Task::MAX_POINTS); }

    template <class Point>
    static void show_time(const hl::element& row, const Point& p)
    {
        if constexpr (requires { Traits::coded_times(); })
            if (Traits::coded_times()) {
                show_delay_choice(row.child(time_column()), row.child(scale_column), point_delay(p));
                return;
            }
        set_control_value(row.child(1), time_value(Traits::time_of(p)));
    }

    // A coded point's duration is read in the scale of its cell, then kept by the point's own rule:
    // above 25.5 s in 5 s steps, else in 0.1 s steps.
    template <class Point>
    static void read_time_into(const hl::element& row, Point& p)
    {
        if constexpr (requires { Traits::coded_times(); })
            if (Traits::coded_times()) {
                p.set_time(read_delay(row.child(time_column()), row.child(scale_column)).seconds());
                return;
            }
        Traits::set_time(p, read_time(row.child(1)));
    }

    template <class Point>
    static basic_delay<delay_traits> point_delay(const Point& p)
    {
        basic_delay<delay_traits> d;
        d.set_coarse(p.slow);
        d.set_count(std::uint8_t(std::min(p.code, 255u)));
        return d;
    }

    // The menu of the scale cells, once a page.
    static void add_scale_menu(const hl::element& panel)
    {
        if (panel.root().find_first("#scale_selection"))
            return;
        hl::element(panel).set_html(
            "<menu class='popup' id='scale_selection'><option value='0.1'>0,1 c</option>"
            "<option value='5.0'>5 c</option></menu>",
            hl::SIH_APPEND_AFTER_LAST);
    }

    static hl::element field(const hl::element& panel, const std::string& name)
    {
        return panel.find_first("[name='task_set'] [name='" + name + "']");
    }
};

} // namespace kit
