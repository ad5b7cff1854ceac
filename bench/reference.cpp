// The references at the build's own flags.
#define VANTREL_REFERENCE_PASSES
#include "bench/reference.h"

const References ReferencesAtBuildFlags = MakeReferences();
