// Binary stream reader on arbitrary bytes: the header word, then reads chosen by the input's own bytes.
// Truncated values and counts from the file end in streaming exceptions, never in a crash or an
// allocation the file cannot justify.
#include "base/GUIException.h"
#include "streaming/GUIStreamReaderBinary.h"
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
    CGUIStreamReaderBinary kReader;
    kReader.SetStreamingFile(&kFile);
    Qe_TArray<unsigned char> aBinary;
    try
    {
        if (kReader.ReadStreamingFileHeader() >= 0)
        {
            for (size_t i = 0; i < 4096; ++i)
            {
                switch (data[(i * 7 + 1) % size] % 15)
                {
                case 0: kReader.ReadUByte("b"); break;
                case 1: kReader.ReadByte("b"); break;
                case 2: kReader.ReadUShort("s"); break;
                case 3: kReader.ReadShort("s"); break;
                case 4: kReader.ReadUInt("u"); break;
                case 5: kReader.ReadInt("i"); break;
                case 6: kReader.ReadHex("h"); break;
                case 7: kReader.ReadFloat("f"); break;
                case 8: kReader.ReadBool("t"); break;
                case 9: kReader.ReadColor("c"); break;
                case 10: kReader.ReadString("s"); break;
                case 11: kReader.ReadBinary(aBinary, "d"); break;
                case 12: kReader.CheckItemCount(kReader.ReadUInt("n"), 3, "Item"); break;
                case 13:
                {
                    CGUIValue kValue;
                    kValue.ReadFromStream();
                    break;
                }
                default: kReader.DeleteCommentTag("x"); break;
                }
            }
        }
    }
    catch (const CGUIException&)
    {
    }
    kReader.ResetStreamingFile();
    return 0;
}
