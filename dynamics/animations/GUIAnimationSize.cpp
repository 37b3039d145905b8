/*
 * Eases an object's width and height from two animated attributes: index 0 is width and index 1 is
 * height, and every constructor and the stream reader create them in that order. ApplyAnimation
 * sets each axis to its eased value at the elapsed time. With keep-centre on, it also moves the
 * object by half the change in size, so the centre stays where it was. ReadFromStream rebuilds
 * both attributes from any of three stream layouts, and WriteToStream always writes the newest
 * one.
 */
#include "dynamics/animations/GUIAnimationSize.h"

#include "streaming/GUIFactory.h"
#include "core/GUIObject.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"

// Both easings are EASE_NONE and all values are 0, so ApplyAnimation changes nothing until
// ReadFromStream replaces the attributes.
CGUIAnimationSize::CGUIAnimationSize() : m_bKeepCenterPosition(false)
{
    AddAnimatedAttribute(
        CGUIAnimatedAttribute(CGUIAnimatedAttribute::ATTR_WIDTH, CGUIEasing::EASE_NONE, 0, 0));
    AddAnimatedAttribute(
        CGUIAnimatedAttribute(CGUIAnimatedAttribute::ATTR_HEIGHT, CGUIEasing::EASE_NONE, 0, 0));
    SetXMLTag("GUIAnimationSize");
}

CGUIAnimationSize::CGUIAnimationSize(CGUIObject* pAnimatedObject, CGUIEasing::EasingType_t eEasingWidth,
                                     CGUIEasing::EasingType_t eEasingHeight, Qe_Value vStartWidth,
                                     Qe_Value vStartHeight, Qe_Value vTargetWidth, Qe_Value vTargetHeight,
                                     Qe_Bool bKeepCenterPosition, Qe_UInt uiDuration, Qe_UInt uiStepTime)
    : CGUIAnimation(pAnimatedObject, uiDuration, uiStepTime, false),
      m_bKeepCenterPosition(bKeepCenterPosition)
{
    AddAnimatedAttribute(
        CGUIAnimatedAttribute(CGUIAnimatedAttribute::ATTR_WIDTH, eEasingWidth, vStartWidth, vTargetWidth));
    AddAnimatedAttribute(CGUIAnimatedAttribute(CGUIAnimatedAttribute::ATTR_HEIGHT, eEasingHeight,
                                               vStartHeight, vTargetHeight));
    SetXMLTag("GUIAnimationSize");
}

CGUIAnimationSize::~CGUIAnimationSize() {}

void CGUIAnimationSize::ApplyAnimation(Qe_UInt uiElapsed)
{
    CGUIObject* pkObject = GetAnimatedObject();
    if (pkObject == nullptr)
    {
        return;
    }
    // Called once here with the old geometry and once at the end with the new one, so both extents
    // are covered whether the object shrinks or grows.
    pkObject->InvalidateArea();
    const Qe_Value vOldWidth = pkObject->GetWidth();
    const Qe_Value vOldHeight = pkObject->GetHeight();
    CGUIAnimatedAttribute& rkWidth = GetAnimatedAttribute(0);
    // An axis with EASE_NONE keeps whatever size the object already has, so a width-only animation
    // leaves the height alone.
    if (rkWidth.GetEasingType() != CGUIEasing::EASE_NONE)
    {
        pkObject->SetWidth(GetEasedValue(rkWidth, uiElapsed));
    }
    CGUIAnimatedAttribute& rkHeight = GetAnimatedAttribute(1);
    if (rkHeight.GetEasingType() != CGUIEasing::EASE_NONE)
    {
        pkObject->SetHeight(GetEasedValue(rkHeight, uiElapsed));
    }
    // The shift uses the object's real size after the setters, so an axis that was not set gives a
    // shift of 0. Example: width 100 at X 50 growing to 120 gives vDx 10 and X 40, so the centre
    // stays at 100.
    if (m_bKeepCenterPosition)
    {
        const Qe_Value vDx = (pkObject->GetWidth() - vOldWidth) * 0.5f;
        const Qe_Value vDy = (pkObject->GetHeight() - vOldHeight) * 0.5f;
        pkObject->SetRelXPos(pkObject->GetRelXPos() - vDx);
        pkObject->SetRelYPos(pkObject->GetRelYPos() - vDy);
    }
    pkObject->InvalidateArea();
}

void CGUIAnimationSize::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const Qe_UInt uiVersion =
        ReadStreamingHeader(SIZE_ANIMATION_CLASS_VERSION, SIZE_ANIMATION_CLASS_MIN_VERSION);
    CGUIAnimation::ReadFromStream();
    rkReader.DeleteCommentTag("GUIAnimationSize");
    // Every branch fills the same easing, start and target for each axis. Only the names and the
    // order of the stream entries differ, and each branch reads them in the order its version
    // wrote them.
    Axis_t kWidth;
    Axis_t kHeight;
    if (uiVersion >= 4)
    {
        ReadAxis(kWidth, "Width", "StartValue", "TargetValue");
        ReadAxis(kHeight, "Height", "StartValue", "TargetValue");
    }
    else if (uiVersion == 3)
    {
        kWidth.m_eEasing = ReadEasing("EasingTypeWidth");
        kWidth.m_vStart = rkReader.ReadGeometry("StartWidth");
        kWidth.m_vTarget = rkReader.ReadGeometry("TargetWidth");
        kHeight.m_eEasing = ReadEasing("EasingTypeHeight");
        kHeight.m_vStart = rkReader.ReadGeometry("StartHeight");
        kHeight.m_vTarget = rkReader.ReadGeometry("TargetHeight");
    }
    else
    {
        // Version 2 interleaves the axes: first both easings, then both starts, then both targets.
        kWidth.m_eEasing = ReadEasing("EasingTypeWidth");
        kHeight.m_eEasing = ReadEasing("EasingTypeHeight");
        kWidth.m_vStart = rkReader.ReadGeometry("StartWidth");
        kHeight.m_vStart = rkReader.ReadGeometry("StartHeight");
        kWidth.m_vTarget = rkReader.ReadGeometry("TargetWidth");
        kHeight.m_vTarget = rkReader.ReadGeometry("TargetHeight");
    }
    // The keep-centre flag follows the axes in every version.
    m_bKeepCenterPosition = rkReader.ReadBool("KeepCenterPosition");
    // Dropping the old attributes before adding keeps exactly two, with width at index 0 and
    // height at index 1, as ApplyAnimation and WriteToStream expect.
    RemoveAnimatedAttributes();
    AddAnimatedAttribute(CGUIAnimatedAttribute(CGUIAnimatedAttribute::ATTR_WIDTH, kWidth.m_eEasing,
                                               kWidth.m_vStart, kWidth.m_vTarget));
    AddAnimatedAttribute(CGUIAnimatedAttribute(CGUIAnimatedAttribute::ATTR_HEIGHT, kHeight.m_eEasing,
                                               kHeight.m_vStart, kHeight.m_vTarget));
    rkReader.DeleteCommentTag("/GUIAnimationSize");
}

void CGUIAnimationSize::WriteToStream(Qe_Bool bWriteClassID)
{
    // Always writes version 4, so an element read as version 2 or 3 is written back in the
    // ReadAxis layout. The base animation's part sits between the header and this class's tags, in
    // the same order ReadFromStream expects.
    WriteStreamingHeader(bWriteClassID, XMLTAG_ANIMATIONCLASSID, ANIMATION_SIZE,
                         SIZE_ANIMATION_CLASS_VERSION);
    CGUIAnimation::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("GUIAnimationSize");
    WriteAxis(GetAnimatedAttribute(0), "Width", "StartValue", "TargetValue");
    WriteAxis(GetAnimatedAttribute(1), "Height", "StartValue", "TargetValue");
    rkWriter.WriteBool(m_bKeepCenterPosition, "KeepCenterPosition");
    rkWriter.WriteCommentTag("/GUIAnimationSize");
    WriteStreamingFooter(bWriteClassID);
}
