// Writes pictures as uncompressed 32-bit BMP files: a screenshot of the whole interface, the content of
// a bitmap plane, or a raw pixel buffer.
//
// The file: a 14-byte file header ("BM", file size, 0, pixel offset 54), a 40-byte information header
// (size 40, width, positive height, 1 plane, 32 bits per pixel, no compression, pixel data size, the
// rest 0) and the pixels bottom-up, 4 bytes each in the order blue, green, red, alpha. All fields are
// little-endian.
//
// Free names: base + "_" + a counter + ".bmp". The counter lives as long as the process, is shared by
// every base name and moves only past names that exist, so the first screenshot of a base name carries
// the number 0 and the next one the number 1 once the first file exists.
//
// Main thread only (screenshots render the tree).
#ifndef GUIBITMAPWRITER_H
#define GUIBITMAPWRITER_H

#include "core/platform/GUIBitmapPlane.h"
#include "core/GUICommonEnums.h"
#include "base/Qe_String.h"
#include "base/Qe_Types.h"

class CGUIBitmapWriter
{
public:
    // Renders the root into a plane of its size and writes it to the next free file name.
    static void CreateScreenshot(const Qe_String& kBaseName);
    // Writes the plane's content to exactly that file name; a plane without pixels is logged as a
    // debug line and writes nothing.
    static void WriteBitmapPlaneToBMP(const Qe_String& kFileName, GUIBitmapPlaneID_t uiPlaneID);
    // Writes a pixel buffer (rows top-down) to the next free file name; the caller keeps the buffer.
    static void WriteBufferToBMP(const Qe_String& kBaseName, const Qe_UByte* pubData, Qe_UInt uiWidth,
                                 Qe_UInt uiHeight, Qe_UInt uiBytesPerPixel,
                                 CGUICommonEnums::ImageType_t eFormat);
    // The pixels in the BMP layout in a new buffer (delete[] by the caller); null (size 0) without
    // data. Rows of a source that is not bFlipped are turned bottom-up; a flipped source is copied in
    // its order. Formats other than RGB_565 and the four 32-bit byte orders, and pixels smaller than
    // their format, become opaque red.
    static Qe_UByte* CreateBMPData(const Qe_UByte* pubData, Qe_UInt uiWidth, Qe_UInt uiHeight,
                                   Qe_UInt uiBytesPerPixel, CGUICommonEnums::ImageType_t eFormat,
                                   Qe_Bool bFlipped, Qe_UInt& ruiSize);
    // Writes headers and pixels; a file that cannot be created is logged as an error.
    static void WriteBMP(const Qe_String& kFileName, const Qe_UByte* pubBuffer, Qe_UInt uiWidth,
                         Qe_UInt uiHeight);
    // The next file name of the base name that does not exist yet.
    static Qe_String GetFreeFilename(const Qe_String& kBaseName);

private:
    // Tests start the names from a known counter.
    friend class CGUIBitmapWriterAccess;

    CGUIBitmapWriter() = delete;

    static Qe_Int ms_iFileCounter;
};

#endif // GUIBITMAPWRITER_H
