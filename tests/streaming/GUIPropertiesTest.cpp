/*
 * Exercises the global property table reached through the component manager: typed getters and
 * setters, ID checks with logged errors, per-property observers, dynamic slots, and reading and
 * writing the properties file. Each test begins and ends with the singleton deleted, so values set
 * in one test never reach the next. File reads pair a real file on disk, which only has to open,
 * with a scripted reader whose items play the part of the file's contents. Results are checked
 * through the values read back and through the lines the trace recorder captured.
 */
#include "tests/core/ScriptedStream.h"
#include "tests/core/TraceRecorder.h"

#include "core/GUIComponentManager.h"
#include "base/GUIException.h"
#include "core/GUIObserver.h"
#include "streaming/GUIProperties.h"
#include "resources/GUIResourceManager.h"
#include "core/GUIValue.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace
{
typedef std::vector<std::string> Lines_t;

// Counts notifications and does nothing else, so a test can tell how often one property's subject
// fired, including for repeated identical sets.
class CCountingObserver : public CGUIObserver
{
public:
    using CGUIObserver::OnNotification;
    void OnNotification() override { ++m_uiCalls; }
    unsigned m_uiCalls = 0;
};

// Casts without any range check, so tests can name dynamic IDs and invalid IDs that have no
// enumerator.
GlobalProperty_t Prop(Qe_Int iID)
{
    return static_cast<GlobalProperty_t>(iID);
}

// Gives a std::string so file names can be spliced into expected log lines.
std::string Text(const Qe_String& kText)
{
    return ScriptItem::ToUTF8(kText);
}

// One property record of the file as the writer writes it.
void AddProperty(Script_t& rkScript, Qe_Int iType, const std::string& kValue, Qe_Int iID)
{
    // Six items per record, which WrittenFileReadsBack relies on when it counts 20 records of 6
    // items each.
    rkScript.push_back(ScriptItem::Comment("GlobalProp"));
    rkScript.push_back(ScriptItem::Int("ClassVersion", 2));
    rkScript.push_back(ScriptItem::Int("PropertyType", iType));
    if (iType == CGUIValue::QE_HEX)
    {
        // Base 0 lets stoul accept the 0x prefix, so "0xFF00FF00" becomes 4278255360 and is stored
        // as a hex item.
        rkScript.push_back(
            ScriptItem::Hex("PropertyValue", static_cast<Qe_UInt>(std::stoul(kValue, nullptr, 0))));
    }
    else
    {
        rkScript.push_back(ScriptItem::Int("PropertyValue", std::stoi(kValue)));
    }
    // Same text as the writer puts out, for example "PropID -18" for the first static property.
    rkScript.push_back(ScriptItem::String("Comment", ("PropID " + std::to_string(iID)).c_str()));
    rkScript.push_back(ScriptItem::Comment("/GlobalProp"));
}

// The four items before the first record; version, first ID and count drive the reader's refusal,
// warning and range handling in the tests below.
Script_t Head(Qe_Int iVersion, Qe_Int iFirst, Qe_Int iCount)
{
    return Script_t{ScriptItem::Comment("Properties"), ScriptItem::FileHeader(iVersion),
                    ScriptItem::Int("IDofFirstProp", iFirst), ScriptItem::Int("PropertyCount", iCount)};
}

class CGUIPropertiesTest : public ::testing::Test
{
protected:
    // Deleting here makes the first Properties() call of the test build the table with its default
    // values.
    CGUIPropertiesTest() { CGUIProperties::DeleteInstance(); }
    ~CGUIPropertiesTest() override
    {
        // The resource manager goes too, because one test switches on its extension and prefix
        // flags and they must not carry into later tests.
        CGUIProperties::DeleteInstance();
        CGUIResourceManager::DeleteInstance();
        for (const std::string& rkFile : m_akFiles)
        {
            // The result is ignored, so a file that was never created is no problem.
            std::remove(rkFile.c_str());
        }
    }

    // Looked up on every call so that after DeleteInstance the test reaches the newly built table,
    // never the deleted one.
    static CGUIProperties& Properties() { return CGUIComponentManager::GetInstance().GetProperties(); }

    // The properties file is opened through the resource file handler, so it must exist; the scripted
    // reader supplies the values. The file is long enough for every count used here.
    Qe_String MakeFile(const std::string& kName)
    {
        const std::string kPath = std::string(SKYLET_TEST_OUTPUT_DIR) + "/" + kName;
        std::ofstream kOut(kPath, std::ios::binary);
        // 4096 bytes is enough for the small counts used here, while the count of 2000000000 in
        // HostileCountsAndRangesAreContained still runs past the end.
        kOut << std::string(4096, ' ');
        // Recorded so the destructor removes it.
        m_akFiles.push_back(kPath);
        return Qe_String(kPath.c_str());
    }

    // Log lines without the "file(line): " in front.
    Lines_t Messages() const
    {
        Lines_t akLines = m_kLog.Lines();
        for (std::string& rkLine : akLines)
        {
            // For "a.cpp(12): ERROR: x" the find lands on ")", and erasing uiPos + 3 characters
            // drops "a.cpp(12): " and keeps "ERROR: x". Lines without this marker stay as they
            // are.
            const std::string::size_type uiPos = rkLine.find("): ERROR: ");
            if (uiPos != std::string::npos)
            {
                rkLine.erase(0, uiPos + 3);
            }
        }
        return akLines;
    }

    // Only the lines that the properties logged.
    Lines_t PropertiesMessages() const
    {
        Lines_t akLines;
        for (const std::string& rkLine : Messages())
        {
            // Drops lines from other components, such as the resource manager's own errors about a
            // file it cannot open.
            if (rkLine.find(": CGUIProperties::") != std::string::npos)
            {
                akLines.push_back(rkLine);
            }
        }
        return akLines;
    }

    // Captures the log for the whole test; tests call Clear to look only at the lines of one step.
    CTraceRecorder m_kLog;
    std::vector<std::string> m_akFiles;
};

TEST_F(CGUIPropertiesTest, TypedAccess)
{
    Properties().SetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR, 0x80FF2010u);
    EXPECT_EQ(Properties().GetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR), 0x80FF2010u);
    EXPECT_EQ(Properties().GetGlobalProperty(GUI_PROP_DEFAULT_COLOR).GetType(), CGUIValue::QE_HEX);

    Properties().SetGlobalIntegerProperty(GUI_PROP_SLIDER_KNOB_SIZE, -12);
    EXPECT_EQ(Properties().GetGlobalIntegerProperty(GUI_PROP_SLIDER_KNOB_SIZE), -12);
    Properties().SetGlobalFloatProperty(GUI_PROP_DEFAULT_FONT_SPACING, 1.5f);
    EXPECT_EQ(Properties().GetGlobalFloatProperty(GUI_PROP_DEFAULT_FONT_SPACING), 1.5f);
    Properties().SetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES, true);
    EXPECT_TRUE(Properties().GetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES));
    Properties().SetGlobalTextProperty(Prop(1), "Latte");
    EXPECT_EQ(Properties().GetGlobalTextProperty(Prop(1)), Qe_String("Latte"));
    EXPECT_EQ(Properties().GetGlobalProperty(Prop(1)).GetType(), CGUIValue::QE_STRING);
    // Given an int but asked to store it as a string, the property then reads back as the text
    // "42", so the value follows the requested type.
    Properties().SetGlobalProperty(Prop(1), CGUIValue(static_cast<Qe_Int>(42)), CGUIValue::QE_STRING);
    EXPECT_EQ(Properties().GetGlobalTextProperty(Prop(1)), Qe_String("42"));
    // None of the valid sets or gets above may log anything.
    EXPECT_TRUE(m_kLog.Lines().empty());
}

TEST_F(CGUIPropertiesTest, InvalidIDsAreReported)
{
    // With 20 static IDs running from -18 to 1, -19 lies just below them, 2 is the first dynamic
    // ID before any has been allocated, and -2147483647 lies far out of range.
    for (Qe_Int iID : {-19, 2, -2147483647})
    {
        m_kLog.Clear();
        Properties().SetGlobalIntegerProperty(Prop(iID), 5);
        // The getter logs and then throws; the setter and the observer and removal calls only log.
        EXPECT_THROW(Properties().GetGlobalIntegerProperty(Prop(iID)), CGUIException);
        CCountingObserver kObserver;
        Properties().AddObserver(Prop(iID), &kObserver);
        Properties().RemoveObserver(Prop(iID), &kObserver);
        Properties().RemoveDynamicProperty(Prop(iID));
        const std::string kID = std::to_string(iID);
        EXPECT_EQ(
            Messages(),
            (Lines_t{"ERROR: CGUIProperties::SetGlobalProperty: Invalid property ID " + kID + ".\n",
                     "ERROR: CGUIProperties::GetGlobalProperty: Invalid property ID " + kID + ".\n",
                     "ERROR: CGUIProperties::AddObserver: Invalid property ID " + kID + ".\n",
                     "ERROR: CGUIProperties::RemoveObserver: Invalid property ID " + kID + ".\n",
                     "ERROR: CGUIProperties::RemoveDynamicProperty: Invalid property ID " + kID + ".\n"}));
    }
    // Invalid sets must not grow the table.
    EXPECT_EQ(Properties().GetNOFProperties(), cuiNOFGlobalProperties);
}

TEST_F(CGUIPropertiesTest, ObserversAreToldOnEverySet)
{
    CCountingObserver kObserver;
    Properties().AddObserver(GUI_PROP_DEFAULT_TEXT_COLOR, &kObserver);
    Properties().SetGlobalColorProperty(GUI_PROP_DEFAULT_TEXT_COLOR, 0xFF000000u);
    Properties().SetGlobalColorProperty(GUI_PROP_DEFAULT_TEXT_COLOR, 0xFF000000u);
    Properties().SetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR, 0xFF000000u);
    // Two notifications: the second set with an equal value still notifies, and a set on a
    // different property does not.
    EXPECT_EQ(kObserver.m_uiCalls, 2u);
    Properties().RemoveObserver(GUI_PROP_DEFAULT_TEXT_COLOR, &kObserver);
    Properties().SetGlobalColorProperty(GUI_PROP_DEFAULT_TEXT_COLOR, 1u);
    EXPECT_EQ(kObserver.m_uiCalls, 2u);
}

TEST_F(CGUIPropertiesTest, DynamicPropertiesReuseFreedSlotsBeforeGrowingByTen)
{
    CCountingObserver kObserver;
    Properties().AddObserver(GUI_PROP_DEFAULT_COLOR, &kObserver);

    // The first dynamic property takes ID 2, right after the static range, and the table grows by
    // ten slots to 30.
    EXPECT_EQ(Properties().AddDynamicProperty(CGUIValue(static_cast<Qe_Int>(100))), Prop(2));
    EXPECT_EQ(Properties().GetNOFProperties(), 30u);
    // IDs 3 to 11 fill the remaining nine new slots, so the size stays 30 until ID 12 needs a new
    // block and the table grows to 40.
    for (Qe_Int iID = 3; iID <= 11; ++iID)
    {
        EXPECT_EQ(Properties().AddDynamicProperty(CGUIValue(static_cast<Qe_Int>(iID))), Prop(iID));
    }
    EXPECT_EQ(Properties().GetNOFProperties(), 30u);
    EXPECT_EQ(Properties().AddDynamicProperty(CGUIValue(static_cast<Qe_Int>(12))), Prop(12));
    EXPECT_EQ(Properties().GetNOFProperties(), 40u);
    EXPECT_EQ(Properties().GetGlobalIntegerProperty(Prop(2)), 100);

    // Growing moved the subjects with their slots: observers stay attached.
    Properties().SetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR, 7u);
    // The observer was attached before the growth and is still notified after it.
    EXPECT_EQ(kObserver.m_uiCalls, 1u);

    Properties().RemoveDynamicProperty(Prop(3));
    // A freed slot is not invalid; it reads back as an unsigned value.
    EXPECT_EQ(Properties().GetGlobalProperty(Prop(3)).GetType(), CGUIValue::QE_UINT);
    // Freed ID 3 is handed out again before the never-used IDs 13 to 21.
    EXPECT_EQ(Properties().AddDynamicProperty(CGUIValue(static_cast<Qe_Int>(33))), Prop(3));
    EXPECT_EQ(Properties().GetGlobalIntegerProperty(Prop(3)), 33);
    EXPECT_EQ(Properties().GetNOFProperties(), 40u);
}

TEST_F(CGUIPropertiesTest, RemovedStaticPropertyLosesItsObservers)
{
    CCountingObserver kObserver;
    Properties().AddObserver(GUI_PROP_DEFAULT_FONT, &kObserver);
    // Removal is applied to a static ID as well: its value stays settable but its subject stops
    // notifying.
    Properties().RemoveDynamicProperty(GUI_PROP_DEFAULT_FONT);
    Properties().SetGlobalIntegerProperty(GUI_PROP_DEFAULT_FONT, 3);
    // Even an observer attached after the removal is never notified, which is why the count stays
    // 0.
    Properties().AddObserver(GUI_PROP_DEFAULT_FONT, &kObserver);
    Properties().SetGlobalIntegerProperty(GUI_PROP_DEFAULT_FONT, 4);
    EXPECT_EQ(kObserver.m_uiCalls, 0u);
    EXPECT_EQ(Properties().GetGlobalIntegerProperty(GUI_PROP_DEFAULT_FONT), 4);
}

TEST_F(CGUIPropertiesTest, FileSetsStaticPropertiesAndAppendsTheSurplus)
{
    CCountingObserver kObserver;
    Properties().AddObserver(Prop(1), &kObserver);
    // First ID 0 with three records fills IDs 0, 1 and 2. The first two are static, and ID 2 lies
    // beyond the static table.
    Script_t kScript = Head(2, 0, 3);
    AddProperty(kScript, CGUIValue::QE_INT, "17", 0);
    AddProperty(kScript, CGUIValue::QE_HEX, "0xFF00FF00", 1);
    AddProperty(kScript, CGUIValue::QE_INT, "99", 2);
    kScript.push_back(ScriptItem::Comment("/Properties"));
    CScriptedStreamReader kReader(kScript);
    const Qe_String kName = MakeFile("props");
    EXPECT_TRUE(Properties().ReadGlobalPropertiesFromFile(kName));
    EXPECT_EQ(Properties().GetGlobalIntegerProperty(DUMMY_PROPERTY), 17);
    EXPECT_EQ(Properties().GetGlobalColorProperty(Prop(1)), 0xFF00FF00u);
    // Setting from the file notifies the observer of ID 1 once.
    EXPECT_EQ(kObserver.m_uiCalls, 1u);
    // The third lies beyond the static table: a dynamic property, ID from the allocation.
    EXPECT_EQ(Properties().GetNOFProperties(), 30u);
    EXPECT_EQ(Properties().GetGlobalIntegerProperty(Prop(2)), 99);
    EXPECT_EQ(Properties().GetPropertyFilename(), kName);
    // The closing tag is not read.
    EXPECT_FALSE(kReader.AtEnd());
    EXPECT_EQ(Messages(), (Lines_t{"DEBUG: CGUIProperties::ReadGlobalPropertiesFromFile: Opening file '" +
                                   Text(kName) + "'.\n"}));
}

TEST_F(CGUIPropertiesTest, FileNameGetsSuffixAndPrefixFromTheResourceManager)
{
    // Differs from the plain scripted reader only in the suffix it reports, which the resource
    // manager can append to the name.
    class CSuffixReader : public CScriptedStreamReader
    {
    public:
        using CScriptedStreamReader::CScriptedStreamReader;
        const Qe_String& GetFileSuffix() const override
        {
            static const Qe_String kSuffix(".bin");
            return kSuffix;
        }
    };
    // The empty script is never consumed, because opening the file already fails.
    CSuffixReader kReader(Script_t{});
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    rkResources.SetPredictResourceFileExtension(true);
    rkResources.SetAddResourceFilePrefix(true);
    // With both flags on, "P" becomes "properties_P.bin". That file does not exist, so the read
    // logs and then throws.
    EXPECT_THROW(Properties().ReadGlobalPropertiesFromFile("P"), CGUIException);
    EXPECT_EQ(
        PropertiesMessages(),
        (Lines_t{
            "DEBUG: CGUIProperties::ReadGlobalPropertiesFromFile: Opening file 'properties_P.bin'.\n",
            "ERROR: CGUIProperties::ReadGlobalPropertiesFromFile: Could not open file properties_P.bin.\n",
            "ERROR: CGUIProperties::ReadGlobalPropertiesFromFile: Could not read properties.\n"}));
    // Counts only the properties' own errors, not the resource manager's.
    EXPECT_EQ(m_kLog.CountFrom("GUIProperties", "ERROR: CGUIProperties::ReadGlobalPropertiesFromFile: "), 2u);
    // A failed read leaves the stored file name empty.
    EXPECT_EQ(Properties().GetPropertyFilename(), Qe_String(""));
}

TEST_F(CGUIPropertiesTest, OtherVersionsAreRefused)
{
    for (Qe_Int iVersion : {1, 3})
    {
        // The count of 0 does not matter, because the version check happens before any record is
        // read.
        CScriptedStreamReader kReader(Head(iVersion, -18, 0));
        m_kLog.Clear();
        EXPECT_THROW(Properties().ReadGlobalPropertiesFromFile(MakeFile("props")), CGUIException);
        const Lines_t akLines = Messages();
        // Three lines: opening the file, the version error and the final "could not read".
        ASSERT_EQ(akLines.size(), 3u);
        EXPECT_EQ(akLines[1],
                  "ERROR: CGUIProperties::ReadGlobalPropertiesFromFile: Invalid file version, got version " +
                      std::to_string(iVersion) + ", expected version 2.\n");
        EXPECT_EQ(akLines[2],
                  "ERROR: CGUIProperties::ReadGlobalPropertiesFromFile: Could not read properties.\n");
        // The reader's file is released even though the read ended with an exception.
        EXPECT_EQ(kReader.GetStreamingFile(), nullptr);
    }
}

TEST_F(CGUIPropertiesTest, NegativeCountReadsNothingAndStoresTheName)
{
    // A count of -1 is refused with a warning rather than an error. The read still returns true
    // and keeps the name.
    CScriptedStreamReader kReader(Head(2, -18, -1));
    const Qe_String kName = MakeFile("props");
    EXPECT_TRUE(Properties().ReadGlobalPropertiesFromFile(kName));
    EXPECT_EQ(
        m_kLog.Lines().back(),
        "WARNING: CGUIProperties::ReadGlobalPropertiesFromFile: Invalid property count -1. No properties are "
        "read.\n");
    EXPECT_EQ(Properties().GetPropertyFilename(), kName);
}

TEST_F(CGUIPropertiesTest, StreamingErrorEndsTheReadWithFalse)
{
    // The count promises two records, but after the first there is only an opening tag, so the
    // second record fails partway.
    Script_t kScript = Head(2, -18, 2);
    AddProperty(kScript, CGUIValue::QE_INT, "5", -18);
    kScript.push_back(ScriptItem::Comment("GlobalProp"));
    CScriptedStreamReader kReader(kScript);
    const Qe_String kName = MakeFile("props");
    // A streaming failure returns false instead of throwing.
    EXPECT_FALSE(Properties().ReadGlobalPropertiesFromFile(kName));
    // The record read before the failure stays applied, since ID -18 is the default line width.
    EXPECT_EQ(Properties().GetGlobalIntegerProperty(GUI_PROP_DEFAULT_LINE_WIDTH), 5);
    // No name is stored, and exactly one streaming exception is logged.
    EXPECT_EQ(Properties().GetPropertyFilename(), Qe_String(""));
    EXPECT_EQ(m_kLog.Count("CGUIProperties::ReadGlobalPropertiesFromFile: Caught a streaming exception."),
              1u);
    EXPECT_EQ(kReader.GetStreamingFile(), nullptr);
}

TEST_F(CGUIPropertiesTest, HostileCountsAndRangesAreContained)
{
    // More properties than the file has bytes: a streaming error before anything is read.
    {
        // The count exceeds the bytes in the file, so the failure comes before any record and the
        // table size is unchanged.
        CScriptedStreamReader kReader(Head(2, 0, 2000000000));
        EXPECT_FALSE(Properties().ReadGlobalPropertiesFromFile(MakeFile("props")));
        EXPECT_EQ(Properties().GetNOFProperties(), cuiNOFGlobalProperties);
    }
    // A range that passes the largest ID: the IDs beyond it are appended, the range does not wrap.
    Script_t kScript = Head(2, 2147483646, 3);
    AddProperty(kScript, CGUIValue::QE_INT, "1", 0);
    AddProperty(kScript, CGUIValue::QE_INT, "2", 0);
    AddProperty(kScript, CGUIValue::QE_INT, "3", 0);
    CScriptedStreamReader kReader(kScript);
    EXPECT_TRUE(Properties().ReadGlobalPropertiesFromFile(MakeFile("props")));
    EXPECT_EQ(Properties().GetGlobalIntegerProperty(Prop(2)), 1);
    EXPECT_EQ(Properties().GetGlobalIntegerProperty(Prop(4)), 3);
}

TEST_F(CGUIPropertiesTest, WrittenFileReadsBack)
{
    Properties().SetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR, 0xFF112233u);
    Properties().SetGlobalIntegerProperty(Prop(1), 77);
    // Dynamic properties are not written, so this one must be absent after reading back.
    Properties().AddDynamicProperty(CGUIValue(static_cast<Qe_Int>(5)));
    CScriptedStreamWriter kWriter;
    const Qe_String kOut = MakeFile("written");
    Properties().WriteGlobalPropertiesToFile(kOut);
    const Script_t& kScript = kWriter.GetScript();
    // Static properties only, each as type, value and comment.
    ASSERT_EQ(kScript.size(), 4u + 20u * 6u + 1u);
    EXPECT_EQ(kScript[3], ScriptItem::Int("PropertyCount", 20));
    // Index 8 is the fifth item of the first record, its comment, showing that the records start
    // at ID -18.
    EXPECT_EQ(kScript[4 + 4], ScriptItem::String("Comment", "PropID -18"));

    // The writer's own script becomes the reader's input for a fresh table.
    CGUIProperties::DeleteInstance();
    CScriptedStreamReader kReader(kScript);
    EXPECT_TRUE(Properties().ReadGlobalPropertiesFromFile(MakeFile("readback")));
    EXPECT_EQ(Properties().GetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR), 0xFF112233u);
    EXPECT_EQ(Properties().GetGlobalIntegerProperty(Prop(1)), 77);
    // The dynamic property from before the write is gone, so only the static slots remain.
    EXPECT_EQ(Properties().GetNOFProperties(), cuiNOFGlobalProperties);

    // A file that cannot be opened is only logged.
    m_kLog.Clear();
    // Writing into a missing directory neither throws nor writes; it logs once.
    Properties().WriteGlobalPropertiesToFile(Qe_String(SKYLET_TEST_OUTPUT_DIR "/no/such/dir/p"));
    EXPECT_EQ(m_kLog.Count("CGUIProperties::WriteGlobalPropertiesToFile: Could not open file '"), 1u);
}
} // namespace

#include "tests/resources/GUIResourceManagerStreams.h"

namespace
{
// Runs the same checks once for the text form and once for the binary form.
class CGUIPropertiesFormsTest : public CGUIPropertiesTest,
                                public ::testing::WithParamInterface<CStreamForm::Form_t>
{
};

TEST_P(CGUIPropertiesFormsTest, WrittenFileReadsBackInTheSameForm)
{
    // Made from the parameter before the write; its reader serves the read below, so both sides
    // use the same form.
    CStreamForm kForm(GetParam());
    Properties().SetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR, 0xFF112233u);
    // The ampersand and angle brackets, together with the escaped bytes, must survive both forms
    // unchanged.
    Properties().SetGlobalTextProperty(Prop(1), "Caf\xC3\xA9 & <Bar>");
    Properties().SetGlobalFloatProperty(GUI_PROP_DEFAULT_FONT_SPACING, 0.25f);
    Properties().SetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES, true);
    // A fixed path outside MakeFile, so it is added to the files the destructor removes.
    const Qe_String kPath = Qe_String(SKYLET_TEST_OUTPUT_DIR "/properties.file");
    m_akFiles.push_back(Text(kPath));
    Properties().WriteGlobalPropertiesToFile(kPath);

    // Deleting the table ensures every value checked below comes from the file.
    CGUIProperties::DeleteInstance();
    std::unique_ptr<CGUIStreamReader> pkReader = kForm.MakeReader();
    EXPECT_TRUE(Properties().ReadGlobalPropertiesFromFile(kPath));
    EXPECT_EQ(m_kLog.Count("ERROR"), 0u);
    EXPECT_EQ(Properties().GetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR), 0xFF112233u);
    EXPECT_EQ(Properties().GetGlobalTextProperty(Prop(1)), Qe_String("Caf\xC3\xA9 & <Bar>"));
    EXPECT_EQ(Properties().GetGlobalFloatProperty(GUI_PROP_DEFAULT_FONT_SPACING), 0.25f);
    EXPECT_TRUE(Properties().GetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES));
    EXPECT_EQ(Properties().GetPropertyFilename(), kPath);
}

TEST_P(CGUIPropertiesFormsTest, CountLargerThanTheFileIsAStreamingError)
{
    CStreamForm kForm(GetParam());
    const std::string kPath = std::string(SKYLET_TEST_OUTPUT_DIR) + "/hostile.properties";
    m_akFiles.push_back(kPath);
    {
        std::ofstream kOut(kPath, std::ios::binary);
        // Either form gets a header whose count is far larger than the file, followed by nothing
        // to read.
        if (GetParam() == CStreamForm::TEXT)
        {
            kOut << "<Properties>\n<FileVersion>2</FileVersion>\n<IDofFirstProp>0</IDofFirstProp>\n"
                    "<PropertyCount>2000000000</PropertyCount>\n<GlobalProp>\n";
        }
        else
        {
            // The length is passed explicitly because the bytes contain zeros, which would
            // otherwise end the string early.
            kOut << std::string("\0\0\0\2\0\0\0\0\x77\x35\x94\0", 12);
        }
    }
    std::unique_ptr<CGUIStreamReader> pkReader = kForm.MakeReader();
    EXPECT_FALSE(Properties().ReadGlobalPropertiesFromFile(kPath.c_str()));
    EXPECT_EQ(Properties().GetNOFProperties(), cuiNOFGlobalProperties);
    // The read fails once as a caught streaming exception, and the table keeps its static size.
    EXPECT_EQ(m_kLog.Count("Caught a streaming exception."), 1u);
}

INSTANTIATE_TEST_SUITE_P(BothForms, CGUIPropertiesFormsTest,
                         ::testing::Values(CStreamForm::TEXT, CStreamForm::BINARY),
                         [](const ::testing::TestParamInfo<CStreamForm::Form_t>& rkInfo) {
                             // Gives the instances readable name suffixes in place of the
                             // parameter's numeric value.
                             return rkInfo.param == CStreamForm::TEXT ? std::string("Text")
                                                                      : std::string("Binary");
                         });
} // namespace
