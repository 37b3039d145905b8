/*
 * Changes an object's position, size and alpha. Each of the three groups is switched on by its own
 * flag and is either applied at once or animated from the object's current value to the target.
 * Every group holds an active flag, a target, an animate flag, a duration and an easing type.
 * Direct changes invalidate the area at once; animated ones create an animation that starts
 * immediately. Streaming wraps each group in comment tags, Position, Size and Alpha, and both
 * sides visit the same fields in the same order.
 */
#include "dynamics/commands/GUISetObjectVisualsCmd.h"

#include "core/GUI.h"
#include "dynamics/animations/GUIAnimationAttribute.h"
#include "dynamics/animations/GUIAnimationMove.h"
#include "dynamics/animations/GUIAnimationSize.h"
#include "streaming/GUIFactory.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"

CGUISetObjectVisualsCmd::CGUISetObjectVisualsCmd()
    : CGUICommand(0, 0, true), m_eTargetObject(NO_HANDLE), m_bChangePosition(false), m_vTargetX(0.0f),
      m_vTargetY(0.0f), m_bAnimatePosition(false), m_uiPositionDuration(0),
      m_ePositionEasing(CGUIEasing::EASE_NONE), m_bChangeSize(false), m_vTargetWidth(0.0f),
      m_vTargetHeight(0.0f), m_bAnimateSize(false), m_uiSizeDuration(0), m_eSizeEasing(CGUIEasing::EASE_NONE),
      m_bChangeAlpha(false), m_ubTargetAlpha(0), m_bAnimateAlpha(false), m_uiAlphaDuration(0),
      m_eAlphaEasing(CGUIEasing::EASE_NONE)
{
    SetXMLTag("GUISetObjectVisualsCmd");
}

CGUISetObjectVisualsCmd::CGUISetObjectVisualsCmd(
    ObjectHandle_t eTargetObject, Qe_Bool bChangePosition, Qe_Value vTargetX, Qe_Value vTargetY,
    Qe_Bool bAnimatePosition, Qe_UInt uiPositionDuration, CGUIEasing::EasingType_t ePositionEasing,
    Qe_Bool bChangeSize, Qe_Value vTargetWidth, Qe_Value vTargetHeight, Qe_Bool bAnimateSize,
    Qe_UInt uiSizeDuration, CGUIEasing::EasingType_t eSizeEasing, Qe_Bool bChangeAlpha,
    Qe_UByte ubTargetAlpha, Qe_Bool bAnimateAlpha, Qe_UInt uiAlphaDuration,
    CGUIEasing::EasingType_t eAlphaEasing)
    : CGUICommand(0, 0, true), m_eTargetObject(eTargetObject), m_bChangePosition(bChangePosition),
      m_vTargetX(vTargetX), m_vTargetY(vTargetY), m_bAnimatePosition(bAnimatePosition),
      m_uiPositionDuration(uiPositionDuration), m_ePositionEasing(ePositionEasing),
      m_bChangeSize(bChangeSize), m_vTargetWidth(vTargetWidth), m_vTargetHeight(vTargetHeight),
      m_bAnimateSize(bAnimateSize), m_uiSizeDuration(uiSizeDuration), m_eSizeEasing(eSizeEasing),
      m_bChangeAlpha(bChangeAlpha), m_ubTargetAlpha(ubTargetAlpha), m_bAnimateAlpha(bAnimateAlpha),
      m_uiAlphaDuration(uiAlphaDuration), m_eAlphaEasing(eAlphaEasing)
{
    SetXMLTag("GUISetObjectVisualsCmd");
}

CGUISetObjectVisualsCmd::~CGUISetObjectVisualsCmd() {}

void CGUISetObjectVisualsCmd::Do()
{
    // With no target, or no root yet, all three groups are skipped.
    if (m_eTargetObject == NO_HANDLE || !CGUI::IsCreated())
    {
        return;
    }
    CGUIObject* pkObject = CGUI::GetInstance().GetObjectByID(m_eTargetObject, false);
    if (pkObject == nullptr)
    {
        return;
    }
    // Each animation belongs to the animation handler and deletes itself when it ends.
    if (m_bChangePosition)
    {
        if (m_bAnimatePosition)
        {
            // The move starts from the relative position read at this moment, so a run during an
            // earlier move starts wherever the object then is. The same easing type is passed for
            // both easing arguments.
            CGUIAnimation* pkMove =
                new CGUIAnimationMove(pkObject, m_ePositionEasing, m_ePositionEasing, pkObject->GetRelXPos(),
                                      pkObject->GetRelYPos(), m_vTargetX, m_vTargetY, m_uiPositionDuration,
                                      false, cuiAnimationStepTime);
            pkMove->SetDeletedAfterFinish(true);
            pkMove->StartAnimation();
        }
        else
        {
            // Without animation, the duration and easing of this group are not used.
            pkObject->SetRelXPos(m_vTargetX);
            pkObject->SetRelYPos(m_vTargetY);
            pkObject->InvalidateArea();
        }
    }
    if (m_bChangeSize)
    {
        if (m_bAnimateSize)
        {
            // Argument order differs from the move: here the false flag comes before the duration,
            // there it follows it.
            CGUIAnimation* pkSize = new CGUIAnimationSize(
                pkObject, m_eSizeEasing, m_eSizeEasing, pkObject->GetWidth(), pkObject->GetHeight(),
                m_vTargetWidth, m_vTargetHeight, false, m_uiSizeDuration, cuiAnimationStepTime);
            pkSize->SetDeletedAfterFinish(true);
            pkSize->StartAnimation();
        }
        else
        {
            pkObject->SetWidth(m_vTargetWidth);
            pkObject->SetHeight(m_vTargetHeight);
            pkObject->InvalidateArea();
        }
    }
    if (m_bChangeAlpha)
    {
        if (m_bAnimateAlpha)
        {
            // Alpha is animated as a Qe_Value from the current alpha to the target byte, for
            // example 255 to 0 over m_uiAlphaDuration. Unlike move and size, this animation takes
            // the duration before the attribute and the easing, and gets no step time.
            CGUIAnimation* pkFade = new CGUIAnimationAttribute(
                pkObject, m_uiAlphaDuration, CGUIAnimatedAttribute::ATTR_ALPHA, m_eAlphaEasing,
                static_cast<Qe_Value>(pkObject->GetAlpha()), static_cast<Qe_Value>(m_ubTargetAlpha));
            pkFade->SetDeletedAfterFinish(true);
            pkFade->StartAnimation();
        }
        else
        {
            // The byte is set as given, with no animation and no easing.
            pkObject->SetAlpha(m_ubTargetAlpha);
            pkObject->InvalidateArea();
        }
    }
}

void CGUISetObjectVisualsCmd::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Minimum 0: every version up to the current one is read with this same layout.
    ReadStreamingHeader(SETOBJECTVISUALS_CMD_CLASS_VERSION, 0);
    m_eTargetObject = rkReader.ReadObjectID("TargetObjectID");
    // Each group's comment tags are consumed around its fields. The groups reuse the names Active,
    // Animate, Duration and EasingType, so only the order of reads tells them apart.
    rkReader.DeleteCommentTag("Position");
    m_bChangePosition = rkReader.ReadBool("Active");
    // Targets come back through ReadGeometry but are written with WriteFloat; the two sides must
    // stay in step.
    m_vTargetX = rkReader.ReadGeometry("TargetX");
    m_vTargetY = rkReader.ReadGeometry("TargetY");
    m_bAnimatePosition = rkReader.ReadBool("Animate");
    m_uiPositionDuration = rkReader.ReadUInt("Duration");
    m_ePositionEasing = static_cast<CGUIEasing::EasingType_t>(rkReader.ReadInt("EasingType"));
    rkReader.DeleteCommentTag("/Position");
    rkReader.DeleteCommentTag("Size");
    m_bChangeSize = rkReader.ReadBool("Active");
    m_vTargetWidth = rkReader.ReadGeometry("TargetWidth");
    m_vTargetHeight = rkReader.ReadGeometry("TargetHeight");
    m_bAnimateSize = rkReader.ReadBool("Animate");
    m_uiSizeDuration = rkReader.ReadUInt("Duration");
    m_eSizeEasing = static_cast<CGUIEasing::EasingType_t>(rkReader.ReadInt("EasingType"));
    rkReader.DeleteCommentTag("/Size");
    rkReader.DeleteCommentTag("Alpha");
    m_bChangeAlpha = rkReader.ReadBool("Active");
    // One unsigned byte, matching WriteUByte on the writing side.
    m_ubTargetAlpha = rkReader.ReadUByte("TargetAlpha");
    m_bAnimateAlpha = rkReader.ReadBool("Animate");
    m_uiAlphaDuration = rkReader.ReadUInt("Duration");
    m_eAlphaEasing = static_cast<CGUIEasing::EasingType_t>(rkReader.ReadInt("EasingType"));
    rkReader.DeleteCommentTag("/Alpha");
    CGUICommand::ReadFromStream();
}

void CGUISetObjectVisualsCmd::WriteToStream(Qe_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, CMD_SETOBJECTVISUALS,
                         SETOBJECTVISUALS_CMD_CLASS_VERSION);
    rkWriter.WriteObjectID(m_eTargetObject, "TargetObjectID");
    // Each opening and closing tag here mirrors a DeleteCommentTag call in ReadFromStream.
    rkWriter.WriteCommentTag("Position");
    rkWriter.WriteBool(m_bChangePosition, "Active");
    rkWriter.WriteFloat(m_vTargetX, "TargetX");
    rkWriter.WriteFloat(m_vTargetY, "TargetY");
    rkWriter.WriteBool(m_bAnimatePosition, "Animate");
    rkWriter.WriteUInt(m_uiPositionDuration, "Duration");
    rkWriter.WriteInt(static_cast<Qe_Int>(m_ePositionEasing), "EasingType");
    rkWriter.WriteCommentTag("/Position");
    rkWriter.WriteCommentTag("Size");
    rkWriter.WriteBool(m_bChangeSize, "Active");
    rkWriter.WriteFloat(m_vTargetWidth, "TargetWidth");
    rkWriter.WriteFloat(m_vTargetHeight, "TargetHeight");
    rkWriter.WriteBool(m_bAnimateSize, "Animate");
    rkWriter.WriteUInt(m_uiSizeDuration, "Duration");
    rkWriter.WriteInt(static_cast<Qe_Int>(m_eSizeEasing), "EasingType");
    rkWriter.WriteCommentTag("/Size");
    rkWriter.WriteCommentTag("Alpha");
    rkWriter.WriteBool(m_bChangeAlpha, "Active");
    rkWriter.WriteUByte(m_ubTargetAlpha, "TargetAlpha");
    rkWriter.WriteBool(m_bAnimateAlpha, "Animate");
    rkWriter.WriteUInt(m_uiAlphaDuration, "Duration");
    rkWriter.WriteInt(static_cast<Qe_Int>(m_eAlphaEasing), "EasingType");
    rkWriter.WriteCommentTag("/Alpha");
    // The base part follows all three groups on both sides.
    CGUICommand::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
