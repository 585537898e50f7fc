#pragma once
// The program task of a calculated channel on its page: the start and stop channels, the loop flag
// and the points (the time of the stage ending there and the value), of which the count field
// shows the first ones. Task is the family's task (MIN_POINTS, MAX_POINTS, start, stop, is_loop,
// size, points by index); Traits reads and names a channel value and the time of a point.

#include "editors/grid_fields.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "model/real.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/number_field.hpp"

#include <algorithm>
#include <string>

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
        append_rows_impl(points,
                         coded() ? "<tr><th>1</th><td .input-real/><td .input-real .scale/></tr>"
                                 : "<tr><th>1</th><td .input-time value='0:00:00'/><td .input-real .scale/></tr>",
                         int(Task::MAX_POINTS));
        for (const hl::element& row : data_rows(points)) {
            if (coded())
                attach_input_behavior(row.child(1));
            attach_input_behavior(row.child(2));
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
        const int size = int(std::clamp(t.size(), Task::MIN_POINTS, Task::MAX_POINTS));
        set_control_value(count, hl::value(size));
        show_rows(points, size);
        const auto rows = data_rows(points);
        for (unsigned r = 0; r < rows.size() && r < Task::MAX_POINTS; ++r) {
            grid_cell(rows, r, 0).set_text(std::to_wstring(r + 1));
            show_time(grid_cell(rows, r, 1), t[r]);
            show_real(grid_cell(rows, r, 2), rounded(t[r].value));
        }
    }

    Task read() const
    {
        Task t;
        t.set_start(unsigned(std::max(0, Traits::channel_value(start))));
        t.set_stop(unsigned(std::max(0, Traits::channel_value(stop))));
        t.set_loop(is_checked(loop));
        t.resize(unsigned(clamped_count(count, Task::MIN_POINTS, Task::MAX_POINTS)));
        const auto rows = data_rows(points);
        for (unsigned r = 0; r < Task::MAX_POINTS; ++r) {
            read_time_into(grid_cell(rows, r, 1), t[r]);
            t[r].value = read_real(grid_cell(rows, r, 2));
        }
        return t;
    }

    // The count field changed: the grid shows that many rows, the points beyond kept.
    void follow_count() const
    {
        show_rows(points, clamped_count(count, Task::MIN_POINTS, Task::MAX_POINTS));
        show(read());
    }

    // The cell of a validation cause: point (cause - value_cause)'s value, point
    // (cause - time_cause)'s time; none for another cause.
    hl::element cell_for(int cause, int value_cause, int time_cause) const
    {
        const auto in = [cause](int first) { return cause >= first && cause < first + int(Task::MAX_POINTS); };
        if (in(value_cause))
            return grid_cell(data_rows(points), unsigned(cause - value_cause), 2);
        if (in(time_cause))
            return grid_cell(data_rows(points), unsigned(cause - time_cause), 1);
        return {};
    }

    const hl::element points, start, stop, loop, count;

private:
    template <class Point>
    static void show_time(const hl::element& cell, const Point& p)
    {
        if constexpr (requires { Traits::coded_times(); })
            if (Traits::coded_times()) {
                show_real(cell, rounded(static_cast<float>(p.time())));
                return;
            }
        set_control_value(cell, time_value(Traits::time_of(p)));
    }

    template <class Point>
    static void read_time_into(const hl::element& cell, Point& p)
    {
        if constexpr (requires { Traits::coded_times(); })
            if (Traits::coded_times()) {
                p.set_time(rounded(read_real(cell)));
                return;
            }
        Traits::set_time(p, read_time(cell));
    }

    static hl::element field(const hl::element& panel, const std::string& name)
    {
        return panel.find_first("[name='task_set'] [name='" + name + "']");
    }
};

} // namespace kit
