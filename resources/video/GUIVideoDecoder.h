// Interface of a video decoder: parses a video file once into a video record, then decodes single
// frames into pixel buffers of the screen's format.
#ifndef GUIVIDEODECODER_H
#define GUIVIDEODECODER_H

#include "core/GUICommonEnums.h"
#include "base/Qe_Types.h"

class CGUIVideoData;
class Qe_File;

class CGUIVideoDecoder
{
public:
    virtual ~CGUIVideoDecoder() {}

    // Reads the file into the record and fills its frame table; false for a file the decoder refuses.
    virtual bool Decode(CGUIVideoData& rkVideoData, Qe_File* pkVideoFile) = 0;
    // Decodes one frame's compressed data into the destination.
    virtual void DecodeFrame(const Qe_UByte* pkMJPEGData, const Qe_UInt& uiLength, Qe_UByte* pkDestination) = 0;
    // Bytes per pixel of the destination.
    virtual void SetBPP(const Qe_UByte& ubBPP) = 0;
    // Pixel format of the destination.
    virtual void SetDestinationFormat(const CGUICommonEnums::ImageType_t& eFormat) = 0;

    // Reverse the byte order of a value in place.
    static void SwapEndianess16(Qe_UShort& rusValue)
    {
        rusValue = static_cast<Qe_UShort>((rusValue >> 8) | (rusValue << 8));
    }
    static void SwapEndianess32(Qe_UInt& ruiValue)
    {
        ruiValue = (ruiValue >> 24) | ((ruiValue >> 8) & 0xFF00u) | ((ruiValue << 8) & 0xFF0000u) | (ruiValue << 24);
    }
};

#endif // GUIVIDEODECODER_H
