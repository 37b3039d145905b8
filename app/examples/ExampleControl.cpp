/*
 * Implements the rectangle control. Its two colours live in the colour-property observer base,
 * under INDEX_INNERCOLOR and INDEX_BORDERCOLOR, while the border width is a plain member. DoDraw
 * first fills the whole absolute rectangle in the border colour, then paints the inner colour over
 * that rectangle inset by the border width. WriteToStream always writes version 3, and
 * ReadFromStream picks one of three field layouts according to the version the header returns.
 */
#include "app/examples/ExampleControl.h"

#include "core/GUIComponentManager.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/GfxWrap.h"

#include <cmath>

// Constant-initialised, so the factory's fill may set it from any static initialiser.
Qe_Bool ExampleControl::ms_bInitialized = false;

namespace
{
const Qe_UInt cuiClassVersion = 3;
const Qe_UInt cuiMinClassVersion = 1;
const Qe_Char* const cpcXMLTag = "ExampleControl";
} // namespace

ExampleControl::ExampleControl(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                               const Qe_Value& vWidth, const Qe_Value& vHeight, const Qe_UInt& uiInnerColor,
                               const Qe_UInt& uiBorderColor, const Qe_Value& vBorderWidth, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID), CGUIColorPropertyObserver(), m_vBorderWidth(vBorderWidth)
{
    SetXMLTag(cpcXMLTag);
    // Both colour slots must exist before the getters, DoDraw and the streaming code index them by
    // these constants.
    AddColorProperty(INDEX_INNERCOLOR, false, uiInnerColor, DUMMY_PROPERTY);
    AddColorProperty(INDEX_BORDERCOLOR, false, uiBorderColor, DUMMY_PROPERTY);
}

ExampleControl::~ExampleControl() {}

CGUIObject* ExampleControl::Create()
{
    return new ExampleControl(nullptr, 0.0f, 0.0f, 100.0f, 100.0f, 0xFFFF0000, 0xFF00FF00, 1.0f, NO_HANDLE);
}

void ExampleControl::SetBorderWidth(const Qe_Value& vBorderWidth)
{
    if (!std::isfinite(vBorderWidth))
    {
        return;
    }
    // Only a real change is stored and invalidated, so setting the same width again causes no
    // redraw.
    if (vBorderWidth != m_vBorderWidth)
    {
        m_vBorderWidth = vBorderWidth;
        InvalidateArea();
    }
}

Qe_Bool ExampleControl::DoDraw()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    CGUIRect kRect = GetAbsRect();
    // A width of 0 skips the border pass, and the rectangle is filled once in the inner colour.
    if (m_vBorderWidth != 0.0f)
    {
        // Example: a 100 x 50 rectangle at (0, 0) with a border width of 3 is filled in the border
        // colour, then in the inner colour from (3, 3) to (97, 47). That leaves a 3-pixel frame.
        rkGfx.SetForegroundColor(GetBorderColor());
        rkGfx.FilledRect(kRect);
        // A border of half the size or more crosses the edges; the wrapper gets the rectangle as it is.
        kRect = CGUIRect(kRect.GetX1() + m_vBorderWidth, kRect.GetY1() + m_vBorderWidth, kRect.GetX2() - m_vBorderWidth,
                         kRect.GetY2() - m_vBorderWidth);
    }
    rkGfx.SetForegroundColor(GetInnerColor());
    rkGfx.FilledRect(kRect);
    return true;
}

void ExampleControl::ReadFromStream()
{
    // The returned version selects the layout; any version other than 1 or 2 is read as version 3.
    const Qe_UInt uiVersion = ReadStreamingHeader(cuiClassVersion, cuiMinClassVersion);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    if (uiVersion == 1)
    {
        // Version 1 stored the control's own values first and the object's attributes after them.
        SetInnerColor(rkReader.ReadHex("InnerColor"));
        SetBorderColor(rkReader.ReadHex("BorderColor"));
        m_vBorderWidth = rkReader.ReadFloat("BorderWidth");
        CGUIObject::ReadFromStream();
    }
    else
    {
        CGUIObject::ReadFromStream();
        // Versions 2 and 3 put the object's attributes first, then the control's own values
        // between an opening and a closing comment tag. This is the layout WriteToStream produces.
        rkReader.DeleteCommentTag(cpcXMLTag);
        if (uiVersion == 2)
        {
            SetInnerColor(rkReader.ReadHex("InnerColor"));
            SetBorderColor(rkReader.ReadHex("BorderColor"));
        }
        else
        {
            // Version 3 reads the colours with ReadColor, the counterpart of the WriteColor calls
            // below; version 2 held plain Hex values.
            SetColorProperty(INDEX_INNERCOLOR, rkReader.ReadColor("InnerColor"));
            SetColorProperty(INDEX_BORDERCOLOR, rkReader.ReadColor("BorderColor"));
        }
        m_vBorderWidth = rkReader.ReadFloat("BorderWidth");
        rkReader.DeleteCommentTag("/ExampleControl");
    }
}

void ExampleControl::WriteToStream(Qe_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CTL_EXAMPLE_UID, cuiClassVersion);
    // false, because the header just written already holds the class ID.
    CGUIObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(cpcXMLTag);
    rkWriter.WriteColor(GetColorProperty(INDEX_INNERCOLOR), "InnerColor");
    rkWriter.WriteColor(GetColorProperty(INDEX_BORDERCOLOR), "BorderColor");
    rkWriter.WriteFloat(m_vBorderWidth, "BorderWidth");
    rkWriter.WriteCommentTag("/ExampleControl");
    WriteStreamingFooter(bWriteClassID);
}
