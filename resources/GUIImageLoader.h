// The framework image loader: a list of image decoders to which a file is offered one after the other,
// front first, until one decodes it into an image record. After each success the list is sorted by
// use, ascending, so the decoder used most often is offered last. Image resources of this system are
// decoded by the renderer's codec set; this loader is there for applications that call it.
#ifndef GUIIMAGELOADER_H
#define GUIIMAGELOADER_H

#include "core/GUIComponentManager.h"
#include "base/Qe_String.h"
#include "base/Qe_TList_doubleLinked.h"
#include "base/Qe_Types.h"

class CGUIImageData;
class CGUIImageDecoder;

class CGUIImageLoader
{
public:
    // One decoder of the list with the number of images it decoded; entries compare by that number.
    struct ImageDecoderEntry_t
    {
        CGUIImageDecoder* m_pkImageDecoder;
        Qe_UInt m_uiNumCalls;

        ImageDecoderEntry_t() : m_pkImageDecoder(nullptr), m_uiNumCalls(0) {}
        ImageDecoderEntry_t(CGUIImageDecoder* pkDecoder, Qe_UInt uiNumCalls)
            : m_pkImageDecoder(pkDecoder), m_uiNumCalls(uiNumCalls)
        {
        }
        Qe_Bool operator==(const ImageDecoderEntry_t& kOther) const { return m_uiNumCalls == kOther.m_uiNumCalls; }
        Qe_Bool operator>(const ImageDecoderEntry_t& kOther) const { return m_uiNumCalls > kOther.m_uiNumCalls; }
    };

    // Makes the single instance and registers it, unless the registry holds one.
    static void CreateInstance();
    // Has the registry delete the instance.
    static void DeleteInstance();

    // Deletes every decoder.
    ~CGUIImageLoader();

    // The loader takes the decoder over and puts it at the front of the list.
    void AddDecoder(CGUIImageDecoder* pkDecoder);
    // Opens the file through the resource file handler and decodes it with the first decoder that
    // accepts it; false (with an error line) when the file does not open or no decoder accepts it.
    Qe_Bool LoadImg(CGUIImageData& rkImageData, const Qe_String& kPath);
    // Adds the file-name patterns of every decoder to the list, each at its front.
    void AddSupportedFileExtensions(Qe_TListDoubleLinked<Qe_String>& rkList);
    // Deletes every decoder and empties the list.
    void DeInit();

    // The decoder list in its current order (front first).
    const Qe_TListDoubleLinked<ImageDecoderEntry_t>& GetDecoderList() const { return m_kDecoderList; }

private:
    // Registers itself with the component registry.
    CGUIImageLoader();
    CGUIImageLoader(const CGUIImageLoader&) = delete;
    CGUIImageLoader& operator=(const CGUIImageLoader&) = delete;

    Qe_TListDoubleLinked<ImageDecoderEntry_t> m_kDecoderList;
};

#endif // GUIIMAGELOADER_H
