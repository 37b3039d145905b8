// The layer container: binds a subtree to one layer of the graphics environment. While its children
// are drawn, the environment's active layer is the container's layer and the drawing origin is the
// container's top-left corner, so the children land in the layer's own buffer; afterwards the
// previous layer and origin are restored exactly (containers may nest). At every redraw it also
// tells the environment which part of the layer is visible (the container's size, optionally clipped
// by its ancestors) and where.
//
// A layer can carry content that the interface does not draw (user content): the container then only
// reserves the place and, when no real layer is bound, draws a placeholder (grey with a red diagonal).
// A layer ID the environment does not know, its main layer and the null environment leave the
// container inactive: its children are drawn in place, like those of any composite.
#ifndef GUILAYERCONTAINER_H
#define GUILAYERCONTAINER_H

#include "core/GUICompositeObject.h"

class CGUILayerContainer : public CGUICompositeObject
{
public:
    static const Qe_Char* const XMLTAG_GUILAYERCONTAINER;

    CGUILayerContainer();
    CGUILayerContainer(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                       const Qe_Value& vHeight, const ObjectHandle_t& eID = NO_HANDLE);
    CGUILayerContainer(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID = NO_HANDLE);
    // Hides the layer and releases it.
    ~CGUILayerContainer() override;

    // Class ID -65, class version 3 (0 to 3 are read: "ApplyClipping" from 2, the comment tags from 3
    // on). The layer is hidden after reading; it shows at the first drawing.
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;
    // Switches to the layer and its origin (and draws the placeholder where it applies).
    Qe_Bool DoDraw() override;
    // The layer follows the container's visibility.
    void SetInvisible(const Qe_Bool& bInvisible) override;
    using CGUICompositeObject::SetInvisible;
    // Draws the subtree and reports the layer's visible part. Without a layer of its own it draws as a
    // plain composite, within the given clip.
    void HandleDraw(const CGUIRect& kClipRect) override;
    // Restores the layer and origin of before DoDraw.
    Qe_Bool DoPostDraw() override;

protected:
    // None: the subtree may draw onto a layer of its own.
    void AddOpaqueCover(std::vector<CGUIRect>& rakCover, const CGUIRect& kClip) const override;

public:
    void SetLayerID(const Qe_UInt& uiLayerID);
    Qe_UInt GetLayerID() const { return m_uiLayerID; }
    void SetUserContent(const Qe_Bool& bUserContent) { m_bUserContent = bUserContent; }
    Qe_Bool GetUserContent() const { return m_bUserContent; }
    void SetApplyClipping(const Qe_Bool& bApplyClipping) { m_bApplyClipping = bApplyClipping; }
    Qe_Bool GetApplyClipping() const { return m_bApplyClipping; }
    // Whether the container is bound to a layer of the environment other than the main layer.
    Qe_Bool IsLayerActive() const { return m_bLayerActive; }

private:
    void Init();
    void CheckLayerID();
    // Clears the layer's connected object when it is this container.
    void ReleaseLayer();

    Qe_Bool m_bLayerActive;
    Qe_UInt m_uiLayerID;
    Qe_Bool m_bUserContent;
    Qe_Bool m_bApplyClipping;
    Qe_Value m_vRenderingXPos;
    Qe_Value m_vRenderingYPos;
    Qe_UInt m_uiCurrentActiveLayer;
};

#endif // GUILAYERCONTAINER_H
