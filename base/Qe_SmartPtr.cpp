#include "base/Qe_SmartPtr.h"

namespace
{

// Until the framework connects its trace: the line as the trace would build it, on standard output.
void WriteToStandardOutput(const Qe_Char* pcPrefix, const Qe_Char* pcMessage, const Qe_Char* pcFile,
                           const Qe_Char* pcLine)
{
    if (pcFile[0] != '\0' && pcLine[0] != '\0')
    {
        Qe_PlatformStringOut(pcFile);
        Qe_PlatformStringOut("(");
        Qe_PlatformStringOut(pcLine);
        Qe_PlatformStringOut("): ");
    }
    Qe_PlatformStringOut(pcPrefix);
    Qe_PlatformStringOut(pcMessage);
}

NSmartPtr::TraceHook_t g_pfTraceHook = &WriteToStandardOutput;

} // namespace

namespace NSmartPtr
{

TraceHook_t SetTraceHook(TraceHook_t pfHook)
{
    TraceHook_t pfBefore = g_pfTraceHook;
    g_pfTraceHook = pfHook != nullptr ? pfHook : &WriteToStandardOutput;
    return pfBefore;
}

RefCounted::~RefCounted()
{
    if (m_iRefCount != 0)
    {
        g_pfTraceHook("WARNING: ", "RefCounted::~RefCounted: reference count not 0.", "", "");
    }
}

} // namespace NSmartPtr
