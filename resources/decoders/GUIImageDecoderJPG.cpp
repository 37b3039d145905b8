#include "GUIImageDecoderJPG.h"

#include "GUIComponentManager.h"
#include "GUIImageData.h"
#include "GUITrace.h"
#include "Qe_File.h"
#include "Vupo_ImageLimits.h"

#include <cstring>
#include <new>

#include <jerror.h>

Qe_File* CGUIImageDecoderJPG::m_pFile = nullptr;
Qe_UByte* CGUIImageDecoderJPG::m_pubBuffer = nullptr;
Qe_Bool CGUIImageDecoderJPG::m_bStartOfFile = false;
Qe_UInt CGUIImageDecoderJPG::ms_uiInstances = 0;

CGUIImageDecoderJPG::CGUIImageDecoderJPG() : m_psSource(nullptr)
{
    SupportAllImageTypes();
    m_kSupportedFileExtensions.Add("*.jpg");
    m_kSupportedFileExtensions.Add("*.jpeg");
    m_kSupportedFileExtensions.Add("*.jfif");
    m_psInfo = new jpeg_decompress_struct();
    m_psJErr = new ErrorManager_t();
    if (m_pubBuffer == nullptr)
    {
        m_pubBuffer = new Qe_UByte[cuiInputBufferSize];
    }
    ++ms_uiInstances;
}

CGUIImageDecoderJPG::~CGUIImageDecoderJPG()
{
    Release();
    delete m_psInfo;
    delete m_psJErr;
    if (--ms_uiInstances == 0)
    {
        delete[] m_pubBuffer;
        m_pubBuffer = nullptr;
    }
}

void CGUIImageDecoderJPG::Release()
{
    // Safe on a decompressor that was never created or is already destroyed.
    jpeg_destroy_decompress(m_psInfo);
    delete m_psSource;
    m_psSource = nullptr;
}

void CGUIImageDecoderJPG::ErrorExit(j_common_ptr psInfo)
{
    char acMessage[JMSG_LENGTH_MAX];
    (*psInfo->err->format_message)(psInfo, acMessage);
    CGUIComponentManager::GetInstance().GetTrace().Log(
        "ERROR: ", Qe_String("GUIImageDecoderJPG_ErrorExit::libjpeg error occured: ") + acMessage + ".\n", __FILE__,
        Qe_String(__LINE__));
    longjmp(reinterpret_cast<ErrorManager_t*>(psInfo->err)->kJump, 1);
}

void CGUIImageDecoderJPG::InitSource(j_decompress_ptr)
{
    m_bStartOfFile = true;
}

boolean CGUIImageDecoderJPG::FillInputBuffer(j_decompress_ptr psInfo)
{
    size_t uiCount = m_pFile->Read8(m_pubBuffer, cuiInputBufferSize);
    if (uiCount == 0)
    {
        if (m_bStartOfFile)
        {
            ERREXIT(psInfo, JERR_INPUT_EMPTY);
        }
        // A file that ends early: libjpeg gets an end-of-image marker and finishes the image.
        WARNMS(psInfo, JWRN_JPEG_EOF);
        m_pubBuffer[0] = 0xFF;
        m_pubBuffer[1] = JPEG_EOI;
        uiCount = 2;
    }
    psInfo->src->next_input_byte = m_pubBuffer;
    psInfo->src->bytes_in_buffer = uiCount;
    m_bStartOfFile = false;
    return TRUE;
}

void CGUIImageDecoderJPG::SkipInputData(j_decompress_ptr psInfo, long iNumBytes)
{
    if (iNumBytes <= 0)
    {
        return;
    }
    jpeg_source_mgr* psSource = psInfo->src;
    size_t uiCount = static_cast<size_t>(iNumBytes);
    while (uiCount > psSource->bytes_in_buffer)
    {
        uiCount -= psSource->bytes_in_buffer;
        FillInputBuffer(psInfo);
    }
    psSource->next_input_byte += uiCount;
    psSource->bytes_in_buffer -= uiCount;
}

void CGUIImageDecoderJPG::TermSource(j_decompress_ptr) {}

Qe_Bool CGUIImageDecoderJPG::LoadImg(CGUIImageData& rkImageData, Qe_File* pkFile)
{
    if (IsRefused(rkImageData.GetImageType()) || pkFile == nullptr || !pkFile->Reset())
    {
        return false;
    }
    Qe_UByte aubSignature[3];
    if (pkFile->Read8(aubSignature, 3) != 3 || aubSignature[0] != 0xFF || aubSignature[1] != 0xD8 ||
        aubSignature[2] != 0xFF || !pkFile->Reset())
    {
        return false;
    }
    std::memset(m_psInfo, 0, sizeof(*m_psInfo));
    std::memset(m_psJErr, 0, sizeof(*m_psJErr));
    m_psInfo->err = jpeg_std_error(&m_psJErr->pub);
    m_psJErr->pub.error_exit = ErrorExit;
    m_pFile = pkFile;
    m_psSource = new jpeg_source_mgr();
    const Qe_Bool bOk = Decompress(rkImageData);
    Release();
    m_pFile = nullptr;
    return bOk;
}

Qe_Bool CGUIImageDecoderJPG::Decompress(CGUIImageData& rkImageData)
{
    // Nothing with a destructor lives in this frame: libjpeg's errors jump back here.
    if (setjmp(m_psJErr->kJump))
    {
        return false;
    }
    jpeg_CreateDecompress(m_psInfo, JPEG_LIB_VERSION, sizeof(*m_psInfo));
    m_psSource->init_source = InitSource;
    m_psSource->fill_input_buffer = FillInputBuffer;
    m_psSource->skip_input_data = SkipInputData;
    m_psSource->resync_to_restart = jpeg_resync_to_restart;
    m_psSource->term_source = TermSource;
    m_psSource->bytes_in_buffer = 0;
    m_psSource->next_input_byte = nullptr;
    m_psInfo->src = m_psSource;
    // libjpeg's working memory (whole-image buffers of progressive files) stays within the image bound.
    m_psInfo->mem->max_memory_to_use = static_cast<long>(Vupo_ImageLimits::cuiMaxBytes);
    jpeg_read_header(m_psInfo, TRUE);
    // Checked before decompression starts, at the widest output format.
    if (!IsSizeAcceptable(m_psInfo->image_width, m_psInfo->image_height, 4))
    {
        return false;
    }
    jpeg_start_decompress(m_psInfo);
    const Qe_UInt uiComponents = static_cast<Qe_UInt>(m_psInfo->output_components);
    if (uiComponents != 1 && uiComponents != 3 && uiComponents != 4)
    {
        return false;
    }
    if (rkImageData.GetImageType() == CGUICommonEnums::IMAGE_FORMAT)
    {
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
    JSAMPARRAY ppRow = (*m_psInfo->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(m_psInfo), JPOOL_IMAGE,
                                                      uiWidth * uiComponents, 1);
    Qe_UByte* pubPixels = new (std::nothrow) Qe_UByte[static_cast<Qe_UInt64>(rkImageData.GetImageSize())];
    if (pubPixels == nullptr)
    {
        return false;
    }
    rkImageData.SetData(pubPixels);
    rkImageData.SetMemoryType(CGUIImageData::MT_MANAGED_INTERNAL);

    const Qe_UByte ubOutBytes = static_cast<Qe_UByte>(rkImageData.GetBytePerPixel());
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
        if (uiComponents == 3 && eOutput == CGUICommonEnums::RGB_888)
        {
            std::memcpy(pubPixels + uiIndex, pSample, static_cast<size_t>(uiWidth) * 3);
            uiIndex += uiWidth * 3;
            continue;
        }
        for (Qe_UInt x = 0; x < uiWidth; ++x, pSample += uiComponents)
        {
            const Qe_UInt uiColor = uiComponents == 1
                                        ? uiAlpha | (static_cast<Qe_UInt>(pSample[0]) * 0x010101u)
                                        : uiAlpha | (static_cast<Qe_UInt>(pSample[0]) << 16) |
                                              (static_cast<Qe_UInt>(pSample[1]) << 8) | pSample[2];
            WriteConvertedColor(uiColor, CGUICommonEnums::ARGB_8888, eOutput, pubPixels, uiIndex, ubOutBytes, 1);
        }
    }
    jpeg_finish_decompress(m_psInfo);
    return true;
}
