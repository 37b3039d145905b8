/*
 * Decodes image files for applications by offering each file to a list of decoders the loader
 * owns, one after another, until one accepts it. The file is opened through the resource file
 * handler and closed by a guard on every way out, a throw included. Before each attempt the
 * record's data pointer, memory type and requested format are put back to what the caller set. A
 * successful decoder's use count goes up and the list is sorted again. The instance registers
 * itself with the component registry in its constructor, and the registry deletes it.
 */
#include "resources/GUIImageLoader.h"

#include "resources/GUIImageData.h"
#include "resources/decoders/GUIImageDecoder.h"
#include "resources/GUIResourceFileHandler.h"
#include "core/utils/GUITrace.h"

void CGUIImageLoader::CreateInstance()
{
    if (!CGUIComponentManager::GetInstance().HasImageLoader())
    {
        // The pointer is not kept here: the constructor hands it to the registry.
        new CGUIImageLoader();
    }
}

void CGUIImageLoader::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteImageLoader();
}

CGUIImageLoader::CGUIImageLoader()
{
    CGUIComponentManager::GetInstance().SetImageLoader(this);
}

CGUIImageLoader::~CGUIImageLoader()
{
    DeInit();
}

void CGUIImageLoader::AddDecoder(CGUIImageDecoder* pkDecoder)
{
    // A new decoder starts with no uses, so after the next sort it stands among the least used.
    m_kDecoderList.Add(ImageDecoderEntry_t(pkDecoder, 0));
    CGUIComponentManager::GetInstance().GetTrace().Log("DEBUG: ", "CGUIImageLoader::AddDecoder: Decoder added.\n",
                                                        "", "");
}

Qe_Bool CGUIImageLoader::LoadImg(CGUIImageData& rkImageData, const Qe_String& kPath)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    CGUIResourceFileHandler& rkFiles = rkRegistry.GetResourceFileHandler();
    // BUFFERING_DEFAULT leaves the choice of reading the whole file into memory to the handler's
    // own settings.
    Qe_File* pkFile = rkFiles.Open(kPath, CGUIResourceFileHandler::BUFFERING_DEFAULT);
    if (pkFile == nullptr)
    {
        rkRegistry.GetTrace().Log("ERROR: ", "CGUIImageLoader::LoadImg: Could not open image file!\n", "GUIImageLoader",
                                  Qe_String(__LINE__));
        return false;
    }
    // The guard does not exist yet on this path, so the file is closed by hand.
    if (m_kDecoderList.IsEmpty())
    {
        rkFiles.Close(pkFile);
        return false;
    }
    // The file is closed also when a decoder throws (the PNG decoder does for a format it cannot make).
    struct FileGuard
    {
        CGUIResourceFileHandler& rkFiles;
        Qe_File* pkFile;
        ~FileGuard() { rkFiles.Close(pkFile); }
    } kGuard{rkFiles, pkFile};

    // What the caller put in the record before any decoder changes it, so every decoder starts
    // from the same state.
    Qe_UByte* const pubData = rkImageData.GetData();
    const CGUIImageData::MemoryType_t eMemoryType = rkImageData.GetMemoryType();
    const CGUICommonEnums::ImageType_t eRequested = rkImageData.GetImageType();

    for (Qe_TListDoubleLinked<ImageDecoderEntry_t>::Iterator kIter = m_kDecoderList.GetBegin(); kIter.IsValid();
         ++kIter)
    {
        ImageDecoderEntry_t& rkEntry = *kIter;
        if (rkEntry.m_pkImageDecoder->LoadImg(rkImageData, pkFile))
        {
            ++rkEntry.m_uiNumCalls;
            // The loop ends right after the sort, so the iterator is not used on a reordered list.
            m_kDecoderList.Sort(true, nullptr);
            return true;
        }
        // A decoder that refused the file after attaching pixels or choosing a format must not hand
        // them to the next one: its pixels are freed and the format asked for is asked for again.
        if (rkImageData.GetData() != pubData && rkImageData.GetMemoryType() == CGUIImageData::MT_MANAGED_INTERNAL)
        {
            delete[] rkImageData.GetData();
        }
        rkImageData.SetData(pubData);
        rkImageData.SetMemoryType(eMemoryType);
        rkImageData.SetImageType(eRequested);
    }
    // Every decoder refused the file. The guard closes it when this returns.
    rkRegistry.GetTrace().Log("ERROR: ",
                              "CGUIImageLoader::LoadImg: Image could not be loaded with any of the decoders in list!\n",
                              "GUIImageLoader", Qe_String(__LINE__));
    return false;
}

void CGUIImageLoader::AddSupportedFileExtensions(Qe_TListDoubleLinked<Qe_String>& rkList)
{
    for (Qe_TListDoubleLinked<ImageDecoderEntry_t>::Iterator kIter = m_kDecoderList.GetBegin(); kIter.IsValid();
         ++kIter)
    {
        // rkList is not cleared first, and a pattern given by two decoders appears twice.
        const Qe_TListDoubleLinked<Qe_String>& rkPatterns = (*kIter).m_pkImageDecoder->GetSupportedFileExtensions();
        for (Qe_TListDoubleLinked<Qe_String>::Iterator kPattern = rkPatterns.GetBegin(); kPattern.IsValid();
             ++kPattern)
        {
            rkList.Add(*kPattern);
        }
    }
}

void CGUIImageLoader::DeInit()
{
    for (Qe_TListDoubleLinked<ImageDecoderEntry_t>::Iterator kIter = m_kDecoderList.GetBegin(); kIter.IsValid();
         ++kIter)
    {
        // The loader owns every decoder since AddDecoder. RemoveAll then drops the entries, whose
        // pointers are no longer valid.
        delete (*kIter).m_pkImageDecoder;
    }
    m_kDecoderList.RemoveAll();
}
