/*
 * Computes the correction coefficients m and n and runs the modal dialog around that calculation.
 * The expected order is load, edit, then reading the results: do_init finds the fields and shows
 * the loaded state, and each successful calculate overwrites the object's points and coefficients
 * at once. A caller should therefore take them only when edit returned true, since closing the
 * dialog otherwise does not restore the loaded ones.
 */
#include "editors/coeff_editor.hpp"

#include "common/error_display.hpp"
#include "editors/page_resources.hpp"
#include "editors/panel_fields.hpp"
#include "model/real.hpp"
#include "platform/win/ui.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/number_field.hpp"

#include <algorithm>
#include <cmath>

namespace kit {

namespace {

constexpr double unit_step = 0.0005;

int clamp_coeff(double v)
{
    // Clamping comes before the cast because a double outside the range of int cannot be
    // converted. The cast cuts off fractions, so callers round first.
    return int(std::clamp(v, -99.0, 99.0));
}

} // namespace

// Example for a scale of 0 to 100 with points (0, 1) and (100, 99): k is 0.98, so m = 0.02 /
// 0.0005 = 40; the line gives 1 at the scale bottom, so n = -1 / (100 * 0.0005) = -20.
std::optional<std::pair<int, int>> calc_coeffs(const coeff_input& in)
{
    // Equal real values would make the slope below divide by zero.
    if (in.real1 == in.real2)
        return std::nullopt;
    const double lo = round_to_step(in.scale_low, shown_step);
    const double hi = round_to_step(in.scale_high, shown_step);
    const double span = hi - lo;
    int m = in.m, n = in.n;
    // With no span there is no offset to speak of: n stays as it was.
    const auto offset = [&](double v) {
        const double q = v / (span * unit_step);
        if (span != 0 && std::isfinite(q))
            n = clamp_coeff(std::round(q));
    };
    if (in.square) {
        offset(lo - in.shown1);
    } else {
        const double k = (in.shown2 - in.shown1) / (in.real2 - in.real1);
        // The bracket is the shown value at the scale bottom, on the straight line through both
        // points.
        offset(lo - (in.shown1 - k * in.real1 + k * lo));
        const double q = (1 - k) / unit_step;
        if (std::isfinite(q))
            m = clamp_coeff(std::round(q));
    }
    return std::pair(m, n);
}

coeff_editor::coeff_editor(platform::win::HWND parent) : dialog(parent, nullptr)
{}

void coeff_editor::load(int m, int n, float low, float high, const std::array<point, 2>& points, bool square)
{
    m_ = loaded_m_ = m;
    n_ = loaded_n_ = n;
    low_ = low;
    high_ = high;
    points_ = points;
    square_ = square;
}

bool coeff_editor::edit()
{
    return show_modal_url("res:coeff_editor.html") == 1;
}

void coeff_editor::do_init(hl::element root)
{
    real1_ = root.find_first("[name='real_value1']");
    shown1_ = root.find_first("[name='relative_value1']");
    real2_ = root.find_first("[name='real_value2']");
    shown2_ = root.find_first("[name='relative_value2']");
    old_m_ = root.find_first("[name='old_m']");
    old_n_ = root.find_first("[name='old_n']");
    new_m_ = root.find_first("[name='new_m']");
    new_n_ = root.find_first("[name='new_n']");
    for (const auto& e : {real1_, shown1_, real2_, shown2_, old_m_, old_n_, new_m_, new_n_})
        attach_input_behavior(e);
    calc_ = root.find_first("[name='calc']");
    ok_ = root.find_first("[name='OK']");
    enable(ok_, false);
    show_points();
}

void coeff_editor::show_points()
{
    // Points that are all zero at display precision count as not stored. The scale ends then stand
    // in as exact points, which give k = 1 and so m = 0 and n = 0.
    const bool stored = std::any_of(points_.begin(), points_.end(), [](const point& p) {
        return round_to_step(p.first, shown_step) != 0 || round_to_step(p.second, shown_step) != 0;
    });
    const std::array<float, 4> values =
        stored ? std::array{points_[0].first, points_[0].second, points_[1].first, points_[1].second}
               : std::array{low_, low_, high_, high_};
    const hl::element fields[] = {real1_, shown1_, real2_, shown2_};
    for (int i = 0; i < 4; ++i)
        show_real(fields[i], round_to_step(values[i], shown_step));
    for (const auto& [field, v] : {std::pair{old_m_, m_}, {new_m_, m_}, {old_n_, n_}, {new_n_, n_}})
        show_real(field, float(v));
    for (const auto& e : {real1_, real2_, shown2_})
        enable(e, !square_);
    enable(shown1_, true);
}

void coeff_editor::calculate()
{
    coeff_input in;
    in.real1 = read_real(real1_);
    in.shown1 = read_real(shown1_);
    in.real2 = read_real(real2_);
    in.shown2 = read_real(shown2_);
    in.scale_low = low_;
    in.scale_high = high_;
    in.square = square_;
    in.m = m_;
    in.n = n_;
    const auto result = calc_coeffs(in);
    // On this failure the points, the coefficients and the state of the OK button stay as they
    // were.
    if (!result) {
        show_error(platform::win::window_of(real1_), L"Реальные значения точек не должны совпадать");
        return;
    }
    points_ = {point(float(in.real1), float(in.shown1)), point(float(in.real2), float(in.shown2))};
    std::tie(m_, n_) = *result;
    show_real(new_m_, float(m_));
    show_real(new_n_, float(n_));
    // Compared with the loaded values, not the previous result, so calculating back to the
    // original coefficients disables the button again.
    enable(ok_, m_ != loaded_m_ || n_ != loaded_n_);
}

bool coeff_editor::on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason)
{
    if (cmd == hl::BUTTON_CLICK && calc_ && target == calc_)
        calculate();
    return dialog::on_event(he, target, cmd, reason);
}

std::optional<std::string> coeff_editor::do_load_data(hl::view&, const std::string& url)
{
    return load_page_resource(this_module(), url);
}

bool coeff_editor::do_attach_behavior(hl::view&, hl::attach_request& r)
{
    return kit::attach_behavior(r);
}

} // namespace kit
