#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace app {

/// A line chart on a PNG: a title, two labelled axes over fixed ranges, and
/// lines, bands, bars and guide lines in data units. Drawn with cairo, in the
/// module "runner-charts.so" beside the program, loaded by the first chart.
class Chart {
public:
    static constexpr int WIDTH = 800;
    static constexpr int HEIGHT = 480;

    struct Color {
        double r, g, b;
    };

    /// A chart with its title and axes drawn, or null with the reason.
    static std::unique_ptr<Chart> Create(const std::string& title, const std::string& xLabel,
                                         const std::string& yLabel, double xMin, double xMax, double yMin, double yMax,
                                         std::string& error);
    virtual ~Chart() = default;

    /// A filled band between two curves.
    virtual void Band(const std::vector<double>& x, const std::vector<double>& low, const std::vector<double>& high,
                      Color c) = 0;
    /// A line with a dot at each point.
    virtual void Line(const std::vector<double>& x, const std::vector<double>& y, Color c) = 0;
    /// A bar from `bottom` to `top` centred on x.
    virtual void Bar(double x, double bottom, double top, Color c) = 0;
    /// A dashed horizontal guide with a label at its right end.
    virtual void Guide(double y, const std::string& label) = 0;
    /// An entry of the legend, in a row along the top.
    virtual void Legend(const std::string& label, Color c) = 0;

    /// Writes the PNG; false with `error` set when it cannot.
    virtual bool Write(const std::filesystem::path& file, std::string& error) = 0;

    /// The module's side of Create.
    using CreateFunction = Chart*(const std::string& title, const std::string& xLabel, const std::string& yLabel,
                                  double xMin, double xMax, double yMin, double yMax);
};

}  // namespace app
