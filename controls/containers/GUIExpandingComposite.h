// A collapsible section: a headline bar (a check box labelled with the headline) above a content
// container that stacks what is added to the section. A click on the headline collapses the section to
// the bar or expands it again, at once or as a linear height animation on the 25 ms timer; the parent's
// layouter then lays out again, so sections stacked by a layouter close up. The container keeps its
// height; collapsing only shrinks the section, which clips it.
#ifndef GUIEXPANDINGCOMPOSITE_H
#define GUIEXPANDINGCOMPOSITE_H

#include "core/GUICompositeObject.h"
#include "dynamics/animations/GUIEasing.h"
#include "core/GUIResourceIDs.h"

class CGUICheckBox;
class CGUIExpandingCompositeBehaviour;
class CGUIRepositionCompositeObject;

class CGUIExpandingComposite : public CGUICompositeObject
{
public:
    static const Qe_Char* const XMLTAG_GUIEXPANDINGCOMPOSITE;

    // Headline "Headline".
    CGUIExpandingComposite();
    CGUIExpandingComposite(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                           const Qe_Value& vWidth, const Qe_Value& vHeight, const Qe_String& kHeadline,
                           const ObjectHandle_t& eID = NO_HANDLE);
    CGUIExpandingComposite(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Qe_String& kHeadline,
                           const ObjectHandle_t& eID = NO_HANDLE);
    ~CGUIExpandingComposite() override;

    // Class ID -26, class version 2 (reads 1 and 2). The button is written without its behaviour and
    // gets a new one afterwards; a section read from a stream starts expanded. The streamed button and
    // container are the first check box and the first reposition container among the children,
    // wherever they stand; other children stay where they are, and only a missing part is made.
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;
    // A change re-places the button and the container.
    void SetWidth(const Qe_Value& vWidth) override;
    void SetHeight(const Qe_Value& vHeight) override;
    // Once the button and the container are the section's two children, objects go into the container.
    Qe_Bool AddObject(CGUIObject* pkObject) override;
    // The button or the container taken out of the section (deleted through the tree, or moved to
    // another parent) is no longer the section's: it is forgotten, and the section goes on without it.
    void RemoveObject(CGUIObject* pkObject) override;
    // One step of the collapse or expand animation.
    void DoAnimate(const Qe_Value& vTimes) override;

    // Collapses when expanded, expands when collapsed (at once, or by starting the animation).
    void Expand();
    Qe_Bool IsExpanded() const { return m_bExpanded; }

    // The headline height is not measured again (SetFontID does that).
    void SetHeadline(const Qe_String& kHeadline);
    Qe_String GetHeadline() const { return m_kHeadline; }
    void SetFontID(const FontResource_t& eFontID);
    FontResource_t GetFontID() const { return m_eFontID; }
    void SetImages(const ImageResource_t& eImageCollapsed, const ImageResource_t& eImageExpanded);
    void GetImages(ImageResource_t& eImageCollapsed, ImageResource_t& eImageExpanded) const;
    void SetAnimated(const Qe_Bool& bAnimated) { m_bAnimated = bAnimated; }
    Qe_Bool GetAnimated() const { return m_bAnimated; }
    void SetAnimationDuration(const Qe_UInt& uiDurationCollapse, const Qe_UInt& uiDurationExpand);
    void GetAnimationDuration(Qe_UInt& uiDurationCollapse, Qe_UInt& uiDurationExpand) const;

    CGUICheckBox* GetExpandButton() const { return m_pkExpandButton; }
    CGUIRepositionCompositeObject* GetContainer() const { return m_pkContainer; }

private:
    void Init();
    void UpdateElements();
    void AttachBehaviour();
    void ApplyButtonImages();
    // The headline bar's height: at least 16.
    Qe_Value BarHeight() const;
    // The parent's layouter lays out again and the parent redraws its children.
    void RelayoutParent();

    Qe_String m_kHeadline;
    FontResource_t m_eFontID;
    ImageResource_t m_eImageCollapsed;
    ImageResource_t m_eImageExpanded;
    Qe_Bool m_bAnimated;
    Qe_UInt m_uiDurationCollapse;
    Qe_UInt m_uiDurationExpand;
    CGUICheckBox* m_pkExpandButton;
    CGUIRepositionCompositeObject* m_pkContainer;
    CGUIExpandingCompositeBehaviour* m_pkExpandBehaviour;
    Qe_Bool m_bExpanded;
    CGUIEasing m_kEasing;
    Qe_Value m_vElapsedTime;
    Qe_Value m_vCurrentDuration;
    Qe_Value m_vEaseHeightStart;
    Qe_Value m_vEaseHeightEnd;
    Qe_Value m_vHeadlineHeight;
};

#endif // GUIEXPANDINGCOMPOSITE_H
