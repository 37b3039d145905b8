#include "renderer/Vrel_StretchBlit.h"

namespace
{
// All arithmetic runs in 64 bits; the limit below keeps every result and every position the loops reach
// inside the 32-bit 16.16 range.
const Qe_Int64 kOne = 65536;
const Qe_Int64 kLimit = 32767;

bool OutOfRange(Qe_Int64 iValue)
{
    return iValue <= -kLimit || iValue >= kLimit;
}

// 16.16 quotient, truncated toward zero; b is never 0.
Qe_Int64 FixDiv(Qe_Int64 a, Qe_Int64 b)
{
    return (a * kOne) / b;
}

// 16.16 product, rounded toward minus infinity.
Qe_Int64 FixMul(Qe_Int64 a, Qe_Int64 b)
{
    const Qe_Int64 iProduct = a * b;
    return iProduct >= 0 ? iProduct / kOne : -((-iProduct + kOne - 1) / kOne);
}

// Step and start offset of one axis for source size S and target size D (both at least 1).
void AxisSteps(Qe_Int64 S, Qe_Int64 D, bool bBilinear, Qe_Int64& riStep, Qe_Int64& riStart)
{
    riStep = 0;
    riStart = 0;
    if (!bBilinear)
    {
        // Samples at start + i * step; the last lies one step before the end of the rectangle.
        riStep = FixDiv(S * kOne, D * kOne);
        riStart = S * kOne - D * riStep;
    }
    else if (D >= 2)
    {
        if (D < S)
        {
            // Symmetric about the middle of the rectangle.
            riStart = kOne - FixDiv(D * kOne, S * kOne);
            riStep = FixDiv((S - 1) * kOne - 2 * riStart, (D - 1) * kOne);
        }
        else
        {
            // One unit less keeps the last sample just below the last texel, so its right neighbour is
            // still inside the rectangle; a one-texel source gives -1, clamped below.
            riStep = FixDiv((S - 1) * kOne, (D - 1) * kOne) - 1;
        }
    }
    if (riStep < 0)
    {
        riStep = 0;
    }
}
} // namespace

bool Vrel_StretchBlitParam::CalcParams(const Vrel_Bitmap* pkSrc, const Vrel_Bitmap* pkAlpha,
                                       const Vrel_Bitmap* pkDest, Qe_UInt uiSrcWidth, Qe_UInt uiSrcHeight,
                                       Qe_Int iSrcX, Qe_Int iSrcY, Qe_UInt uiDstWidth, Qe_UInt uiDstHeight,
                                       Qe_Int iDstX, Qe_Int iDstY, Qe_Flag ulFlags, Qe_Fixed& src_left,
                                       Qe_Fixed& src_top, Qe_Fixed& src_right, Qe_Fixed& src_bottom,
                                       Qe_Fixed& dst_left, Qe_Fixed& dst_top, Qe_Fixed& dst_right,
                                       Qe_Fixed& dst_bottom, Qe_Fixed& dx, Qe_Fixed& dy, Qe_Int& iWidth,
                                       Qe_Int& iHeight)
{
    const Qe_Int64 iSW = uiSrcWidth;
    const Qe_Int64 iSH = uiSrcHeight;
    const Qe_Int64 iDW = uiDstWidth;
    const Qe_Int64 iDH = uiDstHeight;
    const Qe_Int64 iSX = iSrcX;
    const Qe_Int64 iSY = iSrcY;
    const Qe_Int64 iDX = iDstX;
    const Qe_Int64 iDY = iDstY;

    // An empty source rectangle has no texel to sample; an empty target nothing to draw.
    if (iSW == 0 || iSH == 0 || iDW == 0 || iDH == 0)
    {
        return false;
    }
    if (OutOfRange(iSW) || OutOfRange(iSH) || OutOfRange(iDW) || OutOfRange(iDH) || OutOfRange(iSX) ||
        OutOfRange(iSY) || OutOfRange(iDX) || OutOfRange(iDY) || OutOfRange(iSX + iSW) ||
        OutOfRange(iSY + iSH) || OutOfRange(iDX + iDW) || OutOfRange(iDY + iDH))
    {
        return false;
    }

    const bool bBilinear = (ulFlags & Vrel_Bitmap::BLIT_BILINEAR) != 0;
    Qe_Int64 iDx, iCx, iDy, iCy;
    AxisSteps(iSW, iDW, bBilinear, iDx, iCx);
    AxisSteps(iSH, iDH, bBilinear, iDy, iCy);

    Qe_Int64 iSrcLeft = iCx + iSX * kOne;
    Qe_Int64 iSrcRight = (iSX + iSW - 1) * kOne;
    Qe_Int64 iSrcTop = iCy + iSY * kOne;
    Qe_Int64 iSrcBottom = (iSY + iSH - 1) * kOne;
    Qe_Int64 iDstLeft = iDX * kOne;
    Qe_Int64 iDstRight = (iDX + iDW - 1) * kOne;
    Qe_Int64 iDstTop = iDY * kOne;
    Qe_Int64 iDstBottom = (iDY + iDH - 1) * kOne;

    // The source rectangle is never clipped: one reaching outside the source is refused whole.
    if (iSrcLeft < 0 || iSrcRight > (static_cast<Qe_Int64>(pkSrc->GetWidth()) - 1) * kOne || iSrcTop < 0 ||
        iSrcBottom > (static_cast<Qe_Int64>(pkSrc->GetHeight()) - 1) * kOne)
    {
        return false;
    }
    const Qe_Int64 iClipMinX = static_cast<Qe_Int64>(pkDest->GetClipMinX()) * kOne;
    const Qe_Int64 iClipMaxX = static_cast<Qe_Int64>(pkDest->GetClipMaxX()) * kOne;
    const Qe_Int64 iClipMinY = static_cast<Qe_Int64>(pkDest->GetClipMinY()) * kOne;
    const Qe_Int64 iClipMaxY = static_cast<Qe_Int64>(pkDest->GetClipMaxY()) * kOne;
    if (iDstRight < iClipMinX || iDstLeft > iClipMaxX || iDstBottom < iClipMinY || iDstTop > iClipMaxY)
    {
        return false;
    }
    if (pkAlpha != nullptr && (iSrcRight > (static_cast<Qe_Int64>(pkAlpha->GetWidth()) - 1) * kOne ||
                               iSrcBottom > (static_cast<Qe_Int64>(pkAlpha->GetHeight()) - 1) * kOne))
    {
        return false;
    }

    // Clipping moves the source start by exactly the steps of the skipped whole pixels.
    if (iDstLeft < iClipMinX)
    {
        iSrcLeft += FixMul(iClipMinX - iDstLeft, iDx);
        iDstLeft = iClipMinX;
    }
    if (iDstRight > iClipMaxX)
    {
        iSrcRight += FixMul(iClipMaxX - iDstRight, iDx);
        iDstRight = iClipMaxX;
    }
    if (iDstTop < iClipMinY)
    {
        iSrcTop += FixMul(iClipMinY - iDstTop, iDy);
        iDstTop = iClipMinY;
    }
    if (iDstBottom > iClipMaxY)
    {
        iSrcBottom += FixMul(iClipMaxY - iDstBottom, iDy);
        iDstBottom = iClipMaxY;
    }

    const Qe_Int64 iRows = ((iDstBottom - iDstTop) >> 16) + 1;
    const Qe_Int64 iColumns = ((iDstRight - iDstLeft) >> 16) + 1;

    src_left = static_cast<Qe_Fixed>(iSrcLeft);
    src_top = static_cast<Qe_Fixed>(iSrcTop);
    src_right = static_cast<Qe_Fixed>(iSrcRight);
    src_bottom = static_cast<Qe_Fixed>(iSrcBottom);
    dst_left = static_cast<Qe_Fixed>(iDstLeft);
    dst_top = static_cast<Qe_Fixed>(iDstTop);
    dst_right = static_cast<Qe_Fixed>(iDstRight);
    dst_bottom = static_cast<Qe_Fixed>(iDstBottom);
    dx = static_cast<Qe_Fixed>(iDx);
    dy = static_cast<Qe_Fixed>(iDy);
    iWidth = static_cast<Qe_Int>(iColumns);
    iHeight = static_cast<Qe_Int>(iRows);
    return iRows > 0 && iColumns > 0;
}
