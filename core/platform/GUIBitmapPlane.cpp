/*
 * Implements the geometry of a bitmap plane. The constructor sets the default corners and the
 * reference size of the parent. The position setters turn the parent-relative 2D edge positions
 * into the stored centre offset. The corner accessors scale through the used texture fractions.
 * The 2D plane distance is cached against the graphics wrapper's virtual screen size, so setting a
 * 2D position also moves the plane to the depth where it shows at its own size. Drawing, pixel
 * access and clearing are left empty or only logged here, for a platform subclass to replace.
 */
#include "core/platform/GUIBitmapPlane.h"

#include "core/GUIComponentManager.h"
#include "core/GUIObject.h"
#include "core/utils/GUITrace.h"
#include "core/GfxWrap.h"

#include <cmath>

const Qe_Float CGUIBitmapPlane::ms_vNear = 1.0f;
const Qe_Float CGUIBitmapPlane::ms_vFar = 32000.0f;

namespace
{
// Degrees to radians: the field of view is kept in degrees, but std::tan takes radians.
const Qe_Float cvDegToRad = 0.017453292f;
} // namespace

CGUIBitmapPlane::CGUIBitmapPlane(GUIBitmapPlaneID_t uiID, CGUIObject& rkParentObject, Qe_Value vWidth,
                                 Qe_Value vHeight)
    : m_vGUIObjectInitWidth(rkParentObject.GetWidth()), m_vGUIObjectInitHeight(rkParentObject.GetHeight()),
      m_bAutoScale(true), m_avUVValues(), m_vTexUsedU(1.0f), m_vTexUsedV(1.0f), m_uiScreenWidth(0),
      m_uiScreenHeight(0), m_v2DPlaneDistance(0), m_bYFlipped(false), m_uiID(uiID),
      m_rkParentObject(rkParentObject), m_vXPos(0), m_vYPos(0), m_vZPos(0), m_vXAngle(0), m_vYAngle(0),
      m_vZAngle(0), m_vWidth(vWidth), m_vHeight(vHeight), m_ubBPP(0),
      m_eFormat(CGUICommonEnums::IMAGE_FORMAT), m_bDepthTest(false), m_vFOV(50.0f)
{
    if (vWidth == 0 || vHeight == 0)
    {
        CGUIComponentManager::GetInstance().GetTrace().Log(
            "WARNING: ", "CGUIBitmapPlane: Width or Height == 0\n", "", "");
    }
    // The default corners cover the whole used texture, with v growing downward (top edge v 0,
    // bottom edge v 1). During construction these calls reach this class's setters, never a
    // subclass override. With both used fractions still 1, the values are stored unscaled.
    SetTopLeftUV(0, 0);
    SetBottomLeftUV(0, 1);
    SetBottomRightUV(1, 1);
    SetTopRightUV(1, 0);
}

CGUIBitmapPlane::~CGUIBitmapPlane() {}

void CGUIBitmapPlane::SetWidth(Qe_Value vWidth, Qe_Bool bExpandCentered)
{
    if (!bExpandCentered)
    {
        // Moving the centre by half the size change keeps the left edge in place. Example: width
        // 100 to 60 with x 0 gives x -20, and the left edge stays at -20 - 30 = -50.
        m_vXPos -= (m_vWidth - vWidth) / 2;
    }
    m_vWidth = vWidth;
    // Resetting the reference size makes GetWidthCorrected return exactly the new width until the
    // parent is resized.
    m_vGUIObjectInitWidth = m_rkParentObject.GetWidth();
}

void CGUIBitmapPlane::SetHeight(Qe_Value vHeight, Qe_Bool bExpandCentered)
{
    if (!bExpandCentered)
    {
        m_vYPos -= (m_vHeight - vHeight) / 2;
    }
    m_vHeight = vHeight;
    m_vGUIObjectInitHeight = m_rkParentObject.GetHeight();
}

Qe_Bool CGUIBitmapPlane::GetOpaqueDrawRect(CGUIRect&)
{
    return false;
}

void CGUIBitmapPlane::DoDraw()
{
    CGUIComponentManager::GetInstance().GetTrace().Log("ERROR: ",
                                                       "DoDraw of an CGUIBaseBitmap has been called! This "
                                                       "may happen, if the used GfxWrapper does not support "
                                                       "render2Bitmap\n",
                                                       "GUIBitmapPlane", Qe_String(static_cast<Qe_Int>(__LINE__)));
}

void CGUIBitmapPlane::GetData(Qe_TArray<Qe_UByte>*) {}

void CGUIBitmapPlane::Clear(Qe_UByte, Qe_UByte, Qe_UByte, Qe_UByte) {}

void CGUIBitmapPlane::SetAlphaValues(Qe_UByte, Qe_UByte, Qe_UByte, Qe_UByte) {}

void CGUIBitmapPlane::SetTopLeftU(Qe_Value vU)
{
    SetU(UV_TOPLEFT_U, vU);
}

Qe_Value CGUIBitmapPlane::GetTopLeftU() const
{
    return GetU(UV_TOPLEFT_U);
}

void CGUIBitmapPlane::SetTopLeftV(Qe_Value vV)
{
    SetV(UV_TOPLEFT_V, vV);
}

Qe_Value CGUIBitmapPlane::GetTopLeftV() const
{
    return GetV(UV_TOPLEFT_V);
}

void CGUIBitmapPlane::SetBottomLeftU(Qe_Value vU)
{
    SetU(UV_BOTTOMLEFT_U, vU);
}

Qe_Value CGUIBitmapPlane::GetBottomLeftU() const
{
    return GetU(UV_BOTTOMLEFT_U);
}

void CGUIBitmapPlane::SetBottomLeftV(Qe_Value vV)
{
    SetV(UV_BOTTOMLEFT_V, vV);
}

Qe_Value CGUIBitmapPlane::GetBottomLeftV() const
{
    return GetV(UV_BOTTOMLEFT_V);
}

void CGUIBitmapPlane::SetBottomRightU(Qe_Value vU)
{
    SetU(UV_BOTTOMRIGHT_U, vU);
}

Qe_Value CGUIBitmapPlane::GetBottomRightU() const
{
    return GetU(UV_BOTTOMRIGHT_U);
}

void CGUIBitmapPlane::SetBottomRightV(Qe_Value vV)
{
    SetV(UV_BOTTOMRIGHT_V, vV);
}

Qe_Value CGUIBitmapPlane::GetBottomRightV() const
{
    return GetV(UV_BOTTOMRIGHT_V);
}

void CGUIBitmapPlane::SetTopRightU(Qe_Value vU)
{
    SetU(UV_TOPRIGHT_U, vU);
}

Qe_Value CGUIBitmapPlane::GetTopRightU() const
{
    return GetU(UV_TOPRIGHT_U);
}

void CGUIBitmapPlane::SetTopRightV(Qe_Value vV)
{
    SetV(UV_TOPRIGHT_V, vV);
}

Qe_Value CGUIBitmapPlane::GetTopRightV() const
{
    return GetV(UV_TOPRIGHT_V);
}

void CGUIBitmapPlane::SetTopLeftUV(Qe_Value vU, Qe_Value vV)
{
    SetTopLeftU(vU);
    SetTopLeftV(vV);
}

void CGUIBitmapPlane::SetBottomLeftUV(Qe_Value vU, Qe_Value vV)
{
    SetBottomLeftU(vU);
    SetBottomLeftV(vV);
}

void CGUIBitmapPlane::SetBottomRightUV(Qe_Value vU, Qe_Value vV)
{
    SetBottomRightU(vU);
    SetBottomRightV(vV);
}

void CGUIBitmapPlane::SetTopRightUV(Qe_Value vU, Qe_Value vV)
{
    SetTopRightU(vU);
    SetTopRightV(vV);
}

Qe_Value CGUIBitmapPlane::Get2DPlaneDistance()
{
    CGfxWrap& rkGfxWrap = CGUIComponentManager::GetInstance().GetGfxWrap();
    const Qe_UInt uiScreenWidth = rkGfxWrap.GetVirtualScreenWidth();
    const Qe_UInt uiScreenHeight = rkGfxWrap.GetVirtualScreenHeight();
    // The cached value is reused while the virtual screen size matches the one it was computed
    // for. The cached size starts at 0 by 0, so the first call computes unless the screen is also
    // 0 by 0, in which case the initial 0 is returned.
    if (uiScreenWidth == m_uiScreenWidth && uiScreenHeight == m_uiScreenHeight)
    {
        return m_v2DPlaneDistance;
    }
    m_uiScreenWidth = uiScreenWidth;
    m_uiScreenHeight = uiScreenHeight;
    Qe_Float vHalfAngle = m_vFOV / 2;
    if (vHalfAngle == 0)
    {
        vHalfAngle = 1.0f;
    }
    // Example: screen width 800 and FOV 50 give 400 / tan(25 degrees) = 400 / 0.4663, about 857.8.
    m_v2DPlaneDistance = (static_cast<Qe_Float>(uiScreenWidth) / 2) / std::tan(vHalfAngle * cvDegToRad);
    return m_v2DPlaneDistance;
}

void CGUIBitmapPlane::SetPos2D(Qe_Value vX, Qe_Value vY)
{
    SetXPos2D(vX);
    SetYPos2D(vY);
}

void CGUIBitmapPlane::SetXPos2D(Qe_Value vX)
{
    // Turns the left edge relative to the parent into a centre offset. Example: parent width 200,
    // plane width 100 and x 10 give 10 - 50 = -40. z is set as well.
    m_vXPos = vX - (m_rkParentObject.GetWidth() - m_vWidth) / 2;
    m_vZPos = Get2DPlaneDistance();
}

void CGUIBitmapPlane::SetYPos2D(Qe_Value vY)
{
    m_vYPos = vY - (m_rkParentObject.GetHeight() - m_vHeight) / 2;
    m_vZPos = Get2DPlaneDistance();
}

Qe_Value CGUIBitmapPlane::GetXPos2D() const
{
    return m_vXPos + (m_rkParentObject.GetWidth() - m_vWidth) / 2;
}

Qe_Value CGUIBitmapPlane::GetYPos2D() const
{
    return m_vYPos + (m_rkParentObject.GetHeight() - m_vHeight) / 2;
}

Qe_Value CGUIBitmapPlane::GetWidthCorrected() const
{
    if (m_vGUIObjectInitWidth == 0)
    {
        return 0;
    }
    // Example: plane width 100, reference parent width 200 and parent now 300 give 100 * 300 / 200
    // = 150.
    return m_vWidth * m_rkParentObject.GetWidth() / m_vGUIObjectInitWidth;
}

Qe_Value CGUIBitmapPlane::GetHeightCorrected() const
{
    if (m_vGUIObjectInitHeight == 0)
    {
        return 0;
    }
    return m_vHeight * m_rkParentObject.GetHeight() / m_vGUIObjectInitHeight;
}

Qe_Value CGUIBitmapPlane::GetCenterOfProjectionAbsX() const
{
    const Qe_Value vScreenWidth =
        static_cast<Qe_Value>(CGUIComponentManager::GetInstance().GetGfxWrap().GetVirtualScreenWidth());
    // Example: a parent 200 wide at absolute x 50 on an 800-wide virtual screen gives 100 - 400 +
    // 50 = -250.
    return m_rkParentObject.GetWidth() / 2 - vScreenWidth / 2 + m_rkParentObject.GetAbsXPos();
}

Qe_Value CGUIBitmapPlane::GetCenterOfProjectionAbsY() const
{
    const Qe_Value vScreenHeight =
        static_cast<Qe_Value>(CGUIComponentManager::GetInstance().GetGfxWrap().GetVirtualScreenHeight());
    return m_rkParentObject.GetHeight() / 2 - vScreenHeight / 2 + m_rkParentObject.GetAbsYPos();
}

void CGUIBitmapPlane::SetTexUsed(Qe_Value vUsedU, Qe_Value vUsedV)
{
    if (m_vTexUsedU == 0 || m_vTexUsedV == 0 || (vUsedU == m_vTexUsedU && vUsedV == m_vTexUsedV))
    {
        return;
    }
    // The stored corners already carry the old fraction, so scaling them by new / old keeps every
    // getter's 0 to 1 value. Example: old 1, new 0.5 turns a stored 1 into 0.5, and GetTopRightU
    // still returns 0.5 / 0.5 = 1.
    const Qe_Value vScaleU = vUsedU / m_vTexUsedU;
    const Qe_Value vScaleV = vUsedV / m_vTexUsedV;
    // The slots alternate u and v.
    for (Qe_UInt i = 0; i < cuiNOFUVValues; i += 2)
    {
        m_avUVValues[i] *= vScaleU;
        m_avUVValues[i + 1] *= vScaleV;
    }
    m_vTexUsedU = vUsedU;
    m_vTexUsedV = vUsedV;
}
