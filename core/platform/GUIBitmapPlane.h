// Bitmap planes: off-screen drawing targets that belong to one object of the tree. The object (or the
// screenshot writer) draws into its plane once; the plane is then drawn onto the screen as a textured
// quadrilateral that can be moved, scaled with its object, rotated about three axes in perspective and
// faded. The graphics wrapper creates, owns, finds and deletes planes by ID; a platform subclass owns
// the pixels and draws them.
//
// This base class holds the geometry: the size, the 3D position (x and y are the offset of the plane's
// centre from the parent's centre, z the depth), the rotation angles in degrees, the field of view,
// the texture coordinates of the four corners and the reference size of the parent object, by which
// the plane scales with its parent.
//
// Texture coordinates: a texture may be larger than the plane; m_vTexUsedU and m_vTexUsedV are the
// fractions of it that hold the picture. Corner coordinates are given from 0 to 1 across the used
// part and stored scaled by the used fractions.
#ifndef GUIBITMAPPLANE_H
#define GUIBITMAPPLANE_H

#include "core/GUICommonEnums.h"
#include "base/Qe_TArray.h"
#include "base/Qe_Types.h"

class CGUIObject;
class CGUIRect;

// The ID of a bitmap plane in the graphics wrapper's plane table: table index + 1. 0 stands for the
// screen and, where a plane is asked for, for a 1 by 1 dummy plane.
typedef Qe_UInt GUIBitmapPlaneID_t;

class CGUIBitmapPlane
{
public:
    // Near and far planes of the perspective of every plane.
    static const Qe_Float ms_vNear;
    static const Qe_Float ms_vFar;

    // A plane of that size for the object, centred on it (stored position 0). A width or height of 0
    // is logged as a warning; the plane is made all the same.
    CGUIBitmapPlane(GUIBitmapPlaneID_t uiID, CGUIObject& rkParentObject, Qe_Value vWidth, Qe_Value vHeight);

    // Without bExpandCentered the left (top) edge stays where it was, else the centre. The parent's
    // current width (height) becomes the reference size.
    virtual void SetWidth(Qe_Value vWidth, Qe_Bool bExpandCentered);
    virtual void SetHeight(Qe_Value vHeight, Qe_Bool bExpandCentered);
    // Draws the plane onto the current target; this base cannot and logs an error.
    virtual void DoDraw();
    // The rectangle (absolute, whole pixels) that DoDraw would fill with opaque pixels now, clipped
    // only by the target; false when DoDraw may leave a pixel of it translucent or untouched. False here.
    virtual Qe_Bool GetOpaqueDrawRect(CGUIRect& rkRect);
    // Copies the pixels into the array (sized by the caller); the base copies nothing.
    virtual void GetData(Qe_TArray<Qe_UByte>* pkData);
    // Fills the plane; the base does nothing.
    virtual void Clear(Qe_UByte ubRed, Qe_UByte ubGreen, Qe_UByte ubBlue, Qe_UByte ubAlpha);
    virtual void SetAlphaValues(Qe_UByte ubTopLeft, Qe_UByte ubBottomLeft, Qe_UByte ubBottomRight,
                                Qe_UByte ubTopRight);

    // Corner coordinates, 0 to 1 across the used part of the texture.
    virtual void SetTopLeftU(Qe_Value vU);
    virtual Qe_Value GetTopLeftU() const;
    virtual void SetTopLeftV(Qe_Value vV);
    virtual Qe_Value GetTopLeftV() const;
    virtual void SetBottomLeftU(Qe_Value vU);
    virtual Qe_Value GetBottomLeftU() const;
    virtual void SetBottomLeftV(Qe_Value vV);
    virtual Qe_Value GetBottomLeftV() const;
    virtual void SetBottomRightU(Qe_Value vU);
    virtual Qe_Value GetBottomRightU() const;
    virtual void SetBottomRightV(Qe_Value vV);
    virtual Qe_Value GetBottomRightV() const;
    virtual void SetTopRightU(Qe_Value vU);
    virtual Qe_Value GetTopRightU() const;
    virtual void SetTopRightV(Qe_Value vV);
    virtual Qe_Value GetTopRightV() const;

    // The depth at which the plane is drawn at its own size: half the virtual screen width divided by
    // the tangent of half the field of view (1 degree when that half is 0). Recomputed only when the
    // graphics wrapper's virtual screen size changed.
    virtual Qe_Value Get2DPlaneDistance();

    virtual ~CGUIBitmapPlane();

    // Hooks of the render-target switch; the base has nothing to do and reports success.
    virtual Qe_Bool FinishDrawToBitmap() { return true; }
    virtual Qe_Bool DrawToBitmap() { return true; }
    virtual Qe_Bool DrawToScreen() { return true; }

    GUIBitmapPlaneID_t GetID() const { return m_uiID; }
    Qe_Value GetWidth() const { return m_vWidth; }
    Qe_Value GetHeight() const { return m_vHeight; }
    void SetBytesPerPixel(Qe_UByte ubBPP) { m_ubBPP = ubBPP; }
    Qe_UByte GetBytesPerPixel() const { return m_ubBPP; }
    void SetFormat(CGUICommonEnums::ImageType_t eFormat) { m_eFormat = eFormat; }
    CGUICommonEnums::ImageType_t GetFormat() const { return m_eFormat; }
    void SetAutoScale(Qe_Bool bAutoScale) { m_bAutoScale = bAutoScale; }
    CGUIObject& GetParentGUIObject() const { return m_rkParentObject; }
    Qe_Bool IsYFlipped() const { return m_bYFlipped; }

    // 3D position: x and y are the offset of the plane's centre from the parent's centre.
    void SetPos3D(Qe_Value vX, Qe_Value vY, Qe_Value vZ)
    {
        m_vXPos = vX;
        m_vYPos = vY;
        m_vZPos = vZ;
    }
    void SetXPos3D(Qe_Value vX) { m_vXPos = vX; }
    void SetYPos3D(Qe_Value vY) { m_vYPos = vY; }
    void SetZPos3D(Qe_Value vZ) { m_vZPos = vZ; }
    Qe_Value GetXPos() const { return m_vXPos; }
    Qe_Value GetYPos() const { return m_vYPos; }
    Qe_Value GetZPos() const { return m_vZPos; }

    // 2D position: the plane's left (top) edge relative to the parent's left (top) edge; setting it
    // also puts the plane at its 2D plane distance.
    void SetPos2D(Qe_Value vX, Qe_Value vY);
    void SetXPos2D(Qe_Value vX);
    void SetYPos2D(Qe_Value vY);
    Qe_Value GetXPos2D() const;
    Qe_Value GetYPos2D() const;

    // Rotation angles, degrees.
    void RotateX(Qe_Value vAngle) { m_vXAngle = vAngle; }
    void RotateY(Qe_Value vAngle) { m_vYAngle = vAngle; }
    void RotateZ(Qe_Value vAngle) { m_vZAngle = vAngle; }
    Qe_Value GetXAngle() const { return m_vXAngle; }
    Qe_Value GetYAngle() const { return m_vYAngle; }
    Qe_Value GetZAngle() const { return m_vZAngle; }
    void ResetRotation()
    {
        m_vXAngle = 0;
        m_vYAngle = 0;
        m_vZAngle = 0;
    }

    void EnableDepthTest() { m_bDepthTest = true; }
    void DisableDepthTest() { m_bDepthTest = false; }
    Qe_Bool IsDepthTestEnabled() const { return m_bDepthTest; }
    Qe_Value GetFOV() const { return m_vFOV; }
    void SetFOV(Qe_Value vFOV) { m_vFOV = vFOV; }
    Qe_Float GetNear() const { return ms_vNear; }
    Qe_Float GetFar() const { return ms_vFar; }

    // Both coordinates of one corner, through the corner's virtual setters.
    void SetTopLeftUV(Qe_Value vU, Qe_Value vV);
    void SetBottomLeftUV(Qe_Value vU, Qe_Value vV);
    void SetBottomRightUV(Qe_Value vU, Qe_Value vV);
    void SetTopRightUV(Qe_Value vU, Qe_Value vV);

    // The plane's size scaled by the parent's size relative to its reference size; 0 while the
    // reference size is 0.
    Qe_Value GetWidthCorrected() const;
    Qe_Value GetHeightCorrected() const;

    // The parent's centre relative to the centre of the virtual screen, in absolute coordinates.
    Qe_Value GetCenterOfProjectionAbsX() const;
    Qe_Value GetCenterOfProjectionAbsY() const;

    // New used fractions of the texture; the stored corners are rescaled to them. Nothing changes when
    // a current fraction is 0 or both stay as they are.
    void SetTexUsed(Qe_Value vUsedU, Qe_Value vUsedV);

protected:
    // Slots of the corner coordinates in m_avUVValues.
    enum UVSlot_t : Qe_UInt
    {
        UV_TOPLEFT_U = 0,
        UV_TOPLEFT_V = 1,
        UV_BOTTOMLEFT_U = 2,
        UV_BOTTOMLEFT_V = 3,
        UV_BOTTOMRIGHT_U = 4,
        UV_BOTTOMRIGHT_V = 5,
        UV_TOPRIGHT_U = 6,
        UV_TOPRIGHT_V = 7
    };

    static constexpr Qe_UInt cuiNOFUVValues = 8;

    void SetU(UVSlot_t eSlot, Qe_Value vU) { m_avUVValues[eSlot] = vU * m_vTexUsedU; }
    void SetV(UVSlot_t eSlot, Qe_Value vV) { m_avUVValues[eSlot] = vV * m_vTexUsedV; }
    Qe_Value GetU(UVSlot_t eSlot) const { return m_vTexUsedU != 0 ? m_avUVValues[eSlot] / m_vTexUsedU : 0; }
    Qe_Value GetV(UVSlot_t eSlot) const { return m_vTexUsedV != 0 ? m_avUVValues[eSlot] / m_vTexUsedV : 0; }

    Qe_Value m_vGUIObjectInitWidth;
    Qe_Value m_vGUIObjectInitHeight;
    Qe_Bool m_bAutoScale;
    Qe_Float m_avUVValues[cuiNOFUVValues];
    Qe_Value m_vTexUsedU;
    Qe_Value m_vTexUsedV;
    Qe_UInt m_uiScreenWidth;
    Qe_UInt m_uiScreenHeight;
    Qe_Value m_v2DPlaneDistance;
    Qe_Bool m_bYFlipped;
    GUIBitmapPlaneID_t m_uiID;
    CGUIObject& m_rkParentObject;
    Qe_Value m_vXPos;
    Qe_Value m_vYPos;
    Qe_Value m_vZPos;
    Qe_Value m_vXAngle;
    Qe_Value m_vYAngle;
    Qe_Value m_vZAngle;
    Qe_Value m_vWidth;
    Qe_Value m_vHeight;
    Qe_UByte m_ubBPP;
    CGUICommonEnums::ImageType_t m_eFormat;
    Qe_Bool m_bDepthTest;
    Qe_Value m_vFOV;

private:
    CGUIBitmapPlane(const CGUIBitmapPlane&) = delete;
    CGUIBitmapPlane& operator=(const CGUIBitmapPlane&) = delete;
};

#endif // GUIBITMAPPLANE_H
