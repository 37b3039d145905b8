// The profiler: processor, graphics and memory figures of the main loop and their on-screen display.
//
// For now this holds only the single instance reached through the component registry; the measurements come
// with the profiler itself.
#ifndef GUIPROFILER_H
#define GUIPROFILER_H

#include "GUIComponentManager.h"

class CGUIProfiler
{
public:
    // Makes the single instance and registers it, unless the registry holds one.
    static void CreateInstance()
    {
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        if (!rkRegistry.HasProfiler())
        {
            rkRegistry.SetProfiler(new CGUIProfiler());
        }
    }

    // Has the registry delete the instance.
    static void DeleteInstance() { CGUIComponentManager::GetInstance().DeleteProfiler(); }

    ~CGUIProfiler() {}

    // Marks of each main-loop pass: its start, the end of its input wait, its end. Nothing is
    // measured yet; the measurements come with the profiler itself.
    void BeginLoop() {}
    void BeginProcess() {}
    void EndLoop() {}

private:
    CGUIProfiler() {}
    CGUIProfiler(const CGUIProfiler&) = delete;
    CGUIProfiler& operator=(const CGUIProfiler&) = delete;
};

#endif // GUIPROFILER_H
