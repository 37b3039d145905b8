// The resource manager: the registry through which the framework names its images, fonts, sounds,
// general resources and colours by ID.
//
// For now this holds the single instance reached through the component registry and the font
// registrations the font wrapper uses when it changes a font (path, size, style and permanence per
// font ID). Request counting, loading and the other kinds come with the resources layer.
#ifndef GUIRESOURCEMANAGER_H
#define GUIRESOURCEMANAGER_H

#include "FntWrap.h"
#include "GUIComponentManager.h"
#include "GUIResourceIDs.h"
#include "Qe_String.h"
#include "Qe_Types.h"

class CGUIResourceManager
{
public:
    // Makes the single instance and registers it, unless the registry holds one.
    static void CreateInstance()
    {
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        if (!rkRegistry.HasResourceManager())
        {
            rkRegistry.SetResourceManager(new CGUIResourceManager());
        }
    }

    // Has the registry delete the instance.
    static void DeleteInstance() { CGUIComponentManager::GetInstance().DeleteResourceManager(); }

    ~CGUIResourceManager() {}

    // Releases the images still loaded and the background loader; called by the root's destructor
    // before the resource file handler's DeInit. Nothing is loaded through this manager yet.
    void DeInit() {}

    // The image prefetch step of each main-loop pass. Without a background image loader (none can be
    // made yet) it does nothing.
    void PrefetchNow() {}

    // Registers the font file for the ID; ID 0 and IDs outside the font table are ignored.
    void RegisterFontResource(const Qe_String& kPath, FontResource_t eID, Qe_UInt uiSize,
                              CFntWrap::GUIFont_t eStyle, Qe_Bool bPermanent)
    {
        Qe_UInt uiIndex = 0;
        if (!FontIndex(eID, uiIndex))
        {
            return;
        }
        m_akFonts[uiIndex].kPath = kPath;
        m_akFonts[uiIndex].uiSize = uiSize;
        m_akFonts[uiIndex].eStyle = eStyle;
        m_akFonts[uiIndex].bPermanent = bPermanent;
    }

    Qe_Bool IsFontPermanent(FontResource_t eID) const
    {
        Qe_UInt uiIndex = 0;
        return FontIndex(eID, uiIndex) && m_akFonts[uiIndex].bPermanent;
    }

    Qe_String GetFontPath(FontResource_t eID) const
    {
        Qe_UInt uiIndex = 0;
        return FontIndex(eID, uiIndex) ? m_akFonts[uiIndex].kPath : Qe_String();
    }

    Qe_UInt GetFontSize(FontResource_t eID) const
    {
        Qe_UInt uiIndex = 0;
        return FontIndex(eID, uiIndex) ? m_akFonts[uiIndex].uiSize : 0;
    }

    CFntWrap::GUIFont_t GetFontStyle(FontResource_t eID) const
    {
        Qe_UInt uiIndex = 0;
        return FontIndex(eID, uiIndex) ? m_akFonts[uiIndex].eStyle : CFntWrap::FNT_NORMAL;
    }

private:
    struct FontEntry_t
    {
        Qe_String kPath;
        Qe_UInt uiSize = 0;
        CFntWrap::GUIFont_t eStyle = CFntWrap::FNT_NORMAL;
        Qe_Bool bPermanent = false;
    };

    // Font table index of an ID (ID + 2); false for ID 0 and IDs outside the table.
    static Qe_Bool FontIndex(FontResource_t eID, Qe_UInt& ruiIndex)
    {
        ruiIndex = static_cast<Qe_UInt>(eID) + 2u;
        return eID != DUMMY_FONT && ruiIndex < cuiNOFFontResources;
    }

    CGUIResourceManager() {}
    CGUIResourceManager(const CGUIResourceManager&) = delete;
    CGUIResourceManager& operator=(const CGUIResourceManager&) = delete;

    FontEntry_t m_akFonts[cuiNOFFontResources];
};

#endif // GUIRESOURCEMANAGER_H
