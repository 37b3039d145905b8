/*
 * Draws an on-screen keyboard itself, with no child buttons, from a layout of pages, lines and
 * keys that is read from a general resource or a file through an interpreter. Key rectangles are
 * computed for the keyboard's size and kept relative to the key origin; the sub-key popup
 * rectangle and the sub-key rectangles are absolute and are set only while the popup is drawn. A
 * press hit-tests a key, selects it and arms a long-press timer. The timer either repeats
 * backspace or opens a sub-key popup, growing the keyboard upward when the popup needs room. A
 * release types the selected key into the target edit and shrinks the keyboard back.
 * m_vOriginalHeight is the key-area height that the row grid uses while the keyboard is grown, and
 * the keyboard holds one font and three image requests and owns its layout.
 */
#include "controls/text/GUIOnscreenKeyboard.h"

#include "core/platform/FntWrap.h"
#include "core/GUI.h"
#include "core/GUIComponentManager.h"
#include "controls/text/GUIBaseInputField.h"
#include "controls/text/GUIEdit.h"
#include "core/GUIEvent.h"
#include "core/GUIEventHandler.h"
#include "base/GUIException.h"
#include "core/GUIFileSysWrap.h"
#include "resources/GUIGeneralResourceManager.h"
#include "resources/GUIResourceFileHandler.h"
#include "resources/GUIResourceManager.h"
#include "core/GUIStreamReader.h"
#include "streaming/GUIStreamReaderBinary.h"
#include "streaming/GUIStreamReaderXML.h"
#include "core/GUIStreamWriter.h"
#include "core/GUITimer.h"
#include "core/utils/GUITrace.h"
#include "core/GfxWrap.h"

#include <cmath>
#include <memory>

namespace
{
// Version 3 is written; versions 1 to 3 are read, and ReadFromStream gives fields missing from
// older streams their defaults.
const Qe_Int ciOnscreenKeyboardClassID = -70;
const Qe_UInt cuiClassVersion = 3;
const Qe_UInt cuiOldestClassVersion = 1;
const Qe_Char* const cpcStructureTag = "GUIOnscreenKeyboard";
const Qe_Char* const cpcXMLTag = "OnScreenKeyboard";
const Qe_Char* const cpcFileName = "GUIOnscreenKeyboard";
// Default button images, requested in Init; the pressed image also serves as the default overlay
// image.
const ImageResource_t ceImageStandard = static_cast<ImageResource_t>(-41);
const ImageResource_t ceImagePressed = static_cast<ImageResource_t>(-44);
// Distance the sub-key popup keeps from the keyboard's left and right edges, pixels.
const Qe_Value cvPopupMargin = 5.0f;

CGUIComponentManager& Registry()
{
    return CGUIComponentManager::GetInstance();
}

// Logs an error with this file's name and the number passed by the caller as its location.
void LogError(const Qe_String& kMessage, Qe_UInt uiLine)
{
    Registry().GetTrace().Log("ERROR: ", kMessage, cpcFileName, Qe_String(uiLine));
}

typedef CGUIOnscreenKeyboardLayout::KeyboardKey_t Key_t;
typedef CGUIOnscreenKeyboardLayout::KeyboardPage_t Page_t;
} // namespace

// Forwards the file it is given to the file-based LoadLayout, with the suffix fixed at
// construction choosing the reader; a null keyboard does nothing.
void OnScreenKeyboardLayoutInterpreter::Interpret(Qe_File* pkFile)
{
    if (m_pkObject != nullptr)
    {
        m_pkObject->LoadLayout(pkFile, m_kFileExtension);
    }
}

// ---------------------------------------------------------------------------------------------------
// Construction

CGUIOnscreenKeyboard::CGUIOnscreenKeyboard(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                                           const Qe_Value& vWidth, const Qe_Value& vHeight,
                                           const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID)
{
    Init();
}

CGUIOnscreenKeyboard::CGUIOnscreenKeyboard() : CGUIObject()
{
    Init();
}

// The timer callback is removed before the requests and the layout go, so the timer keeps no
// pointer to a keyboard being destroyed.
CGUIOnscreenKeyboard::~CGUIOnscreenKeyboard()
{
    StopTimer();
    DeInit();
}

// Every request made here is balanced by DeInit. The keyboard is made unfocussable so that with no
// target object the focussed edit, which GetObject falls back to, keeps the focus while keys are
// pressed.
void CGUIOnscreenKeyboard::Init()
{
    m_eLayout = DUMMY_RESOURCE;
    m_eFont = FNT_KEYBOARD;
    m_eImage = ceImageStandard;
    m_eImageSelected = ceImagePressed;
    m_eImageOverlay = ceImagePressed;
    // One nine-patch border of 5 on each side is used for every blitted key, overlay and selected
    // image.
    m_kNinePatch.Assign(5, 5, 5, 5);
    m_eTargetObject = NO_HANDLE;
    m_pkEdit = nullptr;
    m_ubCurrentPageIndex = 0;
    m_pkLayout = nullptr;
    m_bShowSubChars = false;
    m_kSubCharsRect = CGUIRect();
    m_bButtonDown = false;
    m_kLastSelectedButton.Reset();
    m_bUseOverlay = false;
    m_bAllowSubChars = false;
    m_bExpanded = false;
    m_vOriginalYPos = 0.0f;
    m_vOriginalHeight = 0.0f;
    m_bTimerTriggered = false;

    // Each colour slot starts as a fixed colour with no bound property: black text, light and dark
    // grey key backgrounds, white overlay.
    AddColorProperty(INDEX_FONT_COLOR, false, 0xFF000000u, DUMMY_PROPERTY);
    AddColorProperty(INDEX_FONT_COLOR_SELECTED, false, 0xFF000000u, DUMMY_PROPERTY);
    AddColorProperty(INDEX_BACKGROUND_COLOR, false, 0xFFCCCCCCu, DUMMY_PROPERTY);
    AddColorProperty(INDEX_BACKGROUND_COLOR_SELECTED, false, 0xFF888888u, DUMMY_PROPERTY);
    AddColorProperty(INDEX_BACKGROUND_COLOR_OVERLAY, false, 0xFFFFFFFFu, DUMMY_PROPERTY);

    CGUIResourceManager& rkResources = Registry().GetResourceManager();
    rkResources.RequestFontResource(m_eFont);
    rkResources.RequestImageResource(m_eImage);
    rkResources.RequestImageResource(m_eImageSelected);
    rkResources.RequestImageResource(m_eImageOverlay);

    SetXMLTag(cpcXMLTag);
    SetFocussable(false);
}

// The resource manager is checked first because it may no longer exist; the layout object is owned
// and deleted here.
void CGUIOnscreenKeyboard::DeInit()
{
    if (Registry().HasResourceManager())
    {
        CGUIResourceManager& rkResources = Registry().GetResourceManager();
        rkResources.FreeFontResource(m_eFont);
        rkResources.FreeImageResource(m_eImage);
        rkResources.FreeImageResource(m_eImageSelected);
        rkResources.FreeImageResource(m_eImageOverlay);
    }
    delete m_pkLayout;
    m_pkLayout = nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Streaming

void CGUIOnscreenKeyboard::ReadFromStream()
{
    // The running state, requests and layout are dropped before reading. Fresh requests are made
    // from what was read, the interaction state is cleared, and the layout is rebuilt from its
    // resource.
    StopTimer();
    DeInit();
    // Until the reads below succeed the keyboard holds no requests to free a second time.
    m_eFont = DUMMY_FONT;
    m_eImage = DUMMY_IMAGE;
    m_eImageSelected = DUMMY_IMAGE;
    m_eImageOverlay = DUMMY_IMAGE;

    // The returned version decides which optional fields below are present; the read order has to
    // match WriteToStream field for field.
    const Qe_UInt uiVersion = ReadStreamingHeader(cuiClassVersion, cuiOldestClassVersion);
    CGUIObject::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag(cpcStructureTag);
    m_eLayout = rkReader.ReadGeneralResourceID("Layout");
    const FontResource_t eFont = rkReader.ReadFontID("Font");
    SetColorProperty(INDEX_FONT_COLOR, rkReader.ReadColor("FontColor"));
    SetColorProperty(INDEX_FONT_COLOR_SELECTED, rkReader.ReadColor("FontColorSelected"));
    const ImageResource_t eImage = rkReader.ReadImageID("ButtonImage");
    SetColorProperty(INDEX_BACKGROUND_COLOR, rkReader.ReadColor("BackgroundColor"));
    const ImageResource_t eImageSelected = rkReader.ReadImageID("ButtonImageSelected");
    SetColorProperty(INDEX_BACKGROUND_COLOR_SELECTED, rkReader.ReadColor("BackgroundColorSelected"));
    // Version 1 streams have no overlay fields: there is no overlay image, the overlay colour is
    // white and the overlay is used.
    ImageResource_t eImageOverlay = DUMMY_IMAGE;
    if (uiVersion >= 2)
    {
        eImageOverlay = rkReader.ReadImageID("OverlayImage");
        SetColorProperty(INDEX_BACKGROUND_COLOR_OVERLAY, rkReader.ReadColor("BackgroundColorOverlay"));
        m_bUseOverlay = rkReader.ReadBool("UseOverlay");
    }
    else
    {
        SetColorProperty(INDEX_BACKGROUND_COLOR_OVERLAY, 0xFFFFFFFFu);
        m_bUseOverlay = true;
    }
    // Only version 3 streams carry this flag; older streams allow sub-keys.
    m_bAllowSubChars = uiVersion >= 3 ? rkReader.ReadBool("AllowSubChars") : true;
    m_kNinePatch.ReadFromStream();
    m_eTargetObject = rkReader.ReadObjectID("TargetObject");
    rkReader.DeleteCommentTag(Qe_String("/") + cpcStructureTag);

    // Members take the read IDs only after every read has succeeded. If a read throws, they stay
    // dummies and no later DeInit frees IDs that were never requested.
    m_eFont = eFont;
    m_eImage = eImage;
    m_eImageSelected = eImageSelected;
    m_eImageOverlay = eImageOverlay;
    CGUIResourceManager& rkResources = Registry().GetResourceManager();
    rkResources.RequestFontResource(m_eFont);
    rkResources.RequestImageResource(m_eImage);
    rkResources.RequestImageResource(m_eImageSelected);
    rkResources.RequestImageResource(m_eImageOverlay);

    m_pkEdit = nullptr;
    m_ubCurrentPageIndex = 0;
    m_bButtonDown = false;
    m_bShowSubChars = false;
    m_bExpanded = false;
    m_kLastSelectedButton.Reset();
    // The unexpanded position and key-area height are taken from the streamed geometry.
    m_vOriginalYPos = GetRelYPos();
    m_vOriginalHeight = GetHeight();
    SetFocussable(false);

    // DeInit deleted the layout, so a dummy layout leaves none and DoDraw shows its no-layout
    // text.
    LoadLayout(m_eLayout);
}

// Writes every field of version 3 in the order ReadFromStream expects, under the control class tag
// with class ID -70.
void CGUIOnscreenKeyboard::WriteToStream(Qe_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, ciOnscreenKeyboardClassID, cuiClassVersion);
    CGUIObject::WriteToStream(false);
    rkWriter.WriteCommentTag(cpcStructureTag);
    rkWriter.WriteGeneralResourceID(m_eLayout, "Layout");
    rkWriter.WriteFontID(m_eFont, "Font");
    rkWriter.WriteColor(GetColorProperty(INDEX_FONT_COLOR), "FontColor");
    rkWriter.WriteColor(GetColorProperty(INDEX_FONT_COLOR_SELECTED), "FontColorSelected");
    rkWriter.WriteImageID(m_eImage, "ButtonImage");
    rkWriter.WriteColor(GetColorProperty(INDEX_BACKGROUND_COLOR), "BackgroundColor");
    rkWriter.WriteImageID(m_eImageSelected, "ButtonImageSelected");
    rkWriter.WriteColor(GetColorProperty(INDEX_BACKGROUND_COLOR_SELECTED), "BackgroundColorSelected");
    rkWriter.WriteImageID(m_eImageOverlay, "OverlayImage");
    rkWriter.WriteColor(GetColorProperty(INDEX_BACKGROUND_COLOR_OVERLAY), "BackgroundColorOverlay");
    rkWriter.WriteBool(m_bUseOverlay, "UseOverlay");
    rkWriter.WriteBool(m_bAllowSubChars, "AllowSubChars");
    m_kNinePatch.WriteToStream();
    rkWriter.WriteObjectID(m_eTargetObject, "TargetObject");
    rkWriter.WriteCommentTag(Qe_String("/") + cpcStructureTag);
    WriteStreamingFooter(bWriteClassID);
}

// ---------------------------------------------------------------------------------------------------
// Layout

void CGUIOnscreenKeyboard::LoadLayout(const GeneralResource_t& eLayout)
{
    // A dummy layout does nothing and makes no request.
    if (eLayout == DUMMY_RESOURCE)
    {
        return;
    }
    CGUIResourceManager& rkResources = Registry().GetResourceManager();
    // The request is held only while the interpreter runs and is freed on both paths: after
    // interpreting, or before an exception is rethrown.
    rkResources.RequestGeneralResource(eLayout);
    const Qe_String kPath = rkResources.GetGeneralResourcePath(eLayout);
    if (kPath.IsEmpty())
    {
        // With no path the current layout is kept unchanged.
        LogError("layout file not found!\n", 190);
    }
    else
    {
        OnScreenKeyboardLayoutInterpreter kInterpreter(this, Registry().GetFileSystem().GetFileSuffix(kPath));
        try
        {
            Registry().GetGeneralResourceManager().ApplyInterpreter(eLayout, kInterpreter);
        }
        catch (...)
        {
            rkResources.FreeGeneralResource(eLayout);
            throw;
        }
    }
    rkResources.FreeGeneralResource(eLayout);
}

// Opens the file through the resource file handler. A file that cannot be opened reaches the
// loader as null, which reads nothing and returns false.
Qe_Bool CGUIOnscreenKeyboard::LoadLayout(const Qe_String& rkLayoutFile)
{
    Qe_File* pkFile = Registry().GetResourceFileHandler().Open(rkLayoutFile, CGUIResourceFileHandler::BUFFERING_DEFAULT);
    return LoadLayout(pkFile, Registry().GetFileSystem().GetFileSuffix(rkLayoutFile));
}

// The reader is chosen by the suffix compared exactly: "xml" gives the XML reader, while "XML" or
// any other suffix gives the binary reader.
Qe_Bool CGUIOnscreenKeyboard::LoadLayout(Qe_File* pkFile, const Qe_String& kFileExtension)
{
    std::unique_ptr<CGUIStreamReader> pkReader;
    if (kFileExtension == Qe_String("xml"))
    {
        pkReader.reset(new CGUIStreamReaderXML());
    }
    else
    {
        pkReader.reset(new CGUIStreamReaderBinary());
    }
    Qe_Bool bRead = false;
    if (pkFile != nullptr)
    {
        // An existing layout object is reused and read over. Any failure deletes it, so a broken
        // file leaves no layout rather than a half-read one.
        pkReader->SetStreamingFile(pkFile);
        try
        {
            if (m_pkLayout == nullptr)
            {
                m_pkLayout = new CGUIOnscreenKeyboardLayout();
            }
            m_pkLayout->ReadFromStream();
            bRead = true;
        }
        catch (const CGUIStreamingException& rkException)
        {
            LogError(Qe_String("CGUIOnscreenKeyboard::LoadLayout: Caught a streaming exception.") + rkException.Report(),
                     222);
            delete m_pkLayout;
            m_pkLayout = nullptr;
        }
        catch (...)
        {
            LogError("CGUIOnscreenKeyboard::LoadLayout: Could not read layout.", 229);
            delete m_pkLayout;
            m_pkLayout = nullptr;
        }
        // The file is unbound and closed whether the read succeeded or an exception was caught.
        pkReader->ResetStreamingFile();
        Registry().GetResourceFileHandler().Close(pkFile);
    }
    pkReader.reset();
    // This runs even with no file or a failed read: the key-area height becomes the current
    // height, and the remaining layout, if any, gets key rectangles for the current size.
    m_vOriginalHeight = GetHeight();
    if (m_pkLayout != nullptr)
    {
        m_pkLayout->CalcKeyRects(GetWidth(), GetHeight());
    }
    // True only when the layout was read with no exception.
    return bRead;
}

// The selection is cleared because its line and key indices may not exist in the new layout; a
// null layout makes DoDraw show its no-layout text.
void CGUIOnscreenKeyboard::SetLayout(CGUIOnscreenKeyboardLayout* pkLayout)
{
    // The keyboard owns its layout: the one replaced goes.
    if (pkLayout != m_pkLayout)
    {
        delete m_pkLayout;
    }
    m_pkLayout = pkLayout;
    m_kLastSelectedButton.Reset();
    if (m_pkLayout != nullptr)
    {
        m_pkLayout->CalcKeyRects(GetWidth(), GetHeight());
    }
    m_vOriginalHeight = GetHeight();
    InvalidateArea();
}

// ---------------------------------------------------------------------------------------------------
// Attributes

void CGUIOnscreenKeyboard::SetFont(const FontResource_t& eFont)
{
    // The old font is freed and the new one requested only when they differ, so the keyboard holds
    // exactly one font request.
    if (eFont != m_eFont)
    {
        CGUIResourceManager& rkResources = Registry().GetResourceManager();
        rkResources.FreeFontResource(m_eFont);
        m_eFont = eFont;
        rkResources.RequestFontResource(m_eFont);
    }
}

// Same swap as SetFont for whichever image member is passed by reference; the three image setters
// share it.
void CGUIOnscreenKeyboard::ChangeImage(ImageResource_t& reImage, const ImageResource_t& eNew)
{
    if (eNew != reImage)
    {
        CGUIResourceManager& rkResources = Registry().GetResourceManager();
        rkResources.FreeImageResource(reImage);
        reImage = eNew;
        rkResources.RequestImageResource(reImage);
    }
}

void CGUIOnscreenKeyboard::SetBackgroundImage(const ImageResource_t& eImage)
{
    ChangeImage(m_eImage, eImage);
}

void CGUIOnscreenKeyboard::SetBackgroundImageSelected(const ImageResource_t& eImage)
{
    ChangeImage(m_eImageSelected, eImage);
}

void CGUIOnscreenKeyboard::SetOverlayImage(const ImageResource_t& eImage)
{
    ChangeImage(m_eImageOverlay, eImage);
}

void CGUIOnscreenKeyboard::SetFontColor(const Qe_UInt& uiColor)
{
    SetColorProperty(INDEX_FONT_COLOR, uiColor);
}

void CGUIOnscreenKeyboard::SetFontColor(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_FONT_COLOR, eProperty);
}

void CGUIOnscreenKeyboard::SetFontColorSelected(const Qe_UInt& uiColor)
{
    SetColorProperty(INDEX_FONT_COLOR_SELECTED, uiColor);
}

void CGUIOnscreenKeyboard::SetFontColorSelected(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_FONT_COLOR_SELECTED, eProperty);
}

void CGUIOnscreenKeyboard::SetBackgroundColor(const Qe_UInt& uiColor)
{
    // Dropping the image makes DoDraw fill the keys with this colour instead of blitting; the
    // selected and overlay colour setters follow the same pattern.
    SetBackgroundImage(DUMMY_IMAGE);
    SetColorProperty(INDEX_BACKGROUND_COLOR, uiColor);
}

void CGUIOnscreenKeyboard::SetBackgroundColor(const GlobalProperty_t& eProperty)
{
    SetBackgroundImage(DUMMY_IMAGE);
    SetColorProperty(INDEX_BACKGROUND_COLOR, eProperty);
}

void CGUIOnscreenKeyboard::SetBackgroundColorSelected(const Qe_UInt& uiColor)
{
    SetBackgroundImageSelected(DUMMY_IMAGE);
    SetColorProperty(INDEX_BACKGROUND_COLOR_SELECTED, uiColor);
}

void CGUIOnscreenKeyboard::SetBackgroundColorSelected(const GlobalProperty_t& eProperty)
{
    SetBackgroundImageSelected(DUMMY_IMAGE);
    SetColorProperty(INDEX_BACKGROUND_COLOR_SELECTED, eProperty);
}

void CGUIOnscreenKeyboard::SetOverlayColor(const Qe_UInt& uiColor)
{
    SetOverlayImage(DUMMY_IMAGE);
    SetColorProperty(INDEX_BACKGROUND_COLOR_OVERLAY, uiColor);
}

void CGUIOnscreenKeyboard::SetOverlayColor(const GlobalProperty_t& eProperty)
{
    SetOverlayImage(DUMMY_IMAGE);
    SetColorProperty(INDEX_BACKGROUND_COLOR_OVERLAY, eProperty);
}

void CGUIOnscreenKeyboard::SetTargetObject(const ObjectHandle_t& eTarget)
{
    // The cached edit is cleared; GetObject looks the target up again on each call anyway.
    m_eTargetObject = eTarget;
    m_pkEdit = nullptr;
}

void CGUIOnscreenKeyboard::SetPageIndex(const Qe_UByte& ubIndex)
{
    // An index out of range, or no layout, is ignored: with 4 pages, index 4 leaves the page as it
    // was.
    if (m_pkLayout != nullptr && ubIndex < m_pkLayout->GetNumberOfPages())
    {
        m_ubCurrentPageIndex = ubIndex;
    }
}

void CGUIOnscreenKeyboard::SetWidth(const Qe_Value& vWidth)
{
    // The key-area height is left alone, so the row grid keeps its height while only the widths
    // change.
    CGUIObject::SetWidth(vWidth);
    if (m_pkLayout != nullptr)
    {
        m_pkLayout->CalcKeyRects(GetWidth(), GetHeight());
    }
}

void CGUIOnscreenKeyboard::SetHeight(const Qe_Value& vHeight)
{
    // Unlike ExpandKeyboard, which calls the base setter, a public height change also becomes the
    // key-area height that rows are measured against.
    CGUIObject::SetHeight(vHeight);
    m_vOriginalHeight = vHeight;
    if (m_pkLayout != nullptr)
    {
        m_pkLayout->CalcKeyRects(GetWidth(), vHeight);
    }
}

// ---------------------------------------------------------------------------------------------------
// Keys

Qe_Bool CGUIOnscreenKeyboard::GetKeyIndex(const Qe_Value& vAbsX, const Qe_Value& vAbsY, Qe_Bool& rbSubKey,
                                          Qe_UInt& ruiLine, Qe_UInt& ruiKey) const
{
    rbSubKey = false;
    if (m_pkLayout == nullptr)
    {
        return false;
    }
    if (m_bShowSubChars && m_kSubCharsRect.IsInside(vAbsX, vAbsY))
    {
        const Key_t* pkSelected = GetSelectedKey();
        if (pkSelected == nullptr || pkSelected->pkSubChars == nullptr)
        {
            return false;
        }
        // Sub-key rectangles are absolute and are set by DrawSubKeyPopup, so this test relies on
        // the popup having been drawn.
        const Qe_TArray<Key_t*>& rkSubKeys = pkSelected->pkSubChars->pkKeys;
        for (Qe_UInt ui = 0; ui < rkSubKeys.GetQuantity(); ++ui)
        {
            if (rkSubKeys[ui]->kRect.IsInside(vAbsX, vAbsY))
            {
                rbSubKey = true;
                ruiLine = 0;
                ruiKey = ui;
                return true;
            }
        }
        return false;
    }
    const Page_t* pkPage = m_pkLayout->GetPage(m_ubCurrentPageIndex);
    if (pkPage == nullptr || pkPage->pkLines.GetQuantity() == 0)
    {
        return false;
    }
    const Qe_UInt uiRows = pkPage->pkLines.GetQuantity();
    const Qe_Value vX = vAbsX - KeyOriginX();
    const Qe_Value vY = vAbsY - KeyOriginY();
    // The key-area height, not the current height, is used so that a keyboard grown for the popup
    // keeps its row grid.
    const Qe_Value vRowHeight = m_vOriginalHeight / static_cast<Qe_Value>(uiRows);
    Qe_UInt uiRow = uiRows - 1;
    if (vRowHeight > 0.0f)
    {
        const Qe_Value vRow = std::floor(vY / vRowHeight);
        if (vRow >= 0.0f && vRow < static_cast<Qe_Value>(uiRows))
        {
            uiRow = static_cast<Qe_UInt>(vRow);
        }
    }
    const Qe_TArray<Key_t*>& rkKeys = pkPage->pkLines[uiRow]->pkKeys;
    for (Qe_UInt ui = 0; ui < rkKeys.GetQuantity(); ++ui)
    {
        if (rkKeys[ui]->kRect.IsInside(vX, vY))
        {
            ruiLine = uiRow;
            ruiKey = ui;
            return true;
        }
    }
    return false;
}

Key_t* CGUIOnscreenKeyboard::GetSelectedKey() const
{
    // Resolves the selection on the current page; null when nothing is selected or its indices no
    // longer fit that page, for example after a page change.
    if (m_pkLayout == nullptr || !m_kLastSelectedButton.bSelected)
    {
        return nullptr;
    }
    const Page_t* pkPage = m_pkLayout->GetPage(m_ubCurrentPageIndex);
    if (pkPage == nullptr || m_kLastSelectedButton.uiLineIndex >= pkPage->pkLines.GetQuantity())
    {
        return nullptr;
    }
    const Qe_TArray<Key_t*>& rkKeys = pkPage->pkLines[m_kLastSelectedButton.uiLineIndex]->pkKeys;
    return m_kLastSelectedButton.uiKeyIndex < rkKeys.GetQuantity() ? rkKeys[m_kLastSelectedButton.uiKeyIndex]
                                                                    : nullptr;
}

void CGUIOnscreenKeyboard::InvalidateRect(const CGUIRect& rkRect)
{
    // Nothing is invalidated without a graphics wrapper or for a rectangle that is not normalised.
    if (Registry().HasGfxWrap() && rkRect.IsNormalised())
    {
        Registry().GetGfxWrap().InvalidateRect(rkRect);
    }
}

void CGUIOnscreenKeyboard::InvalidateKey(Qe_UInt uiLine, Qe_UInt uiKey)
{
    if (m_pkLayout == nullptr)
    {
        return;
    }
    const Page_t* pkPage = m_pkLayout->GetPage(m_ubCurrentPageIndex);
    if (pkPage != nullptr && uiLine < pkPage->pkLines.GetQuantity() &&
        uiKey < pkPage->pkLines[uiLine]->pkKeys.GetQuantity())
    {
        CGUIRect kRect = pkPage->pkLines[uiLine]->pkKeys[uiKey]->kRect;
        // Key rectangles are relative to the key origin and are moved to absolute coordinates
        // before invalidating.
        kRect.Move(KeyOriginX(), KeyOriginY());
        InvalidateRect(kRect);
    }
}

void CGUIOnscreenKeyboard::StartTimer(Qe_UInt uiInterval)
{
    CGUITimer& rkTimer = Registry().GetTimer();
    // Removing first leaves a single callback, now with the new interval, so each call restarts
    // the countdown.
    rkTimer.RemoveAnimationCallback(this);
    rkTimer.AddAnimationCallback(uiInterval, this);
}

void CGUIOnscreenKeyboard::StopTimer()
{
    // The timer's existence is checked first, since this also runs from the destructor.
    if (Registry().HasTimer())
    {
        Registry().GetTimer().RemoveAnimationCallback(this);
    }
}

Qe_Bool CGUIOnscreenKeyboard::DoButtonDown(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    // A hit selects the key, clears the triggered flag and arms the long-press timer; a miss
    // clears the selection. The press is consumed and marked down in every case.
    Qe_Bool bSubKey = false;
    Qe_UInt uiLine = 0;
    Qe_UInt uiKey = 0;
    if (GetKeyIndex(vAbsX, vAbsY, bSubKey, uiLine, uiKey))
    {
        m_kLastSelectedButton.Set(uiLine, uiKey);
        if (GetSelectedKey() != nullptr)
        {
            m_bTimerTriggered = false;
            StartTimer(cuiLongPressDelay);
            InvalidateKey(uiLine, uiKey);
        }
    }
    else
    {
        m_kLastSelectedButton.Reset();
    }
    m_bButtonDown = true;
    return true;
}

Qe_Bool CGUIOnscreenKeyboard::DoDrag(const Qe_Value&, const Qe_Value&, const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    // A miss clears the selection. A sub-key hit redraws the popup when the sub-key changes. A
    // different main key restarts the long-press timer, closes the popup and redraws the old and
    // new keys. The same key changes nothing.
    Qe_Bool bSubKey = false;
    Qe_UInt uiLine = 0;
    Qe_UInt uiKey = 0;
    if (!GetKeyIndex(vAbsX, vAbsY, bSubKey, uiLine, uiKey))
    {
        m_kLastSelectedButton.Reset();
    }
    else if (bSubKey)
    {
        if (!m_kLastSelectedButton.bSubCharsSelected || m_kLastSelectedButton.uiSubCharsKeyIndex != uiKey)
        {
            InvalidateRect(m_kSubCharsRect);
        }
        m_kLastSelectedButton.SetSubChars(uiLine, uiKey);
    }
    else if (!m_kLastSelectedButton.Equals(uiLine, uiKey))
    {
        StartTimer(cuiLongPressDelay);
        InvalidateRect(m_kSubCharsRect);
        if (m_kLastSelectedButton.bSelected)
        {
            InvalidateKey(m_kLastSelectedButton.uiLineIndex, m_kLastSelectedButton.uiKeyIndex);
        }
        InvalidateKey(uiLine, uiKey);
        // A keyboard grown for the popup stays grown until the release.
        m_bShowSubChars = false;
        m_kLastSelectedButton.Reset();
        m_kLastSelectedButton.Set(uiLine, uiKey);
    }
    InvalidateArea();
    return true;
}

Qe_Bool CGUIOnscreenKeyboard::DoButtonUp(const Qe_Value&, const Qe_Value&)
{
    // The timer is stopped first so it cannot fire after the release; an open popup is closed and
    // its area redrawn.
    StopTimer();
    if (m_bShowSubChars)
    {
        InvalidateArea();
        m_bShowSubChars = false;
    }
    const Key_t* pkKey = GetSelectedKey();
    if (pkKey != nullptr)
    {
        InvalidateKey(m_kLastSelectedButton.uiLineIndex, m_kLastSelectedButton.uiKeyIndex);
        // A backspace that has repeated already did its work while held.
        if (!(pkKey->eType == CGUIOnscreenKeyboardLayout::KT_SPECIAL_KEY && pkKey->uiKeyCode == 8 &&
              m_bTimerTriggered))
        {
            // Any other key, including one whose popup was open, is typed on release; InsertKey
            // picks the selected sub-key when there is one.
            InsertKey();
        }
    }
    m_bButtonDown = false;
    m_kLastSelectedButton.Reset();
    // Undoes any growth made for the popup.
    ResetKeyboard();
    return true;
}

void CGUIOnscreenKeyboard::DoAnimate(const Qe_Value&)
{
    // The timer is used one-shot: it is stopped here and re-armed only for backspace.
    m_bTimerTriggered = true;
    StopTimer();
    const Key_t* pkKey = GetSelectedKey();
    if (pkKey == nullptr)
    {
        return;
    }
    // Backspace, code 8, deletes now and re-arms at the repeat interval, so holding it keeps
    // deleting until the release.
    if (pkKey->eType == CGUIOnscreenKeyboardLayout::KT_SPECIAL_KEY && pkKey->uiKeyCode == 8)
    {
        InsertKey();
        StartTimer(cuiRepeatInterval);
    }
    else if (m_bAllowSubChars)
    {
        m_bShowSubChars = true;
        if (pkKey->pkSubChars != nullptr)
        {
            // The popup's rows are stacked above the key. With a key 40 high and 2 sub rows, 80 is
            // needed; if the key's top is only 50 into the key area, the keyboard grows to the
            // original height plus 80.
            const Qe_Value vNeeded =
                static_cast<Qe_Value>(pkKey->pkSubChars->uiNumRows) * pkKey->kRect.GetHeight();
            if (vNeeded > pkKey->kRect.GetY1())
            {
                ExpandKeyboard(m_vOriginalHeight + vNeeded);
            }
            InvalidateArea();
        }
    }
}

void CGUIOnscreenKeyboard::ExpandKeyboard(const Qe_Value& vNeededHeight)
{
    // Grows upward: the top moves up by the height added, so the bottom edge stays put. For
    // example, y 400 and height 200 asked to become 280 give y 320 and height 280. The original
    // position and height are saved only on the first growth, so ResetKeyboard returns to them
    // however often this runs.
    if (vNeededHeight == GetHeight())
    {
        return;
    }
    if (!m_bExpanded)
    {
        m_vOriginalYPos = GetRelYPos();
        m_vOriginalHeight = GetHeight();
        m_bExpanded = true;
    }
    InvalidateArea();
    SetRelYPos(GetRelYPos() - (vNeededHeight - GetHeight()));
    // The base's setter: the key rectangles stay those of the key area.
    CGUIObject::SetHeight(vNeededHeight);
    InvalidateArea();
}

void CGUIOnscreenKeyboard::ResetKeyboard()
{
    // Does nothing unless the keyboard was grown; otherwise it restores the saved position and
    // key-area height.
    if (!m_bExpanded)
    {
        return;
    }
    InvalidateArea();
    SetRelYPos(m_vOriginalYPos);
    CGUIObject::SetHeight(m_vOriginalHeight);
    InvalidateArea();
    m_bExpanded = false;
}

void CGUIOnscreenKeyboard::InsertKey()
{
    const Key_t* pkKey = GetSelectedKey();
    if (pkKey == nullptr)
    {
        return;
    }
    // A selected sub-key in range replaces its parent key as the one typed.
    if (m_kLastSelectedButton.bSubCharsSelected && pkKey->pkSubChars != nullptr &&
        m_kLastSelectedButton.uiSubCharsKeyIndex < pkKey->pkSubChars->pkKeys.GetQuantity())
    {
        pkKey = pkKey->pkSubChars->pkKeys[m_kLastSelectedButton.uiSubCharsKeyIndex];
    }
    // Deliberately no log line here: what is typed may be a password.
    CGUIOnscreenKeyboardLayout::KeyboardPageType_t ePage = CGUIOnscreenKeyboardLayout::PT_UNKNOWN;
    // Printable and special keys need an edit and type nothing without one. Page keys switch to
    // the first page of their type found; any other type, such as a separator, does nothing.
    switch (pkKey->eType)
    {
    case CGUIOnscreenKeyboardLayout::KT_PRINTABLE_KEY:
    case CGUIOnscreenKeyboardLayout::KT_SPECIAL_KEY:
    {
        CGUIEdit* pkEdit = GetObject();
        if (pkEdit == nullptr)
        {
            return;
        }
        // Codes 8, 13, 127 and the left and right arrow code points become the backspace, action,
        // delete, left and right key presses; every other code is sent as a character.
        switch (pkKey->uiKeyCode)
        {
        case 8:
            pkEdit->DoKeyDown(GK_BACKSPACE, 0);
            break;
        case 13:
            pkEdit->DoKeyDown(GK_ACTION, 0);
            break;
        case 127:
            pkEdit->DoKeyDown(GK_DELETE, 0);
            break;
        case 0x2190:
            pkEdit->DoKeyDown(GK_LEFT, 0);
            break;
        case 0x2192:
            pkEdit->DoKeyDown(GK_RIGHT, 0);
            break;
        default:
            pkEdit->DoChar(pkKey->uiKeyCode, GK_NONE, 0);
            break;
        }
        return;
    }
    case CGUIOnscreenKeyboardLayout::KT_PAGE_UPPERCASE:
        ePage = CGUIOnscreenKeyboardLayout::PT_UPPERCASE;
        break;
    case CGUIOnscreenKeyboardLayout::KT_PAGE_LOWERCASE:
        ePage = CGUIOnscreenKeyboardLayout::PT_LOWERCASE;
        break;
    case CGUIOnscreenKeyboardLayout::KT_PAGE_NUMBERS:
        ePage = CGUIOnscreenKeyboardLayout::PT_NUMBERS;
        break;
    case CGUIOnscreenKeyboardLayout::KT_PAGE_SYMBOLS:
        ePage = CGUIOnscreenKeyboardLayout::PT_SYMBOLS;
        break;
    default:
        return;
    }
    Qe_UByte ubIndex = 0;
    // GetSelectedKey returned a key, so a layout exists here. A page type not in the layout leaves
    // the page unchanged.
    if (m_pkLayout->FindPage(ePage, ubIndex))
    {
        m_ubCurrentPageIndex = ubIndex;
        m_kLastSelectedButton.Reset();
        InvalidateArea();
    }
}

CGUIEdit* CGUIOnscreenKeyboard::GetObject()
{
    // A target object is looked up on every call and used if it is an edit, or through its edit if
    // it is an input field. With no target, the focussed object is used if it is an edit. Null
    // when the GUI is not created, the target is missing or nothing editable is found; the result
    // is also cached in m_pkEdit.
    CGUIEdit* pkEdit = nullptr;
    if (m_eTargetObject != NO_HANDLE)
    {
        if (CGUI::IsCreated())
        {
            CGUIObject* pkTarget = CGUI::GetInstance().GetObjectByID(m_eTargetObject, false);
            pkEdit = dynamic_cast<CGUIEdit*>(pkTarget);
            // An input field as target types into its edit.
            CGUIBaseInputField* pkField = dynamic_cast<CGUIBaseInputField*>(pkTarget);
            if (pkEdit == nullptr && pkField != nullptr)
            {
                pkEdit = pkField->GetEdit();
            }
        }
    }
    else if (Registry().HasEventHandler())
    {
        pkEdit = dynamic_cast<CGUIEdit*>(Registry().GetEventHandler().GetFocussedObject());
    }
    m_pkEdit = pkEdit;
    return m_pkEdit;
}

// ---------------------------------------------------------------------------------------------------
// Drawing

void CGUIOnscreenKeyboard::DrawKey(const Qe_String& rkText, const Qe_Value& vX, const Qe_Value& vY,
                                   const Qe_Value& vWidth, const Qe_Value& vHeight, Qe_UInt uiColor)
{
    // The text is centred horizontally. Callers pass the key height less the font height as
    // vHeight: a key 50 high with a font 20 high places the text at the key's top plus 15.
    CGfxWrap& rkGfx = Registry().GetGfxWrap();
    CFntWrap& rkFonts = Registry().GetFntWrap();
    rkGfx.SetForegroundColor(uiColor);
    Qe_Value vTextWidth = 0.0f;
    Qe_Value vTextHeight = 0.0f;
    rkFonts.RequiredSpace(&rkText, vTextWidth, vTextHeight);
    rkFonts.Text(vX + (vWidth - vTextWidth) / 2.0f, vY + vHeight / 2.0f, &rkText);
}

void CGUIOnscreenKeyboard::DrawSelectedBackground(const CGUIRect& rkRect)
{
    CGfxWrap& rkGfx = Registry().GetGfxWrap();
    // The selected image is used when set; otherwise the selected background colour is filled.
    if (m_eImageSelected != DUMMY_IMAGE)
    {
        rkGfx.BlitImgNinePatch(m_eImageSelected, rkRect, m_kNinePatch, 255);
    }
    else
    {
        rkGfx.SetForegroundColor(GetColorValue(INDEX_BACKGROUND_COLOR_SELECTED));
        rkGfx.FilledRect(rkRect);
    }
}

void CGUIOnscreenKeyboard::DrawOverlay(const Key_t& rkKey, const CGUIRect& rkKeyRect, Qe_Value vFontHeight)
{
    // The overlay spans from one key height above the key down to its bottom, twice the key's
    // height. It is shifted sideways to stay 5 pixels inside the keyboard: a key starting at x 2
    // in a keyboard starting at 0 is moved right by 3.
    CGfxWrap& rkGfx = Registry().GetGfxWrap();
    const Qe_Value vKeyHeight = rkKeyRect.GetHeight();
    CGUIRect kOverlay(rkKeyRect.GetX1(), rkKeyRect.GetY1() - vKeyHeight, rkKeyRect.GetX2(), rkKeyRect.GetY2());
    if (kOverlay.GetX1() < GetAbsXPos() + cvPopupMargin)
    {
        kOverlay.Move(GetAbsXPos() + cvPopupMargin - kOverlay.GetX1(), 0.0f);
    }
    if (kOverlay.GetX2() > GetAbsXPosREdge() - cvPopupMargin)
    {
        kOverlay.Move(GetAbsXPosREdge() - cvPopupMargin - kOverlay.GetX2(), 0.0f);
    }
    if (m_eImageOverlay != DUMMY_IMAGE)
    {
        rkGfx.BlitImgNinePatch(m_eImageOverlay, kOverlay, m_kNinePatch, 255);
    }
    else
    {
        rkGfx.SetForegroundColor(GetColorValue(INDEX_BACKGROUND_COLOR_OVERLAY));
        rkGfx.FilledRect(kOverlay);
    }
    DrawKey(rkKey.kString, kOverlay.GetX1(), kOverlay.GetY1(), rkKeyRect.GetWidth(), vKeyHeight - vFontHeight,
            GetColorValue(INDEX_FONT_COLOR_SELECTED));
}

void CGUIOnscreenKeyboard::DrawSubKeyPopup(const Key_t& rkKey, const CGUIRect& rkKeyRect, Qe_Value vFontHeight)
{
    CGfxWrap& rkGfx = Registry().GetGfxWrap();
    const Qe_TArray<Key_t*>& rkSubKeys = rkKey.pkSubChars->pkKeys;
    // Sub-keys are laid out in a grid: 0 rows counts as 1, and the keys per row are rounded up, so
    // 5 sub-keys in 2 rows give 3 per row.
    const Qe_UInt uiRows = rkKey.pkSubChars->uiNumRows > 0 ? rkKey.pkSubChars->uiNumRows : 1;
    const Qe_UInt uiCount = rkSubKeys.GetQuantity();
    const Qe_UInt uiPerRow = (uiCount + uiRows - 1) / uiRows > 0 ? (uiCount + uiRows - 1) / uiRows : 1;
    const Qe_Value vWidth = GetWidth();
    Qe_Value vSubWidth = rkKeyRect.GetWidth();
    // Sub-keys are narrowed to fit inside the margins: a keyboard 310 wide leaves 300, so 3 keys
    // of 110 (330 in all) become 100 each and the popup is 300 wide.
    if (static_cast<Qe_Value>(uiPerRow) * vSubWidth > vWidth - 2.0f * cvPopupMargin)
    {
        vSubWidth = (vWidth - 2.0f * cvPopupMargin) / static_cast<Qe_Value>(uiPerRow);
    }
    const Qe_Value vSubHeight = rkKeyRect.GetHeight();
    const Qe_Value vPopupWidth = std::ceil(static_cast<Qe_Value>(uiPerRow) * vSubWidth);
    const Qe_Value vPopupHeight = std::ceil(static_cast<Qe_Value>(uiRows) * vSubHeight);
    const Qe_Value vL = KeyOriginX();
    const Qe_Value vT = KeyOriginY();
    // Relative to the key origin.
    Qe_Value vX = std::floor(rkKey.kRect.GetX1() + rkKey.kRect.GetWidth() / 2.0f - vPopupWidth / 2.0f);
    if (vX < cvPopupMargin)
    {
        vX = cvPopupMargin;
    }
    if (vX > vWidth - vPopupWidth - cvPopupMargin)
    {
        vX = vWidth - cvPopupMargin - vPopupWidth;
    }
    // The popup's bottom lies 5 pixels below the key's top, so it overlaps the key slightly.
    const Qe_Value vY = std::floor(rkKey.kRect.GetY1() - vPopupHeight + cvPopupMargin);
    // Stored as an absolute rectangle, like each sub-key rectangle set below, for GetKeyIndex to
    // hit-test the next drag.
    m_kSubCharsRect = CGUIRect(vL + vX, vT + vY, vL + vX + vPopupWidth, vT + vY + vPopupHeight);
    rkGfx.SetForegroundColor(GetColorValue(INDEX_BACKGROUND_COLOR));
    rkGfx.FilledRect(m_kSubCharsRect);
    rkGfx.SetForegroundColor(0xFF000000u);
    rkGfx.Rect(m_kSubCharsRect);
    for (Qe_UInt ui = 0; ui < uiCount; ++ui)
    {
        Key_t& rkSubKey = *rkSubKeys[ui];
        const Qe_Value vSubX = vL + vX + static_cast<Qe_Value>(ui % uiPerRow) * vSubWidth;
        const Qe_Value vSubY = vT + vY + static_cast<Qe_Value>(ui / uiPerRow) * vSubHeight;
        rkSubKey.kRect = CGUIRect(vSubX, vSubY, vSubX + vSubWidth, vSubY + vSubHeight);
        const Qe_Bool bSelected =
            m_kLastSelectedButton.bSubCharsSelected && m_kLastSelectedButton.uiSubCharsKeyIndex == ui;
        if (bSelected)
        {
            rkGfx.SetForegroundColor(GetColorValue(INDEX_BACKGROUND_COLOR_SELECTED));
            rkGfx.FilledRect(rkSubKey.kRect);
        }
        DrawKey(rkSubKey.kString, vSubX, vSubY, vSubWidth, vSubHeight - vFontHeight,
                GetColorValue(bSelected ? INDEX_FONT_COLOR_SELECTED : INDEX_FONT_COLOR));
    }
}

Qe_Bool CGUIOnscreenKeyboard::DoDraw()
{
    CGfxWrap& rkGfx = Registry().GetGfxWrap();
    CFntWrap& rkFonts = Registry().GetFntWrap();
    rkFonts.SetFont(m_eFont);
    // With no layout or no pages, the whole area is filled and a centred notice is drawn instead
    // of keys.
    if (m_pkLayout == nullptr || m_pkLayout->GetNumberOfPages() == 0)
    {
        rkGfx.SetForegroundColor(GetColorValue(INDEX_BACKGROUND_COLOR));
        rkGfx.FilledRect(GetAbsRect());
        const Qe_String kText("No Layout Loaded");
        Qe_Value vTextWidth = 0.0f;
        Qe_Value vTextHeight = 0.0f;
        rkFonts.RequiredSpace(&kText, vTextWidth, vTextHeight);
        rkGfx.SetForegroundColor(GetColorValue(INDEX_FONT_COLOR));
        rkFonts.Text(GetAbsXPos() + (GetWidth() - vTextWidth) / 2.0f,
                     GetAbsYPos() + (GetHeight() - vTextHeight) / 2.0f, &kText);
        return true;
    }
    const Qe_Value vL = KeyOriginX();
    const Qe_Value vT = KeyOriginY();
    // The font height, ascender minus descender, is taken off each key's height to place its label
    // vertically.
    const Qe_Value vFontHeight = static_cast<Qe_Value>(rkFonts.GetAscender() - rkFonts.GetDescender());
    const CGUIRect kRedrawn = rkGfx.GetInvalidatedRect();
    // The key area is filled with the background colour only when there is no button image;
    // otherwise every key that is not selected is blitted on its own.
    if (m_eImage == DUMMY_IMAGE)
    {
        rkGfx.SetForegroundColor(GetColorValue(INDEX_BACKGROUND_COLOR));
        rkGfx.FilledRect(CGUIRect(vL, vT, GetAbsXPosREdge(), GetAbsYPosBEdge()));
    }
    const Page_t* pkPage = m_pkLayout->GetPage(m_ubCurrentPageIndex);
    if (pkPage != nullptr && pkPage->pkLines.GetQuantity() > 0)
    {
        // Rows are measured against the key-area height, so labels stay in place while the
        // keyboard is grown.
        const Qe_Value vRowHeight = m_vOriginalHeight / static_cast<Qe_Value>(pkPage->pkLines.GetQuantity());
        for (Qe_UInt uiRow = 0; uiRow < pkPage->pkLines.GetQuantity(); ++uiRow)
        {
            const Qe_TArray<Key_t*>& rkKeys = pkPage->pkLines[uiRow]->pkKeys;
            for (Qe_UInt uiKey = 0; uiKey < rkKeys.GetQuantity(); ++uiKey)
            {
                CGUIRect kRect = rkKeys[uiKey]->kRect;
                kRect.Move(vL, vT);
                // Only keys that overlap the invalidated rectangle are drawn again.
                if (!kRect.Overlaps(kRedrawn))
                {
                    continue;
                }
                if (m_kLastSelectedButton.Equals(uiRow, uiKey))
                {
                    DrawSelectedBackground(kRect);
                }
                else if (m_eImage != DUMMY_IMAGE)
                {
                    rkGfx.BlitImgNinePatch(m_eImage, kRect, m_kNinePatch, 255);
                }
                DrawKey(rkKeys[uiKey]->kString, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(),
                        vRowHeight - vFontHeight, GetColorValue(INDEX_FONT_COLOR));
            }
        }
    }
    // The selected key is drawn again on top of the page so its popup or overlay can reach past
    // its own rectangle.
    const Key_t* pkSelected = GetSelectedKey();
    if (pkSelected != nullptr)
    {
        CGUIRect kRect = pkSelected->kRect;
        kRect.Move(vL, vT);
        switch (pkSelected->eType)
        {
        case CGUIOnscreenKeyboardLayout::KT_PRINTABLE_KEY:
            // The popup is drawn only for a printable key with at least one sub-key; otherwise the
            // overlay, or else a plain highlight, is used. Separators get nothing extra.
            if (m_bShowSubChars && pkSelected->pkSubChars != nullptr && pkSelected->pkSubChars->pkKeys.GetQuantity() > 0)
            {
                DrawSubKeyPopup(*pkSelected, kRect, vFontHeight);
                break;
            }
            if (m_bUseOverlay)
            {
                DrawOverlay(*pkSelected, kRect, vFontHeight);
            }
            else
            {
                DrawSelectedBackground(kRect);
                DrawKey(pkSelected->kString, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(),
                        kRect.GetHeight() - vFontHeight, GetColorValue(INDEX_FONT_COLOR_SELECTED));
            }
            break;
        case CGUIOnscreenKeyboardLayout::KT_SEPARATOR:
            break;
        default:
            DrawSelectedBackground(kRect);
            DrawKey(pkSelected->kString, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(),
                    kRect.GetHeight() - vFontHeight, GetColorValue(INDEX_FONT_COLOR_SELECTED));
            break;
        }
    }
    return true;
}
