/*
 * Sets another object to stored position, size and alpha values when clicked. The three groups are
 * independent, and each has its own Active flag. DoClick looks the target up by ID, applies only
 * the active groups and invalidates the target's area after each one. Streaming writes the ID and
 * then each group inside its own comment tags. Reading must follow the exact same order, because
 * all three groups use the tag Active.
 */
#include "dynamics/behaviours/GUIObjectVisualsBehaviour.h"

#include "core/GUI.h"
#include "streaming/GUIFactory.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"

namespace
{
const Qe_UInt cuiClassVersion = 1;
}

// Default: no target and no active group; DoClick returns at once until streaming supplies a
// target ID.
CGUIObjectVisualsBehaviour::CGUIObjectVisualsBehaviour()
    : CGUIObjectVisualsBehaviour(NO_HANDLE, false, 0, 0, false, 0, 0, false, 0)
{
}

CGUIObjectVisualsBehaviour::CGUIObjectVisualsBehaviour(ObjectHandle_t eTargetObject, Qe_Bool bChangePosition,
                                                       Qe_Value vTargetX, Qe_Value vTargetY, Qe_Bool bChangeSize,
                                                       Qe_Value vTargetWidth, Qe_Value vTargetHeight,
                                                       Qe_Bool bChangeAlpha, Qe_UByte ubTargetAlpha)
    : CGUIBehaviourDecorator(nullptr), m_eTargetObject(eTargetObject), m_bChangePosition(bChangePosition),
      m_vTargetX(vTargetX), m_vTargetY(vTargetY), m_bChangeSize(bChangeSize), m_vTargetWidth(vTargetWidth),
      m_vTargetHeight(vTargetHeight), m_bChangeAlpha(bChangeAlpha), m_ubTargetAlpha(ubTargetAlpha)
{
    SetXMLTag("GUIObjectVisualsBehaviour");
}

CGUIObjectVisualsBehaviour::CGUIObjectVisualsBehaviour(const CGUIObjectVisualsBehaviour& kOther)
    : CGUIBehaviourDecorator(kOther), m_eTargetObject(kOther.m_eTargetObject),
      m_bChangePosition(kOther.m_bChangePosition), m_vTargetX(kOther.m_vTargetX), m_vTargetY(kOther.m_vTargetY),
      m_bChangeSize(kOther.m_bChangeSize), m_vTargetWidth(kOther.m_vTargetWidth),
      m_vTargetHeight(kOther.m_vTargetHeight), m_bChangeAlpha(kOther.m_bChangeAlpha),
      m_ubTargetAlpha(kOther.m_ubTargetAlpha)
{
    SetXMLTag(kOther.GetXMLTag());
}

CGUIBehaviourDecorator* CGUIObjectVisualsBehaviour::Clone() const
{
    return new CGUIObjectVisualsBehaviour(*this);
}

Qe_Bool CGUIObjectVisualsBehaviour::DoClick(const Qe_Value&, const Qe_Value&)
{
    if (m_eTargetObject == NO_HANDLE || !CGUI::IsCreated())
    {
        return false;
    }
    CGUIObject* pkTarget = CGUI::GetInstance().GetObjectByID(m_eTargetObject, false);
    if (pkTarget == nullptr)
    {
        return false;
    }
    // The groups are tested separately, so any mix can apply. For example, with only alpha active
    // and a value of 128, the alpha becomes 128 and position and size stay as they were.
    if (m_bChangePosition)
    {
        pkTarget->SetRelXPos(m_vTargetX);
        pkTarget->SetRelYPos(m_vTargetY);
        // The area is invalidated once per active group, so with all three groups active that is
        // three calls.
        pkTarget->InvalidateArea();
    }
    if (m_bChangeSize)
    {
        pkTarget->SetWidth(m_vTargetWidth);
        pkTarget->SetHeight(m_vTargetHeight);
        pkTarget->InvalidateArea();
    }
    if (m_bChangeAlpha)
    {
        pkTarget->SetAlpha(m_ubTargetAlpha);
        pkTarget->InvalidateArea();
    }
    return false;
}

void CGUIObjectVisualsBehaviour::ReadFromStream()
{
    ReadStreamingHeader(cuiClassVersion, 0);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    m_eTargetObject = rkReader.ReadObjectID("TargetObjectID");
    // Each DeleteCommentTag consumes a structure tag written by WriteCommentTag, which keeps each
    // Active flag read inside its own group.
    rkReader.DeleteCommentTag("Position");
    m_bChangePosition = rkReader.ReadBool("Active");
    m_vTargetX = rkReader.ReadGeometry("TargetX");
    m_vTargetY = rkReader.ReadGeometry("TargetY");
    rkReader.DeleteCommentTag("/Position");
    rkReader.DeleteCommentTag("Size");
    m_bChangeSize = rkReader.ReadBool("Active");
    m_vTargetWidth = rkReader.ReadGeometry("TargetWidth");
    m_vTargetHeight = rkReader.ReadGeometry("TargetHeight");
    rkReader.DeleteCommentTag("/Size");
    rkReader.DeleteCommentTag("Alpha");
    m_bChangeAlpha = rkReader.ReadBool("Active");
    // The alpha is a single unsigned byte, so its range is 0 to 255.
    m_ubTargetAlpha = rkReader.ReadUByte("TargetAlpha");
    rkReader.DeleteCommentTag("/Alpha");
}

void CGUIObjectVisualsBehaviour::WriteToStream(Qe_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_OBJECT_VISUALS, cuiClassVersion);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteObjectID(m_eTargetObject, "TargetObjectID");
    rkWriter.WriteCommentTag("Position");
    rkWriter.WriteBool(m_bChangePosition, "Active");
    // Geometry values are written as floats and read back through ReadGeometry under the same
    // tags.
    rkWriter.WriteFloat(m_vTargetX, "TargetX");
    rkWriter.WriteFloat(m_vTargetY, "TargetY");
    rkWriter.WriteCommentTag("/Position");
    rkWriter.WriteCommentTag("Size");
    rkWriter.WriteBool(m_bChangeSize, "Active");
    rkWriter.WriteFloat(m_vTargetWidth, "TargetWidth");
    rkWriter.WriteFloat(m_vTargetHeight, "TargetHeight");
    rkWriter.WriteCommentTag("/Size");
    rkWriter.WriteCommentTag("Alpha");
    rkWriter.WriteBool(m_bChangeAlpha, "Active");
    rkWriter.WriteUByte(m_ubTargetAlpha, "TargetAlpha");
    rkWriter.WriteCommentTag("/Alpha");
    WriteStreamingFooter(bWriteClassID);
}
