/*
 * Checks the standard factory that maps class IDs to newly created objects, texts, layouters,
 * behaviours, commands and animations. The fixture builds a recording graphics wrapper, test fonts
 * and an 800 by 480 root before the factory, in member order, so created objects have that
 * environment around them. Created objects are owned by unique_ptr, and their exact classes are
 * compared with typeid. IDs outside the framework's ranges must yield null in each family, and the
 * factory's descriptor tables stay empty.
 */
#include "tests/controls/text/TestFontWrap.h"
#include "tests/core/RecordingGfxWrap.h"
#include "tests/core/TestRoot.h"

#include "core/GUICompositeObject.h"
#include "controls/text/GUIEditableText.h"
#include "core/GUIObject.h"
#include "controls/text/GUIRichText.h"
#include "streaming/GUIStandardFactory.h"
#include "controls/text/GUIText.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>
#include <vector>

namespace
{
// The IDs the framework keeps for classes it does not have; each gives a plain object.
const std::vector<ControlClassID_t> kReservedControls = {
    GUI_MULTITOGGLEBUTTON, GUI_TABLEVIEW,     GUI_MENU_BAR,  GUI_MENU,      GUI_MENUITEMSEPARATOR,
    GUI_MENUITEM,          GUI_MULTILINEEDIT, GUI_EDITABLE_TEXT_CONTAINER,  GUI_UNUSED1,
    GUI_UNUSED2,           GUI_UNUSED3,       GUI_UNUSED4,   GUI_UNUSED5,   GUI_UNUSED6,
    GUI_UNUSED7,           GUI_UNUSED8,       GUI_UNUSED9,   GUI_UNUSED10,  GUI_UNUSED11,
    GUI_UNUSED12,          GUI_UNUSED13,      GUI_UNUSED14,  GUI_UNUSED15,  GUI_UNUSED16};

// Objects and texts come into being under a root, as when a stream is read.
class CGUIStandardFactoryTest : public ::testing::Test
{
protected:
    // Members are built in declaration order, so the root and its wrappers exist before the
    // factory makes anything.
    CRecordingGfxWrap m_kGfx;
    CTestFontWrap m_kFonts;
    CTestRoot m_kRoot{800, 480};
    CGUIStandardFactory m_kFactory;
};

TEST_F(CGUIStandardFactoryTest, PlainCompositeAndReservedControlIDs)
{
    // A plain object is created without a parent, so the test owns it.
    std::unique_ptr<CGUIObject> pkObject(m_kFactory.CreateControl(GUI_OBJECT));
    ASSERT_NE(pkObject, nullptr);
    EXPECT_EQ(typeid(*pkObject), typeid(CGUIObject));
    EXPECT_EQ(pkObject->GetParent(), nullptr);
    std::unique_ptr<CGUIObject> pkComposite(m_kFactory.CreateControl(GUI_COMPOSITEOBJECT));
    ASSERT_NE(pkComposite, nullptr);
    EXPECT_EQ(typeid(*pkComposite), typeid(CGUICompositeObject));

    // Guards the list itself, so a dropped or added ID is noticed.
    EXPECT_EQ(kReservedControls.size(), 24u);
    for (ControlClassID_t eID : kReservedControls)
    {
        std::unique_ptr<CGUIObject> pkReserved(m_kFactory.CreateControl(eID));
        // Streaming the ID names the failing entry in the loop.
        ASSERT_NE(pkReserved, nullptr) << eID;
        EXPECT_EQ(typeid(*pkReserved), typeid(CGUIObject)) << eID;
    }
}

TEST_F(CGUIStandardFactoryTest, IDsOutsideTheFrameworkRangeGiveNullInEveryFamily)
{
    // Zero, negative, small and large IDs all lie outside every family's range, and each family
    // returns null for them rather than a default object.
    for (Qe_Int iID : {0, -87, 5, 10002, -1000})
    {
        EXPECT_EQ(m_kFactory.CreateControl(static_cast<ControlClassID_t>(iID)), nullptr) << iID;
        EXPECT_EQ(m_kFactory.CreateLayouter(static_cast<LayouterClassID_t>(iID)), nullptr) << iID;
        EXPECT_EQ(m_kFactory.CreateBehaviour(static_cast<BehaviourClassID_t>(iID)), nullptr) << iID;
        EXPECT_EQ(m_kFactory.CreateCommand(static_cast<CommandClassID_t>(iID)), nullptr) << iID;
        EXPECT_EQ(m_kFactory.CreateText(static_cast<TextTypeID_t>(iID)), nullptr) << iID;
        EXPECT_EQ(m_kFactory.CreateAnimation(static_cast<AnimationType_t>(iID)), nullptr) << iID;
    }
    // The start tag marks text types but is not itself creatable.
    EXPECT_EQ(m_kFactory.CreateText(TT_START_TAG), nullptr);
}

TEST_F(CGUIStandardFactoryTest, TextTypesAreEmptyTextsWithoutParent)
{
    // Every text type starts single-line, carries DUMMY_TEXT and has no containing object.
    std::unique_ptr<CGUIText> pkStandard(m_kFactory.CreateText(TT_STANDARD_TEXT));
    ASSERT_NE(pkStandard, nullptr);
    EXPECT_EQ(typeid(*pkStandard), typeid(CGUIText));
    EXPECT_TRUE(pkStandard->IsTextSingleLine());
    EXPECT_EQ(pkStandard->GetTextID(), DUMMY_TEXT);
    EXPECT_EQ(pkStandard->GetContainingObject(), nullptr);

    std::unique_ptr<CGUIText> pkRich(m_kFactory.CreateText(TT_RICH_TEXT));
    ASSERT_NE(pkRich, nullptr);
    EXPECT_EQ(typeid(*pkRich), typeid(CGUIRichText));
    EXPECT_TRUE(pkRich->IsTextSingleLine());
    EXPECT_EQ(pkRich->GetTextID(), DUMMY_TEXT);

    std::unique_ptr<CGUIText> pkEditable(m_kFactory.CreateText(TT_EDITABLE_TEXT));
    ASSERT_NE(pkEditable, nullptr);
    EXPECT_EQ(typeid(*pkEditable), typeid(CGUIEditableText));
    EXPECT_EQ(pkEditable->GetTextID(), DUMMY_TEXT);
    EXPECT_EQ(pkEditable->GetContainingObject(), nullptr);
}

// Each getter fills the caller's vector, and this factory adds no descriptors to any of them.
TEST_F(CGUIStandardFactoryTest, DescriptorTablesStayEmpty)
{
    CGUIFactory::ControlVector kControls;
    CGUIFactory::CommandVector kCommands;
    CGUIFactory::TextTypeVector kTexts;
    m_kFactory.GetControls(kControls);
    m_kFactory.GetCommands(kCommands);
    m_kFactory.GetTextTypes(kTexts);
    EXPECT_EQ(kControls.GetQuantity(), 0u);
    EXPECT_EQ(kCommands.GetQuantity(), 0u);
    EXPECT_EQ(kTexts.GetQuantity(), 0u);
}
} // namespace
