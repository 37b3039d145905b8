// One page of a tab container: a composite holding the page's controls, with a title given as a plain
// string or as a localised text ID. The title becomes the label of the page's tab button at the
// container's next button update.
#ifndef GUITABITEM_H
#define GUITABITEM_H

#include "core/GUICompositeObject.h"
#include "core/GUIResourceIDs.h"

class CGUITabItem : public CGUICompositeObject
{
public:
    static const Qe_Char* const XMLTAG_GUITABITEM;

    // Title "Headline"; the page keeps the composite's XML tag.
    CGUITabItem();
    CGUITabItem(const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth, const Qe_Value& vHeight,
                const Qe_String& kHeadline, const ObjectHandle_t& eID = NO_HANDLE);
    CGUITabItem(const CGUIRect& kRect, const Qe_String& kHeadline, const ObjectHandle_t& eID = NO_HANDLE);
    CGUITabItem(const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth, const Qe_Value& vHeight,
                const TextResource_t& eHeadline, const ObjectHandle_t& eID = NO_HANDLE);
    CGUITabItem(const CGUIRect& kRect, const TextResource_t& eHeadline, const ObjectHandle_t& eID = NO_HANDLE);
    ~CGUITabItem() override;

    // Class ID -53, class version 1 (reads 0 and 1). A page read into a client area refreshes its buttons.
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

    void SetText(const Qe_String& kText);
    void SetText(const TextResource_t& eTextID);
    // The localised text in text-ID mode, else the plain title.
    Qe_String GetText() const;

private:
    Qe_Bool m_bUseTextID;
    Qe_String m_kText;
    TextResource_t m_eTextID;
};

#endif // GUITABITEM_H
