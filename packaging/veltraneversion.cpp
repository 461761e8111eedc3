#include "packaging/veltraneversion.h"

// Written at every build; only this file is compiled again for a new commit.
#include "versiontext.h"

const char* VeltraneVersion()
{
    return kVersionText;
}
