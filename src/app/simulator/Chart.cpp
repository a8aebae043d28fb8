/*
 * Finds the drawing module's factory by name and passes its chart on as an owned pointer.
 */
#include "app/simulator/Chart.h"

#include "engine/core/ProgramModule.h"

namespace app {

namespace {
/// The charts' drawing (cairo).
constexpr engine::ProgramModule CHARTS_MODULE{"runner-charts.so", "The charts"};
}  // namespace

std::unique_ptr<Chart> Chart::Create(const std::string& title, const std::string& xLabel, const std::string& yLabel,
                                     double xMin, double xMax, double yMin, double yMax, std::string& error) {
    auto* create = CHARTS_MODULE.Find<CreateFunction>("RunnerCreateChart", &error);
    // The chart's code lives in the module, which must stay loaded until the last chart is
    // destroyed.
    return std::unique_ptr<Chart>(create ? create(title, xLabel, yLabel, xMin, xMax, yMin, yMax) : nullptr);
}

}  // namespace app
