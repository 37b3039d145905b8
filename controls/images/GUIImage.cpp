/*
 * Shows one image resource in the object's rectangle and keeps a request at the resource manager
 * on the ID it shows. The constructors that take an image request it, SetImage frees the old
 * request before taking a new one, and the destructor frees the last one. DoDraw picks a centred,
 * nine-patch or tiled blit by the blit type, and AddOpaqueCover reports the matching opaque area.
 * ReadFromStream reads versions 1 to 4, holding back the request until the whole record has been
 * read, while WriteToStream always writes the version 4 layout.
 */
#include "controls/images/GUIImage.h"

#include "core/GUIComponentManager.h"
#include "resources/GUIResourceManager.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "controls/GUIVisibleSteps.h"
#include "core/GfxWrap.h"

#include <typeinfo>

namespace
{

const Qe_Int ciImageClassID = -18; // GUI_IMAGE
const Qe_UInt cuiImageClassVersion = 4;
const Qe_UInt cuiImageMinClassVersion = 1;

CGUIResourceManager& Resources()
{
    return CGUIComponentManager::GetInstance().GetResourceManager();
}

CGfxWrap& Gfx()
{
    return CGUIComponentManager::GetInstance().GetGfxWrap();
}

} // namespace

const Qe_Char* const CGUIImage::XMLTAG_GUIIMAGE = "GUIImage";

// Nothing is requested here, unlike the constructors that take an image, and m_eImage stays
// DUMMY_IMAGE.
CGUIImage::CGUIImage() : CGUIObject(), m_eImage(DUMMY_IMAGE), m_eBlitType(IBT_STRETCH)
{
    Init(DUMMY_IMAGE, true);
}

CGUIImage::CGUIImage(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                     const Qe_Value& vHeight, const ImageResource_t& eImage, const Qe_Bool& bStretchBlit,
                     const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID), m_eImage(DUMMY_IMAGE), m_eBlitType(IBT_STRETCH)
{
    // Init only stores the ID, so this request is the one the destructor's DeInit later frees.
    Init(eImage, bStretchBlit);
    Resources().RequestImageResource(m_eImage);
}

CGUIImage::CGUIImage(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ImageResource_t& eImage,
                     const Qe_Bool& bStretchBlit, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, kRect, eID), m_eImage(DUMMY_IMAGE), m_eBlitType(IBT_STRETCH)
{
    Init(eImage, bStretchBlit);
    Resources().RequestImageResource(m_eImage);
}

CGUIImage::CGUIImage(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                     const ImageResource_t& eImage, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, 0.0f, 0.0f, eID), m_eImage(DUMMY_IMAGE), m_eBlitType(IBT_STRETCH)
{
    Init(eImage, true);
    Resources().RequestImageResource(m_eImage);
    // The size is read only after the request, which loads the image; the base setters are called
    // directly, so no override of SetWidth or SetHeight runs from here.
    CGUIObject::SetWidth(static_cast<Qe_Value>(Gfx().GetImgWidth(m_eImage)));
    CGUIObject::SetHeight(static_cast<Qe_Value>(Gfx().GetImgHeight(m_eImage)));
}

// m_eImage starts at DUMMY_IMAGE so that CopyAttributes's SetImage sees a change and requests the
// source's image; a source holding DUMMY_IMAGE requests nothing. The nine-patch keeps its default
// value.
CGUIImage::CGUIImage(const CGUIImage& kOther) : CGUIObject(kOther), m_eImage(DUMMY_IMAGE), m_eBlitType(IBT_STRETCH)
{
    CopyAttributes(kOther);
}

CGUIImage& CGUIImage::operator=(const CGUIImage& kOther)
{
    if (this != &kOther)
    {
        // Base state goes first, then SetImage frees this object's request and requests the
        // source's image, so each object still holds one request.
        CGUIObject::operator=(kOther);
        CopyAttributes(kOther);
    }
    return *this;
}

CGUIImage::~CGUIImage()
{
    DeInit();
}

void CGUIImage::Init(const ImageResource_t& eImage, const Qe_Bool& bStretchBlit)
{
    m_eImage = eImage;
    SetStretchBlit(bStretchBlit);
    m_kNinePatch.Assign(0, 0, 0, 0);
    SetFocussable(false);
    SetXMLTag(XMLTAG_GUIIMAGE);
}

void CGUIImage::DeInit()
{
    Resources().FreeImageResource(m_eImage);
}

void CGUIImage::CopyAttributes(const CGUIImage& kSource)
{
    SetImage(kSource.m_eImage, false);
    SetBlitType(kSource.m_eBlitType);
}

void CGUIImage::SetImage(const ImageResource_t& eImage, const Qe_Bool& bFitToImage)
{
    // An equal ID returns before anything is freed, so the held request is not dropped and taken
    // again, and bFitToImage is then ignored.
    if (eImage == m_eImage)
    {
        return;
    }
    CGUIResourceManager& rkResources = Resources();
    rkResources.FreeImageResource(m_eImage);
    m_eImage = eImage;
    rkResources.RequestImageResource(m_eImage);
    if (bFitToImage)
    {
        CGfxWrap& rkGfx = Gfx();
        // Unlike the sizing constructor, this uses the virtual setters, so a subclass override
        // takes the new size.
        SetWidth(static_cast<Qe_Value>(rkGfx.GetImgWidth(m_eImage)));
        SetHeight(static_cast<Qe_Value>(rkGfx.GetImgHeight(m_eImage)));
    }
}

void CGUIImage::AddOpaqueCover(std::vector<CGUIRect>& rakCover, const CGUIRect& kClip) const
{
    // A subclass may draw otherwise.
    if (typeid(*this) != typeid(CGUIImage))
    {
        return;
    }
    CGfxWrap& rkGfx = Gfx();
    // A tiled image, or any other blit type, adds no cover.
    if (m_eBlitType == IBT_STRETCH)
    {
        rkGfx.AddNinePatchCover(m_eImage, GetAbsRect(), m_kNinePatch, rakCover, kClip);
    }
    else if (m_eBlitType == IBT_CENTER)
    {
        rkGfx.AddCentredImageCover(m_eImage, GetAbsRect(), rakCover, kClip);
    }
}

Qe_Bool CGUIImage::DoDraw()
{
    CGfxWrap& rkGfx = Gfx();
    const Qe_Value vImgW = static_cast<Qe_Value>(rkGfx.GetImgWidth(m_eImage));
    const Qe_Value vImgH = static_cast<Qe_Value>(rkGfx.GetImgHeight(m_eImage));

    // Every blit is at full alpha: the graphics wrapper's global alpha already holds this object's
    // alpha (times its ancestors'), and passing the object's alpha again would apply it twice.
    switch (m_eBlitType)
    {
        case IBT_STRETCH:
            rkGfx.BlitImgNinePatch(m_eImage, GetAbsRect(), m_kNinePatch, 255);
            break;
        case IBT_CENTER:
            // For example, an object 100 wide at x 10 with an image 40 wide draws at 10 + (100 -
            // 40) * 0.5 = 40; an image wider than the object gets a negative offset and overhangs
            // equally on both sides.
            rkGfx.BlitImg(m_eImage, GetAbsXPos() + (GetWidth() - vImgW) * 0.5f,
                          GetAbsYPos() + (GetHeight() - vImgH) * 0.5f);
            break;
        case IBT_TILED:
        {
            // Only the tiles in the clip: a huge object with a small tile costs no more than the screen.
            CGUIRect kClip;
            rkGfx.GetCliprect(kClip);
            const Qe_Value vLeft = GetAbsXPos();
            const Qe_Value vTop = GetAbsYPos();
            VisibleSteps::ForEachVisibleTile(
                kClip, vLeft, vTop, vLeft + GetWidth(), vTop + GetHeight(), vImgW, vImgH,
                [&](Qe_Value vX, Qe_Value vY) { rkGfx.BlitImg(m_eImage, vX, vY); });
            break;
        }
        default:
            break;
    }
    // The result is true for every blit type, including a value that none of the cases match.
    return true;
}

void CGUIImage::ReadFromStream()
{
    DeInit();
    // The request is gone: should reading fail from here on, the destructor must not free it again.
    m_eImage = DUMMY_IMAGE;

    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const Qe_UInt uiVersion = ReadStreamingHeader(cuiImageClassVersion, cuiImageMinClassVersion);
    // The ID read is stored and requested only once the whole sequence has been read, so that a
    // failure on the way leaves no request behind and nothing to free twice.
    ImageResource_t eImage = DUMMY_IMAGE;
    // Versions 1 and 2 put the image fields before the base object's fields, and only version 1
    // stores an alpha.
    if (uiVersion <= 2)
    {
        eImage = rkReader.ReadImageID("ImageID");
        SetStretchBlit(rkReader.ReadBool("StretchBlit"));
        Qe_UByte ubAlpha = 255;
        if (uiVersion == 1)
        {
            ubAlpha = rkReader.ReadUByte("Alpha");
        }
        CGUIObject::ReadFromStream();
        // The alpha read before the base fields is set only after them, so it is the value that
        // stays.
        if (uiVersion == 1)
        {
            SetAlpha(ubAlpha);
        }
    }
    else
    {
        // Versions 3 and 4 read the base fields first, in the order WriteToStream writes them.
        CGUIObject::ReadFromStream();
        rkReader.DeleteCommentTag(XMLTAG_GUIIMAGE);
        eImage = rkReader.ReadImageID("ImageID");
        // The borders are reset so that a version 3 record, which holds none, does not keep
        // earlier values.
        m_kNinePatch.Assign(0, 0, 0, 0);
        if (uiVersion == 3)
        {
            SetStretchBlit(rkReader.ReadBool("StretchBlit"));
        }
        else
        {
            // Version 4 stores the blit type as its integer value, as WriteToStream writes it.
            m_eBlitType = static_cast<BlitType_t>(rkReader.ReadInt("BlitType"));
            m_kNinePatch.ReadFromStream();
        }
        rkReader.DeleteCommentTag("/GUIImage");
    }
    m_eImage = eImage;
    Resources().RequestImageResource(m_eImage);
}

void CGUIImage::WriteToStream(Qe_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // This always writes the version 4 layout, so reading it back takes the reader's last branch.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, ciImageClassID, cuiImageClassVersion);
    CGUIObject::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_GUIIMAGE);
    rkWriter.WriteImageID(m_eImage, "ImageID");
    rkWriter.WriteInt(static_cast<Qe_Int>(m_eBlitType), "BlitType");
    m_kNinePatch.WriteToStream();
    rkWriter.WriteCommentTag("/GUIImage");
    WriteStreamingFooter(bWriteClassID);
}
