/*
 * Turns the radial bar into a display control. Construction sets a 0..100 range at value 0 and
 * removes focus, and Increase and Decrease move the value by the range's step size with clamping.
 * The record it writes wraps the radial bar's section in its own class header and footer.
 */
#include "controls/values/GUIRadialProgressBar.h"

#include "streaming/GUIFactory.h"
#include "core/GUIValue.h"

CGUIRadialProgressBar::CGUIRadialProgressBar() : CGUIRadialBar()
{
    Init();
}

CGUIRadialProgressBar::CGUIRadialProgressBar(CGUICompositeObject* pkParent, const Qe_Value& vX,
                                             const Qe_Value& vY, const Qe_Value& vWidth, const Qe_Value& vHeight,
                                             const ObjectHandle_t& eID)
    : CGUIRadialBar(pkParent, vX, vY, vWidth, vHeight, eID)
{
    Init();
}

CGUIRadialProgressBar::CGUIRadialProgressBar(const CGUIRadialProgressBar& kOther) : CGUIRadialBar(kOther)
{
    // The copy constructor skips Init, so the range and value come from the copied base instead of
    // being reset to 0..100 and 0.
    SetFocussable(false);
    SetXMLTag("GUIRadialProgressBar");
}

CGUIRadialProgressBar& CGUIRadialProgressBar::operator=(const CGUIRadialProgressBar& kOther)
{
    // Only the radial bar's settings are copied; this class has no fields of its own.
    CGUIRadialBar::operator=(kOther);
    return *this;
}

CGUIRadialProgressBar::~CGUIRadialProgressBar() {}

void CGUIRadialProgressBar::Init()
{
    SetFocussable(false);
    // The qualified call selects CGUIAbstractBar's version directly, without virtual dispatch.
    CGUIAbstractBar::SetRange(0, 100);
    SetValue(CGUIValue(static_cast<Qe_Int>(0)));
    SetXMLTag("GUIRadialProgressBar");
}

Qe_Bool CGUIRadialProgressBar::IncrementValue(const Qe_Bool& bUp)
{
    const Qe_Int64 iStep = m_kRange.GetStepSize();
    // Example: value 98, step 5, max 100 gives 103, which is clamped to 100; value 2 going down
    // gives -3, which is clamped to the minimum 0.
    Qe_Int64 iValue = m_kRange.GetValue() + (bUp ? iStep : -iStep);
    // The range clamps; a sum beyond the integer range is clamped here first.
    if (iValue > m_kRange.GetMaxValue())
    {
        iValue = m_kRange.GetMaxValue();
    }
    if (iValue < m_kRange.GetMinValue())
    {
        iValue = m_kRange.GetMinValue();
    }
    SetValue(CGUIValue(static_cast<Qe_Int>(iValue)));
    return true;
}

Qe_Bool CGUIRadialProgressBar::Increase()
{
    return IncrementValue(true);
}

Qe_Bool CGUIRadialProgressBar::Decrease()
{
    return IncrementValue(false);
}

void CGUIRadialProgressBar::SetWidth(const Qe_Value& vWidth)
{
    // Calls CGUIObject's version directly, so the base bar's SetWidth is bypassed; SetHeight does
    // the same.
    CGUIObject::SetWidth(vWidth);
}

void CGUIRadialProgressBar::SetHeight(const Qe_Value& vHeight)
{
    CGUIObject::SetHeight(vHeight);
}

void CGUIRadialProgressBar::ReadFromStream()
{
    // Its own header comes first, then the radial bar section, as WriteToStream writes them.
    ReadStreamingHeader(RADIAL_PROGRESS_BAR_CLASS_VERSION, RADIAL_PROGRESS_BAR_CLASS_VERSION);
    CGUIRadialBar::ReadFromStream();
}

void CGUIRadialProgressBar::WriteToStream(Qe_Bool bWriteClassID)
{
    // Only here is the class ID written, and the footer closes the record after the base section.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_RADIALPROGRESSBAR,
                         RADIAL_PROGRESS_BAR_CLASS_VERSION);
    CGUIRadialBar::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
