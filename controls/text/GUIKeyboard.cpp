/*
 * Builds an on-screen keyboard as four page containers of buttons read from a keyboard-layout
 * file, and keeps the buttons' images, font and label colours in step with the keyboard's own
 * settings. A layout resource set through SetLayout is handed to KeyboardLayoutInterpreter, whose
 * Interpret calls LoadLayout with the opened file. LoadLayout picks an XML or binary reader, and
 * BuildFromStream then replaces all children with fresh pages filled from a version-1 or version-2
 * layout. Rows become buttons through CreateKeyboardRow and CreateKeyboardButton, which turn
 * special words into key codes and page words into buttons that switch the visible page. Existing
 * buttons show new images, font or colours only after UpdateButtons runs, and SetImages alone does
 * not call it.
 */
#include "controls/text/GUIKeyboard.h"

#include "controls/buttons/GUIButton.h"
#include "core/GUIComponentManager.h"
#include "base/GUIException.h"
#include "streaming/GUIFactory.h"
#include "core/GUIFileSysWrap.h"
#include "resources/GUIGeneralResourceManager.h"
#include "dynamics/behaviours/GUIKeyboardBehaviour.h"
#include "dynamics/layouters/GUILayouterPercentage.h"
#include "controls/text/GUIOnscreenKeyboardLayout.h"
#include "resources/GUIResourceFileHandler.h"
#include "resources/GUIResourceManager.h"
#include "dynamics/commands/GUISetObjectStateCmd.h"
#include "core/GUIStreamReader.h"
#include "streaming/GUIStreamReaderBinary.h"
#include "streaming/GUIStreamReaderXML.h"
#include "core/GUIStreamWriter.h"
#include "controls/text/GUIText.h"
#include "core/utils/GUITrace.h"

#include <memory>
#include <vector>

namespace
{
// ReadFromStream accepts versions 1 to 3; WriteToStream always writes the version-3 layout.
const Qe_UInt cuiClassVersion = 3;
const Qe_UInt cuiOldestClassVersion = 1;
const Qe_Char* const cpcXMLTag = "GUIKeyboard";
const Qe_Char* const cpcStructureTag = "GUIKeyboard";
const Qe_Char* const cpcFileName = "GUIKeyboard";
const Qe_Char* const cpcLoader = "CGUIKeyboard::LoadLayout";

typedef CGUIOnscreenKeyboardLayout Layout_t;

// The page containers in building order, which is also the order of the layout file's pages.
const ObjectHandle_t caePageIDs[4] = {OBJ_KEYBOARD_LAYOUT_ABC_CAPITAL, OBJ_KEYBOARD_LAYOUT_ABC,
                                      OBJ_KEYBOARD_LAYOUT_123, OBJ_KEYBOARD_LAYOUT_SYM};

CGUIComponentManager& Registry()
{
    return CGUIComponentManager::GetInstance();
}

// Logs through the component manager's trace, tagged with this file's name and the number passed
// in.
void LogError(const Qe_String& kMessage, Qe_UInt uiLine)
{
    Registry().GetTrace().Log("ERROR: ", kMessage, cpcFileName, Qe_String(uiLine));
}

// Builds a string of length 1 from a single UTF-16 code unit; the terminator in the array is not
// counted.
Qe_String OneUnit(Qe_UTF16 wcUnit)
{
    const Qe_UTF16 awcText[2] = {wcUnit, 0};
    return Qe_String(awcText, 1);
}

// The special words of a layout entry and what they become.
struct SpecialKey_t
{
    const Qe_Char* pcWord;
    const Qe_String* pkLabel;
    Qe_UInt uiCode;
};
// Each special word maps to the label its button shows and the key code it sends: BACK sends 8,
// SPACE 32, ENTER 13. EntryOfKey looks these up by code, CreateKeyboardButton by word.
const SpecialKey_t cakSpecialKeys[] = {{"BACK", &CGUIKeyboard::ms_kBackspace, 8},
                                       {"SPACE", &CGUIKeyboard::ms_kSpace, 32},
                                       {"ENTER", &CGUIKeyboard::ms_kEnter, 13}};

// The layout entry a version-2 key stands for. The file gives each key a type and a code besides its
// label; the button makers understand entries only, so page keys become their page word, the
// backspace, space and enter keys their special word, and an empty label the character of the code
// (as the layout file defines it). Any other key keeps its label.
Qe_String EntryOfKey(Qe_UInt uiType, const Qe_String& kLabel, Qe_UInt uiCode)
{
    switch (uiType)
    {
        case Layout_t::KT_PAGE_UPPERCASE:
            return CGUIKeyboard::ms_kABCCapitalLayout;
        case Layout_t::KT_PAGE_LOWERCASE:
            return CGUIKeyboard::ms_kAbcLayout;
        case Layout_t::KT_PAGE_NUMBERS:
            return CGUIKeyboard::ms_k123Layout;
        case Layout_t::KT_PAGE_SYMBOLS:
            return CGUIKeyboard::ms_kSymLayout;
        case Layout_t::KT_SPECIAL_KEY:
            // Special keys are matched by code; a code not in the table, such as 9, breaks out to
            // the label-or-code rule below.
            for (const SpecialKey_t& rkKey : cakSpecialKeys)
            {
                if (uiCode == rkKey.uiCode)
                {
                    return Qe_String(rkKey.pcWord);
                }
            }
            break;
        default:
            break;
    }
    // Only the low 16 bits of the code become the single unit, so a code of 0x12345 gives the unit
    // 0x2345.
    return kLabel.IsEmpty() ? OneUnit(static_cast<Qe_UTF16>(uiCode & 0xFFFFu)) : kLabel;
}

// The labels of one row, with the pointer array the row maker takes.
struct RowLabels_t
{
    explicit RowLabels_t(Qe_UInt uiCount) { akLabels.reserve(uiCount); }
    // Rebuilds the pointer array from akLabels on every call, so it must be called after all
    // labels are pushed; the pointers stay valid only until akLabels changes again.
    Qe_String** Pointers()
    {
        apkLabels.clear();
        for (Qe_String& rkLabel : akLabels)
        {
            apkLabels.push_back(&rkLabel);
        }
        return apkLabels.data();
    }
    std::vector<Qe_String> akLabels;
    std::vector<Qe_String*> apkLabels;
};
} // namespace

// Labels shown on the space, enter and backspace keys, each one UTF-16 unit. The page words below
// serve both as layout entries and as the labels of page keys.
const Qe_String CGUIKeyboard::ms_kSpace = OneUnit(0x2423);
const Qe_String CGUIKeyboard::ms_kEnter = OneUnit(0x23CE);
const Qe_String CGUIKeyboard::ms_kBackspace = OneUnit(0x232B);
const Qe_String CGUIKeyboard::ms_kSymLayout = Qe_String("SYM");
const Qe_String CGUIKeyboard::ms_kABCCapitalLayout = Qe_String("ABC");
const Qe_String CGUIKeyboard::ms_kAbcLayout = Qe_String("abc");
const Qe_String CGUIKeyboard::ms_k123Layout = Qe_String("123");

void KeyboardLayoutInterpreter::Interpret(Qe_File* pkFile)
{
    // With no keyboard attached, the file is ignored. LoadLayout's result is dropped here, so a
    // failure shows only in the log.
    if (m_pkObject != nullptr)
    {
        m_pkObject->LoadLayout(pkFile, m_kFileExtension);
    }
}

// ---------------------------------------------------------------------------------------------------
// Construction

CGUIKeyboard::CGUIKeyboard(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                           const Qe_Value& vWidth, const Qe_Value& vHeight, ObjectHandle_t eTargetObject,
                           const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID)
{
    Init();
    // Init resets the target to NO_HANDLE, so the target must be assigned after it.
    m_eTargetObject = eTargetObject;
}

CGUIKeyboard::CGUIKeyboard() : CGUICompositeObject()
{
    // Images, font and colour slots get their defaults from Init; the layout and target come from
    // the stream.
    Init();
}

CGUIKeyboard::~CGUIKeyboard() {}

void CGUIKeyboard::Init()
{
    // DUMMY_RESOURCE marks a keyboard with no layout loaded yet; SetLayout relies on this to tell
    // stream-built buttons from loaded ones.
    m_eLayout = DUMMY_RESOURCE;
    m_eTargetObject = NO_HANDLE;
    m_eImageNormal = IMG_STDCTRL_KEYBOARDBTN_STANDARD;
    m_eImageHighlighted = IMG_STDCTRL_KEYBOARDBTN_HIGHLIGHTED;
    m_eImagePressed = IMG_STDCTRL_KEYBOARDBTN_PRESSED;
    m_eImageGrayedOut = IMG_STDCTRL_KEYBOARDBTN_GRAYED_OUT;
    m_eImageFocused = IMG_STDCTRL_KEYBOARDBTN_FOCUSED;
    m_eFont = FNT_KEYBOARD;
    // Relies on the colour indices from standard to pressed being consecutive. Each slot starts
    // with the fixed value 0xFF000000 and DUMMY_PROPERTY.
    for (Qe_UInt ui = INDEX_COLOR_STANDARD; ui <= INDEX_COLOR_PRESSED; ++ui)
    {
        AddColorProperty(ui, false, 0xFF000000u, DUMMY_PROPERTY);
    }
    SetXMLTag(cpcXMLTag);
}

// ---------------------------------------------------------------------------------------------------
// Streaming

void CGUIKeyboard::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const Qe_UInt uiVersion = ReadStreamingHeader(cuiClassVersion, cuiOldestClassVersion);
    GeneralResource_t eLayout = DUMMY_RESOURCE;
    // Version 1 stored the target before the base object and version 2 after it. Neither stored a
    // layout or styling, so those keep their current values.
    if (uiVersion == 1)
    {
        m_eTargetObject = rkReader.ReadObjectID("TargetObject");
        CGUICompositeObject::ReadFromStream();
    }
    else if (uiVersion == 2)
    {
        CGUICompositeObject::ReadFromStream();
        m_eTargetObject = rkReader.ReadObjectID("TargetObject");
    }
    else
    {
        // In version 3 the base object, including any buttons it streams as children, comes first.
        // The keyboard's own fields follow between structure tags, in the order WriteToStream
        // writes them.
        CGUICompositeObject::ReadFromStream();
        rkReader.DeleteCommentTag(cpcStructureTag);
        eLayout = rkReader.ReadGeneralResourceID("Layout");
        m_eTargetObject = rkReader.ReadObjectID("TargetObject");
        SetColorProperty(INDEX_COLOR_STANDARD, rkReader.ReadColor("TextColorStandard"));
        SetColorProperty(INDEX_COLOR_HIGHLIGHTED, rkReader.ReadColor("TextColorHighlighted"));
        SetColorProperty(INDEX_COLOR_GRAYEDOUT, rkReader.ReadColor("TextColorGrayedOut"));
        SetColorProperty(INDEX_COLOR_PRESSED, rkReader.ReadColor("TextColorPressed"));
        m_eFont = rkReader.ReadFontID("Font");
        m_eImageNormal = rkReader.ReadImageID("ImageIDNormal");
        m_eImageHighlighted = rkReader.ReadImageID("ImageIDHighlighted");
        m_eImagePressed = rkReader.ReadImageID("ImageIDPressed");
        m_eImageGrayedOut = rkReader.ReadImageID("ImageIDGrayedOut");
        m_eImageFocused = rkReader.ReadImageID("ImageIDFocused");
        rkReader.DeleteCommentTag(Qe_String("/") + cpcStructureTag);
    }
    // Version 1 never calls SetLayout. For versions 2 and 3, a DUMMY_RESOURCE layout is ignored
    // there, and a real one on a keyboard whose buttons already streamed in is only recorded.
    if (uiVersion >= 2)
    {
        SetLayout(eLayout);
    }
    // Restyles whatever buttons now exist with the images, font and colours just read.
    UpdateButtons();
}

void CGUIKeyboard::WriteToStream(Qe_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // GUI_KEYBOARD is the class ID; the base object is passed false and writes no ID of its own.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_KEYBOARD, cuiClassVersion);
    CGUICompositeObject::WriteToStream(false);
    rkWriter.WriteCommentTag(cpcStructureTag);
    // m_eLayout is written even when it is DUMMY_RESOURCE; a later read passes it to SetLayout,
    // which ignores it.
    rkWriter.WriteGeneralResourceID(m_eLayout, "Layout");
    rkWriter.WriteObjectID(m_eTargetObject, "TargetObject");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_STANDARD), "TextColorStandard");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_HIGHLIGHTED), "TextColorHighlighted");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_GRAYEDOUT), "TextColorGrayedOut");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_PRESSED), "TextColorPressed");
    rkWriter.WriteFontID(m_eFont, "Font");
    rkWriter.WriteImageID(m_eImageNormal, "ImageIDNormal");
    rkWriter.WriteImageID(m_eImageHighlighted, "ImageIDHighlighted");
    rkWriter.WriteImageID(m_eImagePressed, "ImageIDPressed");
    rkWriter.WriteImageID(m_eImageGrayedOut, "ImageIDGrayedOut");
    rkWriter.WriteImageID(m_eImageFocused, "ImageIDFocused");
    rkWriter.WriteCommentTag(Qe_String("/") + cpcStructureTag);
    WriteStreamingFooter(bWriteClassID);
}

// ---------------------------------------------------------------------------------------------------
// Layout

void CGUIKeyboard::SetLayout(const GeneralResource_t& eLayout)
{
    if (eLayout == DUMMY_RESOURCE)
    {
        return;
    }
    // Once a layout is recorded here, m_eLayout is no longer DUMMY_RESOURCE, so a later call with
    // a different layout does rebuild the buttons.
    if (m_eLayout == DUMMY_RESOURCE && GetNumberOfChildren() > 0)
    {
        // The buttons came from a stream file: they are the layout already.
        m_eLayout = eLayout;
        return;
    }
    // Setting the current layout again neither reloads nor restyles.
    if (eLayout == m_eLayout)
    {
        return;
    }
    m_eLayout = eLayout;
    // m_eLayout is updated before loading, so a failed load still records the new layout, and a
    // retry with the same layout returns early above.
    LoadLayout(m_eLayout);
    UpdateButtons();
}

void CGUIKeyboard::LoadLayout(const GeneralResource_t& eLayout)
{
    if (eLayout == DUMMY_RESOURCE)
    {
        return;
    }
    CGUIResourceManager& rkResources = Registry().GetResourceManager();
    // The request is held only while the load runs; the built buttons do not keep the layout
    // resource requested.
    rkResources.RequestGeneralResource(eLayout);
    // The request is freed however the load ends.
    struct Release_t
    {
        ~Release_t() { rkManager.FreeGeneralResource(eID); }
        CGUIResourceManager& rkManager;
        GeneralResource_t eID;
    } kRelease{rkResources, eLayout};

    const Qe_String kPath = rkResources.GetGeneralResourcePath(eLayout);
    // An empty path means the resource has no file; the guard still releases the request on this
    // return.
    if (kPath.IsEmpty())
    {
        LogError("layout file not found!\n", 243);
        return;
    }
    // The interpreter carries this keyboard and the file's suffix. Interpret, shown above,
    // forwards the file it is given to LoadLayout(Qe_File*, ...).
    KeyboardLayoutInterpreter kInterpreter(this, Registry().GetFileSystem().GetFileSuffix(kPath));
    Registry().GetGeneralResourceManager().ApplyInterpreter(eLayout, kInterpreter);
}

Qe_Bool CGUIKeyboard::LoadLayout(const Qe_String& rkLayoutFile)
{
    // Opens the file by name and picks the reader by its suffix; a file that cannot be opened
    // reaches the overload below as null and gives false.
    return LoadLayout(
        Registry().GetResourceFileHandler().Open(rkLayoutFile, CGUIResourceFileHandler::BUFFERING_DEFAULT),
        Registry().GetFileSystem().GetFileSuffix(rkLayoutFile));
}

Qe_Bool CGUIKeyboard::LoadLayout(Qe_File* pkFile, const Qe_String& kFileExtension)
{
    if (pkFile == nullptr)
    {
        // A null file returns false before any reader is made.
        return false;
    }
    // The reader is the active one while it lives; "XML" and other spellings read binary.
    std::unique_ptr<CGUIStreamReader> pkReader;
    if (kFileExtension == Qe_String("xml"))
    {
        pkReader.reset(new CGUIStreamReaderXML());
    }
    else
    {
        pkReader.reset(new CGUIStreamReaderBinary());
    }
    Qe_Bool bBuilt = false;
    pkReader->SetStreamingFile(pkFile);
    try
    {
        // Any exception is logged and swallowed. bBuilt then stays false, so the caller learns of
        // the failure only from the result.
        bBuilt = BuildFromStream();
    }
    catch (const CGUIStreamingException& rkException)
    {
        LogError(Qe_String(cpcLoader) + ": Caught a streaming exception." + rkException.Report(), 433);
    }
    catch (...)
    {
        LogError(Qe_String(cpcLoader) + ": Could not read layout.", 438);
    }
    // Runs on every path once the reader is set up, including after a caught exception, so the
    // file is detached and closed once.
    pkReader->ResetStreamingFile();
    Registry().GetResourceFileHandler().Close(pkFile);
    return bBuilt;
}

Qe_Bool CGUIKeyboard::BuildFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag("KeyboardLayout");
    const Qe_Int iVersion = rkReader.ReadInt("Version");
    // Checked before RemoveAllChildren, so an unknown version leaves the current buttons in place;
    // a Version of 3, for example, logs and returns false.
    if (iVersion != 1 && iVersion != 2)
    {
        LogError(Qe_String(cpcLoader) + ": Please select valid keyboard-layout.\n", 426);
        return false;
    }
    // From here on the old pages and buttons are gone, and every page is rebuilt from the file.
    RemoveAllChildren();
    CGUICompositeObject* apkPages[4] = {nullptr, nullptr, nullptr, nullptr};
    CreatePageContainers(apkPages);
    if (iVersion == 1)
    {
        ReadGroups(apkPages);
    }
    else
    {
        ReadPages(apkPages);
    }
    rkReader.DeleteCommentTag("/KeyboardLayout");
    // Only the first container, the capital-letter page, starts visible; page keys switch between
    // the pages afterwards.
    apkPages[2]->SetInvisible(true);
    apkPages[1]->SetInvisible(true);
    apkPages[3]->SetInvisible(true);
    apkPages[0]->SetInvisible(false);
    // One layout pass over all edges fits the new page containers to the keyboard.
    RefreshLayout(CGUILayouter::CHANGED_EDGE_ALL);
    return true;
}

void CGUIKeyboard::CreatePageContainers(CGUICompositeObject* apkPages[4])
{
    for (Qe_UInt ui = 0; ui < 4; ++ui)
    {
        // Each page is created with a zero rectangle and the handle for its index; its percentage
        // layouter spans 0,0 to 1,1 of the keyboard.
        apkPages[ui] = new CGUICompositeObject(this, 0.0f, 0.0f, 0.0f, 0.0f, caePageIDs[ui]);
        new CGUILayouterPercentage(apkPages[ui], 0.0f, 0.0f, 1.0f, 1.0f);
    }
}

// Version 1: four groups of rows of characters, in page order. A row narrower than the keyboard is
// centred; its keys share its width equally.
void CGUIKeyboard::ReadGroups(CGUICompositeObject* const apkPages[4])
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Exactly four groups are read, and group n fills container n.
    for (Qe_UInt uiGroup = 0; uiGroup < 4; ++uiGroup)
    {
        rkReader.DeleteCommentTag("Group");
        const Qe_UInt uiRows = Layout_t::CheckedCount(rkReader, rkReader.ReadInt("RowCount"),
                                                      Layout_t::cuiValuesPerGroupRow, "RowCount", cpcLoader);
        for (Qe_UInt uiRow = 0; uiRow < uiRows; ++uiRow)
        {
            rkReader.DeleteCommentTag("Row");
            // RowWidth is the row's share of the keyboard width, as a fraction.
            const Qe_Value vRowWidth = rkReader.ReadFloat("RowWidth");
            const Qe_UInt uiChars = Layout_t::CheckedCount(
                rkReader, rkReader.ReadInt("CharCount"), Layout_t::cuiValuesPerChar, "CharCount", cpcLoader);
            RowLabels_t kLabels(uiChars);
            for (Qe_UInt uiChar = 0; uiChar < uiChars; ++uiChar)
            {
                kLabels.akLabels.push_back(rkReader.ReadString("Char"));
            }
            rkReader.DeleteCommentTag("/Row");
            // A row with no characters makes no buttons but still counts in uiRows, which leaves
            // its band empty.
            if (uiChars > 0)
            {
                // Each key gets an equal share. For example, RowWidth 0.8 over 4 characters gives
                // widths of 0.2 each and an offset of (1 - 0.8) / 2 = 0.1, so the keys span 0.1 to
                // 0.9.
                const std::vector<Qe_Value> avWidths(uiChars, vRowWidth / static_cast<Qe_Value>(uiChars));
                CreateKeyboardRow(apkPages[uiGroup], uiRows, uiRow, (1.0f - vRowWidth) / 2.0f, uiChars,
                                  avWidths.data(), kLabels.Pointers());
            }
        }
        rkReader.DeleteCommentTag("/Group");
    }
}

// Version 2: pages of rows of keys with weights. The n-th page goes to the n-th container when its
// type is one of the four page types; other pages, and pages beyond the fourth, are read and dropped.
void CGUIKeyboard::ReadPages(CGUICompositeObject* const apkPages[4])
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const Qe_UInt uiPages =
        Layout_t::CheckedCount(rkReader, rkReader.ReadUInt("Pages"), Layout_t::cuiValuesPerPage, "Pages");
    for (Qe_UInt uiPage = 0; uiPage < uiPages; ++uiPage)
    {
        rkReader.DeleteCommentTag("Page");
        const Qe_UInt uiType = rkReader.ReadUInt("Type");
        const Qe_UInt uiRows =
            Layout_t::CheckedCount(rkReader, rkReader.ReadUInt("Rows"), Layout_t::cuiValuesPerRow, "Rows");
        CGUICompositeObject* pkPage = nullptr;
        // The container is chosen by the page's position, not by its type: a page of valid type in
        // third place fills the third container. A page of any other type leaves pkPage null, and
        // its rows are still read so the stream stays in step.
        if (uiPage < 4 && uiType >= Layout_t::PT_LOWERCASE && uiType <= Layout_t::PT_SYMBOLS)
        {
            pkPage = apkPages[uiPage];
        }
        for (Qe_UInt uiRow = 0; uiRow < uiRows; ++uiRow)
        {
            rkReader.DeleteCommentTag("Row");
            const Qe_UInt uiKeys = Layout_t::CheckedCount(rkReader, rkReader.ReadUInt("NumKeys"),
                                                          Layout_t::cuiValuesPerKey, "NumKeys");
            RowLabels_t kLabels(uiKeys);
            std::vector<Qe_UByte> aubWeights;
            aubWeights.reserve(uiKeys);
            // Summed in 32 bits: a row of many keys must not wrap to a small total.
            Qe_UInt uiTotal = 0;
            for (Qe_UInt uiKey = 0; uiKey < uiKeys; ++uiKey)
            {
                rkReader.DeleteCommentTag("Key");
                const Qe_UInt uiKeyType = rkReader.ReadUInt("Type");
                const Qe_String kLabel = rkReader.ReadString("String");
                const Qe_UInt uiCode = rkReader.ReadHex("Code");
                const Qe_UByte ubWeight = rkReader.ReadUByte("Weight");
                const Qe_UInt uiSubKeys = Layout_t::CheckedCount(rkReader, rkReader.ReadUInt("NumSubKeys"),
                                                                 Layout_t::cuiValuesPerSubKey, "NumSubKeys");
                // Sub keys are read and discarded only to move the stream past them.
                for (Qe_UInt uiSub = 0; uiSub < uiSubKeys; ++uiSub)
                {
                    rkReader.DeleteCommentTag("SubKey");
                    rkReader.ReadUInt("Type");
                    rkReader.ReadString("String");
                    rkReader.ReadHex("Code");
                    rkReader.DeleteCommentTag("/SubKey");
                }
                rkReader.DeleteCommentTag("/Key");
                kLabels.akLabels.push_back(EntryOfKey(uiKeyType, kLabel, uiCode));
                aubWeights.push_back(ubWeight);
                // For example, weights 1, 2 and 1 total 4 and give widths of 0.25, 0.5 and 0.25.
                uiTotal += ubWeight;
            }
            rkReader.DeleteCommentTag("/Row");
            // A row whose weights total 0 has no width to share: it makes no buttons.
            if (pkPage != nullptr && uiTotal > 0)
            {
                std::vector<Qe_Value> avWidths;
                avWidths.reserve(uiKeys);
                for (Qe_UByte ubWeight : aubWeights)
                {
                    avWidths.push_back(static_cast<Qe_Value>(ubWeight) / static_cast<Qe_Value>(uiTotal));
                }
                // Version-2 rows are not centred: they start at x 0 and their widths sum to 1.
                CreateKeyboardRow(pkPage, uiRows, uiRow, 0.0f, uiKeys, avWidths.data(), kLabels.Pointers());
            }
        }
        rkReader.DeleteCommentTag("/Page");
    }
}

// ---------------------------------------------------------------------------------------------------
// Buttons

Qe_UInt CGUIKeyboard::CreateKeyboardRow(CGUICompositeObject* pkParent, Qe_UInt uiTotalNOFRowsInKeyboard,
                                        Qe_UInt uiRowIndex, Qe_Value vXOffset, Qe_UInt uiNOFButtons,
                                        const Qe_Value* pWidths, Qe_String** pLabels)
{
    // Returns 0 and makes nothing for a missing parent, widths or labels, or for a zero row or
    // button count; a zero row count would otherwise divide by zero below.
    if (pkParent == nullptr || pWidths == nullptr || pLabels == nullptr || uiTotalNOFRowsInKeyboard == 0 ||
        uiNOFButtons == 0)
    {
        return 0;
    }
    // Each row gets an equal band of height; with 4 rows, row 2 has a height of 0.25 and a y of
    // 0.5.
    const Qe_Value vHeight = 1.0f / static_cast<Qe_Value>(uiTotalNOFRowsInKeyboard);
    const Qe_Value vY = vHeight * static_cast<Qe_Value>(uiRowIndex);
    Qe_Value vX = vXOffset;
    // The return value is the child index of the row's first button in pkParent, counted before
    // any buttons are added.
    const Qe_UInt uiFirst = pkParent->GetNumberOfChildren();
    for (Qe_UInt ui = 0; ui < uiNOFButtons; ++ui)
    {
        CGUIButton* pkButton =
            CreateKeyboardButton(pLabels[ui] != nullptr ? *pLabels[ui] : Qe_String(), pkParent);
        if (pkButton != nullptr)
        {
            pkButton->SetFocussable(false);
            // Placed now: a page lays out its children only when a child is added or its size
            // changes, which would leave the last button of a page unplaced.
            (new CGUILayouterPercentage(pkButton, vX, vY, pWidths[ui], vHeight))
                ->DoLayout(CGUILayouter::CHANGED_EDGE_ALL);
        }
        // x advances by the key's width even when no button was made, so later keys keep their
        // places.
        vX += pWidths[ui];
    }
    return uiFirst;
}

CGUIButton* CGUIKeyboard::CreateKeyboardButton(const Qe_String& rkLabel, CGUICompositeObject* pkParent)
{
    Qe_String kLabel = rkLabel;
    // By default the key sends the UTF-32 value of the label's first character, so a
    // multi-character label sends only that first character.
    Qe_UInt uiKeyCode = rkLabel.GetCharacterUTF32At(0);
    for (const SpecialKey_t& rkKey : cakSpecialKeys)
    {
        // Special words are matched on the label as given. The button then shows the word's
        // one-unit label and sends its code; SPACE, for example, sends 32.
        if (rkLabel == Qe_String(rkKey.pcWord))
        {
            kLabel = *rkKey.pkLabel;
            uiKeyCode = rkKey.uiCode;
            break;
        }
    }
    CGUIButton* pkButton = CreateKeyboardButton(kLabel, uiKeyCode, pkParent);
    if (pkButton == nullptr)
    {
        return nullptr;
    }
    const Qe_String* const apkPageWords[4] = {&ms_kABCCapitalLayout, &ms_kAbcLayout, &ms_k123Layout,
                                              &ms_kSymLayout};
    for (Qe_UInt ui = 0; ui < 4; ++ui)
    {
        // Page words are matched on the original label, and the index ties each word to the page
        // handle at the same position, so "123" goes with OBJ_KEYBOARD_LAYOUT_123.
        if (rkLabel == *apkPageWords[ui])
        {
            // A page key shows its page and hides the one it sits on; it types nothing.
            pkButton->SetBehaviour(nullptr);
            CGUICommandPtr pkShow(
                new CGUISetObjectStateCmd(caePageIDs[ui], false, false, false, false, false));
            // The second command targets the parent page's ID, so the key acts on whichever page
            // holds it; with no parent, it targets NO_HANDLE.
            const ObjectHandle_t eOwnPage = pkParent != nullptr ? pkParent->GetID() : NO_HANDLE;
            pkShow->AddAdditionalCmd(
                CGUICommandPtr(new CGUISetObjectStateCmd(eOwnPage, false, false, true, false, false)), false);
            pkButton->SetCommand(pkShow);
            break;
        }
    }
    return pkButton;
}

CGUIButton* CGUIKeyboard::CreateKeyboardButton(const Qe_String& rkLabel, Qe_UInt uiKeyCode,
                                               CGUICompositeObject* pkParent)
{
    // Created with a zero rectangle; the layouter attached in CreateKeyboardRow places it.
    CGUIButton* pkButton =
        new CGUIButton(pkParent, 0.0f, 0.0f, 0.0f, 0.0f, rkLabel, CGUICommandPtr(), NO_HANDLE);
    ApplyLabelStyle(*pkButton);
    pkButton->SetImages(m_eImageNormal, m_eImagePressed, m_eImageHighlighted, m_eImageGrayedOut,
                        m_eImageFocused);
    // Every key image gets a nine-patch border of 5 on each side.
    pkButton->GetNinePatch().Assign(5, 5, 5, 5);
    // Each key gets its own behaviour carrying the code it sends; page keys drop it afterwards.
    pkButton->SetBehaviour(new CGUIKeyboardBehaviour(uiKeyCode, NO_HANDLE));
    return pkButton;
}

void CGUIKeyboard::ApplyLabelStyle(CGUIButton& rkButton) const
{
    CGUIText* pkLabel = rkButton.GetLabel();
    // A button without a label is left unstyled.
    if (pkLabel == nullptr)
    {
        return;
    }
    pkLabel->SetFont(m_eFont);
    // Fixed colours stay fixed, bound ones stay bound.
    for (Qe_UInt ui = INDEX_COLOR_STANDARD; ui <= INDEX_COLOR_PRESSED; ++ui)
    {
        pkLabel->SetColorProperty(ui, GetColorProperty(ui));
    }
}

void CGUIKeyboard::UpdateButtons()
{
    // Only buttons directly inside the four page containers are restyled; a page that is missing
    // or not composite is skipped.
    for (ObjectHandle_t ePage : caePageIDs)
    {
        CGUIObject* pkObject = GetObjectByID(ePage, false);
        if (pkObject == nullptr || !pkObject->IsCompositeObject())
        {
            continue;
        }
        const CGUICompositeObject* pkPage = static_cast<const CGUICompositeObject*>(pkObject);
        for (Qe_UInt ui = 0; ui < pkPage->GetNumberOfChildren(); ++ui)
        {
            // dynamic_cast filters out children that are not buttons.
            CGUIButton* pkButton = dynamic_cast<CGUIButton*>(pkPage->GetChild(ui));
            if (pkButton != nullptr)
            {
                pkButton->SetImages(m_eImageNormal, m_eImagePressed, m_eImageHighlighted, m_eImageGrayedOut,
                                    m_eImageFocused);
                ApplyLabelStyle(*pkButton);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// Keys and attributes

void CGUIKeyboard::HandleKey(Qe_UInt uiKeyCode)
{
    // The keys' behaviour finds the target and maps the code; one key sent through it behaves alike.
    CGUIKeyboardBehaviour(uiKeyCode, m_eTargetObject).HandleKey(uiKeyCode);
}

void CGUIKeyboard::SetFont(const FontResource_t& eFont)
{
    // Stored and pushed to every existing key label at once.
    m_eFont = eFont;
    UpdateButtons();
}

void CGUIKeyboard::SetColors(const Qe_UInt& uiStandard, const Qe_UInt& uiHighlighted,
                             const Qe_UInt& uiGrayedOut, const Qe_UInt& uiPressed)
{
    // These are fixed colour values; the GlobalProperty_t overload binds the slots to global
    // properties instead. Both go through SetColorSlots and restyle all buttons.
    SetColorSlots(uiStandard, uiHighlighted, uiGrayedOut, uiPressed);
}

void CGUIKeyboard::SetColors(const GlobalProperty_t& eStandard, const GlobalProperty_t& eHighlighted,
                             const GlobalProperty_t& eGrayedOut, const GlobalProperty_t& ePressed)
{
    SetColorSlots(eStandard, eHighlighted, eGrayedOut, ePressed);
}

// The SetColorProperty overload is chosen by Color_t, so one body serves both fixed and bound
// colours.
template <typename Color_t>
void CGUIKeyboard::SetColorSlots(const Color_t& rkStandard, const Color_t& rkHighlighted,
                                 const Color_t& rkGrayedOut, const Color_t& rkPressed)
{
    SetColorProperty(INDEX_COLOR_STANDARD, rkStandard);
    SetColorProperty(INDEX_COLOR_HIGHLIGHTED, rkHighlighted);
    SetColorProperty(INDEX_COLOR_GRAYEDOUT, rkGrayedOut);
    SetColorProperty(INDEX_COLOR_PRESSED, rkPressed);
    UpdateButtons();
}

void CGUIKeyboard::GetColors(Qe_UInt& ruiStandard, Qe_UInt& ruiHighlighted, Qe_UInt& ruiGrayedOut,
                             Qe_UInt& ruiPressed) const
{
    // Reads the four slots through GetColorValue, in the same order that SetColors takes them.
    ruiStandard = GetColorValue(INDEX_COLOR_STANDARD);
    ruiHighlighted = GetColorValue(INDEX_COLOR_HIGHLIGHTED);
    ruiGrayedOut = GetColorValue(INDEX_COLOR_GRAYEDOUT);
    ruiPressed = GetColorValue(INDEX_COLOR_PRESSED);
}

void CGUIKeyboard::SetImages(const ImageResource_t& eNormal, const ImageResource_t& eHighlighted,
                             const ImageResource_t& ePressed, const ImageResource_t& eGrayedOut,
                             const ImageResource_t& eFocused)
{
    // The images are only stored. Existing buttons keep their old images until UpdateButtons runs,
    // for example through SetFont, SetColors, ReadFromStream or SetLayout with a new layout.
    m_eImageNormal = eNormal;
    m_eImageHighlighted = eHighlighted;
    m_eImagePressed = ePressed;
    m_eImageGrayedOut = eGrayedOut;
    m_eImageFocused = eFocused;
}

void CGUIKeyboard::GetImages(ImageResource_t& reNormal, ImageResource_t& reHighlighted,
                             ImageResource_t& rePressed, ImageResource_t& reGrayedOut,
                             ImageResource_t& reFocused) const
{
    reNormal = m_eImageNormal;
    reHighlighted = m_eImageHighlighted;
    rePressed = m_eImagePressed;
    reGrayedOut = m_eImageGrayedOut;
    reFocused = m_eImageFocused;
}
