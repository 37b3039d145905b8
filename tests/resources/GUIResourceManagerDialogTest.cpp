// Dialog export: a dialog written by the resource manager loads back through the factory manager to the
// same tree, in either stream form, and a failed write is reported instead of passing for a dialog.
#include "tests/core/RecordingGfxWrap.h"
#include "tests/core/StandardFactories.h"
#include "tests/core/TestRoot.h"
#include "tests/core/TraceRecorder.h"
#include "tests/resources/GUIResourceManagerStreams.h"

#include "core/GUIComponentManager.h"
#include "core/GUICompositeObject.h"
#include "base/GUIException.h"
#include "streaming/GUIFactoryManager.h"
#include "core/GUIObject.h"
#include "resources/GUIResourceManager.h"
#include "streaming/GUIStreamReaderXML.h"
#include "streaming/GUIStreamWriterXML.h"
#include "base/Qe_File.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Reads a whole file as raw bytes. A file that cannot be opened yields an empty string.
std::string Slurp(const std::string& kPath)
{
    std::ifstream kIn(kPath, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(kIn)), std::istreambuf_iterator<char>());
}

// True when the file can be opened for reading, which tells whether an export left a file behind.
bool Exists(const std::string& kPath)
{
    return std::ifstream(kPath).good();
}

// Fixture with a test root of 800 by 480 and the standard factories registered. Members are built
// in declaration order, so the recording graphics wrapper and the log recorder exist before the
// root is created. The root is deleted before the recorder and wrapper are destroyed, and every
// path handed out by PathOf is removed afterwards.
class CGUIResourceManagerDialogTest : public ::testing::Test
{
protected:
    CGUIResourceManagerDialogTest() : m_pkRoot(new CTestRoot(800, 480)) { StandardFactories(); }
    ~CGUIResourceManagerDialogTest() override
    {
        delete m_pkRoot;
        for (const std::string& rkFile : m_akFiles)
        {
            std::remove(rkFile.c_str());
        }
    }

    static CGUIResourceManager& Resources()
    {
        return CGUIComponentManager::GetInstance().GetResourceManager();
    }
    static CGUIFactoryManager& Factories() { return CGUIComponentManager::GetInstance().GetFactoryManager(); }

    // Every path returned here is recorded, so the destructor deletes the file whatever the test
    // leaves behind.
    std::string PathOf(const std::string& kName)
    {
        const std::string kPath = std::string(SKYLET_TEST_OUTPUT_DIR) + "/" + kName;
        m_akFiles.push_back(kPath);
        return kPath;
    }

    // A composite root {plain 2, composite 3 {plain 4, composite 5 {}}, plain 6} with distinct areas.
    static std::unique_ptr<CGUICompositeObject> Tree()
    {
        // Only the root is held by the unique_ptr. The five children are attached by passing their
        // parent to the constructor and are reached through the root.
        std::unique_ptr<CGUICompositeObject> pkRoot(
            new CGUICompositeObject(nullptr, CGUIRect(0, 0, 320, 240), static_cast<ObjectHandle_t>(1)));
        new CGUIObject(pkRoot.get(), CGUIRect(1, 2, 30, 40), static_cast<ObjectHandle_t>(2));
        CGUICompositeObject* pkInner =
            new CGUICompositeObject(pkRoot.get(), CGUIRect(50, 60, 200, 220), static_cast<ObjectHandle_t>(3));
        new CGUIObject(pkInner, CGUIRect(5, 6, 7, 8), static_cast<ObjectHandle_t>(4));
        new CGUICompositeObject(pkInner, CGUIRect(9, 10, 11, 12), static_cast<ObjectHandle_t>(5));
        new CGUIObject(pkRoot.get(), CGUIRect(300, 200, 310, 230), static_cast<ObjectHandle_t>(6));
        return pkRoot;
    }

    // The text export of a tree, for comparing trees.
    std::string TextOf(CGUIObject& rkDialog, const std::string& kName)
    {
        // The writer is not passed to WriteDialogToFile. It only has to exist while the export
        // runs, as in the other tests that create one before writing.
        CGUIStreamWriterXML kWriter;
        const std::string kPath = PathOf(kName);
        EXPECT_TRUE(Resources().WriteDialogToFile(Qe_String(kPath.c_str()), &rkDialog));
        return Slurp(kPath);
    }

    CRecordingGfxWrap m_kGfx;
    CTraceRecorder m_kLog;
    CTestRoot* m_pkRoot;
    std::vector<std::string> m_akFiles;
};

TEST_F(CGUIResourceManagerDialogTest, AnExportedDialogLoadsBackToTheSameTreeAndReExportsIdentically)
{
    std::unique_ptr<CGUICompositeObject> pkTree = Tree();
    const std::string kFirst = TextOf(*pkTree, "export.xml");
    // The export starts with the opening tag followed by a newline, 9 bytes in all.
    EXPECT_EQ(kFirst.compare(0, 9, "<Dialog>\n"), 0);
    EXPECT_NE(kFirst.find("</Dialog>"), std::string::npos);
    EXPECT_EQ(m_kLog.Count("DEBUG: CGUIResourceManager::WriteDialogToFile: Opening file '" +
                           std::string(SKYLET_TEST_OUTPUT_DIR) + "/export.xml'.\n"),
              1u);

    std::unique_ptr<CGUIObject> pkLoaded;
    {
        CGUIStreamReaderXML kReader;
        // The name is given without ".xml", yet the file written as export.xml loads.
        pkLoaded.reset(Factories().LoadDialogFromFile(
            Qe_String((std::string(SKYLET_TEST_OUTPUT_DIR) + "/export").c_str())));
    }
    ASSERT_NE(pkLoaded, nullptr);
    CGUIObject* pkInner = pkLoaded->GetObjectByID(static_cast<ObjectHandle_t>(3));
    ASSERT_NE(pkInner, nullptr);
    // The nested composite 5 must come back under composite 3, not merely exist somewhere in the
    // loaded tree.
    ASSERT_NE(pkLoaded->GetObjectByID(static_cast<ObjectHandle_t>(5)), nullptr);
    EXPECT_EQ(pkLoaded->GetObjectByID(static_cast<ObjectHandle_t>(5))->GetParent(), pkInner);
    // Exporting the loaded tree gives byte for byte the first export, so nothing is lost or
    // reordered in the round trip.
    EXPECT_EQ(TextOf(*pkLoaded, "reexport.xml"), kFirst);
    EXPECT_EQ(m_kLog.Count("ERROR"), 0u);
}

TEST_F(CGUIResourceManagerDialogTest, AnOpenFileIsRewoundSoTheDialogReadsBackAtOnceInEitherForm)
{
    std::unique_ptr<CGUICompositeObject> pkTree = Tree();
    const std::string kText = TextOf(*pkTree, "reference.xml");
    // Each stream form writes into and reads from the same memory file.
    for (CStreamForm::Form_t eForm : {CStreamForm::TEXT, CStreamForm::BINARY})
    {
        std::vector<char> acBuffer(65536, ' ');
        Qe_MemoryFile kFile(acBuffer.data(), static_cast<Qe_UInt>(acBuffer.size()),
                            FS_READACCESS | FS_WRITEACCESS);
        std::unique_ptr<CGUIObject> pkLoaded;
        {
            CStreamForm kForm(eForm);
            EXPECT_TRUE(Resources().WriteDialogToFile(&kFile, pkTree.get())) << kForm.Name();
            // The write leaves the file open and rewound to 0, so the load below can read it with
            // no seek in between.
            EXPECT_EQ(kFile.GetPosition(), 0u) << kForm.Name();
            EXPECT_TRUE(kFile.IsOpen());
            std::unique_ptr<CGUIStreamReader> pkReader = kForm.MakeReader();
            pkLoaded.reset(Factories().LoadDialogFromFile(&kFile));
        }
        ASSERT_NE(pkLoaded, nullptr);
        // Both forms are compared through their text export against the reference, so a binary
        // round trip must give the same tree as a text one.
        EXPECT_EQ(TextOf(*pkLoaded, "form.xml"), kText);
    }
    EXPECT_EQ(m_kLog.Count("ERROR"), 0u);
}

TEST_F(CGUIResourceManagerDialogTest, AWriteThatBreaksOffIsLoggedAndGivesFalse)
{
    std::unique_ptr<CGUICompositeObject> pkTree = Tree();
    // 64 bytes are too few for the tree, so the write runs out of room partway.
    std::vector<char> acBuffer(64, ' ');
    Qe_MemoryFile kFile(acBuffer.data(), static_cast<Qe_UInt>(acBuffer.size()),
                        FS_READACCESS | FS_WRITEACCESS);
    CGUIStreamWriterXML kWriter;
    EXPECT_FALSE(Resources().WriteDialogToFile(&kFile, pkTree.get()));
    EXPECT_EQ(m_kLog.Count("ERROR: CGUIResourceManager::WriteDialogToFile: Could not write the whole dialog"),
              1u);
    // What fitted is there; the writer no longer writes into the caller's file.
    EXPECT_EQ(std::string(acBuffer.data(), 9), "<Dialog>\n");
    // After the failed export the writer throws on further writes instead of writing into the
    // caller's file.
    EXPECT_THROW(kWriter.WriteInt(1, "X"), CGUIException);

    // The named form reports the same.
    class CBrokenWriter : public CBinaryStreamWriter
    {
    public:
        // Throws only for the closing tag, so the export fails at its very end, after everything
        // else was written.
        void WriteCommentTag(const Qe_Char* pcTag) override
        {
            if (std::string(pcTag) == "/Dialog")
            {
                throw CGUIException();
            }
        }
    } kBroken;
    m_kLog.Clear();
    // Exporting to a named file through this writer fails with exactly one ERROR.
    EXPECT_FALSE(Resources().WriteDialogToFile(Qe_String(PathOf("broken.bin").c_str()), pkTree.get()));
    EXPECT_EQ(m_kLog.Count("ERROR"), 1u);
}

// An object that streams one float of its own after its attributes; the float is set directly, past
// any setter, as a computation gone wrong would leave it.
class CObjectWithAFloat : public CGUIObject
{
public:
    CObjectWithAFloat(CGUICompositeObject* pkParent, Qe_Float fValue)
        : CGUIObject(pkParent, CGUIRect(0, 0, 10, 10)), m_fValue(fValue)
    {
    }
    void WriteToStream(Qe_Bool bWriteClassID) override
    {
        CGUIObject::WriteToStream(bWriteClassID);
        // The float follows the base class's attributes in the stream.
        CGUIStreamWriter::GetInstance().WriteFloat(m_fValue, "Value");
    }

private:
    Qe_Float m_fValue;
};

TEST_F(CGUIResourceManagerDialogTest, AFloatThatIsNotFiniteFailsTheExportInsteadOfWritingAnUnreadableFile)
{
    for (CStreamForm::Form_t eForm : {CStreamForm::TEXT, CStreamForm::BINARY})
    {
        CStreamForm kForm(eForm);
        std::unique_ptr<CGUICompositeObject> pkTree = Tree();
        // A finite value exports, which leaves a file at the path for the failing export below to
        // replace.
        CObjectWithAFloat* pkObject = new CObjectWithAFloat(pkTree.get(), 1.0f);
        const std::string kPath = PathOf(std::string("not-finite-") + kForm.Name());
        ASSERT_TRUE(Resources().WriteDialogToFile(Qe_String(kPath.c_str()), pkTree.get())) << kForm.Name();
        ASSERT_TRUE(Exists(kPath));

        // The named export that breaks off leaves no file, not even the earlier one it replaced.
        delete pkObject;
        // The replacement object carries NaN, set without any setter.
        new CObjectWithAFloat(pkTree.get(), NAN);
        m_kLog.Clear();
        EXPECT_FALSE(Resources().WriteDialogToFile(Qe_String(kPath.c_str()), pkTree.get())) << kForm.Name();
        // After the failed export nothing is left at the path, neither a partial file nor the
        // earlier one.
        EXPECT_FALSE(Exists(kPath)) << kForm.Name();
        EXPECT_EQ(m_kLog.Count("ERROR: CGUIResourceManager::WriteDialogToFile: Could not write the whole dialog"),
                  1u);
        // Only the text writer logs the non-finite value. In the binary form the export still
        // fails and the whole-dialog error is still logged.
        EXPECT_EQ(m_kLog.Count("ERROR: CGUIStreamWriterXML::WriteFloat: 'Value' is not a finite number (nan)"),
                  eForm == CStreamForm::TEXT ? 1u : 0u);

        // Into an open file: false, so the caller does not take what is there for a dialog.
        std::vector<char> acBuffer(65536, ' ');
        Qe_MemoryFile kFile(acBuffer.data(), static_cast<Qe_UInt>(acBuffer.size()),
                            FS_READACCESS | FS_WRITEACCESS);
        // A failed export into an open file also returns false.
        EXPECT_FALSE(Resources().WriteDialogToFile(&kFile, pkTree.get())) << kForm.Name();
    }
}

TEST_F(CGUIResourceManagerDialogTest, WithoutADialogNothingIsWrittenAndAFileThatCannotBeOpenedThrows)
{
    CGUIStreamWriterXML kWriter;
    const std::string kPath = PathOf("none.xml");
    EXPECT_FALSE(Resources().WriteDialogToFile(Qe_String(kPath.c_str()), nullptr));
    std::vector<char> acBuffer(16, ' ');
    Qe_MemoryFile kFile(acBuffer.data(), static_cast<Qe_UInt>(acBuffer.size()), FS_WRITEACCESS);
    // The memory file here has write access only. A null dialog is refused before anything is
    // written, in both the named and the open-file form.
    EXPECT_FALSE(Resources().WriteDialogToFile(&kFile, nullptr));
    EXPECT_EQ(
        m_kLog.Count("ERROR: CGUIResourceManager::WriteDialogToFile: Can not write dialog to file. Dialog "
                     "pointer is NULL.\n"),
        2u);
    // The named form creates no file and the buffer keeps all 16 spaces.
    EXPECT_FALSE(Exists(kPath));
    EXPECT_EQ(acBuffer, std::vector<char>(16, ' '));

    std::unique_ptr<CGUICompositeObject> pkTree = Tree();
    const std::string kMissing = std::string(SKYLET_TEST_OUTPUT_DIR) + "/no/such/dir/dialog.xml";
    // A path in a missing directory throws CGUIException instead of returning false, and the ERROR
    // names the full path.
    EXPECT_THROW(Resources().WriteDialogToFile(Qe_String(kMissing.c_str()), pkTree.get()), CGUIException);
    EXPECT_EQ(m_kLog.Count("ERROR: CGUIResourceManager::WriteDialogToFile: Could not open file '" + kMissing +
                           "'.\n"),
              1u);
}
} // namespace
