/*
 * Decodes JPEG files through libjpeg into a record's pixel buffer. The decompressor and its error
 * manager are allocated once and reused for every file. Each LoadImg checks the signature, clears
 * both structures, installs the standard error handler with ErrorExit and runs Decompress, which
 * creates the decompressor, reads the header and scanlines, and finishes. Release then destroys
 * the decompressor whatever the outcome. ErrorExit logs libjpeg's message and jumps back to the
 * setjmp at the top of Decompress.
 */
#include "resources/decoders/GUIImageDecoderJPG.h"

#include "core/GUIComponentManager.h"
#include "resources/GUIImageData.h"
#include "core/utils/GUITrace.h"
#include "base/Qe_File.h"
#include "renderer/codecs/Vupo_ImageLimits.h"

#include <cstring>
#include <new>

CGUIImageDecoderJPG::CGUIImageDecoderJPG()
{
    SupportAllImageTypes();
    m_kSupportedFileExtensions.Add("*.jpg");
    m_kSupportedFileExtensions.Add("*.jpeg");
    m_kSupportedFileExtensions.Add("*.jfif");
    // Allocated for the decoder's lifetime; LoadImg reinitialises them for each file.
    m_psInfo = new jpeg_decompress_struct();
    m_psJErr = new ErrorManager_t();
}

CGUIImageDecoderJPG::~CGUIImageDecoderJPG()
{
    Release();
    delete m_psInfo;
    delete m_psJErr;
}

void CGUIImageDecoderJPG::Release()
{
    // Safe on a decompressor that was never created or is already destroyed.
    jpeg_destroy_decompress(m_psInfo);
}

// Formats the pending libjpeg message and logs it. It never returns: the jump makes the setjmp in
// Decompress return 1.
void CGUIImageDecoderJPG::ErrorExit(j_common_ptr psInfo)
{
    char acMessage[JMSG_LENGTH_MAX];
    (*psInfo->err->format_message)(psInfo, acMessage);
    CGUIComponentManager::GetInstance().GetTrace().Log(
        "ERROR: ", Qe_String("GUIImageDecoderJPG_ErrorExit::libjpeg error occured: ") + acMessage + ".\n", "GUIImageDecoderJPG",
        Qe_String(__LINE__));
    longjmp(reinterpret_cast<ErrorManager_t*>(psInfo->err)->setjmp_buffer, 1);
}

Qe_Bool CGUIImageDecoderJPG::LoadImg(CGUIImageData& rkImageData, Qe_File* pkFile)
{
    if (IsRefused(rkImageData.GetImageType()) || pkFile == nullptr || !pkFile->Reset())
    {
        return false;
    }
    Qe_UByte aubSignature[3];
    // A JPEG file starts with FF D8 FF. The second Reset puts libjpeg back at byte 0.
    if (pkFile->Read8(aubSignature, 3) != 3 || aubSignature[0] != 0xFF || aubSignature[1] != 0xD8 ||
        aubSignature[2] != 0xFF || !pkFile->Reset())
    {
        return false;
    }
    // Clears whatever the previous file left before the error manager is hooked up again.
    std::memset(m_psInfo, 0, sizeof(*m_psInfo));
    std::memset(m_psJErr, 0, sizeof(*m_psJErr));
    m_psInfo->err = jpeg_std_error(&m_psJErr->pub);
    // Replaces libjpeg's default handler, which would end the process.
    m_psJErr->pub.error_exit = ErrorExit;
    const Qe_Bool bOk = Decompress(rkImageData, pkFile);
    // Runs after success and after every failure, including those reached by the jump.
    Release();
    return bOk;
}

Qe_Bool CGUIImageDecoderJPG::Decompress(CGUIImageData& rkImageData, Qe_File* pkFile)
{
    // Nothing with a destructor lives in this frame: libjpeg's errors jump back here.
    if (setjmp(m_psJErr->setjmp_buffer))
    {
        return false;
    }
    // From here on, any fatal libjpeg error lands in the branch above.
    jpeg_CreateDecompress(m_psInfo, JPEG_LIB_VERSION, sizeof(*m_psInfo));
    if (!m_kInput.AttachFileSource(m_psInfo, pkFile))
    {
        return false;
    }
    // libjpeg's working memory (whole-image buffers of progressive files) stays within the image bound.
    m_psInfo->mem->max_memory_to_use = static_cast<long>(Vupo_ImageLimits::cuiMaxBytes);
    // With TRUE, a stream that holds only tables and no image is a fatal error.
    jpeg_read_header(m_psInfo, TRUE);
    // Checked before decompression starts, at the widest output format.
    if (!IsSizeAcceptable(m_psInfo->image_width, m_psInfo->image_height, 4))
    {
        return false;
    }
    jpeg_start_decompress(m_psInfo);
    // output_components is only known once start_decompress has run.
    const Qe_UInt uiComponents = static_cast<Qe_UInt>(m_psInfo->output_components);
    if (uiComponents != 1 && uiComponents != 3 && uiComponents != 4)
    {
        return false;
    }
    if (rkImageData.GetImageType() == CGUICommonEnums::IMAGE_FORMAT)
    {
        // IMAGE_FORMAT is resolved from the component count; a format that was requested
        // explicitly is kept.
        rkImageData.SetImageType(uiComponents == 1   ? CGUICommonEnums::ALPHA_8
                                 : uiComponents == 3 ? CGUICommonEnums::RGB_888
                                                     : CGUICommonEnums::RGBA_8888);
    }
    rkImageData.SetSourceAlpha(uiComponents == 4);
    const CGUICommonEnums::ImageType_t eOutput = rkImageData.GetImageType();
    if (!IsWritable(eOutput))
    {
        return false;
    }
    const Qe_UInt uiWidth = m_psInfo->output_width;
    const Qe_UInt uiHeight = m_psInfo->output_height;
    rkImageData.SetWidth(uiWidth);
    rkImageData.SetHeight(uiHeight);
    // One row buffer from libjpeg's image pool, which is released together with the decompressor.
    JSAMPARRAY ppRow = (*m_psInfo->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(m_psInfo), JPOOL_IMAGE,
                                                      uiWidth * uiComponents, 1);
    // GetImageSize uses the width, height and type that were just set.
    Qe_UByte* pubPixels = new (std::nothrow) Qe_UByte[static_cast<Qe_UInt64>(rkImageData.GetImageSize())];
    if (pubPixels == nullptr)
    {
        return false;
    }
    rkImageData.SetData(pubPixels);
    rkImageData.SetMemoryType(CGUIImageData::MT_MANAGED_INTERNAL);

    const Qe_UByte ubOutBytes = static_cast<Qe_UByte>(rkImageData.GetBytePerPixel());
    // Every pixel gets the filler as alpha; the fourth component of a 4-component file is not
    // read.
    const Qe_UInt uiAlpha = static_cast<Qe_UInt>(rkImageData.GetFiller()) << 24;
    Qe_UInt uiIndex = 0;
    while (m_psInfo->output_scanline < uiHeight)
    {
        // The source never suspends: a call without a line means the image cannot be completed.
        if (jpeg_read_scanlines(m_psInfo, ppRow, 1) != 1)
        {
            return false;
        }
        const JSAMPLE* pSample = ppRow[0];
        // libjpeg's RGB sample order already matches RGB_888, so whole rows are copied.
        if (uiComponents == 3 && eOutput == CGUICommonEnums::RGB_888)
        {
            std::memcpy(pubPixels + uiIndex, pSample, static_cast<size_t>(uiWidth) * 3);
            uiIndex += uiWidth * 3;
            continue;
        }
        for (Qe_UInt x = 0; x < uiWidth; ++x, pSample += uiComponents)
        {
            // A grey sample is spread to all three channels: 0x80 gives 0x808080 under the filler
            // alpha.
            const Qe_UInt uiColor = uiComponents == 1
                                        ? uiAlpha | (static_cast<Qe_UInt>(pSample[0]) * 0x010101u)
                                        : uiAlpha | (static_cast<Qe_UInt>(pSample[0]) << 16) |
                                              (static_cast<Qe_UInt>(pSample[1]) << 8) | pSample[2];
            WriteConvertedColor(uiColor, CGUICommonEnums::ARGB_8888, eOutput, pubPixels, uiIndex, ubOutBytes, 1);
        }
    }
    // Reads up to the end-of-image marker. An error here still jumps back, and the load returns
    // false.
    jpeg_finish_decompress(m_psInfo);
    return true;
}
