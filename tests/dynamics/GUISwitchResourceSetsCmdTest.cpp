/*
 * Tests the command that switches a set of resources of one kind. The first test checks which log
 * lines appear when the set cannot be loaded; these depend on the resource kind and on the
 * resource manager's extension-prediction flag. The second checks that switching image resources
 * invalidates the whole 320 x 240 screen, while switching sound resources invalidates nothing. The
 * third checks that the command writes its stream format and reads it back through the factory
 * manager. The fixture deletes the localisation handler singleton when it is destroyed, so no
 * instance outlives a test.
 */
#include "tests/dynamics/AnimationTestSupport.h"

#include "streaming/GUILocalisationHandler.h"
#include "streaming/GUIStreamReaderXML.h"
#include "streaming/GUIStreamWriterXML.h"
#include "dynamics/commands/GUISwitchResourceSetsCmd.h"
#include "tests/core/RecordingGfxWrap.h"
#include "tests/core/ScriptedStream.h"
#include "tests/core/TestRoot.h"

#include <cstdio>
#include <memory>
#include <string>

namespace
{
typedef ScriptItem S;

class SwitchResourceSetsTest : public AnimationTest
{
protected:
    ~SwitchResourceSetsTest() override { CGUILocalisationHandler::DeleteInstance(); }

    // Matches on a substring, not a whole line, and is true as soon as any recorded line contains
    // the text. Fragments such as "no_such_skin.xml" can therefore be found inside longer
    // messages.
    static bool Mentions(const CTraceRecorder& rkLog, const std::string& kText)
    {
        for (const std::string& rkLine : rkLog.Lines())
        {
            if (rkLine.find(kText) != std::string::npos)
            {
                return true;
            }
        }
        return false;
    }
};

TEST_F(SwitchResourceSetsTest, TheReaderSuffixGoesToEveryKindButTexts)
{
    // The reader must exist while the commands run, because the expected debug line says the
    // suffix comes from the StreamReader.
    CGUIStreamReaderXML kReader;
    // With prediction off, an image switch adds the reader's extension itself, as the following
    // three checks show.
    CGUIComponentManager::GetInstance().GetResourceManager().SetPredictResourceFileExtension(false);
    {
        // The set cannot be read: the loader reports the name it tried and the command its own line.
        CTraceRecorder kLog;
        // A temporary command whose Do is called directly, without going through the command
        // handler.
        CGUISwitchResourceSetsCmd(RT_IMAGE, Qe_String("no_such_skin")).Do();
        EXPECT_TRUE(Mentions(kLog, "DEBUG: Adding default extension of StreamReader to resource-set.\n"));
        EXPECT_TRUE(Mentions(kLog, "no_such_skin.xml"));
        EXPECT_TRUE(Mentions(kLog, "ERROR: error occured during resource switch.\n"));
    }
    {
        CTraceRecorder kLog;
        // Text sets are the exception: neither the suffix line nor the suffixed name appears.
        CGUISwitchResourceSetsCmd(RT_TEXT, Qe_String("no_such_language")).Do();
        EXPECT_FALSE(Mentions(kLog, "Adding default extension"));
        EXPECT_FALSE(Mentions(kLog, "no_such_language.xml"));
    }
    {
        // With prediction on, even a font switch logs no suffix line. The flag stays on until the
        // end of this test.
        CGUIComponentManager::GetInstance().GetResourceManager().SetPredictResourceFileExtension(true);
        CTraceRecorder kLog;
        CGUISwitchResourceSetsCmd(RT_FONTRES, Qe_String("no_such_fonts")).Do();
        EXPECT_FALSE(Mentions(kLog, "Adding default extension"));
    }
}

TEST_F(SwitchResourceSetsTest, AnImageOrFontSwitchRedrawsTheWholeScreenOtherKindsNothing)
{
    // The screen recorder and the root have the same size, so the whole-screen check below uses
    // corners 0,0 and 319,239.
    std::unique_ptr<CRecordingGfxWrap> pkGfx(new CRecordingGfxWrap(320, 240));
    std::unique_ptr<CTestRoot> pkRoot(new CTestRoot(320.0f, 240.0f));
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    rkResources.SetPredictResourceFileExtension(false);
    // Files go into the test output directory and are removed at the end of the test.
    const std::string kBase = std::string(SKYLET_TEST_OUTPUT_DIR) + "/switch_set";
    {
        // The writer exists only while the two files are written. The reader created after this
        // block serves the switches.
        CGUIStreamWriterXML kWriter;
        ASSERT_TRUE(rkResources.WriteImageResourcesToFile(Qe_String((kBase + "_images.xml").c_str())));
        ASSERT_TRUE(rkResources.WriteSoundResourcesToFile(Qe_String((kBase + "_sounds.xml").c_str())));
    }
    CGUIStreamReaderXML kReader;
    const struct
    {
        ResourceType_t eType;
        const char* pcFile;
        bool bRedrawn;
    } akCases[] = {{RT_SOUND, "_sounds", false}, {RT_IMAGE, "_images", true}};
    for (const auto& rkCase : akCases)
    {
        // Cleared before each switch, so each case sees only its own damage.
        pkGfx->ResetInvalidation();
        CTraceRecorder kLog;
        // The name has no .xml. The switch must add the reader's suffix to find the file written
        // above, and failing to do so would show up as the error line checked next.
        CGUISwitchResourceSetsCmd(rkCase.eType, Qe_String((kBase + rkCase.pcFile).c_str())).Do();
        EXPECT_FALSE(Mentions(kLog, "error occured")) << rkCase.pcFile;
        const Qe_TListDoubleLinked<CGUIRect>& rkDamage = pkGfx->GetInvalidatedRectList();
        bool bWhole = false;
        for (Qe_TIterator<CGUIRect> it = rkDamage.GetBegin(); it.IsValid(); ++it)
        {
            // Corners are taken as inclusive. For example, 0,0 to 319,239 counts as the whole
            // screen, but 0,0 to 318,239 does not. Any one covering rectangle is enough.
            bWhole = bWhole || ((*it).GetX1() <= 0 && (*it).GetY1() <= 0 && (*it).GetX2() >= 319 &&
                                (*it).GetY2() >= 239);
        }
        EXPECT_EQ(bWhole, rkCase.bRedrawn) << rkCase.pcFile;
        // Also requires the sound switch to leave the list empty, not merely free of a full-screen
        // rectangle.
        EXPECT_EQ(rkDamage.IsEmpty(), !rkCase.bRedrawn) << rkCase.pcFile;
    }
    // The files are removed whatever the checks found. The return value of remove is ignored.
    std::remove((kBase + "_images.xml").c_str());
    std::remove((kBase + "_sounds.xml").c_str());
}

TEST_F(SwitchResourceSetsTest, ReadsBackWhatItWrites)
{
    CGUISwitchResourceSetsCmd kCommand(RT_GENERAL, Qe_String("other_set"));
    // The writer must be alive while WriteToStream runs, because it captures the items written.
    CScriptedStreamWriter kWriter;
    kCommand.WriteToStream(true);
    // The command's own part (class ID, its version, type and set name) comes first. It is
    // followed by the base command part with a second ClassVersion and zero additional commands,
    // and the whole is framed by comment tags. The script shows RT_GENERAL written as 5.
    const Script_t kExpected{S::Comment("GUISwitchResourceSetsCmd"),
                             S::Int("CommandClassID", -8),
                             S::Int("ClassVersion", 1),
                             S::Int("ResourceType", 5),
                             S::String("ResourceSetName", Qe_String("other_set")),
                             S::Int("ClassVersion", 1),
                             S::Int("AdditionalCmdCount", 0),
                             S::Comment("/GUISwitchResourceSetsCmd")};
    EXPECT_EQ(kWriter.GetScript(), kExpected);
    CScriptedStreamReader kReader(kExpected);
    // The factory manager reads the same items. The dynamic_cast confirms that it built this
    // command class and not some other command.
    CGUICommandPtr pkCopy = CGUIComponentManager::GetInstance().GetFactoryManager().LoadCommandFromStream();
    CGUISwitchResourceSetsCmd* pkSwitch = dynamic_cast<CGUISwitchResourceSetsCmd*>(pkCopy.RawPtr());
    ASSERT_NE(pkSwitch, nullptr);
    EXPECT_EQ(pkSwitch->GetResourceType(), RT_GENERAL);
    EXPECT_EQ(pkSwitch->GetResourceSetName(), Qe_String("other_set"));
}
} // namespace
