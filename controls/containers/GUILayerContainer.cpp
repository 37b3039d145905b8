/*
 * Implements the layer container. Each drawing pass saves the graphics environment's active layer
 * and rendering offset, switches both to the container's layer and corner in DoDraw, draws the
 * children, and restores the saved pair in DoPostDraw. HandleDraw wraps this pass and then reports
 * to the environment how much of the layer shows and where. The binding to a layer is checked at
 * construction and on every SetLayerID. On destruction it is released only when the environment
 * still names this container as the layer's object. Env and Gfx reach the shared environment and
 * graphics wrapper through the component manager.
 */
#include "controls/containers/GUILayerContainer.h"

#include "core/GUIComponentManager.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/platform/GfxEnv.h"
#include "core/GfxWrap.h"

#include <limits>

namespace
{

const Qe_Int ciLayerContainerClassID = -65; // GUI_LAYERCONTAINER
// ReadFromStream accepts versions 0 to 3, and which fields it reads depends on the version found.
const Qe_UInt cuiLayerContainerClassVersion = 3;
const Qe_UInt cuiLayerContainerMinClassVersion = 0;

CGfxEnv& Env()
{
    return CGUIComponentManager::GetInstance().GetGfxEnv();
}

CGfxWrap& Gfx()
{
    return CGUIComponentManager::GetInstance().GetGfxWrap();
}

// A size in whole pixels; a negative one (or NaN) is none, one beyond the unsigned range the largest.
Qe_UInt Pixels(Qe_Value vSize)
{
    // The negated test also sends NaN here, since every comparison with NaN is false. Example:
    // 12.7 becomes 12, -3 becomes 0, and 5e9 becomes the largest unsigned value.
    if (!(vSize > 0.0f))
    {
        return 0u;
    }
    return vSize < 4294967296.0f ? static_cast<Qe_UInt>(vSize) : std::numeric_limits<Qe_UInt>::max();
}

// A position in whole pixels, kept within the int range (NaN is 0).
Qe_Int PixelPos(Qe_Value vPos)
{
    // Only NaN is unequal to itself.
    if (vPos != vPos)
    {
        return 0;
    }
    // Example: -3e9 gives the int minimum, 42.9 gives 42, and 3e9 gives the int maximum.
    if (!(vPos > -2147483648.0f))
    {
        return std::numeric_limits<Qe_Int>::min();
    }
    return vPos < 2147483648.0f ? static_cast<Qe_Int>(vPos) : std::numeric_limits<Qe_Int>::max();
}

} // namespace

const Qe_Char* const CGUILayerContainer::XMLTAG_GUILAYERCONTAINER = "GUILayerContainer";

CGUILayerContainer::CGUILayerContainer()
{
    Init();
}

CGUILayerContainer::CGUILayerContainer(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                                       const Qe_Value& vWidth, const Qe_Value& vHeight, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID)
{
    Init();
}

CGUILayerContainer::CGUILayerContainer(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                       const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, kRect, eID)
{
    Init();
}

void CGUILayerContainer::Init()
{
    // The flags start off, and CheckLayerID runs last, with the ID still 0: it sets the layer
    // active only if the environment knows layer 0 and that layer is not the main one.
    m_bLayerActive = false;
    m_uiLayerID = 0;
    m_bUserContent = false;
    m_bApplyClipping = false;
    m_uiCurrentActiveLayer = 0;
    SetXMLTag(XMLTAG_GUILAYERCONTAINER);
    m_vRenderingXPos = 0.0f;
    m_vRenderingYPos = 0.0f;
    CheckLayerID();
}

CGUILayerContainer::~CGUILayerContainer()
{
    // The layer is hidden before the binding is released.
    Env().SetLayerVisible(m_uiLayerID, false);
    ReleaseLayer();
}

void CGUILayerContainer::CheckLayerID()
{
    CGfxEnv& rkEnv = Env();
    LayerConfiguration_t kLayer;
    // Binds only when the environment is not the null one, knows the ID, and the layer is not the
    // main layer; the layer then records this container as its object. A failing check leaves
    // m_bLayerActive as it was.
    if (!rkEnv.IsNull() && rkEnv.GetLayerConfigForID(m_uiLayerID, kLayer) && !kLayer.m_bMainLayer)
    {
        m_bLayerActive = true;
        rkEnv.SetObjectForLayerID(m_uiLayerID, this);
    }
}

void CGUILayerContainer::ReleaseLayer()
{
    // A layer that another container holds (this one was refused) stays with that container.
    LayerConfiguration_t kLayer;
    if (Env().GetLayerConfigForID(m_uiLayerID, kLayer) && kLayer.m_pkConnectedObject == this)
    {
        Env().SetObjectForLayerID(m_uiLayerID, nullptr);
    }
}

void CGUILayerContainer::SetLayerID(const Qe_UInt& uiLayerID)
{
    // Setting the same ID again leaves the binding untouched.
    if (uiLayerID == m_uiLayerID)
    {
        return;
    }
    // The old layer is released before the ID changes, because ReleaseLayer looks the layer up by
    // m_uiLayerID.
    ReleaseLayer();
    m_uiLayerID = uiLayerID;
    CheckLayerID();
}

void CGUILayerContainer::SetInvisible(const Qe_Bool& bInvisible)
{
    CGUICompositeObject::SetInvisible(bInvisible);
    // Hiding the container hides its layer, and showing it shows the layer.
    Env().SetLayerVisible(m_uiLayerID, !bInvisible);
}

// ---------------------------------------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------------------------------------

void CGUILayerContainer::HandleDraw(const CGUIRect& kClipRect)
{
    if (m_bIsInvisible)
    {
        return;
    }
    CGfxEnv& rkEnv = Env();
    if (!m_bLayerActive || rkEnv.IsNull())
    {
        // Bound to no layer of its own (always so on the plain framebuffer), the children are drawn
        // into the screen like those of any composite: within the parent's clip and the damage, and
        // with no layer to report on.
        CGUICompositeObject::HandleDraw(kClipRect);
        return;
    }
    if (m_bApplyClipping)
    {
        CGUICompositeObject::HandleDraw(kClipRect);
        // The visible part is the container's own rectangle cut by every ancestor's rectangle,
        // with its position given relative to the container's corner. Example: a container from x
        // 100 to 300 inside a parent starting at x 150 gives a visible width of 150 at layer
        // position 50.
        const CGUIRect kOwn = GetAbsRect();
        CGUIRect kVisible = kOwn;
        for (const CGUIObject* pkAncestor = GetParent(); pkAncestor != nullptr; pkAncestor = pkAncestor->GetParent())
        {
            kVisible.InterSect(pkAncestor->GetAbsRect());
        }
        // When nothing is left after the cuts, the layer is reported with size 0 by 0.
        if (kVisible.IsComprehensive())
        {
            rkEnv.SetLayerVisibleSize(m_uiLayerID, Pixels(kVisible.GetWidth()), Pixels(kVisible.GetHeight()));
            rkEnv.SetLayerVisiblePos(m_uiLayerID, PixelPos(kVisible.GetX1() - kOwn.GetX1()),
                                     PixelPos(kVisible.GetY1() - kOwn.GetY1()));
        }
        else
        {
            rkEnv.SetLayerVisibleSize(m_uiLayerID, 0, 0);
        }
    }
    else
    {
        // The whole container is drawn again, whatever part was damaged.
        CGUICompositeObject::HandleDraw(GetAbsRect());
        // The main layer gets no size or position report.
        if (!rkEnv.IsMainLayer(m_uiLayerID))
        {
            rkEnv.SetLayerVisibleSize(m_uiLayerID, Pixels(m_vWidth), Pixels(m_vHeight));
            rkEnv.SetLayerVisiblePos(m_uiLayerID, 0, 0);
        }
    }
}

Qe_Bool CGUILayerContainer::DoDraw()
{
    // Reset first; after the base drawing, the layer then active and the rendering offset are
    // saved for DoPostDraw to restore.
    m_uiCurrentActiveLayer = 0;
    const Qe_Bool bResult = CGUICompositeObject::DoDraw();
    CGfxEnv& rkEnv = Env();
    CGfxWrap& rkGfx = Gfx();
    m_uiCurrentActiveLayer = rkEnv.GetActiveLayerID();
    rkGfx.GetRenderingOffset(m_vRenderingXPos, m_vRenderingYPos);

    // Only a successful switch shows the layer, passes on the global alpha and moves the origin;
    // otherwise the children draw with the saved offset.
    if (rkEnv.SetActiveLayerID(m_uiLayerID, true))
    {
        rkEnv.SetLayerVisible(m_uiLayerID, true);
        rkEnv.SetGlobalAlpha(rkGfx.GetGlobalAlpha());
        // The container's top-left corner is the layer's origin.
        rkGfx.SetRenderingOffset(-GetAbsXPos(), -GetAbsYPos());
    }
    // A real environment with a bound layer gets no placeholder.
    if (!rkEnv.IsNull() && m_bLayerActive)
    {
        return bResult;
    }
    // The placeholder is a grey fill with a red line over the container's rectangle, and it is
    // reached only without a bound layer.
    if (m_bUserContent)
    {
        const CGUIRect kRect = GetAbsRect();
        rkGfx.SetForegroundColor(136, 136, 136, 255);
        rkGfx.FilledRect(kRect);
        rkGfx.SetForegroundColor(255, 0, 0, 255);
        rkGfx.Line(kRect);
    }
    return bResult;
}

void CGUILayerContainer::AddOpaqueCover(std::vector<CGUIRect>&, const CGUIRect&) const {}

Qe_Bool CGUILayerContainer::DoPostDraw()
{
    // Restores the layer and offset that DoDraw saved, so a nested container returns its parent's
    // pass to the parent's layer.
    Env().SetActiveLayerID(m_uiCurrentActiveLayer, false);
    Gfx().SetRenderingOffset(m_vRenderingXPos, m_vRenderingYPos);
    return CGUICompositeObject::DoPostDraw();
}

// ---------------------------------------------------------------------------------------------------------
// Streaming
// ---------------------------------------------------------------------------------------------------------

void CGUILayerContainer::ReadFromStream()
{
    const Qe_UInt uiVersion = ReadStreamingHeader(cuiLayerContainerClassVersion, cuiLayerContainerMinClassVersion);
    CGUICompositeObject::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Version 3 streams wrap the fields in comment tags.
    if (uiVersion >= 3)
    {
        rkReader.DeleteCommentTag(XMLTAG_GUILAYERCONTAINER);
    }
    SetLayerID(static_cast<Qe_UInt>(rkReader.ReadInt("LayerID")));
    SetUserContent(rkReader.ReadBool("UserContent"));
    if (uiVersion >= 2)
    {
        SetApplyClipping(rkReader.ReadBool("ApplyClipping"));
    }
    if (uiVersion >= 3)
    {
        rkReader.DeleteCommentTag(Qe_String("/") + XMLTAG_GUILAYERCONTAINER);
    }
    Env().SetLayerVisible(m_uiLayerID, false);
}

void CGUILayerContainer::WriteToStream(Qe_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, ciLayerContainerClassID,
                         cuiLayerContainerClassVersion);
    // Always writes the newest layout, including the comment tags and ApplyClipping.
    CGUICompositeObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(XMLTAG_GUILAYERCONTAINER);
    rkWriter.WriteInt(static_cast<Qe_Int>(m_uiLayerID), "LayerID");
    rkWriter.WriteBool(m_bUserContent, "UserContent");
    rkWriter.WriteBool(m_bApplyClipping, "ApplyClipping");
    rkWriter.WriteCommentTag(Qe_String("/") + XMLTAG_GUILAYERCONTAINER);
    WriteStreamingFooter(bWriteClassID);
}
