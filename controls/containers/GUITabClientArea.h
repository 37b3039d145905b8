// The part of a tab container that holds the pages, in page order. It takes only tab items and has
// its container rebuild the tab buttons whenever a page comes or goes.
#ifndef GUITABCLIENTAREA_H
#define GUITABCLIENTAREA_H

#include "core/GUICompositeObject.h"

class CGUITabContainer;
class CGUITabItem;

class CGUITabClientArea : public CGUICompositeObject
{
public:
    // Belongs to no container until SetContainer.
    CGUITabClientArea();
    // The parent is its container when it is a tab container.
    CGUITabClientArea(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                      const Qe_Value& vHeight, const ObjectHandle_t& eID = NO_HANDLE);
    ~CGUITabClientArea() override;

    // Class ID -67, class version 1 (reads 0 and 1): the pages only.
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

    // False for null and for anything but a page (nothing added, nothing refreshed).
    Qe_Bool AddObject(CGUIObject* pkObject) override;
    virtual Qe_Bool AddObject(CGUITabItem* pkTabItem);
    void RemoveObject(CGUIObject* pkObject) override;

    void SetContainer(CGUITabContainer* pkTabContainer) { m_pkTabContainer = pkTabContainer; }
    CGUITabContainer* GetContainer() const { return m_pkTabContainer; }
    // The container's buttons follow the pages.
    void Refresh();

private:
    CGUITabContainer* m_pkTabContainer;
};

#endif // GUITABCLIENTAREA_H
