/*
 * Draws a chart into an in-memory cairo image and writes it out as a PNG. The constructor paints
 * the white ground and the axes, so whatever is added later lies over the grid. X and Y turn data
 * values into pixels for the drawing methods. These share one cairo context, whose colour, line
 * width and font size carry over from call to call, so each method sets the ones it depends on.
 */
#include "app/charts/CairoChart.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>

namespace app {

namespace {
// The plot area inside the picture, in pixels.
constexpr double LEFT = 80, RIGHT = 30, TOP = 50, BOTTOM = 60;

// Whole values lose their decimals, with a small tolerance for the rounding that repeated steps
// add: 20 gives "20", 2.5 gives "2.5".
std::string Tick(double v) {
    char text[32];
    std::snprintf(text, sizeof text, std::abs(v - std::round(v)) < 1e-9 ? "%.0f" : "%.1f", v);
    return text;
}

/// A step of 1, 2 or 5 times a power of ten that cuts a span into about `parts`.
double NiceStep(double span, int parts) {
    // The span must be above zero for the logarithm. With span 100 and 6 parts, raw is 16.7 and
    // power 10; 10 is too small, so the step is 20.
    const double raw = span / parts, power = std::pow(10, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (raw <= m * power) return m * power;
    // Reached when raw lies above 5 times the power: span 42 in 6 parts gives raw 7, and so a step
    // of 10.
    return 10 * power;
}
}  // namespace

// An empty or reversed range becomes one unit long, 5 to 5 turning into 5 to 6, so that X and Y do
// not divide by zero and NiceStep gets a positive span.
CairoChart::CairoChart(const std::string& title, const std::string& xLabel, const std::string& yLabel, double xMin,
             double xMax, double yMin, double yMax)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, WIDTH, HEIGHT)),
      cr_(cairo_create(surface_)),
      xMin_(xMin),
      xMax_(xMax > xMin ? xMax : xMin + 1),
      yMin_(yMin),
      yMax_(yMax > yMin ? yMax : yMin + 1) {
    cairo_set_source_rgb(cr_, 1, 1, 1);
    cairo_paint(cr_);
    cairo_select_font_face(cr_, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    DrawAxes(title, xLabel, yLabel);
}

CairoChart::~CairoChart() {
    // The context holds its own reference to the surface, so both are released here, once each.
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

double CairoChart::X(double x) const { return LEFT + (x - xMin_) / (xMax_ - xMin_) * (WIDTH - LEFT - RIGHT); }
// Pixel rows grow downwards, so the value is subtracted: yMin lands on the bottom edge of the plot
// and yMax on the top edge.
double CairoChart::Y(double y) const { return HEIGHT - BOTTOM - (y - yMin_) / (yMax_ - yMin_) * (HEIGHT - TOP - BOTTOM); }

void CairoChart::SetColor(Color c, double alpha) { cairo_set_source_rgba(cr_, c.r, c.g, c.b, alpha); }

void CairoChart::DrawAxes(const std::string& title, const std::string& xLabel, const std::string& yLabel) {
    cairo_text_extents_t extents;
    cairo_set_source_rgb(cr_, 0.1, 0.1, 0.1);
    cairo_set_font_size(cr_, 20);
    cairo_text_extents(cr_, title.c_str(), &extents);
    cairo_move_to(cr_, (WIDTH - extents.width) / 2, 32);
    cairo_show_text(cr_, title.c_str());

    cairo_set_font_size(cr_, 13);
    cairo_set_line_width(cr_, 1);
    const double yStep = NiceStep(yMax_ - yMin_, 6);
    // Starts at the first multiple of the step inside the range: from 3 with a step of 5, the
    // first line is at 5. The small margin keeps the last line when the additions overshoot yMax
    // by a rounding error.
    for (double y = std::ceil(yMin_ / yStep) * yStep; y <= yMax_ + 1e-9; y += yStep) {
        cairo_set_source_rgb(cr_, 0.88, 0.88, 0.88);
        cairo_move_to(cr_, LEFT, Y(y));
        cairo_line_to(cr_, WIDTH - RIGHT, Y(y));
        cairo_stroke(cr_);
        cairo_set_source_rgb(cr_, 0.2, 0.2, 0.2);
        const std::string text = Tick(y);
        cairo_text_extents(cr_, text.c_str(), &extents);
        cairo_move_to(cr_, LEFT - 8 - extents.width, Y(y) + 4);
        cairo_show_text(cr_, text.c_str());
    }
    // Ticks are never closer than one unit: a range of 0 to 3 would give a step of 0.5, which is
    // raised to 1.
    const double xStep = std::max(1.0, NiceStep(xMax_ - xMin_, 10));
    for (double x = std::ceil(xMin_ / xStep) * xStep; x <= xMax_ + 1e-9; x += xStep) {
        const std::string text = Tick(x);
        cairo_text_extents(cr_, text.c_str(), &extents);
        cairo_move_to(cr_, X(x) - extents.width / 2, HEIGHT - BOTTOM + 18);
        cairo_show_text(cr_, text.c_str());
    }
    // The frame comes after the grid so that the pale lines do not cover its edges.
    cairo_set_source_rgb(cr_, 0.2, 0.2, 0.2);
    cairo_rectangle(cr_, LEFT, TOP, WIDTH - LEFT - RIGHT, HEIGHT - TOP - BOTTOM);
    cairo_stroke(cr_);

    cairo_set_font_size(cr_, 14);
    cairo_text_extents(cr_, xLabel.c_str(), &extents);
    cairo_move_to(cr_, LEFT + (WIDTH - LEFT - RIGHT - extents.width) / 2, HEIGHT - 18);
    cairo_show_text(cr_, xLabel.c_str());
    cairo_text_extents(cr_, yLabel.c_str(), &extents);
    cairo_save(cr_);
    // After the quarter turn the text runs upwards, so it starts half its length below the middle
    // of the plot. The save and restore around it keep the rotation from turning everything drawn
    // later.
    cairo_move_to(cr_, 24, TOP + (HEIGHT - TOP - BOTTOM + extents.width) / 2);
    cairo_rotate(cr_, -M_PI / 2);
    cairo_show_text(cr_, yLabel.c_str());
    cairo_restore(cr_);
}

void CairoChart::Band(const std::vector<double>& x, const std::vector<double>& low, const std::vector<double>& high,
                 Color c) {
    // The outline runs along the high values from left to right and back along the low ones, so
    // both lists need at least as many values as x.
    if (x.empty()) return;
    cairo_move_to(cr_, X(x[0]), Y(high[0]));
    for (size_t i = 1; i < x.size(); ++i) cairo_line_to(cr_, X(x[i]), Y(high[i]));
    // The index is tested before it is lowered, so the unsigned count reaches 0 and stops there.
    for (size_t i = x.size(); i-- > 0;) cairo_line_to(cr_, X(x[i]), Y(low[i]));
    cairo_close_path(cr_);
    SetColor(c, 0.25);
    cairo_fill(cr_);
}

void CairoChart::Line(const std::vector<double>& x, const std::vector<double>& y, Color c) {
    if (x.empty()) return;
    SetColor(c);
    cairo_set_line_width(cr_, 2.5);
    cairo_move_to(cr_, X(x[0]), Y(y[0]));
    for (size_t i = 1; i < x.size(); ++i) cairo_line_to(cr_, X(x[i]), Y(y[i]));
    cairo_stroke(cr_);
    // The stroke has cleared the path, so each dot is filled by itself. A single point has no
    // segment, and its dot is all that shows.
    for (size_t i = 0; i < x.size(); ++i) {
        cairo_arc(cr_, X(x[i]), Y(y[i]), 4, 0, 2 * M_PI);
        cairo_fill(cr_);
    }
}

void CairoChart::Bar(double x, double bottom, double top, Color c) {
    // The width is 70% of one x unit, which leaves a gap of 30% between bars at neighbouring whole
    // numbers.
    const double halfWidth = 0.35 * (X(1) - X(0));
    SetColor(c);
    cairo_rectangle(cr_, X(x) - halfWidth, Y(top), 2 * halfWidth, Y(bottom) - Y(top));
    cairo_fill(cr_);
}

void CairoChart::Guide(double y, const std::string& label) {
    const double dash[] = {6, 4};
    cairo_set_source_rgb(cr_, 0.5, 0.5, 0.5);
    cairo_set_line_width(cr_, 1.5);
    cairo_set_dash(cr_, dash, 2, 0);
    cairo_move_to(cr_, LEFT, Y(y));
    cairo_line_to(cr_, WIDTH - RIGHT, Y(y));
    cairo_stroke(cr_);
    // Back to solid, or every later Line would come out dashed.
    cairo_set_dash(cr_, nullptr, 0, 0);
    cairo_set_font_size(cr_, 12);
    cairo_text_extents_t extents;
    cairo_text_extents(cr_, label.c_str(), &extents);
    cairo_move_to(cr_, WIDTH - RIGHT - extents.width - 4, Y(y) - 4);
    cairo_show_text(cr_, label.c_str());
}

// Each call takes the next slot, 112 pixels further on: the first swatch starts at 92, the second
// at 204.
void CairoChart::Legend(const std::string& label, Color c) {
    // Entries in one row along the top of the plot.
    const double x = LEFT + 12 + 112 * legendEntries_++, y = TOP + 18;
    SetColor(c);
    cairo_rectangle(cr_, x, y - 10, 14, 14);
    cairo_fill(cr_);
    cairo_set_source_rgb(cr_, 0.1, 0.1, 0.1);
    cairo_set_font_size(cr_, 13);
    cairo_move_to(cr_, x + 20, y + 2);
    cairo_show_text(cr_, label.c_str());
}

bool CairoChart::Write(const std::filesystem::path& file, std::string& error) {
    // Finishes any pending drawing before the pixels are read. The error text is set only on
    // failure.
    cairo_surface_flush(surface_);
    const cairo_status_t status = cairo_surface_write_to_png(surface_, file.c_str());
    if (status == CAIRO_STATUS_SUCCESS) return true;
    error = "cannot write the chart " + file.string() + ": " + cairo_status_to_string(status);
    return false;
}

}  // namespace app

// The module's one function (see engine/core/ProgramModule.h).
extern "C" app::Chart* RunnerCreateChart(const std::string& title, const std::string& xLabel,
                                         const std::string& yLabel, double xMin, double xMax, double yMin,
                                         double yMax) {
    // The chart is handed over as a raw pointer, so the caller has to delete it.
    return new app::CairoChart(title, xLabel, yLabel, xMin, xMax, yMin, yMax);
}
