// A font wrapper for text tests: every character advances by a fixed number of pixels (per font, 10
// unless set), optional kerning pairs add to the advance between two given characters, and the
// ascender, descender and internal leading are fixed (the height is ascender - descender). The font
// spacing is added after every character, as the FreeType wrapper does.
//
//   CTestFontWrap kFonts;                 // registers itself as the font wrapper
//   kFonts.SetAdvance(FONT_BOLD, 12);     // a wider bold font
//   kFonts.AddKerning('A', 'V', -2);
//   ... lay out and draw texts ...
//   kFonts.Drawn()[0].m_kText, kFonts.m_uiRequiredSpaceCalls ...
//
// Drawing records each string with its position, font, rotation and the foreground colour the
// graphics wrapper last set (when it is a CRecordingGfxWrap). Measuring is counted.
#ifndef TESTS_CONTROLS_TEXT_TESTFONTWRAP_H
#define TESTS_CONTROLS_TEXT_TESTFONTWRAP_H

#include "core/platform/FntWrap.h"
#include "core/GUIComponentManager.h"
#include "base/Qe_String.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

class CTestFontWrap : public CFntWrap
{
public:
    struct Drawn_t
    {
        std::string m_kText; // UTF-8
        Qe_Value m_vX;
        Qe_Value m_vY;
        FontResource_t m_eFont;
        CGUICommonEnums::Rotation_t m_eRotation;
    };

    explicit CTestFontWrap(Qe_Value vAdvance = 10.0f, Qe_Int iAscender = 9, Qe_Int iDescender = -3,
                           Qe_Int iInternalLeading = 2)
        : m_vDefaultAdvance(vAdvance), m_iAscender(iAscender), m_iDescender(iDescender),
          m_iInternalLeading(iInternalLeading)
    {
        CGUIComponentManager::GetInstance().SetFntWrap(this);
    }

    ~CTestFontWrap() override
    {
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        if (rkRegistry.HasFntWrap() && &rkRegistry.GetFntWrap() == this)
        {
            rkRegistry.SetFntWrap(nullptr);
        }
    }

    void SetAdvance(FontResource_t eFont, Qe_Value vAdvance) { m_kAdvances[static_cast<Qe_Int>(eFont)] = vAdvance; }
    // A font of its own height: ascender and descender.
    void SetMetrics(FontResource_t eFont, Qe_Int iAscender, Qe_Int iDescender, Qe_Int iInternalLeading)
    {
        m_kMetrics[static_cast<Qe_Int>(eFont)] = {iAscender, iDescender, iInternalLeading};
    }
    void AddKerning(Qe_UTF16 wcFirst, Qe_UTF16 wcSecond, Qe_Value vAdjust)
    {
        m_kKerning[{wcFirst, wcSecond}] = vAdjust;
    }

    Qe_Value Advance() const
    {
        const auto kIt = m_kAdvances.find(static_cast<Qe_Int>(m_eCurFont));
        return kIt != m_kAdvances.end() ? kIt->second : m_vDefaultAdvance;
    }

    void RequiredSpace(const Qe_String* pkString, Qe_Value& rvWidth, Qe_Value& rvHeight) override
    {
        ++m_uiRequiredSpaceCalls;
        rvWidth = 0.0f;
        rvHeight = static_cast<Qe_Value>(GetAscender() - GetDescender());
        if (pkString == nullptr)
        {
            return;
        }
        const Qe_UTF16* pwc = pkString->GetInternalUTF16();
        const Qe_UInt uiLength = pkString->GetLength();
        const Qe_Value vStep = Advance() + m_vSpacing;
        rvWidth = vStep * static_cast<Qe_Value>(uiLength);
        if (!m_kKerning.empty())
        {
            for (Qe_UInt i = 1; i < uiLength; ++i)
            {
                const auto kIt = m_kKerning.find({pwc[i - 1], pwc[i]});
                if (kIt != m_kKerning.end())
                {
                    rvWidth += kIt->second;
                }
            }
        }
    }

    void FittingNumChars(const Qe_String* pkString, Qe_Value vMaxWidth, Qe_UInt& ruiCount, Qe_Bool bStartAtEnd) override
    {
        ++m_uiFittingNumCharsCalls;
        CFntWrap::FittingNumChars(pkString, vMaxWidth, ruiCount, bStartAtEnd);
    }

    void Text(Qe_Value vX, Qe_Value vY, const Qe_String* pkString) override
    {
        Drawn_t kDrawn;
        if (pkString != nullptr)
        {
            Qe_UTF8* pubText = pkString->ToUTF8_Alloc();
            kDrawn.m_kText = pubText != nullptr ? reinterpret_cast<const char*>(pubText) : "";
            delete[] pubText;
        }
        kDrawn.m_vX = vX;
        kDrawn.m_vY = vY;
        kDrawn.m_eFont = m_eCurFont;
        kDrawn.m_eRotation = m_eRotation;
        m_akDrawn.push_back(kDrawn);
    }

    Qe_Int GetAscender() override { return Metrics().iAscender; }
    Qe_Int GetDescender() override { return Metrics().iDescender; }
    Qe_Int GetInternalLeading() override { return Metrics().iInternalLeading; }

    void LoadFont(FontResource_t eFont) override { m_akLoads.push_back(static_cast<Qe_Int>(eFont)); }
    void UnloadFont(FontResource_t eFont) override { m_akLoads.push_back(-100 - static_cast<Qe_Int>(eFont)); }

    FontResource_t CurrentFont() const { return m_eCurFont; }
    Qe_Float CurrentSpacing() const { return m_vSpacing; }
    const std::vector<Drawn_t>& Drawn() const { return m_akDrawn; }
    std::vector<std::string> DrawnTexts() const
    {
        std::vector<std::string> akTexts;
        for (const Drawn_t& rkDrawn : m_akDrawn)
        {
            akTexts.push_back(rkDrawn.m_kText);
        }
        return akTexts;
    }
    void ClearDrawn() { m_akDrawn.clear(); }
    void ResetCounts()
    {
        m_uiRequiredSpaceCalls = 0;
        m_uiFittingNumCharsCalls = 0;
    }

    Qe_UInt m_uiRequiredSpaceCalls = 0;
    Qe_UInt m_uiFittingNumCharsCalls = 0;
    // Font IDs loaded (the ID) and unloaded (-100 - the ID), in order.
    std::vector<Qe_Int> m_akLoads;

private:
    struct Metrics_t
    {
        Qe_Int iAscender;
        Qe_Int iDescender;
        Qe_Int iInternalLeading;
    };
    Metrics_t Metrics() const
    {
        const auto kIt = m_kMetrics.find(static_cast<Qe_Int>(m_eCurFont));
        return kIt != m_kMetrics.end() ? kIt->second : Metrics_t{m_iAscender, m_iDescender, m_iInternalLeading};
    }

    Qe_Value m_vDefaultAdvance;
    Qe_Int m_iAscender;
    Qe_Int m_iDescender;
    Qe_Int m_iInternalLeading;
    std::map<Qe_Int, Qe_Value> m_kAdvances;
    std::map<Qe_Int, Metrics_t> m_kMetrics;
    std::map<std::pair<Qe_UTF16, Qe_UTF16>, Qe_Value> m_kKerning;
    std::vector<Drawn_t> m_akDrawn;
};

#endif // TESTS_CONTROLS_TEXT_TESTFONTWRAP_H
