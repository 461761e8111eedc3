#include "plume.h"

long double PlumeConcentration(const PlumeInputs& in)
{
    const double uS = WindAtReleaseHeight(in.cls, in.urban, in.hStack, in.zRef, in.uRef);
    const double h = ToDouble(EffectiveReleaseHeight(in.cls, in.x, in.dStack, in.vGas, in.hStack,
                                                     uS, in.tGas, in.tAmb));
    const double sigmaY = ToDouble(SigmaY(in.cls, in.x));
    const double sigmaZ = ToDouble(SigmaZ(in.cls, in.x));
    const double v = ToDouble(VerticalTerm(in.cls, in.uRef, h, in.z, sigmaZ));
    return ReceptorConcentration(in.q, uS, in.x, in.y, v, sigmaY, sigmaZ);
}
