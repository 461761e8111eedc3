#include "dispersion.h"

#include <stdexcept>

double WindAtReleaseHeight(const StabilityClass&, UrbanFlag, double, double, double)
{
    throw std::logic_error("not built yet");
}

long double EffectiveReleaseHeight(const StabilityClass&, double, double, double, double, double,
                                   double, double)
{
    throw std::logic_error("not built yet");
}

long double SigmaY(const StabilityClass&, double) { throw std::logic_error("not built yet"); }

long double SigmaZ(const StabilityClass&, double) { throw std::logic_error("not built yet"); }

long double VerticalTerm(const StabilityClass&, double, double, double, double)
{
    throw std::logic_error("not built yet");
}

long double ReceptorConcentration(double, double, double, double, double, double, double)
{
    throw std::logic_error("not built yet");
}
