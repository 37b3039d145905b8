// The resource manager: the registry through which the framework names its images, fonts, sounds,
// general resources and colours by ID.
//
// For now this holds the single instance reached through the component registry, the font
// registrations the font wrapper uses when it changes a font (path, size, style and permanence per
// font ID) and the request counts of fonts. The other kinds come with the resources layer.
#ifndef GUIRESOURCEMANAGER_H
#define GUIRESOURCEMANAGER_H

#include "FntWrap.h"
#include "GUIComponentManager.h"
#include "GUIResourceIDs.h"
#include "GUITrace.h"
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

    // Counts one request; the first one loads the font through the registered font wrapper. ID 0 is
    // ignored, an ID outside the font table is logged.
    void RequestFontResource(FontResource_t eID)
    {
        Qe_UInt uiIndex = 0;
        if (!RequestedFontIndex(eID, "CGUIResourceManager::RequestFontResource: Invalid font ID ", __LINE__,
                                uiIndex))
        {
            return;
        }
        if (m_akFonts[uiIndex].uiRequests++ == 0 && CGUIComponentManager::GetInstance().HasFntWrap())
        {
            CGUIComponentManager::GetInstance().GetFntWrap().LoadFont(eID);
        }
    }

    // Releases one request (never below 0); the font is unloaded when none is left and it is not
    // permanent. ID 0 is ignored, an ID outside the font table is logged.
    void FreeFontResource(FontResource_t eID)
    {
        Qe_UInt uiIndex = 0;
        if (!RequestedFontIndex(eID, "CGUIResourceManager::FreeFontResource: Invalid font ID ", __LINE__,
                                uiIndex))
        {
            return;
        }
        FontEntry_t& rkFont = m_akFonts[uiIndex];
        if (rkFont.uiRequests == 0)
        {
            return;
        }
        if (--rkFont.uiRequests == 0 && !rkFont.bPermanent &&
            CGUIComponentManager::GetInstance().HasFntWrap())
        {
            CGUIComponentManager::GetInstance().GetFntWrap().UnloadFont(eID);
        }
    }

private:
    struct FontEntry_t
    {
        Qe_String kPath;
        Qe_UInt uiSize = 0;
        CFntWrap::GUIFont_t eStyle = CFntWrap::FNT_NORMAL;
        Qe_Bool bPermanent = false;
        Qe_UInt uiRequests = 0;
    };

    // The font table index of a requested or freed ID; false for ID 0, and, with the error line,
    // for an ID outside the table.
    static Qe_Bool RequestedFontIndex(FontResource_t eID, const Qe_Char* pcError, Qe_Int iLine,
                                      Qe_UInt& ruiIndex)
    {
        if (eID == DUMMY_FONT)
        {
            return false;
        }
        if (!FontIndex(eID, ruiIndex))
        {
            CGUIComponentManager::GetInstance().GetTrace().Log(
                "ERROR: ", Qe_String(pcError) + Qe_String(static_cast<Qe_Int>(eID)) + ".\n", __FILE__,
                Qe_String(iLine));
            return false;
        }
        return true;
    }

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
