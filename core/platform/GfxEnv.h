// The graphics environment: the display that the graphics wrapper draws for (surface mode, pixel
// format, size, frame buffers) and its table of display layers: one main layer, into which the
// interface is drawn, and optional further layers with their own position, size, visibility, alpha
// and colour key. The virtual operations are the hooks a platform fills in.
#ifndef GFXENV_H
#define GFXENV_H

#include "core/GUICommonEnums.h"
#include "base/Qe_String.h"
#include "base/Qe_TArray.h"
#include "base/Qe_TList_doubleLinked.h"
#include "base/Qe_Types.h"

class CGfxWrap;
class CGUIObject;
class CGUIRect;

// What changed when UpdateLayer is called.
enum LayerUpdate_t : Qe_UInt
{
    LU_UNUSED = 0,
    LU_VISIBILITY = 1,
    LU_POSITION = 2,
    LU_SIZE = 3,
    LU_ALPHA = 4,
    LU_CHROMAKEY = 5,
    LU_CLIPRECT = 6,
    LU_NUM = 7
};

// One display layer.
struct LayerConfiguration_t
{
    // The number of buffer pointers a layer holds.
    static constexpr Qe_UInt cuiMaxBuffers = 2;

    Qe_UInt m_uiLayerID;
    Qe_Bool m_bMainLayer;
    CGUICommonEnums::ImageType_t m_ePixFormat;
    Qe_UInt m_uiNumBuffers;
    void* m_pkBuffers[cuiMaxBuffers];
    void* m_pkRenderBuffer;
    void* m_pkDisplayBuffer;
    Qe_Bool m_bCached;
    Qe_Int m_iXPos;
    Qe_Int m_iYPos;
    Qe_UInt m_uiWidth;
    Qe_UInt m_uiHeight;
    Qe_UInt m_uiPaddedWidth;
    Qe_UByte m_ubAlpha;
    Qe_Bool m_bVisible;
    Qe_Int m_iVisibleXPos;
    Qe_Int m_iVisibleYPos;
    Qe_UInt m_uiVisibleWidth;
    Qe_UInt m_uiVisibleHeight;
    Qe_Bool m_bChromaKeyActive;
    Qe_UInt m_uiChromaKey;
    Qe_UByte m_ubChromaKeyAlpha;
    CGUIObject* m_pkConnectedObject;
    Qe_Bool m_bModified;
};

class CGfxEnv
{
public:
    enum SurfaceMode_t : Qe_UInt
    {
        SM_OPENGL = 0,
        SM_FRAMEBUFFER = 1
    };

    // The environment is not registered by its constructor; CreateInstance does that.
    CGfxEnv(SurfaceMode_t eSurfaceMode, CGUICommonEnums::ImageType_t eColorFormat, Qe_UInt uiWidth,
            Qe_UInt uiHeight, Qe_UInt uiBufferCount, void** ppkBuffers, Qe_Bool bResizable);

    // False when the registry already holds an environment; otherwise makes one and registers it.
    static Qe_Bool CreateInstance(SurfaceMode_t eSurfaceMode, CGUICommonEnums::ImageType_t eColorFormat,
                                  Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiBufferCount, void** ppkBuffers,
                                  Qe_Bool bResizable);
    // Has the registry delete the environment.
    static void DeleteInstance();

    virtual void SetScreenSize(Qe_UInt uiWidth, Qe_UInt uiHeight);
    virtual void SetVSyncEnabled(Qe_Bool bEnabled);
    virtual Qe_Bool IsCreated();
    virtual SurfaceMode_t GetSurfaceMode();
    virtual CGUICommonEnums::ImageType_t GetColorFormat();
    virtual Qe_UInt GetWidth();
    virtual Qe_UInt GetHeight();
    virtual Qe_UByte GetBPP();
    virtual Qe_Bool IsResizable();
    virtual Qe_Bool NeedsManualMerge();
    virtual Qe_Bool SupportsCopy();
    virtual Qe_UInt GetBufferCount();
    virtual void** GetFrameBuffers();
    virtual Qe_Bool IsVSyncEnabled();
    // Copies the rectangle to the display; the base copies nothing and answers false.
    virtual Qe_Bool RefreshScreen(const CGUIRect& kRect);
    // Refreshes every rectangle of the list, front to back; true.
    virtual Qe_Bool RefreshScreen(const Qe_TListDoubleLinked<CGUIRect>& kRects);
    virtual void SetCliprect(const CGUIRect& kRect);
    virtual void SetWindowCaption(const Qe_String& kCaption);
    virtual Qe_Bool SwapBuffers();
    virtual Qe_UInt InitDisplay();
    virtual void DeInitDisplay();
    // Stores the two buffer pointers in the layer with that ID; false when there is none.
    virtual Qe_Bool UpdateLayerBuffers(Qe_UInt uiLayerID, void* pkRenderBuffer, void* pkDisplayBuffer,
                                       Qe_UInt uiWidth, Qe_UInt uiHeight);
    // Applies a layer change to the display; the base does nothing.
    virtual void UpdateLayer(const LayerConfiguration_t& kLayer, LayerUpdate_t eUpdate);
    virtual void StartOfRefresh();
    virtual void EndOfRefresh();
    virtual Qe_Bool IsNull();
    virtual void SetDevice(void* pkDevice);
    virtual void* GetMergeBuffer();
    virtual ~CGfxEnv();
    virtual void InitLayer(const LayerConfiguration_t& kLayer);

    Qe_UInt GetNumberOfLayers() const;
    // First table index of a layer with that ID.
    Qe_Bool GetLayerIndexForID(Qe_UInt uiLayerID, Qe_UInt& ruiIndex) const;
    // Appends a copy; refused (with a warning) when the ID is taken.
    Qe_Bool AddLayer(const LayerConfiguration_t& kLayer);
    // Adds the main layer: screen size and format, the environment's buffers, visible, alpha 255.
    void AddMainLayer(Qe_UInt uiLayerID, Qe_Bool bCached);
    void SetMainLayerProperties(Qe_UInt uiLayerID, Qe_Bool bCached);
    // Gives every main layer the new format, buffer count, buffers and size. A layer holds at most
    // two buffers: a larger count is refused with an error line and the layer keeps its buffers.
    void UpdateMainLayer(CGUICommonEnums::ImageType_t eColorFormat, Qe_UInt uiWidth, Qe_UInt uiHeight,
                         Qe_UInt uiBufferCount, void** ppkBuffers);
    void InitLayers();

    // Sets the main layer ID once; later changes are refused with a warning.
    void SetMainLayerID(Qe_UInt uiLayerID);
    Qe_Int GetMainLayerID() const { return m_iMainLayerID; }
    Qe_Bool IsMainLayer(Qe_UInt uiLayerID) const;

    // Makes a layer the drawing target and tells the wrapper; an unknown ID falls back to the main
    // layer (result false). Needs an attached wrapper.
    Qe_Bool SetActiveLayerID(Qe_UInt uiLayerID, Qe_Bool bMarkAsModified);
    Qe_UInt GetActiveLayerID() const { return m_uiActiveLayerID; }

    Qe_Bool GetLayerConfig(Qe_UInt uiIndex, LayerConfiguration_t& rkLayer) const;
    Qe_Bool GetLayerConfigForID(Qe_UInt uiLayerID, LayerConfiguration_t& rkLayer) const;
    Qe_Bool GetLayerConfigForMainLayer(LayerConfiguration_t& rkLayer) const;

    // The setters below act on non-main layers only; the main layer's ID and unknown IDs give false.
    Qe_Bool SetLayerVisible(Qe_UInt uiLayerID, Qe_Bool bVisible);
    Qe_Bool IsLayerVisible(Qe_UInt uiLayerID) const;
    Qe_Bool SetLayerPosition(Qe_UInt uiLayerID, Qe_Int iX, Qe_Int iY);
    Qe_Bool GetLayerPosition(Qe_UInt uiLayerID, Qe_Int& riX, Qe_Int& riY) const;
    Qe_Bool SetLayerVisibleSize(Qe_UInt uiLayerID, Qe_UInt uiWidth, Qe_UInt uiHeight);
    Qe_Bool GetLayerVisibleSize(Qe_UInt uiLayerID, Qe_UInt& ruiWidth, Qe_UInt& ruiHeight) const;
    Qe_Bool SetLayerVisiblePos(Qe_UInt uiLayerID, Qe_Int iX, Qe_Int iY);
    Qe_Bool SetLayerAlpha(Qe_UInt uiLayerID, Qe_UByte ubAlpha);
    Qe_UByte GetLayerAlpha(Qe_UInt uiLayerID) const;
    Qe_Bool SetLayerChromaKey(Qe_UInt uiLayerID, Qe_Bool bActive, Qe_UInt uiChromaKey,
                              Qe_UByte ubChromaKeyAlpha);
    Qe_Bool GetLayerChromaKey(Qe_UInt uiLayerID, Qe_Bool& rbActive, Qe_UInt& ruiChromaKey,
                              Qe_UByte& rubChromaKeyAlpha) const;
    Qe_Bool GetLayerBufferSize(Qe_UInt uiLayerID, Qe_UInt& ruiWidth, Qe_UInt& ruiHeight,
                               Qe_UByte& rubBytesPerPixel) const;
    void* GetRenderBuffer(Qe_UInt uiLayerID) const;
    void* GetDisplayBuffer(Qe_UInt uiLayerID) const;
    Qe_Bool IsLayerModified(Qe_UInt uiLayerID) const;
    // Damages the layer's area in the wrapper and marks the layer modified.
    void InvalidateLayer(Qe_UInt uiLayerID);
    // Moves every non-main layer with a connected object to that object's drawn position.
    void UpdateLayerPositions();
    // Connects an object to a non-main layer (null disconnects); an occupied layer is refused.
    void SetObjectForLayerID(Qe_UInt uiLayerID, CGUIObject* pkObject);

    void SetGlobalAlpha(Qe_UByte ubAlpha) { m_ubGlobalAlpha = ubAlpha; }
    Qe_UByte GetGlobalAlpha() const { return m_ubGlobalAlpha; }
    // Global alpha × alpha / 255, truncated.
    Qe_UByte ApplyGlobalAlpha(Qe_UByte ubAlpha) const;

    static Qe_UByte GetBytesPerPixel(CGUICommonEnums::ImageType_t eImageType);
    Qe_UByte GetBPPFromScreenFormat() const;
    // Attaches the wrapper that draws for this display (not owned).
    void SetGfxWrap(CGfxWrap* pkGfxWrap) { m_pkGfxWrap = pkGfxWrap; }

protected:
    SurfaceMode_t m_eSurfaceMode;
    CGUICommonEnums::ImageType_t m_eColorFormat;
    Qe_UInt m_uiWidth;
    Qe_UInt m_uiHeight;
    Qe_UByte m_ubBPP;
    Qe_UInt m_uiBufferCount;
    void** m_ppkBuffers;
    Qe_Bool m_bResizable;
    Qe_Bool m_bNeedsManualMerge;
    Qe_Bool m_bSupportsCopy;
    Qe_TArray<LayerConfiguration_t> m_akLayers;
    Qe_UInt m_uiActiveLayerID;
    Qe_UInt m_uiActiveLayerIndex;
    CGfxWrap* m_pkGfxWrap;
    Qe_Int m_iMainLayerID;
    Qe_UByte m_ubGlobalAlpha;
    Qe_Bool m_bVSyncEnabled;

private:
    // The index of a non-main layer with that ID; false for the main layer's ID and unknown IDs.
    Qe_Bool GetSecondaryLayerIndex(Qe_UInt uiLayerID, Qe_UInt& ruiIndex) const;
    // Copies a buffer count and buffer pointers into a layer, refusing more than the layer holds.
    Qe_Bool SetLayerBuffers(LayerConfiguration_t& rkLayer, Qe_UInt uiBufferCount, void** ppkBuffers,
                            Qe_UInt uiPointersToCopy, const Qe_Char* pcCaller, Qe_Int iLine);
    // Makes a layer the active one and tells the wrapper.
    void ActivateLayer(Qe_UInt uiIndex, Qe_Bool bMarkAsModified);
};

#endif // GFXENV_H
