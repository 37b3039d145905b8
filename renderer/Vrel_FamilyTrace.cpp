/*
 * Holds the trace hook; it starts null, so nothing is reported until one is set.
 */
#include "renderer/Vrel_FamilyTrace.h"

Vrel_FamilyTraceHook g_pfnVrel_FamilyTrace = nullptr;
