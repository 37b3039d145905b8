// The group container: a composite that draws a group frame around its children, a rectangle of
// lines inset by a margin whose top edge is interrupted by a label (the group's title). It does not
// place its children; with auto size on it grows to hold each child that is added (keeping a padding
// inside the frame), and never shrinks.
//
// The label is a text element owned by the container and placed by its own relative position; it
// is not a child object.
//
// Its float settings ignore a value that is not finite (NaN, an infinity), as the geometry setters
// do: a dialog file cannot hold one, so the export would fail.
#ifndef GUIGROUPCONTAINER_H
#define GUIGROUPCONTAINER_H

#include "core/GUICompositeObject.h"
#include "core/GUIResourceIDs.h"

class CGUIText;

class CGUIGroupContainer : public CGUICompositeObject
{
public:
    static const Qe_Char* const XMLTAG_GUIGROUPCONTAINER;

    // An empty single-line label at (0, 0).
    CGUIGroupContainer();
    CGUIGroupContainer(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                       const Qe_Value& vHeight, const ObjectHandle_t& eID = NO_HANDLE);
    CGUIGroupContainer(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID = NO_HANDLE);
    ~CGUIGroupContainer() override;

    // Class ID -61, class version 1; the label is streamed as a text object (type 0: none).
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;
    // The frame, with the label in the gap of its top edge.
    Qe_Bool DoDraw() override;
    // With auto size, grows to hold the child inside margin and padding.
    Qe_Bool AddObject(CGUIObject* pkObject) override;

    CGUIText* GetLabel() const { return m_pkLabel; }
    void SetLabel(const Qe_String& kString);
    // An ID the localisation does not know is logged and used all the same.
    void SetLabel(const TextResource_t& eTextID);
    // Takes the text object (null: no label, the top edge is not drawn).
    void SetText(CGUIText* pkText);
    void SetFrameMarginX(const Qe_Value& vMargin);
    void SetFrameMarginY(const Qe_Value& vMargin);
    void SetFrameMargin(const Qe_Value& vMarginX, const Qe_Value& vMarginY);
    Qe_Value GetFrameMarginX() const { return m_vFrameMarginX; }
    Qe_Value GetFrameMarginY() const { return m_vFrameMarginY; }
    // ARGB.
    void SetFrameColor(const Qe_UInt& uiFrameColor);
    Qe_UInt GetFrameColor() const { return m_uiFrameColor; }
    // Acts on later AddObject calls only.
    void SetAutoSize(const Qe_Bool& bAutoSize) { m_bAutoSize = bAutoSize; }
    Qe_Bool GetAutoSize() const { return m_bAutoSize; }

private:
    void Init();
    void DeInit();

    Qe_Value m_vFrameMarginX;
    Qe_Value m_vFrameMarginY;
    Qe_Value m_vFramePaddingX;
    Qe_Value m_vFramePaddingY;
    Qe_UInt m_uiFrameColor;
    CGUIText* m_pkLabel;
    Qe_Bool m_bAutoSize;
};

#endif // GUIGROUPCONTAINER_H
