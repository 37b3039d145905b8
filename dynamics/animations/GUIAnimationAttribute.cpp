/*
 * Eases one property of the animated object, the single attribute at index 0, through the base's
 * timer steps. ApplyAnimation computes the eased value with GetEasedValue and hands it to
 * SetObjectAttribute, which picks the setter by attribute type, invalidating the area before and
 * after. Every status other than running, and the destructor, make the object visible again before
 * observers hear of it. Streaming adds a group with the attribute's type, easing, start and target
 * after the base group.
 */
#include "dynamics/animations/GUIAnimationAttribute.h"

#include "streaming/GUIFactory.h"
#include "core/GUIObject.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"

CGUIAnimationAttribute::CGUIAnimationAttribute()
{
    // A placeholder with EASE_NONE, so ApplyAnimation and WriteToStream always find index 0;
    // ReadFromStream replaces it.
    AddAnimatedAttribute(
        CGUIAnimatedAttribute(CGUIAnimatedAttribute::ATTR_NONE, CGUIEasing::EASE_NONE, 0, 0));
    SetXMLTag("GUIAnimationAttribute");
}

CGUIAnimationAttribute::CGUIAnimationAttribute(CGUIObject* pkAnimatedObject, Qe_UInt uiDuration,
                                               CGUIAnimatedAttribute::AnimatedAttribute_t eTargetAttribute,
                                               CGUIEasing::EasingType_t eEasingType, Qe_Value vStartValue,
                                               Qe_Value vTargetValue)
    : CGUIAnimation(pkAnimatedObject, uiDuration, 10, false)
{
    // The base is given a 10 ms step and no deletion after finish.
    AddAnimatedAttribute(CGUIAnimatedAttribute(eTargetAttribute, eEasingType, vStartValue, vTargetValue));
    SetXMLTag("GUIAnimationAttribute");
}

CGUIAnimationAttribute::~CGUIAnimationAttribute()
{
    // The base destructor reaches only the base's notification; a deleted attribute animation must
    // still leave its object visible, as every other end of it does.
    if (GetAnimatedObject() != nullptr)
    {
        GetAnimatedObject()->SetInvisible(false);
    }
}

void CGUIAnimationAttribute::SetObjectAttribute(CGUIObject* pkObject, Qe_Int iAttributeType, Qe_Value vValue)
{
    switch (iAttributeType)
    {
        case CGUIAnimatedAttribute::ATTR_XPOS:
            pkObject->SetRelXPos(vValue);
            break;
        case CGUIAnimatedAttribute::ATTR_YPOS:
            pkObject->SetRelYPos(vValue);
            break;
        case CGUIAnimatedAttribute::ATTR_WIDTH:
            pkObject->SetWidth(vValue);
            break;
        case CGUIAnimatedAttribute::ATTR_HEIGHT:
            pkObject->SetHeight(vValue);
            break;
        case CGUIAnimatedAttribute::ATTR_ALPHA:
        {
            // The low 8 bits of the value truncated to an integer. A float of 2^31 or more (either
            // sign) is a whole multiple of 256, so its low 8 bits are 0; such values (and NaN) are not
            // converted to an int, which they do not fit.
            const Qe_Bool bFitsInt = vValue > -2147483648.0f && vValue < 2147483648.0f;
            // Examples: 300.0 gives the int 300 and the byte 44; -1.5 gives -1 and the byte 255;
            // 3e9 fails the range test and gives 0.
            pkObject->SetAlpha(bFitsInt ? static_cast<Qe_UByte>(static_cast<Qe_Int>(vValue)) : Qe_UByte(0));
            break;
        }
        // ATTR_NONE, ATTR_COUNT and any other value set nothing.
        default:
            break;
    }
}

void CGUIAnimationAttribute::ApplyAnimation(Qe_UInt uiElapsed)
{
    CGUIObject* pkObject = GetAnimatedObject();
    if (pkObject == nullptr)
    {
        return;
    }
    // Invalidated once at the old values and once at the new ones, so both areas are covered when
    // position or size change.
    pkObject->InvalidateArea();
    CGUIAnimatedAttribute& rkAttribute = GetAnimatedAttribute(0);
    // EASE_NONE, also that of the detached attribute returned for an empty list, changes nothing,
    // though the area is still invalidated.
    if (rkAttribute.GetEasingType() != CGUIEasing::EASE_NONE)
    {
        SetObjectAttribute(pkObject, rkAttribute.GetAttributeType(), GetEasedValue(rkAttribute, uiElapsed));
    }
    pkObject->InvalidateArea();
}

void CGUIAnimationAttribute::OnStatusChanged(AnimationStatus_t eStatus)
{
    // Runs before the base, so observers already find the object visible; the base destructor's
    // ANIMATION_DELETED never reaches this override, which is why the destructor does the same.
    if (eStatus != ANIMATION_RUNNING && GetAnimatedObject() != nullptr)
    {
        GetAnimatedObject()->SetInvisible(false);
    }
    CGUIAnimation::OnStatusChanged(eStatus);
}

void CGUIAnimationAttribute::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Own header first, then the base group, then this class's group, in the order WriteToStream
    // writes them.
    ReadStreamingHeader(ANIMATION_ATTRIBUTE_CLASS_VERSION, 0);
    CGUIAnimation::ReadFromStream();
    rkReader.DeleteCommentTag("GUIAnimationAttribute");
    const CGUIAnimatedAttribute::AnimatedAttribute_t eType =
        static_cast<CGUIAnimatedAttribute::AnimatedAttribute_t>(rkReader.ReadInt("TargetAttribute"));
    const CGUIEasing::EasingType_t eEasing =
        static_cast<CGUIEasing::EasingType_t>(rkReader.ReadInt("EasingType"));
    const Qe_Value vStart = rkReader.ReadFloat("StartValue");
    const Qe_Value vTarget = rkReader.ReadFloat("TargetValue");
    rkReader.DeleteCommentTag("/GUIAnimationAttribute");
    // Emptied first so that exactly one attribute remains, at index 0.
    RemoveAnimatedAttributes();
    AddAnimatedAttribute(CGUIAnimatedAttribute(eType, eEasing, vStart, vTarget));
}

void CGUIAnimationAttribute::WriteToStream(Qe_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_ANIMATIONCLASSID, ANIMATION_ATTRIBUTE,
                         ANIMATION_ATTRIBUTE_CLASS_VERSION);
    // False: the base group goes out without a class ID inside this element, which the footer
    // closes.
    CGUIAnimation::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    CGUIAnimatedAttribute& rkAttribute = GetAnimatedAttribute(0);
    rkWriter.WriteCommentTag("GUIAnimationAttribute");
    rkWriter.WriteInt(static_cast<Qe_Int>(rkAttribute.GetAttributeType()), "TargetAttribute");
    rkWriter.WriteInt(static_cast<Qe_Int>(rkAttribute.GetEasingType()), "EasingType");
    rkWriter.WriteFloat(rkAttribute.GetStartValue(), "StartValue");
    rkWriter.WriteFloat(rkAttribute.GetTargetValue(), "TargetValue");
    rkWriter.WriteCommentTag("/GUIAnimationAttribute");
    WriteStreamingFooter(bWriteClassID);
}
