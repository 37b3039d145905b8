// Test support of the coffee-machine demo: its seven screens built in code with the IDs and classes
// the demo relies on, a demo root made without a configuration (it streams nothing), the factories
// and the text reader a transition needs to load a screen, and a stepped clock that drives the root's
// once-a-second timer and the command phase.
//
//   CDemoFixture: Screen(AID_MAIN_SCREEN) adds the selection screen to the root; Seconds(5) runs five
//   timer seconds with a command phase after each; Call("SelectProduct", "0") is DoCallAPI.
#ifndef TESTS_APP_DEMOSCREENS_H
#define TESTS_APP_DEMOSCREENS_H

#include "tests/controls/text/TestFontWrap.h"
#include "tests/core/RecordingGfxWrap.h"
#include "tests/core/TestClock.h"
#include "tests/core/TraceRecorder.h"

#include "tests/app/runtime/AppTestSupport.h"
#include "app/runtime/CustomExtensionFactory.h"
#include "app/demo/DemoIdentifiers.h"
#include "controls/buttons/GUIButton.h"
#include "core/GUICommandHandler.h"
#include "core/GUIComponentManager.h"
#include "streaming/GUIDataPool.h"
#include "streaming/GUIFactoryManager.h"
#include "core/GUIFileSysWrap.h"
#include "controls/buttons/GUIIconButton.h"
#include "controls/images/GUIImage.h"
#include "controls/images/GUIImageStack.h"
#include "resources/GUIResourceFileHandler.h"
#include "controls/values/GUISlider.h"
#include "streaming/GUIStandardFactory.h"
#include "streaming/GUIStreamReaderXML.h"
#include "streaming/GUIStreamWriterXML.h"
#include "controls/text/GUITextField.h"
#include "core/GUITimer.h"
#include "app/demo/MyGUI.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Drives the command phase of the main loop directly.
class CGUICommandHandlerAccess
{
public:
    static void Process() { CGUIComponentManager::GetInstance().GetCommandHandler().Process(); }
};

namespace demotest
{
inline ObjectHandle_t ID(Qe_Int iID) { return static_cast<ObjectHandle_t>(iID); }



inline CGUIImageStack* Stack(CGUICompositeObject* pkScreen, ObjectHandle_t eID, Qe_UInt uiImages)
{
    CGUIImageStack* pkStack = new CGUIImageStack(pkScreen, 0, 0, 20, 20, 100, eID);
    Qe_TArray<ImageResource_t> kImages;
    for (Qe_UInt i = 0; i < uiImages; ++i)
    {
        kImages.AddElement(static_cast<ImageResource_t>(40 + i), true);
    }
    pkStack->SetImages(kImages);
    return pkStack;
}

inline CGUITextField* Text(CGUICompositeObject* pkScreen, ObjectHandle_t eID)
{
    return new CGUITextField(pkScreen, 0, 0, 100, 20, Qe_String(""), false, DUMMY_IMAGE, eID);
}

inline CGUIButton* Button(CGUICompositeObject* pkScreen, ObjectHandle_t eID)
{
    return new CGUIButton(pkScreen, 0, 0, 60, 30, Qe_String("b"), CGUICommandPtr(), eID);
}

inline CGUIImage* Image(CGUICompositeObject* pkScreen, ObjectHandle_t eID, Qe_Bool bInvisible = false)
{
    CGUIImage* pkImage = new CGUIImage(pkScreen, 0, 0, 20, 20, DUMMY_IMAGE, true, eID);
    pkImage->SetInvisible(bInvisible);
    return pkImage;
}

inline CGUISlider* Slider(CGUICompositeObject* pkScreen, ObjectHandle_t eID, Qe_Int iMax)
{
    return new CGUISlider(pkScreen, 0, 0, 200, 20, 0, 0, iMax, 1, CGUIRange::BASE_AT_MINIMUM,
                          CGUICommonEnums::OR_HORIZONTAL, eID);
}

inline void TopBar(CGUICompositeObject* pkScreen)
{
    for (ObjectHandle_t eID : {IMGSTACK_SMALL_WATER, IMGSTACK_SMALL_SUGAR, IMGSTACK_SMALL_BEAN, IMGSTACK_SMALL_MILK})
    {
        Stack(pkScreen, eID, 3);
    }
}

// One of the seven screens with every control the demo changes in it, under the parent (null: free).
inline CGUICompositeObject* BuildScreen(ObjectHandle_t eScreen, CGUICompositeObject* pkParent)
{
    CGUICompositeObject* pkScreen = new CGUICompositeObject(pkParent, CGUIRect(0, 0, 800, 480), eScreen);
    if (eScreen != AID_FIRST_SCREEN)
    {
        Text(pkScreen, TXT_CLOCK);
        TopBar(pkScreen);
    }
    if (eScreen == AID_MAIN_SCREEN)
    {
        new CGUIIconButton(pkScreen, 0, 0, 60, 30, 0, 0, Qe_String("lang"), CGUICommandPtr(), BTN_LANGUAGE);
        for (ObjectHandle_t eID : {BTN_BLACK_COFFE, BTN_WHITE_COFFE, BTN_ESPRESSO_MACH, BTN_ESPRESSO, BTN_CAPPUCINO,
                                   BTN_MOCHA, BTN_LATTE_MACH, BTN_HOT_CHOCK, BTN_HOT_WATER})
        {
            Button(pkScreen, eID);
        }
    }
    if (eScreen == AID_ADJUSTMENT_SCREEN || eScreen == AID_PAYMENT_SCREEN || eScreen == AID_PROCESSING_SCREEN)
    {
        Image(pkScreen, IMG_DYNAMIC, true);
        Text(pkScreen, TXT_PRODUCT_TEXT);
    }
    if (eScreen == AID_ADJUSTMENT_SCREEN)
    {
        Slider(pkScreen, SLIDER_1, 3);
        Slider(pkScreen, SLIDER_1_1, 3);
        Slider(pkScreen, SLIDER_2, 10);
        Slider(pkScreen, SLIDER_2_1, 10);
        Slider(pkScreen, SLIDER_3, 10);
        Slider(pkScreen, SLIDER_3_1, 10);
        Slider(pkScreen, SLIDER_4, 10);
        Slider(pkScreen, SLIDER_4_1, 10);
        for (ObjectHandle_t eID : {IMGSTACK_METER_2, IMGSTACK_METER_3, IMGSTACK_METER_4})
        {
            Stack(pkScreen, eID, 11);
        }
        for (ObjectHandle_t eID : {TXT_SUGAR, TXT_MILK, TXT_FRENESS})
        {
            Text(pkScreen, eID);
        }
        for (ObjectHandle_t eID : {IMG_SLASH_2, IMG_SLASH_3, IMG_SLASH_4, IMG_SUGAR, IMG_MILK, IMG_FRENESS})
        {
            Image(pkScreen, eID);
        }
        for (ObjectHandle_t eID : {IMG_SLASH_2_GRAY, IMG_SLASH_3_GRAY, IMG_SLASH_4_GRAY, IMG_SUGAR_GRAY, IMG_MILK_GRAY,
                                   IMG_FRENESS_GRAY, IMG_METER_2_GRAY, IMG_METER_3_GRAY, IMG_METER_4_GRAY})
        {
            Image(pkScreen, eID, true);
        }
        Button(pkScreen, BTN_FORWARD);
    }
    if (eScreen == AID_PAYMENT_SCREEN)
    {
        for (ObjectHandle_t eID : {BTN_MONEY, BTN_CARD, BTN_SMART, BTN_CODE, BTN_FORWARD})
        {
            Button(pkScreen, eID);
        }
        Text(pkScreen, TXT_PREIS);
        Demo::Find<CGUIButton>(pkScreen, BTN_FORWARD)->SetGrayedOut(true);
    }
    if (eScreen == AID_PROCESSING_SCREEN)
    {
        Image(pkScreen, ANIM_PROCESSING);
        Text(pkScreen, TXT_PREPARING);
        Image(pkScreen, IMG_DONE, true);
        Text(pkScreen, TXT_DONE)->SetInvisible(true);
        Button(pkScreen, BTN_BACK_TO_MAIN)->SetInvisible(true);
    }
    if (eScreen == AID_PASSWORD_SCREEN)
    {
        for (Qe_Int i = 0; i < 5; ++i)
        {
            Image(pkScreen, ID(IMG_STAR_1 + i), true);
        }
        Button(pkScreen, BTN_FORWARD);
    }
    if (eScreen == AID_SETTINGS_SCREEN)
    {
        Text(pkScreen, TXT_CLOCK_SMALL);
    }
    return pkScreen;
}

class CDemoFixture : public ::testing::Test
{
protected:
    CDemoFixture()
        : m_kClock(1000), m_kDir(std::string(SKYLET_TEST_OUTPUT_DIR) + "/demo_" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name())
    {
        std::filesystem::remove_all(m_kDir);
        std::filesystem::create_directories(m_kDir);
        CGUIComponentManager::GetInstance().GetResourceFileHandler().SetResourcePathPrefix(m_kDir.c_str());
        NSkylet::CSkyletGUI::SetConfigurator(nullptr);
        m_pkRoot.reset(new CMyGUI(0.0f, 0.0f, 800.0f, 480.0f, NO_HANDLE));
        // What the runtime root makes from a configuration: the two factories and the text reader.
        CGUIFactoryManager::CreateInstance();
        CGUIFactoryManager& rkFactories = CGUIComponentManager::GetInstance().GetFactoryManager();
        rkFactories.AddUserFactory(new CGUIStandardFactory(), true);
        rkFactories.AddUserFactory(CustomExtensionFactory::GetInstance(), false);
        m_pkReader.reset(new CGUIStreamReaderXML());
    }
    ~CDemoFixture() override
    {
        m_pkReader.reset();
        m_pkRoot.reset();
        CGUIComponentManager::GetInstance().GetResourceFileHandler().SetResourcePathPrefix("");
        std::error_code kError;
        std::filesystem::remove_all(m_kDir, kError);
    }

    CMyGUI& Root() { return *m_pkRoot; }

    // The screen added to the root (drawn on top).
    CGUICompositeObject* Screen(ObjectHandle_t eScreen) { return BuildScreen(eScreen, m_pkRoot.get()); }

    // The screen written as the dialog file the root's transitions load.
    void WriteScreenFile(ObjectHandle_t eScreen, const std::string& kName)
    {
        std::unique_ptr<CGUICompositeObject> pkScreen(BuildScreen(eScreen, nullptr));
        CGUIStreamWriterXML kWriter;
        const std::string kPath = m_kDir + "/" + kName + ".xml";
        std::unique_ptr<Qe_File> pkFile(CGUIFileSysWrap::GetInstance().OpenPlatformFile(kPath.c_str(), FS_WRITEACCESS));
        ASSERT_NE(pkFile, nullptr);
        kWriter.SetStreamingFile(pkFile.get());
        kWriter.WriteCommentTag("Dialog");
        kWriter.WriteStreamingFileHeader(1);
        pkScreen->WriteToStream(true);
        kWriter.WriteCommentTag("/Dialog");
        kWriter.SetStreamingFile(nullptr);
    }

    void Call(const char* pcAPI, const char* pcParameter) { Root().DoCallAPI(Qe_String(pcAPI), Qe_String(pcParameter)); }

    // One timer pass and one command phase after the clock moved on by the milliseconds.
    void Step(Qe_UInt uiMs)
    {
        m_kClock.AdvanceMs(uiMs);
        CGUIComponentManager::GetInstance().GetTimer().Process();
        CGUICommandHandlerAccess::Process();
    }
    // Whole seconds of the root's timer, a command phase after each; transitions end within one.
    void Seconds(Qe_UInt uiSeconds)
    {
        for (Qe_UInt i = 0; i < uiSeconds; ++i)
        {
            Step(1000);
        }
    }

    template <class Control_t = CGUIObject>
    Control_t* Get(ObjectHandle_t eScreen, ObjectHandle_t eID)
    {
        return Demo::Find<Control_t>(Demo::FindScreen(eScreen), eID);
    }

    // The text a text field shows ("<none>" without the field).
    std::string TextOf(ObjectHandle_t eScreen, ObjectHandle_t eID)
    {
        CGUITextField* pkField = Get<CGUITextField>(eScreen, eID);
        if (pkField == nullptr || pkField->GetLabel() == nullptr || pkField->GetLabel()->GetText() == nullptr)
        {
            return "<none>";
        }
        return ToStd(*pkField->GetLabel()->GetText());
    }

    Qe_UInt StackIndex(ObjectHandle_t eScreen, ObjectHandle_t eID)
    {
        return Get<CGUIImageStack>(eScreen, eID)->GetIndexOfVisibleImage();
    }

    CTestClock m_kClock;
    CRecordingGfxWrap m_kGfx;
    CTestFontWrap m_kFonts;
    CTraceRecorder m_kLog;
    std::string m_kDir;
    std::unique_ptr<CMyGUI> m_pkRoot;
    std::unique_ptr<CGUIStreamReaderXML> m_pkReader;
};
} // namespace demotest

#endif // TESTS_APP_DEMOSCREENS_H
