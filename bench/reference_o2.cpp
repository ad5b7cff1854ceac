// The references at -O2 (the build compiles this file so), for comparison in a build made at
// other flags.
#define VANTREL_REFERENCE_PASSES
#include "bench/reference.h"

const References ReferencesAtO2 = MakeReferences();
