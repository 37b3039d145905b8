/*
 * Animates five properties of an object at once: relative X, relative Y, width, height and alpha.
 * For each index n, animated attribute n, enable flag n and stream tag n all belong to property n.
 * The constructors build the five attributes in index order through Init. ApplyAnimation writes
 * the eased value of each enabled property through SetAnimatedObjectNthAttribute. In the stream,
 * version 2 holds one block per property with an enable flag, while older versions hold a counted
 * list without flags; WriteToStream always writes the version 2 form.
 */
#include "dynamics/animations/GUIAnimationStdGUIObject.h"

#include "dynamics/animations/GUIAnimationAttribute.h"
#include "core/GUIComponentManager.h"
#include "base/GUIException.h"
#include "streaming/GUIFactory.h"
#include "core/GUIObject.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/utils/GUITrace.h"

// This order must follow the attribute indexes, because ReadFromStream and WriteToStream pair
// entry n with attribute n.
const Qe_Char* const CGUIAnimationStdGUIObject::XMLTAG_ATTRIBUTES[cuiNumberOfAttributes] = {
    "XPosition", "YPosition", "Width", "Height", "Alpha"};

CGUIAnimationStdGUIObject::CGUIAnimationStdGUIObject()
{
    // All five are linear, and Init sets every start and target to 0, so nothing moves until
    // values are read or set.
    const CGUIEasing::EasingType_t aeEasing[cuiNumberOfAttributes] = {
        CGUIEasing::EASE_LINEAR, CGUIEasing::EASE_LINEAR, CGUIEasing::EASE_LINEAR, CGUIEasing::EASE_LINEAR,
        CGUIEasing::EASE_LINEAR};
    Init(aeEasing);
}

CGUIAnimationStdGUIObject::CGUIAnimationStdGUIObject(
    CGUIObject* pkAnimatedObject, CGUIEasing::EasingType_t eEasingX, CGUIEasing::EasingType_t eEasingY,
    CGUIEasing::EasingType_t eEasingWidth, CGUIEasing::EasingType_t eEasingHeight,
    CGUIEasing::EasingType_t eEasingAlpha, Qe_UInt uiDuration, Qe_UInt uiStepTime)
    : CGUIAnimation(pkAnimatedObject, uiDuration, uiStepTime, false)
{
    const CGUIEasing::EasingType_t aeEasing[cuiNumberOfAttributes] = {eEasingX, eEasingY, eEasingWidth,
                                                                      eEasingHeight, eEasingAlpha};
    // Init must run first, because the two calls below fill attributes that Init adds. Taking both
    // starts and targets from the object makes the animation change nothing until the targets are
    // changed; with a null object they stay 0.
    Init(aeEasing);
    SetStartValues(pkAnimatedObject);
    SetTargetValues(pkAnimatedObject);
}

// Uses the same easing for all five properties.
CGUIAnimationStdGUIObject::CGUIAnimationStdGUIObject(CGUIObject* pkAnimatedObject,
                                                     CGUIEasing::EasingType_t eEasing, Qe_UInt uiDuration,
                                                     Qe_UInt uiStepTime)
    : CGUIAnimationStdGUIObject(pkAnimatedObject, eEasing, eEasing, eEasing, eEasing, eEasing, uiDuration,
                                uiStepTime)
{
}

CGUIAnimationStdGUIObject::~CGUIAnimationStdGUIObject() {}

void CGUIAnimationStdGUIObject::Init(const CGUIEasing::EasingType_t aeEasing[cuiNumberOfAttributes])
{
    // The type of each attribute is simply its index n, and every property starts enabled.
    for (Qe_UInt n = 0; n < cuiNumberOfAttributes; ++n)
    {
        m_eType[n] = static_cast<CGUIAnimatedAttribute::AnimatedAttribute_t>(n);
        m_bEnabled[n] = true;
        AddAnimatedAttribute(CGUIAnimatedAttribute(m_eType[n], aeEasing[n], 0, 0));
    }
    SetXMLTag("GUIAnimationStdGUIObject");
}

namespace
{
// Maps an index to a property in the same order as the stream tags; any index above 4 gives 0
// without touching the object. The caller must pass a non-null object.
Qe_Value PropertyOf(const CGUIObject* pkObject, Qe_UInt uiN)
{
    switch (uiN)
    {
        case 0:
            return pkObject->GetRelXPos();
        case 1:
            return pkObject->GetRelYPos();
        case 2:
            return pkObject->GetWidth();
        case 3:
            return pkObject->GetHeight();
        case 4:
            return static_cast<Qe_Value>(pkObject->GetAlpha());
        default:
            return 0.0f;
    }
}
} // namespace

// A null object leaves the stored values unchanged; the same holds for SetTargetValues.
void CGUIAnimationStdGUIObject::SetStartValues(const CGUIObject* pkObject)
{
    if (pkObject == nullptr)
    {
        return;
    }
    for (Qe_UInt n = 0; n < cuiNumberOfAttributes; ++n)
    {
        GetAnimatedAttribute(n).SetStartValue(PropertyOf(pkObject, n));
    }
}

void CGUIAnimationStdGUIObject::SetTargetValues(const CGUIObject* pkObject)
{
    if (pkObject == nullptr)
    {
        return;
    }
    for (Qe_UInt n = 0; n < cuiNumberOfAttributes; ++n)
    {
        GetAnimatedAttribute(n).SetTargetValue(PropertyOf(pkObject, n));
    }
}

Qe_Value CGUIAnimationStdGUIObject::GetAnimatedObjectNthAttribute(Qe_UInt uiN) const
{
    const CGUIObject* pkObject = GetAnimatedObject();
    return pkObject == nullptr ? 0.0f : PropertyOf(pkObject, uiN);
}

void CGUIAnimationStdGUIObject::SetAnimatedObjectNthAttribute(Qe_UInt uiN, Qe_Value vValue)
{
    CGUIObject* pkObject = GetAnimatedObject();
    if (pkObject == nullptr)
    {
        return;
    }
    // For an index above 4 no property is set, but the object's area is still invalidated below.
    if (uiN < cuiNumberOfAttributes)
    {
        // Passes the stored type for property n, which Init set to n itself.
        CGUIAnimationAttribute::SetObjectAttribute(pkObject, static_cast<Qe_Int>(m_eType[uiN]), vValue);
    }
    pkObject->InvalidateArea();
}

CGUIEasing::EasingType_t CGUIAnimationStdGUIObject::GetEasingForNthAttribute(Qe_UInt uiN)
{
    return GetAnimatedAttribute(uiN).GetEasingType();
}

void CGUIAnimationStdGUIObject::SetEasingForNthAttribute(Qe_UInt uiN, CGUIEasing::EasingType_t eEasing)
{
    GetAnimatedAttribute(uiN).SetEasingType(eEasing);
}

Qe_Value CGUIAnimationStdGUIObject::GetStartValueForNthAttribute(Qe_UInt uiN)
{
    return GetAnimatedAttribute(uiN).GetStartValue();
}

void CGUIAnimationStdGUIObject::SetStartValueForNthAttribute(Qe_UInt uiN, Qe_Value vValue)
{
    GetAnimatedAttribute(uiN).SetStartValue(vValue);
}

Qe_Value CGUIAnimationStdGUIObject::GetTargetValueForNthAttribute(Qe_UInt uiN)
{
    return GetAnimatedAttribute(uiN).GetTargetValue();
}

void CGUIAnimationStdGUIObject::SetTargetValueForNthAttribute(Qe_UInt uiN, Qe_Value vValue)
{
    GetAnimatedAttribute(uiN).SetTargetValue(vValue);
}

void CGUIAnimationStdGUIObject::SetEnabledNthAttribute(Qe_UInt uiN, Qe_Bool bEnabled)
{
    // Indexes above 4 are ignored, so the five-entry flag array is never written past its end.
    if (uiN < cuiNumberOfAttributes)
    {
        m_bEnabled[uiN] = bEnabled;
    }
}

Qe_Bool CGUIAnimationStdGUIObject::GetEnabledNthAttribute(Qe_UInt uiN) const
{
    return uiN < cuiNumberOfAttributes && m_bEnabled[uiN];
}

void CGUIAnimationStdGUIObject::ApplyAnimation(Qe_UInt uiElapsed)
{
    CGUIObject* pkObject = GetAnimatedObject();
    if (pkObject == nullptr)
    {
        return;
    }
    pkObject->InvalidateArea();
    // Disabled properties are never written here, so other code can drive them while this
    // animation runs. Each enabled write also invalidates the area, on top of the two calls around
    // the loop.
    for (Qe_UInt n = 0; n < cuiNumberOfAttributes; ++n)
    {
        if (m_bEnabled[n])
        {
            SetAnimatedObjectNthAttribute(n, GetEasedValue(GetAnimatedAttribute(n), uiElapsed));
        }
    }
    pkObject->InvalidateArea();
}

void CGUIAnimationStdGUIObject::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // A minimum version of 0 accepts every older layout, and the version then chooses the branch
    // below.
    const Qe_UInt uiVersion = ReadStreamingHeader(STDGUIOBJECT_ANIMATION_CLASS_VERSION, 0);
    CGUIAnimation::ReadFromStream();
    rkReader.DeleteCommentTag("GUIAnimationStdGUIObject");
    if (uiVersion >= 2)
    {
        // Version 2 has one tagged block per property in index order, and each block carries its
        // own Enabled flag.
        for (Qe_UInt n = 0; n < cuiNumberOfAttributes; ++n)
        {
            rkReader.DeleteCommentTag(XMLTAG_ATTRIBUTES[n]);
            m_bEnabled[n] = rkReader.ReadBool("Enabled");
            CGUIAnimatedAttribute& rkAttribute = GetAnimatedAttribute(n);
            rkAttribute.SetEasingType(static_cast<CGUIEasing::EasingType_t>(rkReader.ReadInt("EasingType")));
            rkAttribute.SetStartValue(rkReader.ReadFloat("StartValue"));
            rkAttribute.SetTargetValue(rkReader.ReadFloat("TargetValue"));
            rkReader.DeleteCommentTag(Qe_String("/") + XMLTAG_ATTRIBUTES[n]);
        }
    }
    else
    {
        // The older layout has a count, then an easing, start and target per attribute, with no
        // flags. A negative count becomes a huge unsigned value, so the check below refuses it
        // just like any count above 5.
        const Qe_UInt uiCount = static_cast<Qe_UInt>(rkReader.ReadInt("NumOfAttr"));
        if (uiCount > cuiNumberOfAttributes)
        {
            // There are five properties: more cannot be held, and reading on would leave the stream
            // in the middle of the surplus values.
            CGUIComponentManager::GetInstance().GetTrace().Log(
                "ERROR: ",
                Qe_String("CGUIAnimationStdGUIObject::ReadFromStream: Read ") + Qe_String(uiCount) +
                    " attributes, at most 5 are supported.\n",
                "GUIAnimationStdGUIObject", Qe_String(__LINE__));
            throw CGUIStreamingException("", rkReader.GetCurLine(), "", "");
        }
        // Only the first uiCount properties are read and enabled. With a count of 3, height and
        // alpha keep their previous values and flags.
        for (Qe_UInt n = 0; n < uiCount; ++n)
        {
            m_bEnabled[n] = true;
            CGUIAnimatedAttribute& rkAttribute = GetAnimatedAttribute(n);
            rkAttribute.SetEasingType(static_cast<CGUIEasing::EasingType_t>(rkReader.ReadInt("EasingType")));
            rkAttribute.SetStartValue(rkReader.ReadFloat("StartValue"));
            rkAttribute.SetTargetValue(rkReader.ReadFloat("TargetValue"));
        }
    }
    rkReader.DeleteCommentTag("/GUIAnimationStdGUIObject");
}

void CGUIAnimationStdGUIObject::WriteToStream(Qe_Bool bWriteClassID)
{
    // Always writes version 2 with all five blocks and their flags, so an element read in the
    // counted form is written back in the block form.
    WriteStreamingHeader(bWriteClassID, XMLTAG_ANIMATIONCLASSID, ANIMATION_STDGUIOBJECT,
                         STDGUIOBJECT_ANIMATION_CLASS_VERSION);
    CGUIAnimation::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("GUIAnimationStdGUIObject");
    for (Qe_UInt n = 0; n < cuiNumberOfAttributes; ++n)
    {
        CGUIAnimatedAttribute& rkAttribute = GetAnimatedAttribute(n);
        rkWriter.WriteCommentTag(XMLTAG_ATTRIBUTES[n]);
        rkWriter.WriteBool(m_bEnabled[n], "Enabled");
        rkWriter.WriteInt(static_cast<Qe_Int>(rkAttribute.GetEasingType()), "EasingType");
        rkWriter.WriteFloat(rkAttribute.GetStartValue(), "StartValue");
        rkWriter.WriteFloat(rkAttribute.GetTargetValue(), "TargetValue");
        rkWriter.WriteCommentTag(Qe_String("/") + XMLTAG_ATTRIBUTES[n]);
    }
    rkWriter.WriteCommentTag("/GUIAnimationStdGUIObject");
    WriteStreamingFooter(bWriteClassID);
}
