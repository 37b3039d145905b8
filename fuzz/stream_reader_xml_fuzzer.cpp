// Text stream reader on arbitrary bytes: every read either yields a value or raises a streaming
// exception; nothing crashes, hangs or allocates beyond what the input holds.
#include "base/GUIException.h"
#include "streaming/GUIStreamReaderXML.h"
#include "core/GUIValue.h"
#include "base/Qe_File.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> aBytes(data, data + size);
    Qe_MemoryFile kFile(aBytes.empty() ? nullptr : aBytes.data(), static_cast<Qe_UInt>(aBytes.size()),
                        FS_READACCESS);
    CGUIStreamReaderXML kReader;
    kReader.SetStreamingFile(&kFile);
    // The kinds of read follow from the input's own bytes, so that the fuzzer steers them; the empty
    // tag accepts any element name.
    Qe_TArray<unsigned char> aBinary;
    try
    {
        kReader.DeleteCommentTag("");
        kReader.ReadStreamingFileHeader();
        for (size_t i = 0; i < 4096; ++i)
        {
            switch (size != 0 ? data[i % size] % 16 : 0)
            {
            case 0: kReader.ReadUByte(""); break;
            case 1: kReader.ReadByte(""); break;
            case 2: kReader.ReadUShort(""); break;
            case 3: kReader.ReadShort(""); break;
            case 4: kReader.ReadUInt(""); break;
            case 5: kReader.ReadInt(""); break;
            case 6: kReader.ReadHex(""); break;
            case 7: kReader.ReadFloat(""); break;
            case 8: kReader.ReadBool(""); break;
            case 9: kReader.ReadColor(""); break;
            case 10: kReader.ReadString(""); break;
            case 11: kReader.ReadBinary(aBinary, ""); break;
            case 12: kReader.DeleteCommentTag(""); break;
            case 13: kReader.CheckItemCount(kReader.ReadUInt(""), 2, "Item"); break;
            case 14:
            {
                CGUIValue kValue;
                kValue.ReadFromStream();
                break;
            }
            default: kReader.ReadImageID(""); break;
            }
        }
    }
    catch (const CGUIException&)
    {
    }
    kReader.ResetStreamingFile();
    return 0;
}
