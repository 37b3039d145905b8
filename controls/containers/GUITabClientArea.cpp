#include "controls/containers/GUITabClientArea.h"

#include "streaming/GUIFactory.h"
#include "controls/containers/GUITabContainer.h"
#include "controls/containers/GUITabItem.h"

namespace
{
const Qe_Int ciTabClientAreaClassID = -67;
const Qe_UInt cuiTabClientAreaClassVersion = 1;
const Qe_UInt cuiTabClientAreaMinClassVersion = 0;
} // namespace

CGUITabClientArea::CGUITabClientArea() : m_pkTabContainer(nullptr) {}

CGUITabClientArea::CGUITabClientArea(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                                     const Qe_Value& vWidth, const Qe_Value& vHeight, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID),
      m_pkTabContainer(dynamic_cast<CGUITabContainer*>(pkParent))
{
}

CGUITabClientArea::~CGUITabClientArea() {}

Qe_Bool CGUITabClientArea::AddObject(CGUIObject* pkObject)
{
    CGUITabItem* pkTabItem = dynamic_cast<CGUITabItem*>(pkObject);
    if (pkTabItem == nullptr)
    {
        return false;
    }
    return AddObject(pkTabItem);
}

Qe_Bool CGUITabClientArea::AddObject(CGUITabItem* pkTabItem)
{
    const Qe_Bool bAdded = CGUICompositeObject::AddObject(pkTabItem);
    Refresh();
    return bAdded;
}

void CGUITabClientArea::RemoveObject(CGUIObject* pkObject)
{
    CGUICompositeObject::RemoveObject(pkObject);
    Refresh();
}

void CGUITabClientArea::Refresh()
{
    if (m_pkTabContainer != nullptr)
    {
        m_pkTabContainer->RefreshButtons();
    }
}

void CGUITabClientArea::ReadFromStream()
{
    ReadStreamingHeader(cuiTabClientAreaClassVersion, cuiTabClientAreaMinClassVersion);
    CGUICompositeObject::ReadFromStream();
}

void CGUITabClientArea::WriteToStream(Qe_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, ciTabClientAreaClassID, cuiTabClientAreaClassVersion);
    CGUICompositeObject::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
