// A dialog file of buttons and an image, written as a text stream and loaded through the factories:
// it draws by state, and a click queues the button's command for the command phase.
#include "tests/controls/ControlFixture.h"
#include "tests/controls/StreamedTestCommand.h"

#include "controls/buttons/GUIBaseButton.h"
#include "controls/buttons/GUIButton.h"
#include "core/GUICompositeObject.h"
#include "streaming/GUIFactoryManager.h"
#include "core/GUIFileSysWrap.h"
#include "controls/images/GUIImage.h"
#include "streaming/GUIStandardFactory.h"
#include "streaming/GUIStreamReaderXML.h"
#include "streaming/GUIStreamWriterXML.h"
#include "controls/text/GUIText.h"
#include "base/Qe_File.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace controltest;

namespace
{

// The fixture writes a dialog file to the test output folder and deletes that file when the test
// ends.
class CButtonDialogTest : public CControlFixture
{
protected:
    CButtonDialogTest()
    {
        // The factory has to be registered before loading, or the commands of class 700 in the
        // file cannot be recreated.
        CStreamedTestCommand::Register();
        m_kPath = std::string(SKYLET_TEST_OUTPUT_DIR) + "/buttons-dialog.xml";
    }
    ~CButtonDialogTest() override { std::remove(m_kPath.c_str()); }

    // Dialog 10: base button 11 with a command, image button 12 (centred images, a label, a command),
    // image 13 (tiled).
    void WriteDialog()
    {
        // The dialog lives on the stack; the children get it as their parent and are not deleted
        // here.
        CGUICompositeObject kDialog(nullptr, CGUIRect(0, 0, 800, 480), static_cast<ObjectHandle_t>(10));
        new CGUIBaseButton(&kDialog, 10, 10, 120, 40, Qe_String("Base"), CGUICommandPtr(new CStreamedTestCommand(1)),
                           static_cast<ObjectHandle_t>(11));
        CGUIButton* pkButton =
            new CGUIButton(&kDialog, 200, 100, 100, 50, Qe_String("Image"),
                           CGUICommandPtr(new CStreamedTestCommand(2)), static_cast<ObjectHandle_t>(12));
        pkButton->SetImages(Image(IMG_NORMAL), Image(IMG_PRESSED), Image(IMG_HIGHLIGHT), Image(IMG_GRAYED),
                            Image(IMG_FOCUS));
        pkButton->SetBlitType(CGUIButton::BBT_CENTER);
        CGUIImage* pkImage = new CGUIImage(&kDialog, 400, 300, 60, 40, Image(IMG_TILE), true,
                                           static_cast<ObjectHandle_t>(13));
        pkImage->SetBlitType(CGUIImage::IBT_TILED);

        // The comment tags bracket a version-1 dialog-file header followed by the tree with its
        // class ID, which is the layout the test then loads with LoadDialogFromFile.
        CGUIStreamWriterXML kWriter;
        std::unique_ptr<Qe_File> pkFile(
            CGUIFileSysWrap::GetInstance().OpenPlatformFile(m_kPath.c_str(), FS_WRITEACCESS));
        // An ASSERT in this void helper only returns from WriteDialog, so a failure here shows up
        // as the load below failing.
        ASSERT_NE(pkFile, nullptr);
        kWriter.SetStreamingFile(pkFile.get());
        kWriter.WriteCommentTag("Dialog");
        kWriter.WriteStreamingFileHeader(1);
        kDialog.WriteToStream(true);
        kWriter.WriteCommentTag("/Dialog");
        kWriter.SetStreamingFile(nullptr);
    }

    // The first argument of each recorded BlitImgExtImpl call is read as an image ID, kept in call
    // order.
    std::vector<Qe_Int> BlittedImages() const
    {
        std::vector<Qe_Int> aiImages;
        for (const CRecordingGfxWrap::Call_t& rkCall : m_kGfx.CallsNamed("BlitImgExtImpl"))
        {
            aiImages.push_back(static_cast<Qe_Int>(rkCall.m_avArgs[0]));
        }
        return aiImages;
    }

    void Redraw()
    {
        // Recorded calls are cleared first, so each check sees only the calls of this one redraw.
        m_kGfx.Clear();
        m_kGfx.RedrawGUI();
    }

    std::string m_kPath;
};

TEST_F(CButtonDialogTest, ALoadedDialogDrawsByStateAndItsClicksRunCommandsInTheCommandPhase)
{
    WriteDialog();
    // No resource requests exist before loading. Loading must raise six counters to one, and the
    // delete at the end must bring all of them back to zero.
    ASSERT_EQ(AllRequests(), std::vector<Qe_Int>(13, 0));

    CGUIStreamReaderXML kReader;
    CGUIFactoryManager& rkFactories = CGUIComponentManager::GetInstance().GetFactoryManager();
    // Opened under the name with the reader's suffix, as a configured dialog name is.
    const std::string kBareName = m_kPath.substr(0, m_kPath.size() - 4);
    // For example, ".../buttons-dialog.xml" becomes ".../buttons-dialog", and the loader adds the
    // suffix back.
    CGUIObject* pkLoaded = rkFactories.LoadDialogFromFile(Qe_String(kBareName.c_str()));
    ASSERT_NE(pkLoaded, nullptr);
    EXPECT_EQ(m_kLog.Count("ERROR"), 0u) << ::testing::PrintToString(m_kLog.Lines());
    // Adding the tree to the fixture's dialog lets redraws and mouse events reach it.
    Dialog().AddObject(pkLoaded);
    // The cast relies on the file's root being the composite dialog 10 that was written.
    CGUICompositeObject* pkDialog = static_cast<CGUICompositeObject*>(pkLoaded);

    CGUIBaseButton* pkBase = dynamic_cast<CGUIBaseButton*>(pkDialog->GetObjectByID(static_cast<ObjectHandle_t>(11)));
    CGUIButton* pkButton = dynamic_cast<CGUIButton*>(pkDialog->GetObjectByID(static_cast<ObjectHandle_t>(12)));
    CGUIImage* pkImage = dynamic_cast<CGUIImage*>(pkDialog->GetObjectByID(static_cast<ObjectHandle_t>(13)));
    ASSERT_NE(pkBase, nullptr);
    ASSERT_NE(pkButton, nullptr);
    ASSERT_NE(pkImage, nullptr);
    ASSERT_NE(pkButton->GetLabel(), nullptr);
    // After loading, the label must again be contained by its button.
    EXPECT_EQ(pkButton->GetLabel()->GetContainingObject(), pkButton);
    EXPECT_EQ(AllRequests(), (std::vector<Qe_Int>{1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0}));

    // Normal state: the capsule, the normal image centred, two rows of two tiles.
    m_kGfx.ForceRefresh();
    // The whole screen is invalidated, so the first redraw draws every object.
    m_kGfx.InvalidateRect(0, 0, 800, 480);
    Redraw();
    EXPECT_EQ(BlittedImages(), (std::vector<Qe_Int>{IMG_NORMAL, IMG_TILE, IMG_TILE, IMG_TILE, IMG_TILE}));
    EXPECT_EQ(m_kGfx.CallsNamed("Ellipse").size(), 2u);
    std::vector<std::string> akLabels;
    for (const CTestFontWrap::Drawn_t& rkDrawn : m_kFonts.Drawn())
    {
        akLabels.push_back(rkDrawn.m_kText);
    }
    EXPECT_EQ(akLabels, (std::vector<std::string>{"Base", "Image"}));

    // Pressed: the button shows its pressed image; nothing has run yet.
    Mouse(ET_LBUTTONDOWN, 250, 125);
    // Only the pressed button is redrawn, so there is a single blit of its pressed image.
    Redraw();
    EXPECT_EQ(BlittedImages(), std::vector<Qe_Int>{IMG_PRESSED});
    m_kClock.AdvanceMs(50);
    Mouse(ET_LBUTTONUP, 250, 125);
    CStreamedTestCommand* pkCommand = static_cast<CStreamedTestCommand*>(pkButton->GetCommand().RawPtr());
    ASSERT_NE(pkCommand, nullptr);
    EXPECT_EQ(pkCommand->m_iTag, 2);
    // Releasing the mouse only queues the command; it runs in the command phase.
    EXPECT_EQ(pkCommand->m_uiRuns, 0u);
    RunCommandPhase();
    EXPECT_EQ(pkCommand->m_uiRuns, 1u);
    // The click went on to the containers.
    EXPECT_EQ(m_kEvents.Select([](const std::string& rkLine) { return rkLine == "D.DoClick"; }).size(), 1u);

    // The base button's capsule takes the pressed colour with its inner capsule.
    Mouse(ET_LBUTTONDOWN, 50, 30);
    Redraw();
    EXPECT_EQ(m_kGfx.CallsNamed("Ellipse").size(), 4u);
    Mouse(ET_LBUTTONUP, 50, 30);
    RunCommandPhase();
    // The base button's command was read back from the file as well, and it ran once.
    EXPECT_EQ(static_cast<CStreamedTestCommand*>(pkBase->GetCommand().RawPtr())->m_uiRuns, 1u);

    delete pkLoaded;
    EXPECT_EQ(AllRequests(), std::vector<Qe_Int>(13, 0));
}

TEST_F(CButtonDialogTest, TheStandardFactoryCreatesButtonsImagesAndTextTypes)
{
    CGUIStandardFactory kFactory;
    // Each control is created from its type constant alone, and the unique_ptrs free them.
    std::unique_ptr<CGUIObject> pkImage(kFactory.CreateControl(GUI_IMAGE));
    std::unique_ptr<CGUIObject> pkBase(kFactory.CreateControl(GUI_BASEBUTTON));
    std::unique_ptr<CGUIObject> pkButton(kFactory.CreateControl(GUI_BUTTON));
    EXPECT_NE(dynamic_cast<CGUIImage*>(pkImage.get()), nullptr);
    EXPECT_EQ(pkBase->GetXMLTag(), Qe_String("GUIBaseButton"));
    // The base button factory does not hand out a CGUIButton.
    EXPECT_EQ(dynamic_cast<CGUIButton*>(pkBase.get()), nullptr);
    EXPECT_NE(dynamic_cast<CGUIButton*>(pkButton.get()), nullptr);

    std::unique_ptr<CGUIText> pkText(kFactory.CreateText(TT_STANDARD_TEXT));
    ASSERT_NE(pkText, nullptr);
    // A created text belongs to no object and holds no text ID, and the dummy text type creates
    // nothing.
    EXPECT_EQ(pkText->GetContainingObject(), nullptr);
    EXPECT_EQ(pkText->GetTextID(), DUMMY_TEXT);
    EXPECT_EQ(kFactory.CreateText(TT_DUMMY_TEXT), nullptr);
}

} // namespace
