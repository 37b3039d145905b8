// Observation point of the per-format drawing entry points: right before an entry point hands a call to
// an instance of one of the drawing families (lines and dots, polygon fills, stretched, rotated and
// run-length blits), it reports the call here with the pixel-access policies of that instance. The
// choice of instance is what distinguishes the entry points of the formats; nothing is reported while no
// hook is set.
#ifndef VREL_FAMILYTRACE_H
#define VREL_FAMILYTRACE_H

#include "base/Qe_Types.h"

#include <typeinfo>

class Vrel_Bitmap;

struct Vrel_FamilyCall
{
    const char* pcOperation;           // the operation's name, e.g. "RotBlit_RGB"
    const std::type_info* pkSource;    // pixel-access policy of the source or mask; null when none
    const std::type_info* pkTarget;    // of the target
    const std::type_info* pkAlpha;     // of the alpha bitmap; null when none
    const Vrel_Bitmap* pkSourceBitmap; // the source or mask bitmap; null when none
    const Vrel_Bitmap* pkAlphaBitmap;  // the alpha bitmap; null when none
    const Vrel_Bitmap* pkTargetBitmap;
    bool abTemplateFlag[2]; // the instance's bool parameters, in order
    Qe_UInt uiColor1;       // colour, first colour, colour key or pixel colour
    Qe_UInt uiColor2;       // second colour
    Qe_UInt uiFlags;
    Qe_UInt uiAlpha;
    Qe_UInt auiValue[8]; // operation-specific numbers (sizes, positions, counts, factors)
    float avValue[8];    // operation-specific numbers (points, widths, angles, scales)
    const void* pvData;  // vertices or image data
};

typedef void (*Vrel_FamilyTraceHook)(const Vrel_FamilyCall& rkCall);

extern Vrel_FamilyTraceHook g_pfnVrel_FamilyTrace;

// A record with every field cleared but the operation's name and its target.
inline Vrel_FamilyCall Vrel_FamilyCallOf(const char* pcOperation, const Vrel_Bitmap* pkTarget)
{
    Vrel_FamilyCall kCall = {};
    kCall.pcOperation = pcOperation;
    kCall.pkTargetBitmap = pkTarget;
    return kCall;
}

inline bool Vrel_FamilyTraceOn()
{
    return g_pfnVrel_FamilyTrace != nullptr;
}

inline void Vrel_TraceFamilyCall(const Vrel_FamilyCall& rkCall)
{
    if (g_pfnVrel_FamilyTrace != nullptr)
    {
        g_pfnVrel_FamilyTrace(rkCall);
    }
}

#endif // VREL_FAMILYTRACE_H
