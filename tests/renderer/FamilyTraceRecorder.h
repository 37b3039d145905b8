// Records the calls the drawing families report while one recorder is alive (one at a time).
#ifndef TESTS_RENDERER_FAMILYTRACERECORDER_H
#define TESTS_RENDERER_FAMILYTRACERECORDER_H

#include "renderer/Vrel_FamilyTrace.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

class FamilyTraceRecorder
{
public:
    FamilyTraceRecorder()
    {
        ms_pkActive = this;
        g_pfnVrel_FamilyTrace = &FamilyTraceRecorder::Record;
    }
    ~FamilyTraceRecorder()
    {
        g_pfnVrel_FamilyTrace = nullptr;
        ms_pkActive = nullptr;
    }
    FamilyTraceRecorder(const FamilyTraceRecorder&) = delete;
    FamilyTraceRecorder& operator=(const FamilyTraceRecorder&) = delete;

    void Clear() { m_akCalls.clear(); }

    // A readable name of the instance of one call: "Op Source -> Target [Alpha]" with the policies' type
    // names as the compiler gives them.
    static std::string Describe(const Vrel_FamilyCall& kCall)
    {
        std::string kText = kCall.pcOperation;
        kText += " ";
        kText += kCall.pkSource != nullptr ? kCall.pkSource->name() : "-";
        kText += " -> ";
        kText += kCall.pkTarget != nullptr ? kCall.pkTarget->name() : "-";
        if (kCall.pkAlpha != nullptr)
        {
            kText += " alpha ";
            kText += kCall.pkAlpha->name();
        }
        return kText;
    }

    std::vector<Vrel_FamilyCall> m_akCalls;

private:
    static void Record(const Vrel_FamilyCall& kCall) { ms_pkActive->m_akCalls.push_back(kCall); }

    static inline FamilyTraceRecorder* ms_pkActive = nullptr;
};

#endif // TESTS_RENDERER_FAMILYTRACERECORDER_H
