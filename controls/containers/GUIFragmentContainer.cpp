/*
 * Embeds another dialog file (a fragment) in a dialog. The container stores a file name, and
 * LoadFragment loads it through the root's LoadDialog once per name change, either at the end of
 * ReadFromStream or at the next DoDraw. In normal mode the loaded tree becomes the container's
 * only child; in snapshot mode it stays outside the tree and is drawn through a bitmap plane. A
 * file-scope stack holds the names being loaded; CLoadingFragment pushes and pops it around each
 * LoadDialog call, so nested loads can refuse a file already in progress and limit nesting depth.
 * DeInit deletes the tracked fragment, and RemoveObject forgets it once it leaves the container.
 */
#include "controls/containers/GUIFragmentContainer.h"

#include "core/GUI.h"
#include "core/platform/GUIBitmapPlane.h"
#include "core/GUIComponentManager.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/utils/GUITrace.h"
#include "core/GfxWrap.h"

#include <vector>

namespace
{

// The class ID and current version are written by WriteToStream; ReadFromStream passes the current
// and minimum version to ReadStreamingHeader.
const Qe_Int ciFragmentContainerClassID = -55; // GUI_FRAGMENTCONTAINER
const Qe_UInt cuiFragmentContainerClassVersion = 1;
const Qe_UInt cuiFragmentContainerMinClassVersion = 0;

// The names of the fragment files being loaded, outermost first.
std::vector<Qe_String>& LoadingFragments()
{
    // A function-local static, built on first use and shared by every container, so nested
    // LoadDialog calls that read further containers push onto the same stack.
    static std::vector<Qe_String> s_akNames;
    return s_akNames;
}

// Keeps a name on the stack of loading fragments while it is loaded.
class CLoadingFragment
{
public:
    // The name is pushed here and popped in the destructor, so it leaves the stack when the scope
    // ends, even if that happens by exception.
    explicit CLoadingFragment(const Qe_String& kName) { LoadingFragments().push_back(kName); }
    ~CLoadingFragment() { LoadingFragments().pop_back(); }
    CLoadingFragment(const CLoadingFragment&) = delete;
    CLoadingFragment& operator=(const CLoadingFragment&) = delete;
};

Qe_Bool IsBeingLoaded(const Qe_String& kName)
{
    // A linear scan by exact string equality; cuiMaxNesting keeps the stack short.
    for (const Qe_String& rkName : LoadingFragments())
    {
        if (rkName == kName)
        {
            return true;
        }
    }
    return false;
}

} // namespace

const Qe_Char* const CGUIFragmentContainer::XMLTAG_GUIFRAGMENTCONTAINER = "GUIFragmentContainer";
const Qe_Char* const CGUIFragmentContainer::XMLTAG_FRAGMENTFILENAME = "FragmentFileName";

CGUIFragmentContainer::CGUIFragmentContainer()
{
    Init();
}

CGUIFragmentContainer::CGUIFragmentContainer(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                                             const Qe_Value& vWidth, const Qe_Value& vHeight,
                                             const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID)
{
    Init();
}

CGUIFragmentContainer::CGUIFragmentContainer(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                             const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, kRect, eID)
{
    Init();
}

void CGUIFragmentContainer::Init()
{
    SetXMLTag(XMLTAG_GUIFRAGMENTCONTAINER);
    m_kFragmentName.Empty();
    m_bAutoSize = false;
    m_pkContainedFragment = nullptr;
    m_bUseSnapshot = false;
    // Zero means no plane; DoDraw logs instead of drawing while it stays zero.
    m_eBitmapPlaneID = 0;
    // False, so a container made in code loads nothing until SetFragmentName or a stream read sets
    // a name.
    m_bFragmentNameChanged = false;
}

void CGUIFragmentContainer::DeInit()
{
    CGUIObject* pkFragment = m_pkContainedFragment;
    // The member is cleared before the delete, so RemoveObject finds nothing to forget if it is
    // reached during the deletion. Deleting null does nothing, so DeInit can run repeatedly.
    m_pkContainedFragment = nullptr;
    delete pkFragment;
}

CGUIFragmentContainer::~CGUIFragmentContainer()
{
    DeInit();
}

void CGUIFragmentContainer::RemoveObject(CGUIObject* pkObject)
{
    // Only the tracked fragment is forgotten, not deleted. Other children go straight to the base
    // class.
    if (pkObject != nullptr && pkObject == m_pkContainedFragment)
    {
        m_pkContainedFragment = nullptr;
    }
    CGUICompositeObject::RemoveObject(pkObject);
}

void CGUIFragmentContainer::SetFragmentName(const Qe_String& kFragmentName)
{
    m_kFragmentName = kFragmentName;
    // Only the pending flag is set; the fragment already shown stays until the next load deletes
    // it.
    m_bFragmentNameChanged = true;
    InvalidateArea();
}

void CGUIFragmentContainer::SetWidth(const Qe_Value& vWidth)
{
    // With auto size on, LoadFragment sizes the container to the fragment through the base
    // setters, which bypass this guard.
    if (m_bAutoSize && m_pkContainedFragment != nullptr)
    {
        return;
    }
    CGUICompositeObject::SetWidth(vWidth);
}

void CGUIFragmentContainer::SetHeight(const Qe_Value& vHeight)
{
    if (m_bAutoSize && m_pkContainedFragment != nullptr)
    {
        return;
    }
    CGUICompositeObject::SetHeight(vHeight);
}

// ---------------------------------------------------------------------------------------------------------
// Loading
// ---------------------------------------------------------------------------------------------------------

void CGUIFragmentContainer::RefuseRecursion(Qe_Int iLine)
{
    // Clearing snapshot mode stops DoDraw from forcing a reload on every frame, so the placeholder
    // is drawn instead. The line number in the log shows which test refused the load.
    m_bUseSnapshot = false;
    m_eBitmapPlaneID = 0;
    CGUIComponentManager::GetInstance().GetTrace().Log(
        "ERROR: ", "CGUIFragmentContainer::SetFragmentName: Recursion detected.\n", "GUIFragmentContainer", Qe_String(iLine));
}

void CGUIFragmentContainer::LoadFragment()
{
    // Dialogs read before the root exists (or by tools without one) keep the load for later.
    if (!m_bFragmentNameChanged || m_kFragmentName.IsEmpty() || !CGUI::IsCreated())
    {
        return;
    }
    // The flag is cleared before any test, so a failed or refused load is not retried until the
    // name is set again.
    m_bFragmentNameChanged = false;
    // The old fragment is deleted first, so a refused or failed load leaves the placeholder.
    DeInit();

    // At the end of reading the container has no parent yet, so the ancestor test below cannot see a
    // dialog that embeds itself: the files being loaded are compared by name instead.
    if (IsBeingLoaded(m_kFragmentName) || LoadingFragments().size() >= cuiMaxNesting)
    {
        // Example: A embeds B, and B embeds A. While A is read, the stack holds A; B's load pushes
        // B; B's inner container then finds A on the stack and refuses.
        RefuseRecursion(__LINE__);
        return;
    }
    {
        // The scope pops the name as soon as LoadDialog returns, before the ancestor test.
        CLoadingFragment kLoading(m_kFragmentName);
        // LoadDialog reports snapshot mode and the plane through the last two arguments.
        m_pkContainedFragment = CGUI::GetInstance().LoadDialog(m_kFragmentName, m_bUseSnapshot, m_eBitmapPlaneID);
    }
    if (m_pkContainedFragment == nullptr)
    {
        return;
    }

    const ObjectHandle_t eID = m_pkContainedFragment->GetID();
    // A fragment root without an ID is never compared against the ancestors.
    if (eID != NO_HANDLE)
    {
        for (const CGUIObject* pkAncestor = GetParent(); pkAncestor != nullptr; pkAncestor = pkAncestor->GetParent())
        {
            if (pkAncestor->GetID() == eID)
            {
                // The fragment just loaded is deleted before the refusal is logged.
                DeInit();
                RefuseRecursion(__LINE__);
                return;
            }
        }
    }

    if (!m_bUseSnapshot)
    {
        // Earlier children are removed, so the fragment becomes the only child. In snapshot mode
        // it is never parented and is drawn only through the plane.
        RemoveAllChildren();
        m_pkContainedFragment->SetParent(this);
        InvalidateArea();
    }
    if (m_bAutoSize)
    {
        // The base setters are needed because the overrides would now return early, since a
        // fragment is loaded.
        CGUICompositeObject::SetWidth(m_pkContainedFragment->GetWidth());
        CGUICompositeObject::SetHeight(m_pkContainedFragment->GetHeight());
    }
}

// ---------------------------------------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------------------------------------

void CGUIFragmentContainer::DrawPlaceholder()
{
    // Fills the absolute rectangle, then draws both of its diagonals with a line width of 2.
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const CGUIRect kRect = GetAbsRect();
    rkGfx.SetForegroundColor(68, 255, 17, 255);
    rkGfx.FilledRect(kRect);
    rkGfx.SetForegroundColor(255, 102, 170, 255);
    rkGfx.SetLineWidth(2.0f);
    rkGfx.Line(CGUIRect(kRect.GetX1(), kRect.GetY1(), kRect.GetX2(), kRect.GetY2()));
    rkGfx.Line(CGUIRect(kRect.GetX2(), kRect.GetY1(), kRect.GetX1(), kRect.GetY2()));
}

Qe_Bool CGUIFragmentContainer::DoDraw()
{
    // A load still pending, for example one read before the root existed, gets its chance here.
    // Otherwise LoadFragment returns at once because the flag is clear.
    if (!m_kFragmentName.IsEmpty() && m_pkContainedFragment == nullptr)
    {
        LoadFragment();
    }
    if (m_bUseSnapshot)
    {
        // Snapshot mode reloads the fragment on every frame by forcing the flag. The flag is reset
        // afterwards because LoadFragment leaves it set when it returns early without a root.
        m_bFragmentNameChanged = true;
        LoadFragment();
        m_bFragmentNameChanged = false;
    }
    if (m_pkContainedFragment == nullptr)
    {
        DrawPlaceholder();
    }
    else if (m_bUseSnapshot)
    {
        if (m_eBitmapPlaneID == 0)
        {
            CGUIComponentManager::GetInstance().GetTrace().Log(
                "DEBUG: ", "CGUIFragmentContainer::DoDraw: bitmapplane not set.\n", "", "");
        }
        else
        {
            CGUIBitmapPlane& rkPlane = CGUIComponentManager::GetInstance().GetGfxWrap().GetBitmapPlane(m_eBitmapPlaneID);
            const Qe_Value vOldX = rkPlane.GetXPos2D();
            const Qe_Value vOldY = rkPlane.GetYPos2D();
            rkPlane.SetPos2D(GetAbsXPos() - 0.5f, GetAbsYPos() - 0.5f);
            rkPlane.SetWidth(m_pkContainedFragment->GetWidth(), false);
            rkPlane.SetHeight(m_pkContainedFragment->GetHeight(), false);
            // The container's alpha is applied to all four alpha values of the plane.
            rkPlane.SetAlphaValues(m_ubAlpha, m_ubAlpha, m_ubAlpha, m_ubAlpha);
            rkPlane.DoDraw();
            rkPlane.SetPos2D(vOldX, vOldY);
        }
    }
    return true;
}

Qe_Bool CGUIFragmentContainer::DoPostDraw()
{
    if (m_bUseSnapshot && !m_kFragmentName.IsEmpty())
    {
        CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
        rkGfx.SetFont(FNT_DEFAULT);
        Qe_Value vTextWidth = 0.0f;
        Qe_Value vTextHeight = 0.0f;
        rkGfx.RequiredSpace(&m_kFragmentName, vTextWidth, vTextHeight);
        // Centres the caption. Example: width 200 and text width 60 give an x offset of 70.
        const Qe_Value vX = GetAbsXPos() + (m_vWidth - vTextWidth) * 0.5f;
        const Qe_Value vY = GetAbsYPos() + (m_vHeight - vTextHeight) * 0.5f;
        rkGfx.SetForegroundColor(255, 255, 255, 64);
        // The backing rectangle extends 10 beyond the text on each side.
        rkGfx.FilledRect(CGUIRect(CGUIPoint(vX - 10.0f, vY - 10.0f), vTextWidth + 20.0f, vTextHeight + 20.0f));
        rkGfx.SetForegroundColor(0, 0, 0, 64);
        rkGfx.Text(vX, vY, &m_kFragmentName);
    }
    CGUICompositeObject::DoPostDraw();
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Streaming
// ---------------------------------------------------------------------------------------------------------

void CGUIFragmentContainer::ReadFromStream()
{
    // The current fragment is deleted before the base data is read.
    DeInit();
    ReadStreamingHeader(cuiFragmentContainerClassVersion, cuiFragmentContainerMinClassVersion);
    CGUICompositeObject::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag(XMLTAG_GUIFRAGMENTCONTAINER);
    SetFragmentName(rkReader.ReadString(XMLTAG_FRAGMENTFILENAME));
    // Auto size is read before the load, so it applies to the size taken from the fragment.
    SetAutoSize(rkReader.ReadBool("AutoSize"));
    rkReader.DeleteCommentTag(Qe_String("/") + XMLTAG_GUIFRAGMENTCONTAINER);
    LoadFragment();
}

void CGUIFragmentContainer::WriteToStream(Qe_Bool bWriteClassID)
{
    // The class ID goes in this header only; the base is written with false so it adds no second
    // ID. The fields follow in the same order ReadFromStream reads them.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, ciFragmentContainerClassID,
                         cuiFragmentContainerClassVersion);
    CGUICompositeObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(XMLTAG_GUIFRAGMENTCONTAINER);
    rkWriter.WriteString(m_kFragmentName, XMLTAG_FRAGMENTFILENAME);
    rkWriter.WriteBool(m_bAutoSize, "AutoSize");
    rkWriter.WriteCommentTag(Qe_String("/") + XMLTAG_GUIFRAGMENTCONTAINER);
    WriteStreamingFooter(bWriteClassID);
}
