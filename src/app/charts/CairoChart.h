/*
 * Declares a Chart that owns a cairo surface and the context drawing on it. Construction creates
 * both and draws the axes, and later calls paint over what is already there until Write saves the
 * picture.
 */
#pragma once

#include "app/simulator/Chart.h"

// Declared here so that users of this header do not need cairo's own.
typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace app {

/// A chart drawn with cairo on an image of the chart's size.
class CairoChart : public Chart {
public:
    CairoChart(const std::string& title, const std::string& xLabel, const std::string& yLabel, double xMin,
               double xMax, double yMin, double yMax);
    ~CairoChart() override;
    // A copy would release the same surface and context a second time in its destructor.
    CairoChart(const CairoChart&) = delete;
    CairoChart& operator=(const CairoChart&) = delete;

    void Band(const std::vector<double>& x, const std::vector<double>& low, const std::vector<double>& high,
              Color c) override;
    void Line(const std::vector<double>& x, const std::vector<double>& y, Color c) override;
    void Bar(double x, double bottom, double top, Color c) override;
    void Guide(double y, const std::string& label) override;
    void Legend(const std::string& label, Color c) override;
    bool Write(const std::filesystem::path& file, std::string& error) override;

private:
    double X(double x) const;
    double Y(double y) const;
    void DrawAxes(const std::string& title, const std::string& xLabel, const std::string& yLabel);
    void SetColor(Color c, double alpha = 1);

    // Must stay before cr_: members are initialised in this order, and the context is created from
    // the surface.
    cairo_surface_t* surface_;
    cairo_t* cr_;
    double xMin_, xMax_, yMin_, yMax_;
    int legendEntries_ = 0;
};

}  // namespace app
