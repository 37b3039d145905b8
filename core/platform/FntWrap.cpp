#include "core/platform/FntWrap.h"

#include "core/GUIComponentManager.h"
#include "base/GUIException.h"
#include "resources/GUIResourceManager.h"
#include "core/utils/GUITrace.h"

CFntWrap::CFntWrap()
    : m_eCurFont(DUMMY_FONT), m_vSpacing(0.0f), m_uiNOFFonts(cuiNOFFontResources),
      m_eRotation(CGUICommonEnums::RO_0)
{
}

CFntWrap::~CFntWrap() {}

void CFntWrap::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteFntWrap();
}

void CFntWrap::SetFont(FontResource_t eFontID)
{
    const Qe_Int iID = static_cast<Qe_Int>(eFontID);
    // The index is computed in 64 bits: the largest IDs overflow a 32-bit sum with the offset.
    if (iID < -2 || static_cast<Qe_Int64>(iID) + 2 >= static_cast<Qe_Int64>(m_uiNOFFonts))
    {
        CGUIComponentManager::GetInstance().GetTrace().Log(
            "ERROR: ", Qe_String("CFntWrap::SetFont: Invalid font ID ") + Qe_String(iID) + ".\n", "FntWrap",
            Qe_String(static_cast<Qe_Int>(__LINE__)));
        throw CGUIException();
    }
    m_eCurFont = eFontID;
}

void CFntWrap::SetFontSpacing(Qe_Float vSpacing)
{
    m_vSpacing = vSpacing;
}

void CFntWrap::GetGlyphMetrics(Qe_UByte, GlyphMetrics_t&) {}

void CFntWrap::FittingNumChars(const Qe_String* pkString, Qe_Value vMaxWidth, Qe_UInt& ruiCount,
                               Qe_Bool bStartAtEnd)
{
    ruiCount = 0;
    if (pkString == nullptr)
    {
        return;
    }

    const Qe_UInt uiLength = pkString->GetLength();
    Qe_Value vWidth = 0;
    Qe_Value vHeight = 0;
    RequiredSpace(pkString, vWidth, vHeight);
    if (vWidth <= vMaxWidth)
    {
        ruiCount = bStartAtEnd ? 0 : uiLength;
        return;
    }

    // Bisection between a bound known to fit and one known not to: without bStartAtEnd over the lengths
    // of beginnings of the text (the empty beginning fits, the whole text does not), with it over the start
    // indices of its ends (the empty end fits, the whole text does not). Stopping only when the two bounds
    // meet finds the longest fitting part; halving a step instead can stop one character short of it.
    Qe_UInt uiFits = bStartAtEnd ? uiLength : 0;
    Qe_UInt uiFails = bStartAtEnd ? 0 : uiLength;
    Qe_String kPart;
    while ((uiFits > uiFails ? uiFits - uiFails : uiFails - uiFits) > 1)
    {
        const Qe_UInt uiCut = (uiFits + uiFails) / 2;
        if (bStartAtEnd)
        {
            pkString->CutString(uiCut, nullptr, &kPart);
        }
        else
        {
            pkString->CutString(uiCut, &kPart, nullptr);
        }
        RequiredSpace(&kPart, vWidth, vHeight);
        if (vWidth <= vMaxWidth)
        {
            uiFits = uiCut;
        }
        else
        {
            uiFails = uiCut;
        }
    }
    ruiCount = uiFits;
}

Qe_Int CFntWrap::GetAscender()
{
    return 0;
}

Qe_Int CFntWrap::GetDescender()
{
    return 0;
}

Qe_Int CFntWrap::GetInternalLeading()
{
    return 0;
}

void CFntWrap::LoadFont(FontResource_t) {}

void CFntWrap::UnloadFont(FontResource_t) {}

Qe_Bool CFntWrap::SetNOFFonts(Qe_UInt uiNOFFonts)
{
    CGUITrace& rkTrace = CGUIComponentManager::GetInstance().GetTrace();
    rkTrace.Log(
        "WARNING: ",
        "CFntWrap::SetNOFFonts: Total number of fonts is fix for the chosen FntWrapper. Dynamic fonts "
        "are not supported.\n",
        "", "");
    rkTrace.Log("WARNING: ",
                Qe_String(" Request for a total of ") + Qe_String(uiNOFFonts) + " fonts has been ignored. \n",
                "", "");
    return false;
}

Qe_UInt CFntWrap::GetNOFFonts()
{
    return m_uiNOFFonts;
}

Qe_Float CFntWrap::GetTextXPosAdjustment(CGUIText::HorAligned_t)
{
    return 0.0f;
}

Qe_Float CFntWrap::GetTextYPosAdjustment(CGUIText::VerAligned_t)
{
    return 0.0f;
}

void CFntWrap::ChangeFont(FontResource_t eFontID, const Qe_String& kPath, Qe_UInt uiSize, GUIFont_t eStyle)
{
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    const Qe_Bool bPermanent = rkResources.IsFontPermanent(eFontID);
    UnloadFont(eFontID);
    rkResources.RegisterFontResource(kPath, eFontID, uiSize, eStyle, bPermanent);
    LoadFont(eFontID);
}
