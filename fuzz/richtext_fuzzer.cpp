// Rich-text mark-up: the input is a UTF-8 string with mark-up (and soft-hyphen marks) that a rich
// text parses and lays out in a box whose size and mode come from the first three bytes, measured
// with a font of fixed advance; every layout must end, and the laid-out runs must stay inside the
// lines the layout counted.
#include "tests/core/RecordingGfxWrap.h"

#include "core/platform/FntWrap.h"
#include "core/GUIComponentManager.h"
#include "controls/text/GUIRichText.h"
#include "base/Qe_String.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
// Every character 7 pixels wide (bold 9), 11 high.
class CFixedFonts : public CFntWrap
{
public:
    void Text(Qe_Value, Qe_Value, const Qe_String*) override {}
    void RequiredSpace(const Qe_String* pkString, Qe_Value& rvWidth, Qe_Value& rvHeight) override
    {
        const Qe_Value vAdvance = m_eCurFont == static_cast<FontResource_t>(2) ? 9.0f : 7.0f;
        rvWidth = vAdvance * static_cast<Qe_Value>(pkString != nullptr ? pkString->GetLength() : 0);
        rvHeight = 11.0f;
    }
};

struct Setup
{
    Setup()
    {
        m_pkGfx = new CRecordingGfxWrap(320, 240);
        CGUIComponentManager::GetInstance().SetFntWrap(new CFixedFonts());
        CGUIText::SetEllipsisString("...");
        CGUIText::SetHyphenString("-");
    }
    CRecordingGfxWrap* m_pkGfx;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Setup s_kSetup;
    if (size < 3)
    {
        return 0;
    }
    const Qe_Value vWidth = static_cast<Qe_Value>(data[0]);
    const Qe_Value vHeight = static_cast<Qe_Value>(data[1]);
    const bool bSingleLine = (data[2] & 1) != 0;
    const std::string kMarkUp(reinterpret_cast<const char*>(data + 3), size - 3);
    const Qe_String kText(kMarkUp.c_str(), 0, Qe_String::eUTF8);

    CGUIRichText kRich(nullptr, kText, 0.0f, 0.0f, bSingleLine);
    kRich.EnablePreformatting((data[2] & 2) != 0);
    kRich.SetRichFonts(static_cast<FontResource_t>(1), static_cast<FontResource_t>(2), static_cast<FontResource_t>(3),
                       static_cast<FontResource_t>(4));
    kRich.SetRotation(static_cast<CGUICommonEnums::Rotation_t>((data[2] >> 2) & 3));
    kRich.SetTextWidth(vWidth);
    kRich.SetTextHeight(vHeight);
    kRich.AdaptText();
    for (const CGUIRichText::CRichTextFragment& rkRun : kRich.GetLaidOutFragments())
    {
        if (rkRun.m_uiLine >= kRich.GetLineWidths().GetQuantity())
        {
            std::abort();
        }
    }
    // The height query lays out with the largest height: it must end as well.
    kRich.GetRequiredTextHeightForWidth(vWidth);

    CGUIText kPlain(nullptr, kText, 0.0f, 0.0f, bSingleLine);
    kPlain.SetTextWidth(vWidth);
    kPlain.SetTextHeight(vHeight);
    kPlain.AdaptText();
    kPlain.GetRequiredTextHeightForWidth(vWidth);
    s_kSetup.m_pkGfx->Clear();
    return 0;
}
