#include "model/plume.h"

#include "model/chain.h"

long double PlumeConcentration(const PlumeInputs& in)
{
    return chain::PlumeConcentration<Extended>(in);
}

long double PlumeConcentrationUnderLid(const PlumeInputs& in, std::optional<double> mixingHeight)
{
    return chain::PlumeConcentrationUnderLid<Extended>(in, mixingHeight);
}
