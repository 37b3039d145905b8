/*
 * Draws one primitive shape in the object's rectangle, with fill and border colour slots kept by
 * the colour observer base. Setters store a shape, stroke thickness, fill flag, angles or ring
 * width and invalidate the area. Thickness also updates the inward offset that DoDraw uses for
 * outlines. Init must run in each constructor before any colour is set, since it creates the
 * slots. ReadFromStream accepts versions 0 to 5, writes the members directly, then refreshes the
 * offset and invalidates. WriteToStream always writes version 5, in the order that the version 3
 * and later branch reads.
 */
#include "controls/images/GUIGeometryObject.h"

#include "core/GUIComponentManager.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/utils/GUITrace.h"
#include "core/GfxWrap.h"

#include <cmath>

namespace
{

const Qe_Int ciGeometryObjectClassID = -11; // GUI_GEOMETRYOBJECT
const Qe_UInt cuiGeometryObjectClassVersion = 5;
const Qe_UInt cuiGeometryObjectMinClassVersion = 0;

// Colours are ARGB values, with alpha in the top byte.
const Qe_UInt cuiOpaqueBlack = 0xFF000000;
const Qe_UInt cuiOpaqueWhite = 0xFFFFFFFF;

// The values the members start with; version 3 streams take the three angle defaults from here.
const Qe_Value cvDefaultThickness = 1.0f;
const Qe_Value cvDefaultStartAngle = 0.0f;
const Qe_Value cvDefaultEndAngle = 90.0f;
const Qe_Value cvDefaultRotationAngle = 0.0f;
const Qe_Value cvDefaultRingWidth = 20.0f;

// Logs the message with the caller's source line appended as text.
void LogError(const Qe_Char* pcMessage, Qe_Int iLine)
{
    CGUIComponentManager::GetInstance().GetTrace().Log("ERROR: ", pcMessage, "GUIGeometryObject",
                                                       Qe_String(iLine));
}

} // namespace

const Qe_Char* const CGUIGeometryObject::XMLTAG_GUIGEOMETRYOBJECT = "GUIGeometryObject";

CGUIGeometryObject::CGUIGeometryObject()
    : CGUIObject(), CGUIColorPropertyObserver(), m_eShape(PS_RECTANGLE), m_vThickness(cvDefaultThickness),
      m_bFilled(false), m_vStartAngle(cvDefaultStartAngle), m_vEndAngle(cvDefaultEndAngle),
      m_vRotationAngle(cvDefaultRotationAngle), m_vRingWidth(cvDefaultRingWidth), m_vDimensionAdjustment(0.0f)
{
    Init();
    // Init registered the colour slot as opaque white; overwriting it here makes both default
    // colours opaque black.
    SetColorProperty(INDEX_BORDERCOLOR, cuiOpaqueBlack);
    SetColorProperty(INDEX_COLOR, cuiOpaqueBlack);
}

CGUIGeometryObject::CGUIGeometryObject(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                                       const Qe_Value& vWidth, const Qe_Value& vHeight, const Qe_UInt& uiColor,
                                       const PrimitiveShape_t& eShape, const Qe_Value& vThickness,
                                       const Qe_Bool& bFilled, const ObjectHandle_t& eID)
    : CGUIGeometryObject(pkParent, vX, vY, vWidth, vHeight, uiColor, cuiOpaqueBlack, eShape, vThickness, bFilled,
                         eID)
{
}

CGUIGeometryObject::CGUIGeometryObject(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                                       const Qe_Value& vWidth, const Qe_Value& vHeight, const Qe_UInt& uiColor,
                                       const Qe_UInt& uiBorderColor, const PrimitiveShape_t& eShape,
                                       const Qe_Value& vThickness, const Qe_Bool& bFilled, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID), CGUIColorPropertyObserver(), m_eShape(eShape),
      m_vThickness(vThickness), m_bFilled(bFilled), m_vStartAngle(cvDefaultStartAngle),
      m_vEndAngle(cvDefaultEndAngle), m_vRotationAngle(cvDefaultRotationAngle), m_vRingWidth(cvDefaultRingWidth),
      m_vDimensionAdjustment(0.0f)
{
    // Init creates the slots, so it must run before the given colours can be stored in them.
    Init();
    SetColorProperty(INDEX_BORDERCOLOR, uiBorderColor);
    SetColorProperty(INDEX_COLOR, uiColor);
}

// The observer part is not copied as an observer (its registrations belong to the source): the copy
// makes its own slots and binds them as the source's are bound.
CGUIGeometryObject::CGUIGeometryObject(const CGUIGeometryObject& kOther)
    : CGUIObject(kOther), CGUIColorPropertyObserver(), m_eShape(PS_RECTANGLE), m_vThickness(cvDefaultThickness),
      m_bFilled(false), m_vStartAngle(cvDefaultStartAngle), m_vEndAngle(cvDefaultEndAngle),
      m_vRotationAngle(cvDefaultRotationAngle), m_vRingWidth(cvDefaultRingWidth), m_vDimensionAdjustment(0.0f)
{
    // Init gives the copy its own slots; CopyAttributes then fills them from the source.
    Init();
    CopyAttributes(kOther);
}

CGUIGeometryObject& CGUIGeometryObject::operator=(const CGUIGeometryObject& kOther)
{
    if (this != &kOther)
    {
        // The observer base is not assigned: this object keeps its own slots, and CopyAttributes
        // resets their contents.
        CGUIObject::operator=(kOther);
        CopyAttributes(kOther);
    }
    return *this;
}

CGUIGeometryObject::~CGUIGeometryObject() {}

void CGUIGeometryObject::Init()
{
    // A purely drawing control never takes focus.
    SetFocussable(false);
    SetXMLTag(XMLTAG_GUIGEOMETRYOBJECT);
    AddColorProperty(INDEX_BORDERCOLOR, false, cuiOpaqueBlack, DUMMY_PROPERTY);
    AddColorProperty(INDEX_COLOR, false, cuiOpaqueWhite, DUMMY_PROPERTY);
    // Thickness is already set by the initialiser list, so the offset matches it: thickness 1
    // gives 0.
    UpdateDimensionAdjustment();
}

// Beyond what the shape needs, the copy takes the angles and the ring width as well, so that a copy
// draws exactly as its source.
void CGUIGeometryObject::CopyAttributes(const CGUIGeometryObject& kSource)
{
    m_eShape = kSource.m_eShape;
    m_bFilled = kSource.m_bFilled;
    m_vThickness = kSource.m_vThickness;
    m_vStartAngle = kSource.m_vStartAngle;
    m_vEndAngle = kSource.m_vEndAngle;
    m_vRotationAngle = kSource.m_vRotationAngle;
    m_vRingWidth = kSource.m_vRingWidth;
    // Recomputed from the copied thickness before any redraw.
    UpdateDimensionAdjustment();
    SetColorProperty(INDEX_BORDERCOLOR, kSource.GetColorProperty(INDEX_BORDERCOLOR));
    SetColorProperty(INDEX_COLOR, kSource.GetColorProperty(INDEX_COLOR));
}

void CGUIGeometryObject::SetColor(const Qe_UInt& uiColor)
{
    SetColorProperty(INDEX_COLOR, uiColor);
    InvalidateArea();
}

void CGUIGeometryObject::SetColor(const GlobalProperty_t& eColorProperty)
{
    SetColorProperty(INDEX_COLOR, eColorProperty);
    InvalidateArea();
}

void CGUIGeometryObject::SetBorderColor(const Qe_UInt& uiColor)
{
    SetColorProperty(INDEX_BORDERCOLOR, uiColor);
    InvalidateArea();
}

void CGUIGeometryObject::SetBorderColor(const GlobalProperty_t& eColorProperty)
{
    SetColorProperty(INDEX_BORDERCOLOR, eColorProperty);
    InvalidateArea();
}

void CGUIGeometryObject::SetShape(const PrimitiveShape_t& eShape)
{
    if (eShape != m_eShape)
    {
        m_eShape = eShape;
        InvalidateArea();
    }
}

void CGUIGeometryObject::SetThickness(const Qe_Value& vThickness)
{
    // Non-finite input is dropped before the comparison, since NaN never equals the stored value
    // and would always pass the change test.
    if (!std::isfinite(vThickness))
    {
        return;
    }
    if (vThickness != m_vThickness)
    {
        m_vThickness = vThickness;
        // The outline offset depends on thickness: 5 gives (5 - 1) * 0.5 = 2.
        UpdateDimensionAdjustment();
        InvalidateArea();
    }
}

void CGUIGeometryObject::SetFilled(const Qe_Bool& bFilled)
{
    if (bFilled != m_bFilled)
    {
        m_bFilled = bFilled;
        InvalidateArea();
    }
}

void CGUIGeometryObject::SetStartAngle(const Qe_Value& vAngle)
{
    if (!std::isfinite(vAngle))
    {
        return;
    }
    // Angles are passed unchanged to Arc and Ring in DoDraw; nothing here normalises them.
    if (vAngle != m_vStartAngle)
    {
        m_vStartAngle = vAngle;
        InvalidateArea();
    }
}

void CGUIGeometryObject::SetEndAngle(const Qe_Value& vAngle)
{
    if (!std::isfinite(vAngle))
    {
        return;
    }
    if (vAngle != m_vEndAngle)
    {
        m_vEndAngle = vAngle;
        InvalidateArea();
    }
}

void CGUIGeometryObject::SetRotationAngle(const Qe_Value& vAngle)
{
    if (!std::isfinite(vAngle))
    {
        return;
    }
    if (vAngle != m_vRotationAngle)
    {
        m_vRotationAngle = vAngle;
        InvalidateArea();
    }
}

void CGUIGeometryObject::SetRingWidth(const Qe_Value& vRingWidth)
{
    if (!std::isfinite(vRingWidth))
    {
        return;
    }
    if (vRingWidth != m_vRingWidth)
    {
        m_vRingWidth = vRingWidth;
        InvalidateArea();
    }
}

Qe_Bool CGUIGeometryObject::DoDraw()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    // Colours are read from the slots at each draw, so a bound slot shows the global value current
    // at that moment.
    const Qe_UInt uiColor = GetColorValue(INDEX_COLOR);
    const Qe_UInt uiBorderColor = GetColorValue(INDEX_BORDERCOLOR);
    // The fill colour is set first: line shapes and fills use it, and outlines switch to the
    // border colour afterwards.
    rkGfx.SetForegroundColor(uiColor);
    rkGfx.SetLineWidth(m_vThickness);

    const CGUIRect kFull = GetAbsRect();
    const Qe_Value vAdjust = m_vDimensionAdjustment;
    // A rectangle from 10,10 to 50,50 with thickness 5 gives an offset of 2 and an inner rectangle
    // from 12,12 to 48,48 for outlines; fills still use the full rectangle.
    const CGUIRect kInner(kFull.GetX1() + vAdjust, kFull.GetY1() + vAdjust, kFull.GetX2() - vAdjust,
                          kFull.GetY2() - vAdjust);
    // Thickness 0 draws no line or outline, only a fill where the shape has one.
    const Qe_Bool bStroke = m_vThickness != 0.0f;

    switch (m_eShape)
    {
        case PS_LINE1:
            if (bStroke)
            {
                // The diagonal runs from the inner rectangle's first corner to its second.
                rkGfx.Line(kInner);
            }
            break;
        case PS_LINE2:
            if (bStroke)
            {
                rkGfx.Line(CGUIRect(kInner.GetX1(), kInner.GetY2(), kInner.GetX2(), kInner.GetY1()));
            }
            break;
        case PS_VERTICAL_LINE:
            if (bStroke)
            {
                // Centres on the full width and ignores the offset: x1 10 and width 20 give x
                // 19.5.
                const Qe_Value vX = kFull.GetX1() + kFull.GetWidth() * 0.5f - 0.5f;
                rkGfx.Line(CGUIRect(vX, kFull.GetY1(), vX, kFull.GetY2()));
            }
            break;
        case PS_HORIZONTAL_LINE:
            if (bStroke)
            {
                // The same centring, applied to the height.
                const Qe_Value vY = kFull.GetY1() + kFull.GetHeight() * 0.5f - 0.5f;
                rkGfx.Line(CGUIRect(kFull.GetX1(), vY, kFull.GetX2(), vY));
            }
            break;
        case PS_ELLIPSE:
            // The fill is drawn first so the outline lies on top of it.
            if (m_bFilled)
            {
                rkGfx.Ellipse(kFull, true);
            }
            if (bStroke)
            {
                rkGfx.SetForegroundColor(uiBorderColor);
                rkGfx.Ellipse(kInner, false);
            }
            break;
        case PS_RECTANGLE:
            if (m_bFilled)
            {
                rkGfx.FilledRect(kFull);
            }
            if (bStroke)
            {
                rkGfx.SetForegroundColor(uiBorderColor);
                rkGfx.Rect(kInner);
            }
            break;
        case PS_ARC:
            if (m_bFilled)
            {
                // The start, end and rotation angles go to the graphics wrapper as stored.
                rkGfx.Arc(kFull, m_vStartAngle, m_vEndAngle, m_vRotationAngle, true);
            }
            if (bStroke)
            {
                rkGfx.SetForegroundColor(uiBorderColor);
                rkGfx.Arc(kInner, m_vStartAngle, m_vEndAngle, m_vRotationAngle, false);
            }
            break;
        case PS_RING:
            if (m_bFilled)
            {
                // The fill and the outline get the same ring width but different bounding
                // rectangles.
                rkGfx.Ring(kFull, m_vRingWidth, m_vStartAngle, m_vEndAngle, m_vRotationAngle, true);
            }
            if (bStroke)
            {
                rkGfx.SetForegroundColor(uiBorderColor);
                rkGfx.Ring(kInner, m_vRingWidth, m_vStartAngle, m_vEndAngle, m_vRotationAngle, false);
            }
            break;
        default:
            // A shape value outside the enum, which a cast from a stream integer can produce,
            // draws nothing and is logged; the draw still returns true.
            LogError("CGUIGeometryObject::DoDraw: Illegal shape. \n", __LINE__);
            break;
    }
    return true;
}

void CGUIGeometryObject::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const Qe_UInt uiVersion = ReadStreamingHeader(cuiGeometryObjectClassVersion, cuiGeometryObjectMinClassVersion);
    // Versions 0 and 1 stored one colour and the shape fields ahead of the base object data; the
    // border slot keeps its current setting.
    if (uiVersion <= 1)
    {
        SetColor(rkReader.ReadHex("Color"));
        m_eShape = static_cast<PrimitiveShape_t>(rkReader.ReadInt("PrimitiveShape"));
        // Members are assigned directly here, so the offset is refreshed at the end rather than by
        // SetThickness.
        m_vThickness = rkReader.ReadFloat("Thickness");
        m_bFilled = rkReader.ReadBool("Filled");
        CGUIObject::ReadFromStream();
    }
    else
    {
        CGUIObject::ReadFromStream();
        rkReader.DeleteCommentTag(XMLTAG_GUIGEOMETRYOBJECT);
        // Version 2 had one colour, used for both the fill and the border.
        if (uiVersion == 2)
        {
            const Qe_UInt uiColor = rkReader.ReadHex("Color");
            SetColor(uiColor);
            SetBorderColor(uiColor);
            m_eShape = static_cast<PrimitiveShape_t>(rkReader.ReadInt("PrimitiveShape"));
            m_vThickness = rkReader.ReadFloat("Thickness");
            m_bFilled = rkReader.ReadBool("Filled");
        }
        else
        {
            // From version 3 the colours are full slot settings, read through ReadColor.
            m_eShape = static_cast<PrimitiveShape_t>(rkReader.ReadInt("PrimitiveShape"));
            m_vThickness = rkReader.ReadFloat("Thickness");
            SetColorProperty(INDEX_BORDERCOLOR, rkReader.ReadColor("BorderColor"));
            SetColorProperty(INDEX_COLOR, rkReader.ReadColor("FillColor"));
            m_bFilled = rkReader.ReadBool("Filled");
            // Reset so that version 3 streams do not keep angles from earlier contents. Ring width
            // is not reset and keeps its current value before version 5.
            m_vStartAngle = cvDefaultStartAngle;
            m_vEndAngle = cvDefaultEndAngle;
            m_vRotationAngle = cvDefaultRotationAngle;
            if (uiVersion >= 4)
            {
                m_vStartAngle = rkReader.ReadFloat("StartAngle");
                m_vEndAngle = rkReader.ReadFloat("EndAngle");
                m_vRotationAngle = rkReader.ReadFloat("RotationAngle");
            }
            if (uiVersion >= 5)
            {
                m_vRingWidth = rkReader.ReadFloat("RingWidth");
            }
        }
        rkReader.DeleteCommentTag("/GUIGeometryObject");
    }
    // Needed because thickness was assigned without going through SetThickness.
    UpdateDimensionAdjustment();
    InvalidateArea();
}

void CGUIGeometryObject::WriteToStream(Qe_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, ciGeometryObjectClassID,
                         cuiGeometryObjectClassVersion);
    // The base object data comes first, then this class's block, in the order the version 3 and
    // later branch reads it.
    CGUIObject::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_GUIGEOMETRYOBJECT);
    rkWriter.WriteInt(static_cast<Qe_Int>(m_eShape), "PrimitiveShape");
    rkWriter.WriteFloat(m_vThickness, "Thickness");
    rkWriter.WriteColor(GetColorProperty(INDEX_BORDERCOLOR), "BorderColor");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR), "FillColor");
    rkWriter.WriteBool(m_bFilled, "Filled");
    // Angles and ring width are always written, so every written stream is version 5.
    rkWriter.WriteFloat(m_vStartAngle, "StartAngle");
    rkWriter.WriteFloat(m_vEndAngle, "EndAngle");
    rkWriter.WriteFloat(m_vRotationAngle, "RotationAngle");
    rkWriter.WriteFloat(m_vRingWidth, "RingWidth");
    rkWriter.WriteCommentTag("/GUIGeometryObject");
    WriteStreamingFooter(bWriteClassID);
}
