#ifndef VELTRANE_CHARTS_COLOURRAMP_H
#define VELTRANE_CHARTS_COLOURRAMP_H

#include <QColor>
#include <span>
#include <vector>

// Colours for concentrations from low to high on a perceptually even ramp
// (from dark violet through blue and green to yellow), on a linear or a
// logarithmic scale. Values below low take the first colour, above high the
// last.
class ColourRamp {
public:
    // The scale for values (every computed cell) from the highest and the
    // lowest above 0 among them, that also shows the marks (levels, limit)
    // above 0: linear from 0 to the highest value unless the values span
    // more than two decades, then logarithmic from the larger of the lowest
    // value above 0 and a thousandth of the highest (lower still to show the
    // lowest mark) up to the highest. No value above 0: linear from 0 to 1.
    //   values 10 ... 300 -> linear 0 ... 300
    //   values 0, 1e-30 ... 300 -> logarithmic 0.3 ... 300
    //   the same with a level at 0.01 -> logarithmic 0.01 ... 300
    static ColourRamp For(double highest, double lowestPositive, std::span<const double> marks);

    ColourRamp(double low, double high, bool logarithmic);

    double low() const { return low_; }
    double high() const { return high_; }
    bool logarithmic() const { return logarithmic_; }

    // Where value lies on the scale, 0 at low to 1 at high.
    double fraction(double value) const;
    QColor colour(double value) const { return colourAt(fraction(value)); }
    static QColor colourAt(double fraction);

    // Round values on the scale for the colour bar: each power of ten (and 2
    // and 5 times it when the scale spans three decades or less) on a
    // logarithmic scale; multiples of 1, 2 or 5 times a power of ten on a
    // linear one, about `count` of them.
    std::vector<double> ticks(int count) const;

private:
    double low_;
    double high_;
    bool logarithmic_;
};

#endif
