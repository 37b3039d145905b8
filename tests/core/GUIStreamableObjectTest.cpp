/*
 * Checks the versioned frame that streamable objects read and write around their attributes.
 * ReadStreamingHeader reads the "ClassVersion" item from the active reader and returns it when it
 * lies between the minimum and the current version; otherwise it logs an error and throws
 * CGUIStreamingException. WriteStreamingHeader writes that version, and with a class ID it also
 * writes an opening tag comment and the ID before it, while WriteStreamingFooter then adds the
 * closing comment. A CEveryKind object writes one attribute of every kind and reads them all back,
 * pairing each reader method with its writer counterpart in the same order.
 */
#include "core/GUIStreamableObject.h"
#include "base/GUIException.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "tests/core/ScriptedStream.h"
#include "tests/core/TraceRecorder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Exposes the protected frame helpers.
class CVersioned : public CGUIStreamableObject
{
public:
    using CGUIStreamableObject::ReadStreamingHeader;
    using CGUIStreamableObject::WriteStreamingFooter;
    using CGUIStreamableObject::WriteStreamingHeader;
};

// One version check: the stored version, the current and minimum versions passed to
// ReadStreamingHeader, and the expected log text after the "): ERROR: " prefix.
struct VersionCase
{
    Qe_Int iRead;
    Qe_UInt uiCurrent;
    Qe_UInt uiMin;
    const char* pcError; // null: accepted
};

TEST(CGUIStreamableObjectTest, ClassVersionIsCheckedAgainstCurrentAndMinimum)
{
    // Versions from the minimum up to the current one are accepted, both ends included. 6 exceeds
    // the current 5, and 1 falls below the minimum 2 and gets its own message. -1 is read as the
    // unsigned 4294967295 and so counts as above 5.
    const VersionCase akCases[] = {
        {5, 5, 2, nullptr},
        {2, 5, 2, nullptr},
        {0, 5, 0, nullptr},
        {0, 0, 0, nullptr},
        {6, 5, 2,
         "GUIThing::ReadFromStream: Incompatible class version! Current version is 5, read version is 6.\n"},
        {1, 5, 2,
         "GUIThing::ReadFromStream: Incompatible class version!\nVersions before 2 are not supported "
         "anymore. "
         "Current version is 5, read version is 1.\nTo solve this problem, please run the Tarnel "
         "converter.\n"},
        {-1, 5, 0,
         "GUIThing::ReadFromStream: Incompatible class version! Current version is 5, read version is "
         "4294967295.\n"},
    };
    for (const VersionCase& kCase : akCases)
    {
        CTraceRecorder kLog;
        CScriptedStreamReader kReader(
            {ScriptItem::Int("Other", 0), ScriptItem::Int("ClassVersion", kCase.iRead)});
        kReader.ReadInt("Other");
        CVersioned kObject;
        kObject.SetXMLTag("GUIThing");
        if (kCase.pcError == nullptr)
        {
            // An accepted version is returned as read, and nothing is logged.
            EXPECT_EQ(kObject.ReadStreamingHeader(kCase.uiCurrent, kCase.uiMin),
                      static_cast<Qe_UInt>(kCase.iRead));
            EXPECT_TRUE(kLog.Lines().empty());
            continue;
        }
        try
        {
            kObject.ReadStreamingHeader(kCase.uiCurrent, kCase.uiMin);
            // Reached only if ReadStreamingHeader did not throw.
            ADD_FAILURE() << "version " << kCase.iRead << " accepted";
        }
        catch (const CGUIStreamingException& rkException)
        {
            // Empty path and tags, and the reader's line (the version was its second item).
            EXPECT_EQ(ScriptItem::ToUTF8(rkException.Report()),
                      "Problem encountered while streaming file  (Line 2) \n");
        }
        const std::vector<std::string> akLines = kLog.Lines();
        ASSERT_EQ(akLines.size(), 1u) << kCase.iRead;
        // "): ERROR: " is 10 characters long, so the substring from uiStart + 10 is the message
        // itself.
        const size_t uiStart = akLines[0].find("): ERROR: ");
        ASSERT_NE(uiStart, std::string::npos) << "error lines carry the source location";
        EXPECT_EQ(akLines[0].substr(uiStart + 10), kCase.pcError);
    }
}

TEST(CGUIStreamableObjectTest, MessageWithoutXmlTagBeginsWithTheMethod)
{
    CTraceRecorder kLog;
    // No tag is set, so the message starts with the bare "::ReadFromStream".
    CScriptedStreamReader kReader({ScriptItem::Int("ClassVersion", 9)});
    CVersioned kObject;
    EXPECT_THROW(kObject.ReadStreamingHeader(1, 0), CGUIStreamingException);
    ASSERT_EQ(kLog.Lines().size(), 1u);
    EXPECT_NE(kLog.Lines()[0].find("ERROR: ::ReadFromStream: Incompatible class version!"),
              std::string::npos);
}

TEST(CGUIStreamableObjectTest, ReaderFailuresPassThrough)
{
    // The item is tagged "Version", not "ClassVersion", and the reader's own
    // CGUIStreamingException reaches the caller.
    CScriptedStreamReader kReader({ScriptItem::Int("Version", 1)});
    CVersioned kObject;
    EXPECT_THROW(kObject.ReadStreamingHeader(1, 0), CGUIStreamingException);
}

TEST(CGUIStreamableObjectTest, NoReaderOrWriterRaisesTheFrameworkException)
{
    // These tests use no fixture, so the stacks are deleted here. The GetInstance calls inside
    // both helpers then throw CGUIException.
    CGUIStreamReader::DeleteInstance();
    CGUIStreamWriter::DeleteInstance();
    CVersioned kObject;
    EXPECT_THROW(kObject.ReadStreamingHeader(1, 0), CGUIException);
    EXPECT_THROW(kObject.WriteStreamingHeader(false, "X", 0, 1), CGUIException);
}

TEST(CGUIStreamableObjectTest, HeaderAndFooterWithAndWithoutClassID)
{
    CScriptedStreamWriter kWriter;
    CVersioned kObject;
    kObject.SetXMLTag("GUIThing");

    // Without the class ID only the version item is written, and the footer writes nothing.
    kObject.WriteStreamingHeader(false, "ControlClassID", -21, 3);
    kObject.WriteStreamingFooter(false);
    EXPECT_EQ(kWriter.GetScript(), Script_t{ScriptItem::Int("ClassVersion", 3)});

    kWriter.Clear();
    // With the class ID, the tag comment and the ID come before the version, and the footer closes
    // with "/GUIThing".
    kObject.WriteStreamingHeader(true, "ControlClassID", -21, 3);
    kObject.WriteStreamingFooter(true);
    EXPECT_EQ(kWriter.GetScript(),
              (Script_t{ScriptItem::Comment("GUIThing"), ScriptItem::Int("ControlClassID", -21),
                        ScriptItem::Int("ClassVersion", 3), ScriptItem::Comment("/GUIThing")}));
}

TEST(CGUIStreamableObjectTest, BaseReadsAndWritesNothingAndCopiesKeepTheTag)
{
    CScriptedStreamWriter kWriter;
    CGUIStreamableObject kObject;
    EXPECT_TRUE(kObject.GetXMLTag().IsEmpty());
    kObject.SetXMLTag("GUIThing");
    // The base WriteToStream writes nothing, even when the class ID is requested.
    kObject.WriteToStream(true);
    EXPECT_TRUE(kWriter.GetScript().empty());

    CScriptedStreamReader kReader({});
    // The base ReadFromStream consumes nothing, so the empty script is still at its end.
    kObject.ReadFromStream();
    EXPECT_TRUE(kReader.AtEnd());

    // The copy constructor carries the XML tag over.
    CGUIStreamableObject kCopy(kObject);
    EXPECT_EQ(kCopy.GetXMLTag(), Qe_String("GUIThing"));
}

// An object that streams one attribute of every kind the reader and writer offer.
class CEveryKind : public CGUIStreamableObject
{
public:
    // The tag set here names the frame that is written with the class ID.
    CEveryKind() { SetXMLTag("GUIEveryKind"); }

    // Reads in exactly the order WriteToStream writes, since each read names the tag it expects
    // and the scripted reader refuses any other tag. Version 4 is the current version and 2 the
    // minimum.
    void ReadFromStream() override
    {
        CGUIStreamReader& rkIn = CGUIStreamReader::GetInstance();
        m_uiVersion = ReadStreamingHeader(4, 2);
        m_ubUByte = rkIn.ReadUByte("UByte");
        m_bByte = rkIn.ReadByte("Byte");
        m_usUShort = rkIn.ReadUShort("UShort");
        m_sShort = rkIn.ReadShort("Short");
        m_uiUInt = rkIn.ReadUInt("UInt");
        m_iInt = rkIn.ReadInt("Int");
        m_uiHex = rkIn.ReadHex("Hex");
        m_fFloat = rkIn.ReadFloat("Float");
        m_bBool = rkIn.ReadBool("Bool");
        m_kString = rkIn.ReadString("String");
        m_kColor = rkIn.ReadColor("Color");
        // Both colors go through ReadColor; the eType of ColorValue_t tells a plain color from a
        // property.
        m_kProperty = rkIn.ReadColor("ColorProperty");
        rkIn.ReadBinary(m_aData, "Data");
        m_eObject = rkIn.ReadObjectID("ObjectID");
        m_eImage = rkIn.ReadImageID("ImageID");
        m_eText = rkIn.ReadTextID("TextID");
        m_eFont = rkIn.ReadFontID("FontID");
        m_eSound = rkIn.ReadSoundID("SoundID");
        m_eGeneral = rkIn.ReadGeneralResourceID("GeneralID");
        m_eDataPool = rkIn.ReadDataPoolID("DataPoolID");
        m_eProperty = rkIn.ReadPropertyID("PropertyID");
        m_eAnimation = rkIn.ReadAnimationChainID("AnimationID");
        // Consumes the comment that WriteCommentTag writes just before the footer.
        rkIn.DeleteCommentTag("GUIEveryKindEnd");
    }

    void WriteToStream(Qe_Bool bWriteClassID) override
    {
        CGUIStreamWriter& rkOut = CGUIStreamWriter::GetInstance();
        // Class ID -99 and version 4, matching the current version that ReadFromStream accepts.
        WriteStreamingHeader(bWriteClassID, "ControlClassID", -99, 4);
        rkOut.WriteUByte(m_ubUByte, "UByte");
        rkOut.WriteByte(m_bByte, "Byte");
        rkOut.WriteUShort(m_usUShort, "UShort");
        rkOut.WriteShort(m_sShort, "Short");
        rkOut.WriteUInt(m_uiUInt, "UInt");
        rkOut.WriteInt(m_iInt, "Int");
        rkOut.WriteHex(m_uiHex, "Hex");
        rkOut.WriteFloat(m_fFloat, "Float");
        rkOut.WriteBool(m_bBool, "Bool");
        rkOut.WriteString(m_kString, "String");
        rkOut.WriteColor(m_kColor, "Color");
        rkOut.WriteColor(m_kProperty, "ColorProperty");
        rkOut.WriteBinary(m_aData, "Data");
        rkOut.WriteObjectID(m_eObject, "ObjectID");
        rkOut.WriteImageID(m_eImage, "ImageID");
        rkOut.WriteTextID(m_eText, "TextID");
        rkOut.WriteFontID(m_eFont, "FontID");
        rkOut.WriteSoundID(m_eSound, "SoundID");
        rkOut.WriteGeneralResourceID(m_eGeneral, "GeneralID");
        rkOut.WriteDataPoolID(m_eDataPool, "DataPoolID");
        rkOut.WritePropertyID(m_eProperty, "PropertyID");
        rkOut.WriteAnimationChainID(m_eAnimation, "AnimationID");
        rkOut.WriteCommentTag("GUIEveryKindEnd");
        WriteStreamingFooter(bWriteClassID);
    }

    // Holds the version that ReadStreamingHeader returned, so the test can check it.
    Qe_UInt m_uiVersion = 0;
    Qe_UByte m_ubUByte = 0;
    Qe_Byte m_bByte = 0;
    Qe_UShort m_usUShort = 0;
    Qe_Short m_sShort = 0;
    Qe_UInt m_uiUInt = 0;
    Qe_Int m_iInt = 0;
    Qe_UInt m_uiHex = 0;
    Qe_Float m_fFloat = 0;
    Qe_Bool m_bBool = false;
    Qe_String m_kString;
    // Starts as a plain color of value 0 until it is read or set.
    ColorValue_t m_kColor = {CT_COLOR, {0}};
    ColorValue_t m_kProperty = {CT_COLOR, {0}};
    Qe_TArray<unsigned char> m_aData;
    ObjectHandle_t m_eObject = NO_HANDLE;
    ImageResource_t m_eImage = DUMMY_IMAGE;
    TextResource_t m_eText = DUMMY_TEXT;
    FontResource_t m_eFont = DUMMY_FONT;
    SoundResource_t m_eSound = DUMMY_SOUND;
    GeneralResource_t m_eGeneral = DUMMY_RESOURCE;
    DataPoolResource_t m_eDataPool = DUMMY_DATAPOOLRESOURCE;
    GlobalProperty_t m_eProperty = DUMMY_PROPERTY;
    AnimationHandle_t m_eAnimation = DUMMY_ANIMATION;
};

TEST(CGUIStreamableObjectTest, EveryAttributeKindSurvivesARoundTrip)
{
    CEveryKind kOriginal;
    // Values near the ends of their ranges and of mixed sign check that no type loses bits or sign
    // in the round trip.
    kOriginal.m_ubUByte = 250;
    kOriginal.m_bByte = -100;
    kOriginal.m_usUShort = 65000;
    kOriginal.m_sShort = -32000;
    kOriginal.m_uiUInt = 4000000000u;
    kOriginal.m_iInt = -2000000000;
    kOriginal.m_uiHex = 0xDEADBEEFu;
    kOriginal.m_fFloat = -1.5e-7f;
    kOriginal.m_bBool = true;
    kOriginal.m_kString = Qe_String("Kaffee ");
    // Appends one UTF-16 unit above 0x7F, so the string must survive a character outside ASCII.
    kOriginal.m_kString += static_cast<Qe_UTF16>(0x2615);
    kOriginal.m_kColor.eType = CT_COLOR;
    kOriginal.m_kColor.uiColor = 0x80FF0000u;
    // The second color holds a property instead of a value.
    kOriginal.m_kProperty.eType = CT_PROPERTY;
    kOriginal.m_kProperty.iProperty = GUI_PROP_DEFAULT_TEXT_COLOR;
    // Three bytes covering 0, 0x7F and 0xFF.
    kOriginal.m_aData.SetQuantity(3, false);
    kOriginal.m_aData[0] = 0;
    kOriginal.m_aData[1] = 0x7F;
    kOriginal.m_aData[2] = 0xFF;
    kOriginal.m_eObject = static_cast<ObjectHandle_t>(12);
    kOriginal.m_eImage = IMG_STDCTRL_FAKE_MOUSE_CURSOR;
    kOriginal.m_eText = static_cast<TextResource_t>(30);
    kOriginal.m_eFont = FNT_KEYBOARD;
    kOriginal.m_eSound = static_cast<SoundResource_t>(1);
    kOriginal.m_eGeneral = KBD_LAYOUT_ARABIC;
    kOriginal.m_eDataPool = static_cast<DataPoolResource_t>(4);
    kOriginal.m_eProperty = GUI_PROP_USE_STANDARD_IMAGES;
    kOriginal.m_eAnimation = static_cast<AnimationHandle_t>(2);

    CScriptedStreamWriter kWriter;
    kOriginal.WriteToStream(true);
    const Script_t kScript = kWriter.GetScript();
    // 27 items: the opening comment, the class ID, the version, 22 attributes, the end comment and
    // the closing comment.
    ASSERT_EQ(kScript.size(), 27u);
    EXPECT_EQ(kScript.front(), ScriptItem::Comment("GUIEveryKind"));
    EXPECT_EQ(kScript[1], ScriptItem::Int("ControlClassID", -99));
    EXPECT_EQ(kScript.back(), ScriptItem::Comment("/GUIEveryKind"));

    // The factory consumes the frame around the object; the object reads from the version on.
    CScriptedStreamReader kReader(kScript);
    // An empty tag here consumes the opening comment, and GetLastReadTag then reports its name.
    kReader.DeleteCommentTag("");
    EXPECT_EQ(kReader.GetLastReadTag(), Qe_String("GUIEveryKind"));
    EXPECT_EQ(kReader.ReadInt("ControlClassID"), -99);
    CEveryKind kCopy;
    // Reads from the version item on and stops after the "GUIEveryKindEnd" comment.
    kCopy.ReadFromStream();
    // The closing comment is left for the caller, just like the opening one.
    kReader.DeleteCommentTag("/GUIEveryKind");
    EXPECT_TRUE(kReader.AtEnd());

    EXPECT_EQ(kCopy.m_uiVersion, 4u);
    EXPECT_EQ(kCopy.m_ubUByte, kOriginal.m_ubUByte);
    EXPECT_EQ(kCopy.m_bByte, kOriginal.m_bByte);
    EXPECT_EQ(kCopy.m_usUShort, kOriginal.m_usUShort);
    EXPECT_EQ(kCopy.m_sShort, kOriginal.m_sShort);
    EXPECT_EQ(kCopy.m_uiUInt, kOriginal.m_uiUInt);
    EXPECT_EQ(kCopy.m_iInt, kOriginal.m_iInt);
    EXPECT_EQ(kCopy.m_uiHex, kOriginal.m_uiHex);
    // Exact comparison, so the float must round-trip without any loss.
    EXPECT_EQ(kCopy.m_fFloat, kOriginal.m_fFloat);
    EXPECT_EQ(kCopy.m_bBool, kOriginal.m_bBool);
    EXPECT_EQ(kCopy.m_kString, kOriginal.m_kString);
    EXPECT_EQ(kCopy.m_kColor.eType, CT_COLOR);
    EXPECT_EQ(kCopy.m_kColor.uiColor, 0x80FF0000u);
    EXPECT_EQ(kCopy.m_kProperty.eType, CT_PROPERTY);
    EXPECT_EQ(kCopy.m_kProperty.iProperty, GUI_PROP_DEFAULT_TEXT_COLOR);
    ASSERT_EQ(kCopy.m_aData.GetQuantity(), 3u);
    EXPECT_EQ(kCopy.m_aData[2], 0xFF);
    EXPECT_EQ(kCopy.m_eObject, kOriginal.m_eObject);
    EXPECT_EQ(kCopy.m_eImage, kOriginal.m_eImage);
    EXPECT_EQ(kCopy.m_eText, kOriginal.m_eText);
    EXPECT_EQ(kCopy.m_eFont, kOriginal.m_eFont);
    EXPECT_EQ(kCopy.m_eSound, kOriginal.m_eSound);
    EXPECT_EQ(kCopy.m_eGeneral, kOriginal.m_eGeneral);
    EXPECT_EQ(kCopy.m_eDataPool, kOriginal.m_eDataPool);
    EXPECT_EQ(kCopy.m_eProperty, kOriginal.m_eProperty);
    EXPECT_EQ(kCopy.m_eAnimation, kOriginal.m_eAnimation);

    // Written back without its class ID, the copy gives the same attributes without the frame.
    kWriter.Clear();
    kCopy.WriteToStream(false);
    // Skipping the first two items and the last one leaves exactly what a write without the class
    // ID produces.
    EXPECT_EQ(kWriter.GetScript(), Script_t(kScript.begin() + 2, kScript.end() - 1));
}

} // namespace
