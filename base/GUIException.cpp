/*
 * Builds the report texts of the framework exceptions and gives stack code one function that
 * raises an underflow. Streaming reports assemble path, line and tags into one message.
 */
#include "base/GUIException.h"

#include "base/Qe_TArray.h"

// The base report is only a fixed prefix; the details were logged through the trace before the
// throw.
Qe_String CGUIException::Report() const
{
    return Qe_String("A CGUIException is thrown: ");
}

CGUIStreamingException::CGUIStreamingException(const Qe_String& kStreamingFilePath, unsigned uiLineNo,
                                               const Qe_String& kExpectedTag, const Qe_String& kActualTag)
    : m_kStreamingFilePath(kStreamingFilePath), m_uiLineNo(uiLineNo), m_kExpectedTag(kExpectedTag),
      m_kActualTag(kActualTag)
{
}

Qe_String CGUIStreamingException::Report() const
{
    return ReportCommonMessage();
}

Qe_String CGUIStreamingException::ReportCommonMessage() const
{
    Qe_String kReport("Problem encountered while streaming file ");
    kReport += m_kStreamingFilePath;
    kReport += " (Line ";
    kReport += Qe_String(m_uiLineNo);
    kReport += ") \n";
    if (!m_kExpectedTag.IsEmpty())
    {
        kReport += "Expected tag: ";
        kReport += m_kExpectedTag;
        kReport += ". ";
    }
    if (!m_kActualTag.IsEmpty())
    {
        kReport += "Read tag: ";
        kReport += m_kActualTag;
        kReport += ". ";
    }
    if (!m_kExpectedTag.IsEmpty() || !m_kActualTag.IsEmpty())
    {
        kReport += "\n";
    }
    return kReport;
}

CGUIStreamingControlException::CGUIStreamingControlException(const Qe_String& kStreamingFilePath,
                                                             unsigned uiLineNo, const Qe_String& kExpectedTag,
                                                             const Qe_String& kActualTag,
                                                             CGUIObject* pkObject)
    : CGUIStreamingException(kStreamingFilePath, uiLineNo, kExpectedTag, kActualTag), m_pkObject(pkObject)
{
}

CGUIStreamingControlException::CGUIStreamingControlException(const CGUIStreamingException& kOther)
    : CGUIStreamingException(kOther), m_pkObject(nullptr)
{
}

namespace Qe_Detail
{
// Gives stack code a single out-of-line place that raises CGUIStackUnderflowException.
void ThrowStackUnderflow()
{
    throw CGUIStackUnderflowException();
}
} // namespace Qe_Detail
