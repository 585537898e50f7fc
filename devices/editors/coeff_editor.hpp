#pragma once
// The dialog "Расчет коэффициентов": the correction coefficients m and n of an analog input
// from two calibration points (the real value of the quantity and the value the controller
// shows for it). The object keeps the points and the coefficients between runs.

#include "platform/dom/element.hpp"
#include "platform/win/page_dialog.hpp"

#include <array>
#include <optional>
#include <utility>

namespace kit {

namespace hl = ::htmlayout;

// What the coefficients are computed from.
struct coeff_input {
    double real1 = 0, shown1 = 0, real2 = 0, shown2 = 0;
    float scale_low = 0, scale_high = 0;
    // A square-root scale: only n, from the first point.
    bool square = false;
    int m = 0, n = 0; // kept where they cannot be computed
};

// m: the slope correction 1 - k in steps of 0.0005; n: the offset at the scale bottom in steps
// of 0.0005 of the span; both within -99..99. A zero span leaves n as it was. Nullopt when
// the two real values are equal.
std::optional<std::pair<int, int>> calc_coeffs(const coeff_input& in);

class coeff_editor : public hl::dialog {
public:
    using point = std::pair<float, float>; // real value, shown value

    explicit coeff_editor(platform::win::HWND parent);

    // Loads the input's coefficients, scale, points and square-root setting.
    template <class AnalogInput>
    void load(const AnalogInput& in, bool current_input)
    {
        load(in.m(), in.n(), in.sc().low(), in.sc().high(), {in.coeff_point(0), in.coeff_point(1)},
             current_input && in.is_square());
    }
    void load(int m, int n, float low, float high, const std::array<point, 2>& points, bool square);

    // Runs the dialog; true when it ends with "Применить".
    bool edit();

    int m() const { return m_; }
    int n() const { return n_; }
    const std::array<point, 2>& points() const { return points_; }

    // "Рассчитать": new points and coefficients from the fields.
    void calculate();

protected:
    void do_init(hl::element root) override;
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;
    std::optional<std::string> do_load_data(hl::view& v, const std::string& url) override;
    bool do_attach_behavior(hl::view& v, hl::attach_request& r) override;

private:
    void show_points();

    bool square_ = false;
    int m_ = 0, n_ = 0, loaded_m_ = 0, loaded_n_ = 0;
    float low_ = 0, high_ = 0;
    std::array<point, 2> points_{};
    hl::element real1_, shown1_, real2_, shown2_, old_m_, old_n_, new_m_, new_n_, calc_, ok_;
};

} // namespace kit
