/*
 * Loads a resource set: Do picks the loader for the stored resource type and hands it the set
 * name, first appending the stream reader's file suffix when the resource manager does not predict
 * extensions. A successful image or font load is followed by a redraw of the whole GUI if one has
 * been created. Any exception thrown while loading is caught and logged. Streaming stores the type
 * as an integer and the name as a string under the two element names defined here.
 */
#include "dynamics/commands/GUISwitchResourceSetsCmd.h"

#include "core/GUI.h"
#include "core/GUIComponentManager.h"
#include "streaming/GUIFactory.h"
#include "streaming/GUILocalisationHandler.h"
#include "streaming/GUIProperties.h"
#include "resources/GUIResourceManager.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/utils/GUITrace.h"

const Qe_Char* const CGUISwitchResourceSetsCmd::XMLTAG_RESOURCETYPE = "ResourceType";
const Qe_Char* const CGUISwitchResourceSetsCmd::XMLTAG_RESOURCESETNAME = "ResourceSetName";

namespace
{
// GetInstance is reached only after IsCreated confirms the GUI exists, so a load with no GUI yet
// simply skips the redraw.
void InvalidateScreen()
{
    if (CGUI::IsCreated())
    {
        CGUI::GetInstance().InvalidateArea();
    }
}
} // namespace

// The default is images with an empty set name, until ReadFromStream fills both fields.
CGUISwitchResourceSetsCmd::CGUISwitchResourceSetsCmd()
    : CGUICommand(0, 0, true), m_eResourceType(RT_IMAGE), m_kResourceSetName()
{
    SetXMLTag("GUISwitchResourceSetsCmd");
}

CGUISwitchResourceSetsCmd::CGUISwitchResourceSetsCmd(ResourceType_t eResourceType, Qe_String kResourceSetName)
    : CGUICommand(0, 0, true), m_eResourceType(eResourceType), m_kResourceSetName(kResourceSetName)
{
    SetXMLTag("GUISwitchResourceSetsCmd");
}

CGUISwitchResourceSetsCmd::~CGUISwitchResourceSetsCmd() {}

void CGUISwitchResourceSetsCmd::Do()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    try
    {
        // Works on a copy so the stored name never gets a suffix and WriteToStream writes it back
        // unchanged.
        Qe_String kFileName = m_kResourceSetName;
        CGUIResourceManager& rkResources = rkRegistry.GetResourceManager();
        // The suffix is added only when the manager predicts no extension and the set is not a
        // text set; for example, with a reader suffix such as ".res", the name "Night" becomes
        // "Night.res".
        if (!rkResources.GetPredictResourceFileExtension() && m_eResourceType != RT_TEXT)
        {
            rkRegistry.GetTrace().Log(
                "DEBUG: ", "Adding default extension of StreamReader to resource-set.\n", "", "");
            kFileName += CGUIStreamReader::GetInstance().GetFileSuffix();
        }
        switch (m_eResourceType)
        {
            case RT_IMAGE:
                rkResources.RegisterImageResourcesFromFile(kFileName);
                // Images and fonts change what is drawn, so the screen is invalidated after they
                // load; the other types leave the display as it is.
                InvalidateScreen();
                break;
            case RT_FONTRES:
                rkResources.RegisterFontResourcesFromFile(kFileName);
                InvalidateScreen();
                break;
            case RT_SOUND:
                rkResources.RegisterSoundResourcesFromFile(kFileName);
                break;
            case RT_TEXT:
                // The language file keeps its own name rule (".lng" for a name without a dot).
                rkRegistry.GetLocalisationHandler().LoadLocalisationFile(m_kResourceSetName);
                break;
            case RT_PROPERTY:
                rkRegistry.GetProperties().ReadGlobalPropertiesFromFile(kFileName);
                break;
            case RT_GENERAL:
                rkResources.RegisterGeneralResourcesFromFile(kFileName);
                break;
            // A type value beyond RT_GENERAL, which a stream can supply, loads nothing and logs
            // nothing.
            default:
                break;
        }
    }
    catch (...)
    {
        // Exceptions are not rethrown. A loader that throws also skips the redraw that would have
        // followed it.
        rkRegistry.GetTrace().Log("ERROR: ", "error occured during resource switch.\n", "GUISwitchResourceSetsCmd",
                                  Qe_String(__LINE__));
    }
}

void CGUISwitchResourceSetsCmd::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    ReadStreamingHeader(SWITCHRESOURCESETS_CMD_CLASS_VERSION, 0);
    // Any integer is accepted here; a value outside the enum makes Do do nothing.
    m_eResourceType = static_cast<ResourceType_t>(rkReader.ReadInt(XMLTAG_RESOURCETYPE));
    m_kResourceSetName = rkReader.ReadString(XMLTAG_RESOURCESETNAME);
    CGUICommand::ReadFromStream();
}

void CGUISwitchResourceSetsCmd::WriteToStream(Qe_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, CMD_SWITCH_RESOURCESETS,
                         SWITCHRESOURCESETS_CMD_CLASS_VERSION);
    // The type is stored as its integer value and cast back on reading, so the enumerators must
    // keep their numbers for files that already exist.
    rkWriter.WriteInt(static_cast<Qe_Int>(m_eResourceType), XMLTAG_RESOURCETYPE);
    rkWriter.WriteString(m_kResourceSetName, XMLTAG_RESOURCESETNAME);
    CGUICommand::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
