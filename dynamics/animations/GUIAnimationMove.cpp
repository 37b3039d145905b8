/*
 * Implements the move animation. Each constructor builds two animated attributes, X at index 0 and
 * Y at index 1. When the animation starts, the object is put at the start value of each eased
 * axis; each step then sets the eased position between two area invalidations. Reading takes the
 * base animation first, then either the version 3 or the version 2 axis layout, and rebuilds both
 * attributes from what was read. Writing always uses the version 3 layout. The setters and the
 * per-step code rely on the attribute order X then Y.
 */
#include "dynamics/animations/GUIAnimationMove.h"

#include "streaming/GUIFactory.h"
#include "core/GUIObject.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"

// Both axes get EASE_NONE with start and target 0, so this animation moves nothing until values
// are read from a stream or set.
CGUIAnimationMove::CGUIAnimationMove()
{
    AddAnimatedAttribute(
        CGUIAnimatedAttribute(CGUIAnimatedAttribute::ATTR_XPOS, CGUIEasing::EASE_NONE, 0, 0));
    AddAnimatedAttribute(
        CGUIAnimatedAttribute(CGUIAnimatedAttribute::ATTR_YPOS, CGUIEasing::EASE_NONE, 0, 0));
    SetXMLTag("GUIAnimationMove");
}

CGUIAnimationMove::CGUIAnimationMove(CGUIObject* pAnimatedObject, CGUIEasing::EasingType_t eEasingX,
                                     CGUIEasing::EasingType_t eEasingY, Qe_Value vStartX, Qe_Value vStartY,
                                     Qe_Value vTargetX, Qe_Value vTargetY, Qe_UInt uiDuration,
                                     Qe_Bool bUseCurrentPosition, Qe_UInt uiStepTime)
    : CGUIAnimation(pAnimatedObject, uiDuration, uiStepTime, false)
{
    // The start values passed in are replaced by the object's current relative position; with a
    // null object the passed values stay.
    if (bUseCurrentPosition && pAnimatedObject != nullptr)
    {
        vStartX = pAnimatedObject->GetRelXPos();
        vStartY = pAnimatedObject->GetRelYPos();
    }
    AddAnimatedAttribute(
        CGUIAnimatedAttribute(CGUIAnimatedAttribute::ATTR_XPOS, eEasingX, vStartX, vTargetX));
    AddAnimatedAttribute(
        CGUIAnimatedAttribute(CGUIAnimatedAttribute::ATTR_YPOS, eEasingY, vStartY, vTargetY));
    SetXMLTag("GUIAnimationMove");
}

CGUIAnimationMove::~CGUIAnimationMove() {}

void CGUIAnimationMove::SetStartPos(Qe_Value vX, Qe_Value vY)
{
    // Index 0 is X and index 1 is Y, the order that both constructors and ReadFromStream use when
    // they add the attributes.
    GetAnimatedAttribute(0).SetStartValue(vX);
    GetAnimatedAttribute(1).SetStartValue(vY);
}

void CGUIAnimationMove::SetTargetPos(Qe_Value vX, Qe_Value vY)
{
    GetAnimatedAttribute(0).SetTargetValue(vX);
    GetAnimatedAttribute(1).SetTargetValue(vY);
}

void CGUIAnimationMove::InitAttributes()
{
    CGUIObject* pkObject = GetAnimatedObject();
    if (pkObject == nullptr)
    {
        return;
    }
    // Only eased axes jump to their start; with X at EASE_NONE and Y eased, the object keeps its X
    // and only its Y is set to the start value.
    if (GetAnimatedAttribute(0).GetEasingType() != CGUIEasing::EASE_NONE)
    {
        pkObject->SetRelXPos(GetAnimatedAttribute(0).GetStartValue());
    }
    if (GetAnimatedAttribute(1).GetEasingType() != CGUIEasing::EASE_NONE)
    {
        pkObject->SetRelYPos(GetAnimatedAttribute(1).GetStartValue());
    }
    pkObject->InvalidateArea();
}

void CGUIAnimationMove::ApplyAnimation(Qe_UInt uiElapsed)
{
    CGUIObject* pkObject = GetAnimatedObject();
    if (pkObject == nullptr)
    {
        return;
    }
    // Invalidating before and after the position change marks both the area the object leaves and
    // the area it enters.
    pkObject->InvalidateArea();
    CGUIAnimatedAttribute& rkX = GetAnimatedAttribute(0);
    if (rkX.GetEasingType() != CGUIEasing::EASE_NONE)
    {
        pkObject->SetRelXPos(GetEasedValue(rkX, uiElapsed));
    }
    CGUIAnimatedAttribute& rkY = GetAnimatedAttribute(1);
    if (rkY.GetEasingType() != CGUIEasing::EASE_NONE)
    {
        pkObject->SetRelYPos(GetEasedValue(rkY, uiElapsed));
    }
    pkObject->InvalidateArea();
}

void CGUIAnimationMove::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The header is checked against version 3 as current and version 2 as oldest; the version
    // returned picks the layout below.
    const Qe_UInt uiVersion =
        ReadStreamingHeader(MOVE_ANIMATION_CLASS_VERSION, MOVE_ANIMATION_CLASS_MIN_VERSION);
    CGUIAnimation::ReadFromStream();
    rkReader.DeleteCommentTag("GUIAnimationMove");
    Axis_t kX;
    Axis_t kY;
    // Version 3 reads each axis as one group holding its easing, StartPos and TargetPos; version 2
    // reads both easings, then both starts, then both targets as flat values.
    if (uiVersion >= 3)
    {
        ReadAxis(kX, "XPosition", "StartPos", "TargetPos");
        ReadAxis(kY, "YPosition", "StartPos", "TargetPos");
    }
    else
    {
        kX.m_eEasing = ReadEasing("EasingTypeX");
        kY.m_eEasing = ReadEasing("EasingTypeY");
        kX.m_vStart = rkReader.ReadGeometry("StartXPos");
        kY.m_vStart = rkReader.ReadGeometry("StartYPos");
        kX.m_vTarget = rkReader.ReadGeometry("TargetXPos");
        kY.m_vTarget = rkReader.ReadGeometry("TargetYPos");
    }
    rkReader.DeleteCommentTag("/GUIAnimationMove");
    // The attributes from the constructor are dropped so the read values replace them, keeping X
    // at index 0 and Y at index 1.
    RemoveAnimatedAttributes();
    AddAnimatedAttribute(
        CGUIAnimatedAttribute(CGUIAnimatedAttribute::ATTR_XPOS, kX.m_eEasing, kX.m_vStart, kX.m_vTarget));
    AddAnimatedAttribute(
        CGUIAnimatedAttribute(CGUIAnimatedAttribute::ATTR_YPOS, kY.m_eEasing, kY.m_vStart, kY.m_vTarget));
}

void CGUIAnimationMove::WriteToStream(Qe_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_ANIMATIONCLASSID, ANIMATION_MOVE,
                         MOVE_ANIMATION_CLASS_VERSION);
    // The base part is written without a class ID because this header already carries it.
    CGUIAnimation::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("GUIAnimationMove");
    // Writing always produces the version 3 layout, so a file read in version 2 is written back as
    // version 3.
    WriteAxis(GetAnimatedAttribute(0), "XPosition", "StartPos", "TargetPos");
    WriteAxis(GetAnimatedAttribute(1), "YPosition", "StartPos", "TargetPos");
    rkWriter.WriteCommentTag("/GUIAnimationMove");
    WriteStreamingFooter(bWriteClassID);
}
