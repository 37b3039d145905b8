#include "renderer/codecs/Vupo_Jpeg.h"

#include "base/Qe_File.h"
#include "base/Qe_Platform.h"
#include "renderer/Vrel_Bitmap.h"
#include "renderer/codecs/Vupo_ImageLimits.h"

#include <jerror.h>

Vupo_Jpeg::Vupo_Jpeg() : m_pubBuffer(nullptr), m_bStartOfFile(false), m_bEndReached(false), m_bHeaderRead(false)
{
    Qe_Memset(&cinfo, 0, sizeof(cinfo));
    Qe_Memset(&jerr, 0, sizeof(jerr));
    Qe_Memset(&m_kSource, 0, sizeof(m_kSource));
}

Vupo_Jpeg::~Vupo_Jpeg()
{
    Release();
    FreeInputBuffer();
}

void Vupo_Jpeg::my_error_exit(j_common_ptr cinfo)
{
    // The message is formatted and dropped: the codec set writes no log lines.
    char acMessage[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, acMessage);
    my_error_mgr* pkErr = reinterpret_cast<my_error_mgr*>(cinfo->err);
    longjmp(pkErr->setjmp_buffer, 1);
}

void Vupo_Jpeg::my_output_message(j_common_ptr)
{
    // Warnings (such as a file that ends early) do not stop decoding and are not printed.
}

void Vupo_Jpeg::VupoJpeg_InitSource(j_decompress_ptr cinfo)
{
    reinterpret_cast<SourceManager*>(cinfo->src)->pkOwner->m_bStartOfFile = true;
    reinterpret_cast<SourceManager*>(cinfo->src)->pkOwner->m_bEndReached = false;
}

boolean Vupo_Jpeg::VupoJpeg_FillInputBuffer(j_decompress_ptr cinfo)
{
    SourceManager* pkSource = reinterpret_cast<SourceManager*>(cinfo->src);
    Vupo_Jpeg* pkThis = pkSource->pkOwner;
    Qe_UInt uiCount = pkThis->m_pkFile->Read8(pkThis->m_pubBuffer, cuiInputBufferSize);
    if (uiCount == 0)
    {
        if (pkThis->m_bStartOfFile)
        {
            ERREXIT(cinfo, JERR_INPUT_EMPTY);
        }
        // A file that ends early: libjpeg gets an end-of-image marker and finishes the image.
        WARNMS(cinfo, JWRN_JPEG_EOF);
        pkThis->m_bEndReached = true;
        pkThis->m_pubBuffer[0] = 0xFF;
        pkThis->m_pubBuffer[1] = JPEG_EOI;
        uiCount = 2;
    }
    pkSource->pub.next_input_byte = pkThis->m_pubBuffer;
    pkSource->pub.bytes_in_buffer = uiCount;
    pkThis->m_bStartOfFile = false;
    return TRUE;
}

void Vupo_Jpeg::VupoJpeg_SkipInputData(j_decompress_ptr cinfo, long num_bytes)
{
    if (num_bytes <= 0)
    {
        return;
    }
    jpeg_source_mgr* pkSource = cinfo->src;
    size_t uiCount = static_cast<size_t>(num_bytes);
    while (uiCount > pkSource->bytes_in_buffer)
    {
        uiCount -= pkSource->bytes_in_buffer;
        VupoJpeg_FillInputBuffer(cinfo);
        if (reinterpret_cast<SourceManager*>(pkSource)->pkOwner->m_bEndReached)
        {
            // Nothing is left to skip: the end marker that stands in for the missing bytes is read
            // next, instead of being skipped and made again two bytes at a time.
            return;
        }
    }
    pkSource->next_input_byte += uiCount;
    pkSource->bytes_in_buffer -= uiCount;
}

void Vupo_Jpeg::VupoJpeg_TermSource(j_decompress_ptr) {}

void Vupo_Jpeg::FreeInputBuffer()
{
    Qe_Free(m_pubBuffer, 0);
    m_pubBuffer = nullptr;
}

bool Vupo_Jpeg::Init(Qe_File* pkFile)
{
    // The decompressor of a file that was accepted but never released.
    Release();
    m_pkFile = pkFile;
    if (pkFile == nullptr)
    {
        return false;
    }
    if (m_pubBuffer == nullptr)
    {
        m_pubBuffer = static_cast<Qe_UByte*>(Qe_Malloc(cuiInputBufferSize, 0));
        if (m_pubBuffer == nullptr)
        {
            return false;
        }
    }
    if (!ReadHeader())
    {
        jpeg_destroy_decompress(&cinfo);
        FreeInputBuffer();
        return false;
    }
    m_bHeaderRead = true;
    return true;
}

void Vupo_Jpeg::InstallSource(j_decompress_ptr psInfo)
{
    m_kSource.pub.init_source = VupoJpeg_InitSource;
    m_kSource.pub.fill_input_buffer = VupoJpeg_FillInputBuffer;
    m_kSource.pub.skip_input_data = VupoJpeg_SkipInputData;
    m_kSource.pub.resync_to_restart = jpeg_resync_to_restart;
    m_kSource.pub.term_source = VupoJpeg_TermSource;
    m_kSource.pub.bytes_in_buffer = 0;
    m_bEndReached = false;
    m_kSource.pub.next_input_byte = nullptr;
    m_kSource.pkOwner = this;
    psInfo->src = &m_kSource.pub;
}

bool Vupo_Jpeg::AttachFileSource(j_decompress_ptr psInfo, Qe_File* pkFile)
{
    m_pkFile = pkFile;
    if (m_pubBuffer == nullptr)
    {
        m_pubBuffer = static_cast<Qe_UByte*>(Qe_Malloc(cuiInputBufferSize, 0));
        if (m_pubBuffer == nullptr)
        {
            return false;
        }
    }
    InstallSource(psInfo);
    return true;
}

bool Vupo_Jpeg::ReadHeader()
{
    // The error exit and its jump are in place before the decompressor is created, so that a failure
    // while creating it also comes back here. Nothing with a destructor lives in this frame.
    cinfo.err = jpeg_std_error(&jerr.pub);
    jerr.pub.error_exit = my_error_exit;
    jerr.pub.output_message = my_output_message;
    if (setjmp(jerr.setjmp_buffer))
    {
        return false;
    }
    jpeg_CreateDecompress(&cinfo, JPEG_LIB_VERSION, sizeof(cinfo));
    InstallSource(&cinfo);

    // libjpeg's working memory (whole-image coefficient buffers of progressive files) stays within the
    // image bound too: beyond it, having no backing store, libjpeg ends the load with an error.
    cinfo.mem->max_memory_to_use = static_cast<long>(Vupo_ImageLimits::cuiMaxBytes);
    jpeg_read_header(&cinfo, TRUE);
    // Checked here, before anything is allocated for the pixels or decompression starts.
    return IsSizeAcceptable(cinfo.image_width, cinfo.image_height, 4);
}

void Vupo_Jpeg::Release()
{
    // Safe on a decompressor that was never created or is already destroyed.
    jpeg_destroy_decompress(&cinfo);
    m_bHeaderRead = false;
}

Qe_UInt Vupo_Jpeg::GetWidth()
{
    return cinfo.image_width;
}

Qe_UInt Vupo_Jpeg::GetHeight()
{
    return cinfo.image_height;
}

Qe_UInt Vupo_Jpeg::GetColorBits()
{
    return static_cast<Qe_UInt>(cinfo.num_components);
}

Vupo::DecoderType Vupo_Jpeg::GetDecoderType()
{
    return Vupo::DECODERTYPE_JPEG;
}

bool Vupo_Jpeg::Decompress(Qe_UByte* pubPixels, Qe_UInt uiPitch)
{
    // Armed before decompression starts: every libjpeg error of this load comes back here. Nothing with
    // a destructor lives in this frame.
    if (setjmp(jerr.setjmp_buffer))
    {
        return false;
    }
    jpeg_start_decompress(&cinfo);
    const int iComponents = cinfo.output_components;
    if ((iComponents != 1 && iComponents != 3) || cinfo.output_width != cinfo.image_width ||
        cinfo.output_height != cinfo.image_height)
    {
        return false;
    }
    const Qe_UInt uiWidth = cinfo.output_width;
    JSAMPARRAY ppRow = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                                  uiWidth * static_cast<JDIMENSION>(iComponents), 1);
    while (cinfo.output_scanline < cinfo.output_height)
    {
        Qe_UInt* puiTarget =
            reinterpret_cast<Qe_UInt*>(pubPixels + static_cast<size_t>(cinfo.output_scanline) * uiPitch);
        // The source never suspends, so every call delivers a line; a row left unwritten would be garbage.
        if (jpeg_read_scanlines(&cinfo, ppRow, 1) != 1)
        {
            return false;
        }
        const JSAMPLE* pSample = ppRow[0];
        if (iComponents == 1)
        {
            for (Qe_UInt x = 0; x < uiWidth; ++x)
            {
                puiTarget[x] = 0xFF000000u | (static_cast<Qe_UInt>(pSample[x]) * 0x010101u);
            }
        }
        else
        {
            for (Qe_UInt x = 0; x < uiWidth; ++x, pSample += 3)
            {
                puiTarget[x] = OpaqueARGB(pSample[0], pSample[1], pSample[2]);
            }
        }
    }
    jpeg_finish_decompress(&cinfo);
    return true;
}

bool Vupo_Jpeg::Load(Vrel_Bitmap* pkBitmap)
{
    if (!m_bHeaderRead)
    {
        return false;
    }
    Qe_UByte* pubPixels = LockTarget(pkBitmap, GetWidth(), GetHeight());
    if (pubPixels == nullptr)
    {
        return false;
    }
    const bool bOk = Decompress(pubPixels, pkBitmap->GetPitch());
    UnlockTarget(pkBitmap);
    if (!bOk)
    {
        Release();
        FreeInputBuffer();
    }
    return bOk;
}
