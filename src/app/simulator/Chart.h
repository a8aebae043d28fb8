#pragma once

#include <filesystem>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace app {

/// A line chart on a PNG, drawn with cairo: a title, two labelled axes over
/// fixed ranges, and lines, bands, bars and guide lines in data units.
class Chart {
public:
    static constexpr int WIDTH = 800;
    static constexpr int HEIGHT = 480;

    struct Color {
        double r, g, b;
    };

    Chart(const std::string& title, const std::string& xLabel, const std::string& yLabel, double xMin, double xMax,
          double yMin, double yMax);
    ~Chart();
    Chart(const Chart&) = delete;
    Chart& operator=(const Chart&) = delete;

    /// A filled band between two curves.
    void Band(const std::vector<double>& x, const std::vector<double>& low, const std::vector<double>& high, Color c);
    /// A line with a dot at each point.
    void Line(const std::vector<double>& x, const std::vector<double>& y, Color c);
    /// A bar from `bottom` to `top` centred on x.
    void Bar(double x, double bottom, double top, Color c);
    /// A dashed horizontal guide with a label at its right end.
    void Guide(double y, const std::string& label);
    /// An entry of the legend, in a row along the top.
    void Legend(const std::string& label, Color c);

    /// Writes the PNG; false with `error` set when it cannot.
    bool Write(const std::filesystem::path& file, std::string& error);

private:
    double X(double x) const;
    double Y(double y) const;
    void DrawAxes(const std::string& title, const std::string& xLabel, const std::string& yLabel);
    void SetColor(Color c, double alpha = 1);

    cairo_surface_t* surface_;
    cairo_t* cr_;
    double xMin_, xMax_, yMin_, yMax_;
    int legendEntries_ = 0;
};

}  // namespace app
