// The switch-resource-sets command: loads another set of resources of one kind (images, fonts, sounds,
// texts, global properties or general resources) from a file, for example to change the language or
// the skin of the interface at run time. After an image or font switch the whole screen is redrawn.
#ifndef GUISWITCHRESOURCESETSCMD_H
#define GUISWITCHRESOURCESETSCMD_H

#include "core/GUICommand.h"
#include "base/Qe_String.h"

// The kinds of resource a resource set can hold.
enum ResourceType_t : Qe_Int
{
    RT_IMAGE = 0,
    RT_FONTRES = 1,
    RT_SOUND = 2,
    RT_TEXT = 3,
    RT_PROPERTY = 4,
    RT_GENERAL = 5
};

class CGUISwitchResourceSetsCmd : public CGUICommand
{
public:
    static constexpr Qe_UInt SWITCHRESOURCESETS_CMD_CLASS_VERSION = 1;
    static const Qe_Char* const XMLTAG_RESOURCETYPE;
    static const Qe_Char* const XMLTAG_RESOURCESETNAME;

    CGUISwitchResourceSetsCmd();
    CGUISwitchResourceSetsCmd(ResourceType_t eResourceType, Qe_String kResourceSetName);
    ~CGUISwitchResourceSetsCmd() override;

    ResourceType_t GetResourceType() const { return m_eResourceType; }
    const Qe_String& GetResourceSetName() const { return m_kResourceSetName; }

    // A set that cannot be loaded is logged; the command itself never fails.
    void Do() override;
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

private:
    ResourceType_t m_eResourceType;
    Qe_String m_kResourceSetName;
};

#endif // GUISWITCHRESOURCESETSCMD_H
