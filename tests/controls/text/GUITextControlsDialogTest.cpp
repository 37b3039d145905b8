// The text controls written as a text dialog file and loaded through the factory manager and the
// XML reader, as a designed interface reaches them.
#include "tests/controls/text/TextFixture.h"
#include "tests/core/TestClock.h"
#include "tests/core/TraceRecorder.h"

#include "controls/text/GUIBaseTextField.h"
#include "core/GUIComponentManager.h"
#include "core/GUICompositeObject.h"
#include "streaming/GUIFactoryManager.h"
#include "core/GUIFileSysWrap.h"
#include "controls/text/GUIInputField.h"
#include "controls/text/GUIScrollingText.h"
#include "controls/text/GUIScrollingTextField.h"
#include "streaming/GUIStandardFactory.h"
#include "streaming/GUIStreamReaderXML.h"
#include "streaming/GUIStreamWriterXML.h"
#include "controls/text/GUITextField.h"
#include "base/Qe_File.h"

#include <cstdio>
#include <memory>
#include <string>

namespace
{
class CTextControlsDialogTest : public CTextFixture
{
protected:
    void SetUp() override
    {
        CTextFixture::SetUp();
        m_pkClock.reset(new CTestClock(1000));
        CGUIComponentManager::GetInstance().DeleteTimer();
        CGUIFactoryManager::DeleteInstance();
        CGUIComponentManager::GetInstance().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
    }
    void TearDown() override
    {
        std::remove(m_kPath.c_str());
        CTextFixture::TearDown();
        CGUIFactoryManager::DeleteInstance();
        CGUIComponentManager::GetInstance().DeleteTimer();
        m_pkClock.reset();
    }

    std::unique_ptr<CTestClock> m_pkClock;
    const std::string m_kBase = std::string(SKYLET_TEST_OUTPUT_DIR) + "/text_controls";
    const std::string m_kPath = m_kBase + ".xml";
};

TEST_F(CTextControlsDialogTest, TextFieldsAndInputFieldsLoadFromATextDialog)
{
    CTraceRecorder kLog;
    {
        CGUICompositeObject kDialog(nullptr, CGUIRect(0, 0, 400, 200), static_cast<ObjectHandle_t>(1));
        CGUITextField* pkPrice =
            new CGUITextField(&kDialog, 10.0f, 10.0f, 80.0f, 20.0f, Str("2,50 <EUR> & more"), false, DUMMY_IMAGE,
                              static_cast<ObjectHandle_t>(2));
        pkPrice->SetBackgroundColor(0xFF336699u);
        CGUIScrollingTextField* pkNews =
            new CGUIScrollingTextField(&kDialog, 10.0f, 40.0f, 50.0f, 20.0f, Str("fresh beans today"), false, false,
                                       false, 50, 2, DUMMY_IMAGE, static_cast<ObjectHandle_t>(3));
        static_cast<CGUIScrollingText*>(pkNews->GetLabel())
            ->SetAnimationMode(CGUIScrollingText::SCROLL_CUT_TEXT_ALWAYS);
        CGUIInputField* pkSugar =
            new CGUIInputField(&kDialog, 10.0f, 70.0f, 100.0f, 30.0f, Str("2"), CGUIEdit::AC_DIGITS,
                               static_cast<ObjectHandle_t>(4));
        pkSugar->SetMaxLength(1);

        CGUIStreamWriterXML kWriter;
        std::unique_ptr<Qe_File> pkFile(
            CGUIFileSysWrap::GetInstance().OpenPlatformFile(m_kPath.c_str(), FS_WRITEACCESS));
        ASSERT_NE(pkFile, nullptr);
        kWriter.SetStreamingFile(pkFile.get());
        kWriter.WriteCommentTag("Dialog");
        kWriter.WriteStreamingFileHeader(1);
        kDialog.WriteToStream(true);
        kWriter.WriteCommentTag("/Dialog");
        kWriter.SetStreamingFile(nullptr);
    }

    CGUIStreamReaderXML kReader;
    std::unique_ptr<CGUIObject> pkDialog(
        CGUIComponentManager::GetInstance().GetFactoryManager().LoadDialogFromFile(Qe_String(m_kBase.c_str())));
    ASSERT_NE(pkDialog, nullptr);
    EXPECT_EQ(kLog.Count("ERROR"), 0u);
    EXPECT_EQ(kLog.Count("WARNING"), 0u);

    auto* pkPrice = dynamic_cast<CGUITextField*>(pkDialog->GetObjectByID(static_cast<ObjectHandle_t>(2)));
    ASSERT_NE(pkPrice, nullptr);
    EXPECT_EQ(Utf8(*pkPrice->GetLabel()->GetText()), "2,50 <EUR> & more");
    EXPECT_EQ(pkPrice->GetBackgroundColor(), 0xFF336699u);
    EXPECT_EQ(pkPrice->GetLabel()->GetContainingObject(), pkPrice);

    auto* pkNews = dynamic_cast<CGUIScrollingTextField*>(pkDialog->GetObjectByID(static_cast<ObjectHandle_t>(3)));
    ASSERT_NE(pkNews, nullptr);
    auto* pkLabel = dynamic_cast<CGUIScrollingText*>(pkNews->GetLabel());
    ASSERT_NE(pkLabel, nullptr);
    EXPECT_EQ(pkLabel->GetAnimationInterval(), 50u);
    EXPECT_EQ(pkLabel->GetAnimationStepSize(), 2);
    EXPECT_FALSE(pkNews->GetAnimationActive()) << "reading starts nothing";
    pkLabel->PreparePrint();
    EXPECT_TRUE(pkNews->GetAnimationActive()) << "the text does not fit, so drawing starts it";

    auto* pkSugar = dynamic_cast<CGUIInputField*>(pkDialog->GetObjectByID(static_cast<ObjectHandle_t>(4)));
    ASSERT_NE(pkSugar, nullptr);
    ASSERT_NE(pkSugar->GetEdit(), nullptr);
    EXPECT_EQ(pkSugar->GetNumberOfChildren(), 1u);
    EXPECT_EQ(Utf8(pkSugar->GetText()), "2");
    EXPECT_EQ(pkSugar->GetMaxLength(), 1);
    EXPECT_EQ(pkSugar->GetAcceptedChars(), CGUIEdit::AC_DIGITS);
    EXPECT_TRUE(pkSugar->GetEdit()->IsClickThrough());
    EXPECT_EQ(pkSugar->GetBorderWidthLeft(), 2.0f);
}
} // namespace
