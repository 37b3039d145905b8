// The recording graphics wrapper that also records nine-patch blits (image, rectangle, borders and
// alpha), which the base wrapper would break up into plain blits.
#ifndef TESTS_CONTROLS_TEXT_NINEPATCHGFX_H
#define TESTS_CONTROLS_TEXT_NINEPATCHGFX_H

#include "tests/core/RecordingGfxWrap.h"

#include <vector>

class CNinePatchGfx : public CRecordingGfxWrap
{
public:
    struct NinePatch_t
    {
        ImageResource_t m_eID;
        CGUIRect m_kRect;
        Qe_UInt m_auiBorders[4]; // top, bottom, left, right
        Qe_UByte m_ubAlpha;
    };

    CNinePatchGfx() : CRecordingGfxWrap(800, 480) {}

    using CRecordingGfxWrap::BlitImgNinePatch;
    void BlitImgNinePatch(const ImageResource_t& eID, const CGUIRect& kRect, const Qe_UInt& uiTop,
                          const Qe_UInt& uiBottom, const Qe_UInt& uiLeft, const Qe_UInt& uiRight,
                          const Qe_UByte& ubAlpha) override
    {
        m_akNinePatches.push_back({eID, kRect, {uiTop, uiBottom, uiLeft, uiRight}, ubAlpha});
    }

    std::vector<NinePatch_t> m_akNinePatches;
};

#endif // TESTS_CONTROLS_TEXT_NINEPATCHGFX_H
