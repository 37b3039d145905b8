/*
 * Lays out a collapsible section: a check box across the top is the bar showing the headline, and
 * a composite below it holds the content, receiving objects added once both parts exist. Init, run
 * by each constructor and at the end of ReadFromStream, measures the headline, finds or creates
 * the two parts, sets their images and click behaviour, and places them. Expand switches the
 * section's height between the bar alone and the bar plus the container. It does this at once, or
 * step by step through the component manager's timer calling DoAnimate, and relays out the parent
 * each time. The container keeps its own height, so it remembers the expanded size.
 */
#include "controls/containers/GUIExpandingComposite.h"

#include "controls/buttons/GUICheckBox.h"
#include "core/GUIComponentManager.h"
#include "controls/containers/GUIExpandingCompositeBehaviour.h"
#include "core/GUILayouter.h"
#include "controls/containers/GUIRepositionCompositeObject.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "controls/text/GUIText.h"
#include "core/GUITimer.h"
#include "core/GfxWrap.h"

namespace
{

const Qe_Int ciExpandingClassID = -26; // GUI_EXPANDINGCOMPOSITE
// Version 1 streams carry only the headline; version 2 adds the font, the images and the animation
// settings.
const Qe_UInt cuiExpandingClassVersion = 2;
const Qe_UInt cuiExpandingMinClassVersion = 1;
// Each animation step adds vTimes times this interval to the elapsed time, which is compared with
// the durations in the same unit.
const Qe_UInt cuiAnimationInterval = 25;
// The bar is never lower than this, even for an empty headline or a small font.
const Qe_Value cvMinBarHeight = 16.0f;

} // namespace

const Qe_Char* const CGUIExpandingComposite::XMLTAG_GUIEXPANDINGCOMPOSITE = "GUIExpandingComposite";

CGUIExpandingComposite::CGUIExpandingComposite()
    : m_kHeadline("Headline"), m_eFontID(DUMMY_FONT), m_eImageCollapsed(DUMMY_IMAGE), m_eImageExpanded(DUMMY_IMAGE),
      m_bAnimated(false), m_uiDurationCollapse(500), m_uiDurationExpand(500), m_pkExpandButton(nullptr),
      m_pkContainer(nullptr), m_pkExpandBehaviour(nullptr), m_bExpanded(true), m_vElapsedTime(0.0f),
      m_vCurrentDuration(0.0f), m_vEaseHeightStart(0.0f), m_vEaseHeightEnd(0.0f), m_vHeadlineHeight(0.0f)
{
    Init();
}

CGUIExpandingComposite::CGUIExpandingComposite(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                                               const Qe_Value& vWidth, const Qe_Value& vHeight,
                                               const Qe_String& kHeadline, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID), m_kHeadline(kHeadline), m_eFontID(DUMMY_FONT),
      m_eImageCollapsed(DUMMY_IMAGE), m_eImageExpanded(DUMMY_IMAGE), m_bAnimated(false), m_uiDurationCollapse(500),
      m_uiDurationExpand(500), m_pkExpandButton(nullptr), m_pkContainer(nullptr), m_pkExpandBehaviour(nullptr),
      m_bExpanded(true), m_vElapsedTime(0.0f), m_vCurrentDuration(0.0f), m_vEaseHeightStart(0.0f),
      m_vEaseHeightEnd(0.0f), m_vHeadlineHeight(0.0f)
{
    Init();
}

CGUIExpandingComposite::CGUIExpandingComposite(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                               const Qe_String& kHeadline, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, kRect, eID), m_kHeadline(kHeadline), m_eFontID(DUMMY_FONT),
      m_eImageCollapsed(DUMMY_IMAGE), m_eImageExpanded(DUMMY_IMAGE), m_bAnimated(false), m_uiDurationCollapse(500),
      m_uiDurationExpand(500), m_pkExpandButton(nullptr), m_pkContainer(nullptr), m_pkExpandBehaviour(nullptr),
      m_bExpanded(true), m_vElapsedTime(0.0f), m_vCurrentDuration(0.0f), m_vEaseHeightStart(0.0f),
      m_vEaseHeightEnd(0.0f), m_vHeadlineHeight(0.0f)
{
    Init();
}

// The section is unregistered so the timer stops calling DoAnimate on a section being destroyed.
CGUIExpandingComposite::~CGUIExpandingComposite()
{
    // The children (button with its behaviour, container with the content) go with the composite.
    CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(this);
}

// ---------------------------------------------------------------------------------------------------------
// Set-up and placement
// ---------------------------------------------------------------------------------------------------------

Qe_Value CGUIExpandingComposite::BarHeight() const
{
    // A headline 12 high gives a bar 16 high; one 20 high gives a bar 20 high.
    return m_vHeadlineHeight > cvMinBarHeight ? m_vHeadlineHeight : cvMinBarHeight;
}

void CGUIExpandingComposite::Init()
{
    SetXMLTag(XMLTAG_GUIEXPANDINGCOMPOSITE);
    // The headline is measured in the section's font to size the bar; a default-constructed
    // section measures the text Headline in DUMMY_FONT.
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    rkGfx.SetFont(m_eFontID);
    Qe_Value vWidth = 0.0f;
    Qe_Value vHeight = 0.0f;
    rkGfx.RequiredSpace(&m_kHeadline, vWidth, vHeight);
    m_vHeadlineHeight = vHeight;

    // The streamed parts, wherever they stand (beside a section nested in this one, say); only a part
    // the section does not have is created.
    FindPartsByClass(m_pkExpandButton, m_pkContainer);
    if (m_pkExpandButton == nullptr)
    {
        // A new bar spans the full width at BarHeight, at the top-left corner.
        m_pkExpandButton = new CGUICheckBox(this, 0.0f, 0.0f, m_vWidth, BarHeight(), true);
    }
    if (m_pkContainer == nullptr)
    {
        // Below the bar, what room the section has: none in a section lower than its bar, whose
        // container would otherwise have a negative height.
        const Qe_Value vBar = m_pkExpandButton->GetHeight();
        const Qe_Value vRoom = m_vHeight > vBar ? m_vHeight - vBar : 0.0f;
        // Example: a section 100 high with a bar 16 high gets a container 84 high at y 16; a
        // section 10 high gets one 0 high.
        m_pkContainer = new CGUIRepositionCompositeObject(this, 0.0f, vBar, m_vWidth, vRoom,
                                                          CGUILayoutHelper::REPOSITION_ALIGN_INVALID, 0.0f);
    }
    // Streamed parts take the same names again, so a section writes back what it read.
    m_pkExpandButton->SetXMLTag("ExpandButton");
    m_pkContainer->SetXMLTag("Container");

    // The font is set only when the button has a label after SetLabel.
    m_pkExpandButton->SetLabel(m_kHeadline);
    if (m_pkExpandButton->GetLabel() != nullptr)
    {
        m_pkExpandButton->GetLabel()->SetFont(m_eFontID);
    }
    ApplyButtonImages();
    AttachBehaviour();
    // The selection mirrors m_bExpanded, which is true after construction and after every read.
    m_pkExpandButton->SetSelected(m_bExpanded);
    UpdateElements();
}

void CGUIExpandingComposite::AttachBehaviour()
{
    if (m_pkExpandButton == nullptr)
    {
        return;
    }
    // The behaviour is made once and reused; after WriteToStream or ReadFromStream has discarded
    // it, a new one is made here.
    if (m_pkExpandBehaviour == nullptr)
    {
        m_pkExpandBehaviour = new CGUIExpandingCompositeBehaviour();
    }
    m_pkExpandButton->SetBehaviour(m_pkExpandBehaviour);
}

void CGUIExpandingComposite::ApplyButtonImages()
{
    m_pkExpandButton->SetImages(m_eImageExpanded, m_eImageExpanded, m_eImageExpanded, m_eImageExpanded,
                                m_eImageExpanded, m_eImageCollapsed, m_eImageCollapsed, m_eImageCollapsed,
                                m_eImageCollapsed, m_eImageCollapsed);
}

void CGUIExpandingComposite::UpdateElements()
{
    if (m_pkExpandButton == nullptr || m_pkContainer == nullptr)
    {
        return;
    }
    m_pkExpandButton->SetRelXPos(0.0f);
    m_pkExpandButton->SetRelYPos(0.0f);
    m_pkExpandButton->SetWidth(m_vWidth);
    m_pkExpandButton->SetHeight(BarHeight());
    // Only the positions and the bar's size are set. The container keeps its height, which Expand
    // and the animation use as the content height even while the section is collapsed.
    m_pkContainer->SetRelXPos(0.0f);
    m_pkContainer->SetRelYPos(m_pkExpandButton->GetHeight());
}

void CGUIExpandingComposite::SetWidth(const Qe_Value& vWidth)
{
    // An unchanged width skips the base resize and the re-placement of the parts.
    if (vWidth == m_vWidth)
    {
        return;
    }
    CGUICompositeObject::SetWidth(vWidth);
    UpdateElements();
}

void CGUIExpandingComposite::SetHeight(const Qe_Value& vHeight)
{
    if (vHeight == m_vHeight)
    {
        return;
    }
    CGUICompositeObject::SetHeight(vHeight);
    UpdateElements();
}

Qe_Bool CGUIExpandingComposite::AddObject(CGUIObject* pkObject)
{
    // Redirection needs exactly the two parts as children. While ReadFromStream runs, both
    // pointers are null, so the streamed children, the parts among them, are added to the section
    // itself.
    if (m_pkContainer != nullptr && m_pkExpandButton != nullptr && GetNumberOfChildren() == 2)
    {
        return m_pkContainer->AddObject(pkObject);
    }
    return CGUICompositeObject::AddObject(pkObject);
}

void CGUIExpandingComposite::RemoveObject(CGUIObject* pkObject)
{
    // The behaviour pointer is dropped as well, so AttachBehaviour makes a new one for the next
    // button.
    if (pkObject != nullptr && pkObject == m_pkExpandButton)
    {
        // The click behaviour belongs to the button and goes with it.
        m_pkExpandButton = nullptr;
        m_pkExpandBehaviour = nullptr;
    }
    if (pkObject != nullptr && pkObject == m_pkContainer)
    {
        m_pkContainer = nullptr;
    }
    CGUICompositeObject::RemoveObject(pkObject);
}

// ---------------------------------------------------------------------------------------------------------
// Collapsing and expanding
// ---------------------------------------------------------------------------------------------------------

void CGUIExpandingComposite::RelayoutParent()
{
    CGUICompositeObject* pkParent = GetParent();
    if (pkParent == nullptr)
    {
        return;
    }
    // A parent with a layouter relays its children for the changed height; every parent has its
    // children invalidated for repainting.
    if (pkParent->GetLayouter() != nullptr)
    {
        pkParent->GetLayouter()->DoLayout(CGUILayouter::CHANGED_HEIGHT);
    }
    pkParent->InvalidateChildren();
}

void CGUIExpandingComposite::Expand()
{
    if (m_pkContainer == nullptr)
    {
        // Nothing to show or hide: only the state changes, animated or not.
        m_bExpanded = !m_bExpanded;
        if (m_pkExpandButton != nullptr)
        {
            m_pkExpandButton->SetSelected(m_bExpanded);
        }
        return;
    }
    if (m_bAnimated)
    {
        // Collapsing eases the container portion from its height to 0, and expanding eases it from
        // 0 to its height; the container itself is not resized, only the section.
        if (m_bExpanded)
        {
            m_vCurrentDuration = static_cast<Qe_Value>(m_uiDurationCollapse);
            m_vEaseHeightStart = m_pkContainer->GetHeight();
            m_vEaseHeightEnd = 0.0f;
        }
        else
        {
            m_vCurrentDuration = static_cast<Qe_Value>(m_uiDurationExpand);
            m_vEaseHeightStart = 0.0f;
            m_vEaseHeightEnd = m_pkContainer->GetHeight();
        }
        // m_bExpanded flips only when DoAnimate reaches the end, so calling Expand before then
        // restarts the animation in the same direction from the start.
        m_vElapsedTime = 0.0f;
        CGUIComponentManager::GetInstance().GetTimer().AddAnimationCallback(cuiAnimationInterval, this);
        return;
    }
    const Qe_Value vBar = m_pkExpandButton != nullptr ? m_pkExpandButton->GetHeight() : 0.0f;
    // With a bar 16 high and a container 84 high, an expanded section becomes 16 high and a
    // collapsed one 100 high; the flag flips after the resize.
    SetHeight(m_bExpanded ? vBar : vBar + m_pkContainer->GetHeight());
    RelayoutParent();
    m_bExpanded = !m_bExpanded;
    if (m_pkExpandButton != nullptr)
    {
        m_pkExpandButton->SetSelected(m_bExpanded);
    }
}

void CGUIExpandingComposite::DoAnimate(const Qe_Value& vTimes)
{
    // With vTimes 1, each step adds 25. Over a collapse of 500 with a container 84 high, linear
    // easing at 250 gives 84 - 84 × 250 / 500 = 42, so the section is 42 plus the bar high.
    m_vElapsedTime += vTimes * static_cast<Qe_Value>(cuiAnimationInterval);
    // A zero duration lands on the end height at the first step (the easing would stay at the start).
    const Qe_Value vHeight =
        m_vCurrentDuration > 0.0f
            ? m_kEasing.Ease(CGUIEasing::EASE_LINEAR, m_vElapsedTime, m_vEaseHeightStart,
                             m_vEaseHeightEnd - m_vEaseHeightStart, m_vCurrentDuration)
            : m_vEaseHeightEnd;
    const Qe_Value vBar = m_pkExpandButton != nullptr ? m_pkExpandButton->GetHeight() : 0.0f;
    SetHeight(vHeight + vBar);
    InvalidateArea();
    RelayoutParent();
    // The state is taken from the end height, so expanding a container 0 high ends collapsed.
    if (vHeight == m_vEaseHeightEnd)
    {
        CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(this);
        m_bExpanded = vHeight != 0.0f;
        if (m_pkExpandButton != nullptr)
        {
            m_pkExpandButton->SetSelected(m_bExpanded);
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Headline, font, images, animation settings
// ---------------------------------------------------------------------------------------------------------

void CGUIExpandingComposite::SetHeadline(const Qe_String& kHeadline)
{
    m_kHeadline = kHeadline;
    // Only the label text changes; the bar keeps the height measured before, which SetFontID or
    // Init measures again.
    if (m_pkExpandButton != nullptr && m_pkExpandButton->GetLabel() != nullptr)
    {
        m_pkExpandButton->GetLabel()->SetTextString(m_kHeadline);
    }
}

void CGUIExpandingComposite::SetFontID(const FontResource_t& eFontID)
{
    m_eFontID = eFontID;
    if (m_pkExpandButton != nullptr && m_pkExpandButton->GetLabel() != nullptr)
    {
        CGUIText* pkLabel = m_pkExpandButton->GetLabel();
        pkLabel->SetFont(m_eFontID);
        Qe_Value vWidth = 0.0f;
        Qe_Value vHeight = 0.0f;
        // The bar is resized from the label's new text height; without a label the font is only
        // stored.
        pkLabel->GetRequiredTextSpace(vWidth, vHeight);
        m_vHeadlineHeight = vHeight;
        m_pkExpandButton->InvalidateArea();
        UpdateElements();
    }
}

void CGUIExpandingComposite::SetImages(const ImageResource_t& eImageCollapsed, const ImageResource_t& eImageExpanded)
{
    m_eImageCollapsed = eImageCollapsed;
    m_eImageExpanded = eImageExpanded;
    if (m_pkExpandButton != nullptr)
    {
        ApplyButtonImages();
        m_pkExpandButton->InvalidateArea();
    }
}

void CGUIExpandingComposite::GetImages(ImageResource_t& eImageCollapsed, ImageResource_t& eImageExpanded) const
{
    eImageCollapsed = m_eImageCollapsed;
    eImageExpanded = m_eImageExpanded;
}

void CGUIExpandingComposite::SetAnimationDuration(const Qe_UInt& uiDurationCollapse, const Qe_UInt& uiDurationExpand)
{
    // New durations apply from the next Expand; a running animation keeps the duration it started
    // with.
    m_uiDurationCollapse = uiDurationCollapse;
    m_uiDurationExpand = uiDurationExpand;
}

void CGUIExpandingComposite::GetAnimationDuration(Qe_UInt& uiDurationCollapse, Qe_UInt& uiDurationExpand) const
{
    uiDurationCollapse = m_uiDurationCollapse;
    uiDurationExpand = m_uiDurationExpand;
}

// ---------------------------------------------------------------------------------------------------------
// Streaming
// ---------------------------------------------------------------------------------------------------------

void CGUIExpandingComposite::ReadFromStream()
{
    // A version 1 stream leaves the font, the images and the animation settings as they were
    // before the read.
    const Qe_UInt uiVersion = ReadStreamingHeader(cuiExpandingClassVersion, cuiExpandingMinClassVersion);
    // A running animation would step a container that is about to be replaced.
    CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(this);
    // The behaviour is deleted only while the button still holds it; the pointer is cleared either
    // way, so Init attaches a fresh one.
    if (m_pkExpandButton != nullptr && m_pkExpandBehaviour != nullptr &&
        m_pkExpandButton->GetBehaviour() == m_pkExpandBehaviour)
    {
        m_pkExpandButton->SetBehaviour(nullptr); // deletes it
    }
    m_pkExpandBehaviour = nullptr;
    // The children are replaced by the streamed ones; until Init finds them, objects go straight in.
    m_pkExpandButton = nullptr;
    m_pkContainer = nullptr;
    CGUICompositeObject::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag(XMLTAG_GUIEXPANDINGCOMPOSITE);
    m_kHeadline = rkReader.ReadString("Headline");
    if (uiVersion >= 2)
    {
        m_eFontID = rkReader.ReadFontID("FontID");
        m_eImageCollapsed = rkReader.ReadImageID("ImageCollapsed");
        m_eImageExpanded = rkReader.ReadImageID("ImageExpanded");
        rkReader.DeleteCommentTag("Animation");
        m_bAnimated = rkReader.ReadBool("Animated");
        m_uiDurationCollapse = rkReader.ReadUInt("DurationCollapse");
        m_uiDurationExpand = rkReader.ReadUInt("DurationExpand");
        rkReader.DeleteCommentTag("/Animation");
    }
    rkReader.DeleteCommentTag(Qe_String("/") + XMLTAG_GUIEXPANDINGCOMPOSITE);
    // The expanded state is not streamed: a read section always starts expanded, and Init selects
    // its button to match.
    m_bExpanded = true;
    Init();
}

void CGUIExpandingComposite::WriteToStream(Qe_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, ciExpandingClassID, cuiExpandingClassVersion);
    // The behaviour is not part of the stream (it has no class ID); the button is written without it.
    if (m_pkExpandButton != nullptr)
    {
        // Clearing the behaviour deletes it, as in ReadFromStream; AttachBehaviour at the end
        // makes a new one.
        m_pkExpandButton->SetBehaviour(nullptr);
        m_pkExpandBehaviour = nullptr;
    }
    // The children come first and the section's own fields after them, the order ReadFromStream
    // reads them in; the version 2 fields are always written.
    CGUICompositeObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(XMLTAG_GUIEXPANDINGCOMPOSITE);
    rkWriter.WriteString(m_kHeadline, "Headline");
    rkWriter.WriteFontID(m_eFontID, "FontID");
    rkWriter.WriteImageID(m_eImageCollapsed, "ImageCollapsed");
    rkWriter.WriteImageID(m_eImageExpanded, "ImageExpanded");
    rkWriter.WriteCommentTag("Animation");
    rkWriter.WriteBool(m_bAnimated, "Animated");
    rkWriter.WriteUInt(m_uiDurationCollapse, "DurationCollapse");
    rkWriter.WriteUInt(m_uiDurationExpand, "DurationExpand");
    rkWriter.WriteCommentTag("/Animation");
    rkWriter.WriteCommentTag(Qe_String("/") + XMLTAG_GUIEXPANDINGCOMPOSITE);
    WriteStreamingFooter(bWriteClassID);
    // Writing must not leave the section without its click behaviour.
    AttachBehaviour();
}
