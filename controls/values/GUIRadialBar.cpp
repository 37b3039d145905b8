/*
 * Draws a radial bar in two passes: the whole span between the start and end angles in the
 * unfilled colour, then the part that the range's level covers in the filled colour. Each pass is
 * drawn either as an arc or as a ring of the bar width. The constructors and assignment go through
 * Init and CopyRadialAttributes, and every angle change recomputes the cached total angle.
 * Streaming writes the base bar's data and then the radial fields inside a GUIRadialBar tag, and
 * reading takes them back in the same order, so the two lists must change together.
 */
#include "controls/values/GUIRadialBar.h"

#include "core/GUIComponentManager.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/GfxWrap.h"

#include <cmath>

namespace
{
const Qe_UInt cuiDefaultUnfilledColor = 0xFF888888;
const Qe_UInt cuiDefaultFilledColor = 0xFFFF0000;
} // namespace

CGUIRadialBar::CGUIRadialBar() : CGUIAbstractBar(), CGUIColorPropertyObserver()
{
    Init();
}

CGUIRadialBar::CGUIRadialBar(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                             const Qe_Value& vWidth, const Qe_Value& vHeight, const ObjectHandle_t& eID)
    : CGUIAbstractBar(pkParent, vX, vY, vWidth, vHeight, eID), CGUIColorPropertyObserver()
{
    Init();
}

// The observer part is not copied (its registrations belong to the source): the copy makes its own
// slots and binds them as the source's are bound.
CGUIRadialBar::CGUIRadialBar(const CGUIRadialBar& kOther) : CGUIAbstractBar(kOther), CGUIColorPropertyObserver()
{
    // Init registers the two colour slots before CopyRadialAttributes sets them, so the copy has
    // slots to fill.
    Init();
    CopyRadialAttributes(kOther);
}

CGUIRadialBar& CGUIRadialBar::operator=(const CGUIRadialBar& kOther)
{
    // Self-assignment is skipped; the observer base is left alone, so this object keeps its own
    // colour slots and only takes over the settings.
    if (this != &kOther)
    {
        CGUIAbstractBar::operator=(kOther);
        CopyRadialAttributes(kOther);
    }
    return *this;
}

CGUIRadialBar::~CGUIRadialBar() {}

void CGUIRadialBar::Init()
{
    m_bUseArcs = false;
    m_bCenterFilled = false;
    m_vBarWidth = 20.0f;
    // Start 180 and end 0 span the upper half circle, and UpdateTotalAngle below makes the total
    // 180.
    m_vStartAngle = 180.0f;
    m_vEndAngle = 0.0f;
    SetXMLTag("GUIRadialBar");
    AddColorProperty(INDEX_UNFILLEDCOLOR, false, cuiDefaultUnfilledColor, DUMMY_PROPERTY);
    AddColorProperty(INDEX_FILLEDCOLOR, false, cuiDefaultFilledColor, DUMMY_PROPERTY);
    UpdateTotalAngle();
}

void CGUIRadialBar::CopyRadialAttributes(const CGUIRadialBar& kOther)
{
    m_bUseArcs = kOther.m_bUseArcs;
    m_bCenterFilled = kOther.m_bCenterFilled;
    m_vBarWidth = kOther.m_vBarWidth;
    m_vStartAngle = kOther.m_vStartAngle;
    m_vEndAngle = kOther.m_vEndAngle;
    // The total is recomputed rather than copied, so it always matches the copied angles.
    UpdateTotalAngle();
    SetColorProperty(INDEX_UNFILLEDCOLOR, kOther.GetColorProperty(INDEX_UNFILLEDCOLOR));
    SetColorProperty(INDEX_FILLEDCOLOR, kOther.GetColorProperty(INDEX_FILLEDCOLOR));
}

void CGUIRadialBar::UpdateTotalAngle()
{
    // Absolute difference, so the order of the two angles does not matter: start 30 and end 300
    // give 270.
    m_vTotalAngle = std::fabs(m_vStartAngle - m_vEndAngle);
}

void CGUIRadialBar::SetStartAngle(const Qe_Value& vAngle)
{
    // A rejected angle leaves both angles and the total unchanged.
    if (!std::isfinite(vAngle))
    {
        return;
    }
    m_vStartAngle = vAngle;
    UpdateTotalAngle();
}

void CGUIRadialBar::SetEndAngle(const Qe_Value& vAngle)
{
    if (!std::isfinite(vAngle))
    {
        return;
    }
    m_vEndAngle = vAngle;
    UpdateTotalAngle();
}

Qe_Bool CGUIRadialBar::DoDraw()
{
    // The unfilled part is drawn first so the filled part paints over it; both are virtual, and
    // the slider's DrawFilled also places the knob.
    DrawUnfilled();
    DrawFilled();
    return true;
}

void CGUIRadialBar::DrawSection(const Qe_Value& vFrom, const Qe_Value& vTo) const
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    if (m_bUseArcs)
    {
        rkGfx.Arc(GetAbsRect(), vFrom, vTo, 0.0f, true);
    }
    else
    {
        rkGfx.Ring(GetAbsRect(), m_vBarWidth, vFrom, vTo, 0.0f, true);
    }
}

void CGUIRadialBar::DrawUnfilled()
{
    CGUIComponentManager::GetInstance().GetGfxWrap().SetForegroundColor(GetColorValue(INDEX_UNFILLEDCOLOR));
    // The unfilled part always covers the full span, whatever the value.
    DrawSection(m_vStartAngle, m_vEndAngle);
}

void CGUIRadialBar::FilledAngles(Qe_Value& rvFrom, Qe_Value& rvTo) const
{
    // The swept part is the level times the span. With start 180, end 0 and level 0.25 it is 45
    // degrees: with the base at maximum the filled part runs 0..45 from the end angle, otherwise
    // 180..135 from the start angle.
    const Qe_Value vSwept = m_kRange.GetLevel() * std::fabs(m_vEndAngle - m_vStartAngle);
    if (m_kRange.GetBase() == CGUIRange::BASE_AT_MAXIMUM)
    {
        rvFrom = m_vEndAngle;
        rvTo = m_vEndAngle + vSwept;
    }
    else
    {
        rvFrom = m_vStartAngle;
        rvTo = m_vStartAngle - vSwept;
    }
}

void CGUIRadialBar::DrawFilled()
{
    CGUIComponentManager::GetInstance().GetGfxWrap().SetForegroundColor(GetColorValue(INDEX_FILLEDCOLOR));
    Qe_Value vFrom = 0.0f;
    Qe_Value vTo = 0.0f;
    FilledAngles(vFrom, vTo);
    DrawSection(vFrom, vTo);
}

void CGUIRadialBar::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The radial bar's own header comes before the base bar's data, matching the order
    // WriteToStream produces.
    ReadStreamingHeader(RADIAL_BAR_CLASS_VERSION, RADIAL_BAR_CLASS_VERSION);
    CGUIAbstractBar::ReadFromStream();
    rkReader.DeleteCommentTag("GUIRadialBar");
    // Colours go into the slots Init created, read after the base bar's data and the opening tag.
    SetColorProperty(INDEX_UNFILLEDCOLOR, rkReader.ReadColor("UnfilledColor"));
    SetColorProperty(INDEX_FILLEDCOLOR, rkReader.ReadColor("FilledColor"));
    m_bUseArcs = rkReader.ReadBool("UseArcs");
    m_vBarWidth = rkReader.ReadFloat("BarWidth");
    m_vStartAngle = rkReader.ReadFloat("StartAngle");
    m_vEndAngle = rkReader.ReadFloat("EndAngle");
    UpdateTotalAngle();
    rkReader.DeleteCommentTag("/GUIRadialBar");
}

void CGUIRadialBar::WriteToStream(Qe_Bool)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // The class ID flag is ignored: this part is always written without a class ID and without a
    // footer, as a section inside a subclass's record.
    WriteStreamingHeader(false, XMLTAG_CONTROLCLASSID, 0, RADIAL_BAR_CLASS_VERSION);
    CGUIAbstractBar::WriteToStream(false);
    rkWriter.WriteCommentTag("GUIRadialBar");
    rkWriter.WriteColor(GetColorProperty(INDEX_UNFILLEDCOLOR), "UnfilledColor");
    rkWriter.WriteColor(GetColorProperty(INDEX_FILLEDCOLOR), "FilledColor");
    rkWriter.WriteBool(m_bUseArcs, "UseArcs");
    rkWriter.WriteFloat(m_vBarWidth, "BarWidth");
    rkWriter.WriteFloat(m_vStartAngle, "StartAngle");
    rkWriter.WriteFloat(m_vEndAngle, "EndAngle");
    rkWriter.WriteCommentTag("/GUIRadialBar");
}
