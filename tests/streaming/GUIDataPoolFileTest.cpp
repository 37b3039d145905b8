/*
 * Tests reading and writing the data pool's file form. Small helpers build the text form of a file
 * from entries and cells. The fixture writes each file under the test output directory and removes
 * it afterwards. Each test reads a file with ReadDataPoolFromFile and checks the pool size, cell
 * values, pending notifications and the trace lines that were logged. A parameterised suite writes
 * a pool in text and in binary form, reads it back and writes it again, then compares the two
 * files byte for byte.
 */
#include "tests/core/RecordingGfxWrap.h"
#include "tests/core/TestRoot.h"
#include "tests/core/TraceRecorder.h"
#include "tests/resources/GUIResourceManagerStreams.h"
#include "tests/streaming/DataPoolAccess.h"

#include "streaming/DataPoolConnector.h"
#include "streaming/DataPoolEntry.h"
#include "core/GUIComponentManager.h"
#include "streaming/GUIDataPool.h"
#include "base/GUIException.h"
#include "core/GUIObject.h"
#include "streaming/GUIStreamReaderXML.h"
#include "core/GUIValue.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// A control bound by object ID. It records the first cell of every entry it is handed, then passes
// the entry to the base class, so tests see which values reached it and in what order.
class CBound : public CGUIObject
{
public:
    // The ID lets observer IDs listed in a file, and auto-registration, find this object.
    CBound(CGUICompositeObject* pkParent, ObjectHandle_t eID) : CGUIObject(pkParent, CGUIRect(0, 0, 5, 5), eID) {}
    Qe_Bool SetValue(CDataPoolEntry& rkEntry) override
    {
        // Only cell (0, 0) is recorded, which is enough for the single-cell entries used here.
        m_kReceived.push_back(rkEntry.Get(0, 0).ToInt());
        return CGUIObject::SetValue(rkEntry);
    }
    using CGUIObject::SetValue;
    std::vector<Qe_Int> m_kReceived;
};

// One cell in the text form: class version 2, property type 0, then the integer, so Value(30) ends
// in a PropertyValue of 30.
std::string Value(Qe_Int iValue)
{
    return "<ClassVersion>2</ClassVersion><PropertyType>0</PropertyType><PropertyValue>" + std::to_string(iValue) +
           "</PropertyValue>\n";
}

// One entry of a text-form file: observers, then (by version) the cells.
std::string Entry(const std::vector<Qe_Int>& kObservers, const std::string& kCells)
{
    std::ostringstream kOut;
    // The observer count comes before the IDs; the "observers" refusal case declares a huge count
    // with no IDs behind it.
    kOut << "<DataPoolEntry>\n<NumberOfObservers>" << kObservers.size() << "</NumberOfObservers>\n<Observers>\n";
    for (Qe_Int iID : kObservers)
    {
        kOut << "<ObserverObjectID>" << iID << "</ObserverObjectID>\n";
    }
    kOut << "</Observers>\n" << kCells << "</DataPoolEntry>\n";
    return kOut.str();
}

// Header fields, then the entries. For example, File(2, 3, 2, ...) describes entries 3 and 4, so
// the pool grows to 5 entries.
std::string File(Qe_Int iVersion, Qe_Int iFirst, Qe_Int iCount, const std::string& kEntries)
{
    return "<DataPool>\n<FileVersion>" + std::to_string(iVersion) + "</FileVersion>\n<IDofFirstEntry>" +
           std::to_string(iFirst) + "</IDofFirstEntry>\n<NumberOfEntries>" + std::to_string(iCount) +
           "</NumberOfEntries>\n" + kEntries + "</DataPool>\n";
}

// Each test gets its own 800 by 480 root. m_kGfx and m_kLog are declared before the root, so both
// still exist while the destructor deletes it.
class CGUIDataPoolFileTest : public ::testing::Test
{
protected:
    CGUIDataPoolFileTest() { m_pkRoot = new CTestRoot(800, 480); }
    ~CGUIDataPoolFileTest() override
    {
        delete m_pkRoot;
        for (const std::string& rkFile : m_akFiles)
        {
            std::remove(rkFile.c_str());
        }
    }

    // Writes the bytes unchanged in binary mode and records the path for removal, so no test
    // leaves files behind.
    Qe_String Write(const std::string& kName, const std::string& kBytes)
    {
        const std::string kPath = std::string(SKYLET_TEST_OUTPUT_DIR) + "/" + kName;
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before any read.
        std::ofstream(kPath, std::ios::binary) << kBytes;
        m_akFiles.push_back(kPath);
        return Qe_String(kPath.c_str());
    }

    // Starts from -1 so that a Get which writes nothing shows up as -1.
    static Qe_Int Cell(Qe_Int iID, Qe_UInt uiX = 0, Qe_UInt uiY = 0)
    {
        CGUIValue kValue(static_cast<Qe_Int>(-1));
        CGUIDataPool::Get(static_cast<DataPoolResource_t>(iID), kValue, uiX, uiY);
        return kValue.ToInt();
    }

    CRecordingGfxWrap m_kGfx;
    CTraceRecorder m_kLog;
    CTestRoot* m_pkRoot = nullptr;
    std::vector<std::string> m_akFiles;
};

// Version 2 places one cell per entry starting at the first ID: entries 3 and 4 get 30 and 40, and
// the pool grows to 5. Entry 1 lies outside the file's range and keeps the 9 set before. Only the
// two file entries are pending afterwards.
TEST_F(CGUIDataPoolFileTest, VersionTwoSetsTheFirstCellAndQueuesTheEntries)
{
    CGUIStreamReaderXML kReader;
    const Qe_String kPath =
        Write("v2.datapool", File(2, 3, 2, Entry({}, Value(30)) + Entry({}, Value(40))));
    CGUIDataPool::Set(static_cast<DataPoolResource_t>(1), CGUIValue(static_cast<Qe_Int>(9)));
    EXPECT_TRUE(CGUIDataPool::ReadDataPoolFromFile(kPath));
    EXPECT_EQ(CGUIDataPool::GetNOFDataPoolResources(), 5u);
    EXPECT_EQ(Cell(1), 9); // untouched by the file
    EXPECT_EQ(Cell(3), 30);
    EXPECT_EQ(Cell(4), 40);
    EXPECT_EQ(CGUIDataPool::GetNumberOfPendingNotifications(), 2u);
    EXPECT_EQ(m_kLog.Count("ERROR"), 0u);
    EXPECT_EQ(m_kLog.Count("CGUIDataPool::ReadDataPoolFromFile: Opening file '"), 1u);
}

// Version 3 reads a row and column count, then fills the cells row by row. Values 0 to 5 in 3
// columns by 2 rows put 2 at (2, 0), 3 at (0, 1) and 5 at (2, 1).
TEST_F(CGUIDataPoolFileTest, VersionThreeSizesTheMatrixAndFillsItRowByRow)
{
    CGUIStreamReaderXML kReader;
    std::string kCells = "<RowCount>2</RowCount>\n<ColumnCount>3</ColumnCount>\n";
    for (Qe_Int i = 0; i < 6; ++i)
    {
        kCells += Value(i);
    }
    EXPECT_TRUE(CGUIDataPool::ReadDataPoolFromFile(Write("v3.datapool", File(3, 0, 1, Entry({}, kCells)))));
    EXPECT_EQ(CGUIDataPool::GetNOFDataPoolResources(), 1u);
    Qe_UInt uiX = 0, uiY = 0;
    CGUIDataPool::GetQuantity(DUMMY_DATAPOOLRESOURCE, uiX, uiY);
    EXPECT_EQ(uiX, 3u);
    EXPECT_EQ(uiY, 2u);
    EXPECT_EQ(Cell(0, 2, 0), 2);
    EXPECT_EQ(Cell(0, 0, 1), 3);
    EXPECT_EQ(Cell(0, 2, 1), 5);
}

// A file declaring no entries is accepted and empties the pool. Version 1 entries carry no cells,
// so two entries exist but nothing is queued.
TEST_F(CGUIDataPoolFileTest, AnEmptyFileLeavesNoEntryAndVersionOneNoValues)
{
    CGUIStreamReaderXML kReader;
    EXPECT_TRUE(CGUIDataPool::ReadDataPoolFromFile(Write("empty.datapool", File(2, 0, 0, ""))));
    EXPECT_EQ(CGUIDataPool::GetNOFDataPoolResources(), 0u);
    EXPECT_TRUE(CGUIDataPool::ReadDataPoolFromFile(Write("v1.datapool", File(1, 0, 2, Entry({}, "") + Entry({}, "")))));
    EXPECT_EQ(CGUIDataPool::GetNOFDataPoolResources(), 2u);
    EXPECT_EQ(CGUIDataPool::GetNumberOfPendingNotifications(), 0u);
}

// Object 21 exists during the read and is bound at once with entry 1's value at that moment, which
// is 0. Object 22 is bound when it is created. The file's 5 reaches both only through the queue.
TEST_F(CGUIDataPoolFileTest, ObserversAreBoundNowOrWhenTheyAreCreated)
{
    CGUIStreamReaderXML kReader;
    CBound kExisting(m_pkRoot, static_cast<ObjectHandle_t>(21));
    EXPECT_TRUE(CGUIDataPool::ReadDataPoolFromFile(
        Write("observers.datapool", File(2, 0, 2, Entry({}, Value(0)) + Entry({21, 22}, Value(5))))));
    EXPECT_EQ(kExisting.m_kReceived, std::vector<Qe_Int>{0}); // bound with the value at that moment
    CBound kLater(m_pkRoot, static_cast<ObjectHandle_t>(22));
    // Bound while it was initialised; the file's value reaches both in the first pass.
    CGUIDataPoolAccess::Process();
    EXPECT_EQ(kExisting.m_kReceived, (std::vector<Qe_Int>{0, 5}));
    EXPECT_EQ(kLater.m_kReceived, std::vector<Qe_Int>{5});
    // The user changes one; the other follows in the next pass.
    kLater.SetValue(CGUIValue(static_cast<Qe_Int>(6)));
    CGUIDataPoolAccess::Process();
    EXPECT_EQ(kExisting.m_kReceived.back(), 6);
}

// Every case must return false, log its own line, and log exactly one streaming exception line.
TEST_F(CGUIDataPoolFileTest, RefusedAndBrokenFilesAreLoggedAndGiveFalse)
{
    CGUIStreamReaderXML kReader;
    struct Case
    {
        const char* pcName;
        std::string kBytes;
        const char* pcLine;
    };
    // A version 2 file cut after 120 characters, so its closing tags are missing.
    const std::string kNoEnd = File(2, 0, 1, Entry({}, Value(1))).substr(0, 120);
    // In "wrap", first plus count exceeds the Qe_Int range. In "toomany", "cellcount" and
    // "observers", the declared count exceeds the entries, cells or IDs present, and the expected
    // line only names the tag involved.
    const Case akCases[] = {
        {"version4", File(4, 0, 0, ""), "CGUIDataPool::ReadDataPoolFromFile: Invalid file version 4.\n"},
        {"negfirst", File(2, -1, 2, ""), "Invalid entry range -1 + 2"},
        {"negcount", File(2, 0, -2, ""), "Invalid entry range 0 + -2"},
        {"wrap", File(2, 0x7FFFFFFF, 0x7FFFFFFF, ""), "Invalid entry range"},
        {"toomany", File(2, 0, 2000000, ""), "DataPoolEntry"},
        {"cells", File(3, 0, 1, Entry({}, "<RowCount>65536</RowCount><ColumnCount>65537</ColumnCount>")),
         "Invalid entry size 65536 x 65537"},
        {"cellcount", File(3, 0, 1, Entry({}, "<RowCount>1000</RowCount><ColumnCount>1000</ColumnCount>")),
         "PropertyValue"},
        {"observers", File(2, 0, 1, "<DataPoolEntry><NumberOfObservers>100000000</NumberOfObservers>"),
         "ObserverObjectID"},
        {"broken", kNoEnd, "Caught a streaming exception."},
    };
    for (const Case& rkCase : akCases)
    {
        // Clearing the log makes every count below belong to this file alone.
        m_kLog.Clear();
        EXPECT_FALSE(CGUIDataPool::ReadDataPoolFromFile(Write(rkCase.pcName, rkCase.kBytes))) << rkCase.pcName;
        EXPECT_GE(m_kLog.Count(rkCase.pcLine), 1u) << rkCase.pcName;
        EXPECT_EQ(m_kLog.Count("CGUIDataPool::ReadDataPoolFromFile: Caught a streaming exception."), 1u)
            << rkCase.pcName;
        // A refused file must not leave the pool grown to its declared size.
        EXPECT_LE(CGUIDataPool::GetNOFDataPoolResources(), 5u) << rkCase.pcName;
    }
}

// A missing file throws CGUIException after logging two lines. The pool is still cleared first, so
// the dynamic entry registered before is gone and the count is back to 5.
TEST_F(CGUIDataPoolFileTest, AMissingFileGivesTwoLinesAndAnException)
{
    CGUIStreamReaderXML kReader;
    CGUIDataPool::RegisterDynamicDataPoolResource();
    EXPECT_THROW(CGUIDataPool::ReadDataPoolFromFile(Qe_String(SKYLET_TEST_OUTPUT_DIR "/no-such.datapool")),
                 CGUIException);
    EXPECT_EQ(m_kLog.Count("CGUIDataPool::ReadDataPoolFromFile: Could not load file '"), 1u);
    EXPECT_EQ(m_kLog.Count("CGUIDataPool::ReadDataPoolFromFile: Error while reading DataPool from file."), 1u);
    EXPECT_EQ(CGUIDataPool::GetNOFDataPoolResources(), 5u); // cleared all the same
}

// The same fixture, run once per stream form.
class CGUIDataPoolFormsTest : public CGUIDataPoolFileTest, public ::testing::WithParamInterface<CStreamForm::Form_t>
{
};

// Builds a pool with a 3 by 2 dynamic entry, a text value in entry 2, and auto-registered
// observers. It writes the pool, clears it, reads it back, and writes it again. Equal files show
// that reading keeps everything the writer emits.
TEST_P(CGUIDataPoolFormsTest, AWrittenPoolReadsBackAndWritesTheSameFile)
{
    CStreamForm kForm(GetParam());
    const DataPoolResource_t eDynamic = CGUIDataPool::RegisterDynamicDataPoolResource();
    // Three columns by two rows; cell i goes to (i % 3, i / 3), so i = 5 puts 105 at (2, 1).
    CGUIDataPool::SetQuantity(eDynamic, 3, 2, false);
    for (Qe_UInt i = 0; i < 6; ++i)
    {
        CGUIDataPool::Set(eDynamic, CGUIValue(static_cast<Qe_Int>(100 + i)), i % 3, i / 3);
    }
    CGUIDataPool::Set(static_cast<DataPoolResource_t>(2), CGUIValue("text"));
    CGUIDataPool::AutoRegister(static_cast<DataPoolResource_t>(2), static_cast<ObjectHandle_t>(31));
    CGUIDataPool::AutoRegister(static_cast<DataPoolResource_t>(2), static_cast<ObjectHandle_t>(32));
    CGUIDataPool::AutoRegister(eDynamic, static_cast<ObjectHandle_t>(31));
    const std::string kFirst = std::string(SKYLET_TEST_OUTPUT_DIR) + "/first." + kForm.Name();
    const std::string kSecond = std::string(SKYLET_TEST_OUTPUT_DIR) + "/second." + kForm.Name();
    m_akFiles.push_back(kFirst);
    m_akFiles.push_back(kSecond);
    CGUIDataPool::WriteDataPoolToFile(Qe_String(kFirst.c_str()));

    // Clear drops the dynamic entry, so the read must recreate it for the count of 6 (5 generated
    // plus 1).
    CGUIDataPool::Clear();
    {
        // The form's reader exists only for this read.
        std::unique_ptr<CGUIStreamReader> pkReader = kForm.MakeReader();
        EXPECT_TRUE(CGUIDataPool::ReadDataPoolFromFile(Qe_String(kFirst.c_str())));
    }
    EXPECT_EQ(m_kLog.Count("ERROR"), 0u);
    EXPECT_EQ(CGUIDataPool::GetNOFDataPoolResources(), 6u);
    EXPECT_EQ(Cell(eDynamic, 2, 1), 105);
    CGUIValue kText;
    CGUIDataPool::Get(static_cast<DataPoolResource_t>(2), kText);
    EXPECT_EQ(kText.ToString(), Qe_String("text"));
    EXPECT_EQ(CGUIDataPool::GetAutoRegisteredObservers(static_cast<DataPoolResource_t>(2)).GetQuantity(), 2u);
    CGUIDataPool::WriteDataPoolToFile(Qe_String(kSecond.c_str()));

    std::ifstream kA(kFirst, std::ios::binary);
    std::ifstream kB(kSecond, std::ios::binary);
    const std::string kBytesA((std::istreambuf_iterator<char>(kA)), std::istreambuf_iterator<char>());
    const std::string kBytesB((std::istreambuf_iterator<char>(kB)), std::istreambuf_iterator<char>());
    EXPECT_FALSE(kBytesA.empty());
    EXPECT_EQ(kBytesA, kBytesB);
}

// Gives the two instances readable names instead of the enum values.
INSTANTIATE_TEST_SUITE_P(BothForms, CGUIDataPoolFormsTest, ::testing::Values(CStreamForm::TEXT, CStreamForm::BINARY),
                         [](const ::testing::TestParamInfo<CStreamForm::Form_t>& rkInfo)
                         { return rkInfo.param == CStreamForm::TEXT ? std::string("Text") : std::string("Binary"); });

// Writing into a directory that does not exist throws CGUIException and logs both the open failure
// and the write failure.
TEST_F(CGUIDataPoolFileTest, AnUnwritableFileIsLoggedAndRaised)
{
    CGUIStreamWriterXML kWriter;
    EXPECT_THROW(CGUIDataPool::WriteDataPoolToFile(Qe_String(SKYLET_TEST_OUTPUT_DIR "/no/such/dir/pool")),
                 CGUIException);
    EXPECT_EQ(m_kLog.Count("CGUIDataPool::WriteDataPoolToFile: Could not open file '"), 1u);
    EXPECT_EQ(m_kLog.Count("CGUIDataPool::WriteDataPoolToFile:  Could not write DataPool to file '"), 1u);
}

} // namespace
