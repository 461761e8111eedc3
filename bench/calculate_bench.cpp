// Time per call of what the main window's calculate command does: the model
// chain and the formatting of its result, the reading of typed numbers, and
// the stability class estimate of the second window.

#include <benchmark/benchmark.h>

#include <QString>
#include <array>

#include "app/assistant.h"
#include "model/plume.h"
#include "model/stability.h"

namespace {

PlumeInputs ReferenceStack()
{
    return {.q = 100, .cls = "D", .x = 1000, .y = 0, .z = 0, .hStack = 50, .dStack = 1,
            .vGas = 10, .tGas = 150, .uRef = 5, .zRef = 10, .urban = 1, .tAmb = 20};
}

// The calculate command from the read inputs to the text of the result field.
void CalculateReference(benchmark::State& state)
{
    const PlumeInputs in = ReferenceStack();
    for (auto _ : state)
        benchmark::DoNotOptimize(FormatResult(PlumeConcentration(in), u','));
}
BENCHMARK(CalculateReference);

// The same over classes, receptor distances and stack heights: the branches
// of plume rise (still rising, final, stable limit) and of the reflections
// cost differently.
void CalculateSpread(benchmark::State& state)
{
    static const std::array<const char*, 6> classes = {"A", "B", "C", "D", "E", "F"};
    PlumeInputs in = ReferenceStack();
    in.cls = classes[static_cast<std::size_t>(state.range(0))];
    in.x = static_cast<double>(state.range(1));
    in.hStack = static_cast<double>(state.range(2));
    for (auto _ : state)
        benchmark::DoNotOptimize(FormatResult(PlumeConcentration(in), u','));
}
BENCHMARK(CalculateSpread)
    ->ArgNames({"class", "x", "h"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {100, 1000, 20000}, {10, 50, 200}});

void ReadNumberText(benchmark::State& state, const char* text)
{
    const QString typed = QString::fromLatin1(text);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadNumber(typed, u','));
}
BENCHMARK_CAPTURE(ReadNumberText, empty, "");
BENCHMARK_CAPTURE(ReadNumberText, integer, "1000");
BENCHMARK_CAPTURE(ReadNumberText, decimal_comma, "62,7");
BENCHMARK_CAPTURE(ReadNumberText, decimal_point_exponent, " -1.5e-3 ");
BENCHMARK_CAPTURE(ReadNumberText, long_digits,
                  "3.14159265358979323846264338327950288419716939937510582097494459230781640628");
BENCHMARK_CAPTURE(ReadNumberText, long_blanks_tiny,
                  "                                0.0000000000000000000000000000000000000001e-300      ");

void ReadNumberFailure(benchmark::State& state)
{
    const QString typed = QStringLiteral("1.000,5");
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(ReadNumber(typed, u','));
        } catch (const ConversionError& error) {
            benchmark::DoNotOptimize(error.what());
        }
    }
}
BENCHMARK(ReadNumberFailure);

void FormatResultOnly(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(FormatResult(289.0409517L, u','));
}
BENCHMARK(FormatResultOnly);

// day, sun angle, cloud cover, ceiling, wind: a clear sunny day, an overcast
// night and a low sun (which warns first).
void EstimateClass(benchmark::State& state, std::array<double, 5> a)
{
    const StabilityWarning warn = [](const std::string& message) { benchmark::DoNotOptimize(message); };
    for (auto _ : state)
        benchmark::DoNotOptimize(EstimateStabilityClass(a[0], a[1], a[2], a[3], a[4], warn));
}
BENCHMARK_CAPTURE(EstimateClass, sunny_day, std::array<double, 5>{1, 53, 5, 850, 3});
BENCHMARK_CAPTURE(EstimateClass, overcast_night, std::array<double, 5>{0, 0, 100, 850, 9});
BENCHMARK_CAPTURE(EstimateClass, low_sun_warning, std::array<double, 5>{1, 10, 5, 850, 0});

} // namespace
