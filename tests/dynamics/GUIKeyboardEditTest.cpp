// The keyboard behaviour typing into a real edit field.
#include "tests/controls/text/TextFixture.h"
#include "tests/core/TestClock.h"
#include "tests/core/TraceRecorder.h"

#include "core/GUIComponentManager.h"
#include "controls/text/GUIEdit.h"
#include "controls/text/GUIEditableText.h"
#include "core/GUIEventHandler.h"
#include "dynamics/behaviours/GUIKeyboardBehaviour.h"

#include <memory>

namespace
{
class KeyboardEditTest : public CTextFixture
{
protected:
    void SetUp() override
    {
        CTextFixture::SetUp();
        // The test clock is created after the fixture's own setup and released after its teardown.
        m_pkClock.reset(new CTestClock(1000));
    }
    void TearDown() override
    {
        CTextFixture::TearDown();
        m_pkClock.reset();
    }
    // Reads the edit field's label text as UTF-8 for comparing with plain strings.
    static std::string Text(const CGUIEdit& rkEdit) { return Utf8(*rkEdit.GetLabel()->GetText()); }

    std::unique_ptr<CTestClock> m_pkClock;
};

TEST_F(KeyboardEditTest, KeysOfAnOnScreenKeyboardEditTheFocussedField)
{
    CGUIEdit* pkEdit = new CGUIEdit(m_pkRoot, 100.0f, 200.0f, 200.0f, 20.0f, Str("ab"));
    ASSERT_TRUE(pkEdit->RequestFocus());
    // An empty event lets the event handler apply the pending focus request, which the next check
    // confirms.
    CGUIComponentManager::GetInstance().GetEventHandler().HandleEvent(nullptr);
    ASSERT_EQ(CGUIComponentManager::GetInstance().GetEventHandler().GetFocussedObject(), pkEdit);

    CTraceRecorder kLog;
    // Key buttons do not take the focus, so the field keeps it.
    CGUIKeyboardBehaviour kLetter('c', NO_HANDLE);
    CGUIKeyboardBehaviour kBackspace(8, NO_HANDLE);
    CGUIKeyboardBehaviour kLeft(0x2190, NO_HANDLE);
    CGUIKeyboardBehaviour kRight(0x2192, NO_HANDLE);
    // Two moves right bring the cursor past "ab", so 'c' is added at the end and gives "abc".
    kRight.HandleKey(0x2192);
    kRight.HandleKey(0x2192);
    kLetter.HandleKey('c');
    EXPECT_EQ(Text(*pkEdit), "abc");
    // Two backspaces remove "c" and "b", leaving "a". One move left puts the cursor before it, so
    // 'z' gives "za".
    kBackspace.HandleKey(8);
    kBackspace.HandleKey(8);
    EXPECT_EQ(Text(*pkEdit), "a");
    kLeft.HandleKey(0x2190);
    kLetter.HandleKey('z');
    EXPECT_EQ(Text(*pkEdit), "za");
    EXPECT_EQ(kLog.Count("WARNING"), 0u);

    // Another kind of object gets the key all the same, with a warning.
    CGUIObject* pkPlain = new CGUIObject(m_pkRoot, 0.0f, 0.0f, 10.0f, 10.0f, static_cast<ObjectHandle_t>(9));
    CGUIKeyboardBehaviour kToPlain('x', static_cast<ObjectHandle_t>(9));
    kToPlain.HandleKey('x');
    EXPECT_EQ(kLog.Lines(),
              (std::vector<std::string>{"WARNING: CGUIKeyboard::HandleKey: Target object (ID: 9) is not of type "
                                        "CGUIEdit \n"}));
    (void)pkPlain;
}
} // namespace
