#include "plume.h"

#include "chain.h"

long double PlumeConcentration(const PlumeInputs& in)
{
    return chain::PlumeConcentration<Extended>(in);
}
