/*
 * Tests the list item control inside a dialog fixture: how it draws with and without selection,
 * how it counts image requests across setters, copies and deletion, how it joins a list box
 * through SetParent or its constructor, and how it streams. Items come from a fixture helper with
 * icon offsets 2 and 3. They are drawn into a recording graphics wrapper whose calls the tests
 * look up by name. The request tests compare per-image counters with a snapshot taken at their
 * start. The streaming test writes with a scripted writer and replays slices of that script, or
 * hand-built older layouts, through a scripted reader.
 */
#include "tests/controls/ControlFixture.h"
#include "tests/core/ScriptedStream.h"

#include "base/GUIException.h"
#include "controls/containers/GUIListBox.h"
#include "controls/containers/GUIListItem.h"
#include "controls/values/GUIScrollBar.h"
#include "streaming/GUIStandardFactory.h"
#include "controls/text/GUIText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace controltest;

namespace
{
typedef ScriptItem S;

// Builds a colour value that refers to a global property instead of a fixed colour. The stream
// expectation uses it for a property-bound selected colour.
ColorValue_t Property(GlobalProperty_t eProperty)
{
    ColorValue_t kValue;
    kValue.eType = CT_PROPERTY;
    kValue.iProperty = eProperty;
    return kValue;
}

class CListItemTest : public CControlFixture
{
protected:
    CGUIListBox* MakeListBox()
    {
        return new CGUIListBox(&Dialog(), 10, 10, 200, 100, CGUIListBox::VER_EXT, false);
    }
    // A null list box leaves the item unattached, so each test decides how it joins. The offsets 2
    // and 3 are what GetIconPos reports later.
    static CGUIListItem* MakeItem(CGUIListBox* pkListBox, const char* pcText, ObjectHandle_t eID = NO_HANDLE)
    {
        return new CGUIListItem(pkListBox, 0, 0, 180, 20, Qe_String(pcText), false, 2, 3, DUMMY_IMAGE, eID);
    }
};
} // namespace

TEST_F(CListItemTest, SelectionColourAndIconDrawing)
{
    CGUIListItem* pkItem = MakeItem(nullptr, "one");
    Dialog().AddObject(pkItem);
    EXPECT_TRUE(pkItem->IsFocussable());
    EXPECT_EQ(pkItem->GetSelectedColor(), cuiColorNormal);
    EXPECT_EQ(pkItem->GetXMLTag(), Qe_String("GUIListItem"));
    pkItem->SetSelectedColor(0xFF00FF00u);
    pkItem->SetBackgroundColor(0xFF0000FFu);
    pkItem->SetIconImages(Image(IMG_NORMAL), Image(IMG_PRESSED));
    // Settling before the first draw means the recorder only holds calls from this draw.
    Settle();

    Draw(*pkItem);
    // Unselected, exactly one image blit is recorded, and its first argument is the normal icon
    // ID.
    ASSERT_EQ(Gfx().CallsNamed("BlitImgExtImpl").size(), 1u);
    EXPECT_FLOAT_EQ(Gfx().CallsNamed("BlitImgExtImpl")[0].m_avArgs[0], static_cast<Qe_Value>(IMG_NORMAL));

    // Selected: the selected colour stands in for the background, then the selected icon.
    pkItem->SetSelected(true);
    // Settling after the first SetSelected(true) empties the invalidation list, so the emptiness
    // check only passes if the repeated call adds nothing.
    Settle();
    pkItem->SetSelected(true); // no second invalidation
    EXPECT_TRUE(Gfx().GetInvalidatedRectList().IsEmpty());
    Draw(*pkItem);
    // The first foreground colour call carries the selected colour split into channel arguments.
    // For 0xFF00FF00, argument 1 is 255 and argument 2 is 0.
    const std::vector<CRecordingGfxWrap::Call_t> akColours = Gfx().CallsNamed("SetForegroundColorImpl");
    ASSERT_FALSE(akColours.empty());
    EXPECT_FLOAT_EQ(akColours[0].m_avArgs[1], 255.0f); // green of 0xFF00FF00
    EXPECT_FLOAT_EQ(akColours[0].m_avArgs[2], 0.0f);
    ASSERT_EQ(Gfx().CallsNamed("BlitImgExtImpl").size(), 1u);
    EXPECT_FLOAT_EQ(Gfx().CallsNamed("BlitImgExtImpl")[0].m_avArgs[0], static_cast<Qe_Value>(IMG_PRESSED));
    // The background comes back afterwards.
    EXPECT_EQ(pkItem->GetBackgroundColor(), 0xFF0000FFu);
    Qe_Value vX;
    Qe_Value vY;
    // GetIconPos hands back the constructor's offsets through its two out-parameters.
    pkItem->GetIconPos(vX, vY);
    EXPECT_FLOAT_EQ(vX, 2.0f);
    EXPECT_FLOAT_EQ(vY, 3.0f);
}

TEST_F(CListItemTest, ImageRequestsBalanceThroughSettersCopiesAndDestruction)
{
    // The tests pair index 0 of this snapshot with IMG_NORMAL, 1 with IMG_PRESSED, 2 with
    // IMG_HIGHLIGHT, 3 with IMG_GRAYED and 4 with IMG_FOCUS.
    const std::vector<Qe_Int> aiBefore = AllRequests();
    {
        CGUIListItem* pkItem = MakeItem(nullptr, "one");
        pkItem->SetIconImages(Image(IMG_NORMAL), Image(IMG_PRESSED));
        EXPECT_EQ(Requests(IMG_NORMAL), aiBefore[0] + 1);
        pkItem->SetIconImages(Image(IMG_NORMAL), Image(IMG_PRESSED)); // same IDs: nothing moves
        EXPECT_EQ(Requests(IMG_NORMAL), aiBefore[0] + 1);
        // Swapping only the normal icon releases one IMG_NORMAL request and takes one on
        // IMG_HIGHLIGHT.
        pkItem->SetIconImages(Image(IMG_HIGHLIGHT), Image(IMG_PRESSED));
        EXPECT_EQ(Requests(IMG_NORMAL), aiBefore[0]);
        EXPECT_EQ(Requests(IMG_HIGHLIGHT), aiBefore[2] + 1);

        // A copy requests for itself; its selected colour is fixed even when the source follows a
        // property.
        pkItem->SetSelectedColor(GUI_PROP_DEFAULT_PRESSED_COLOR);
        pkItem->SetSelected(true);
        // The copy takes its own request, so the highlight count reaches two, and both deletes
        // below must release one each.
        CGUIListItem* pkCopy = new CGUIListItem(*pkItem);
        EXPECT_EQ(Requests(IMG_HIGHLIGHT), aiBefore[2] + 2);
        EXPECT_TRUE(pkCopy->IsSelected());
        EXPECT_EQ(pkCopy->GetSelectedColor(), cuiColorPressed);
        EXPECT_EQ(pkCopy->GetColorProperty(CGUIListItem::INDEX_COLOR_SELECTED).eType, CT_COLOR);
        delete pkCopy;
        delete pkItem;
    }
    // After deleting the copy and the original, every counter matches the snapshot, so neither the
    // setters nor the copy leave a request behind.
    EXPECT_EQ(AllRequests(), aiBefore);
}

TEST_F(CListItemTest, SetParentJoinsAListBoxOrItsContainerAndWarnsOtherwise)
{
    CGUIListBox* pkListBox = MakeListBox();
    CGUIListItem* pkA = MakeItem(nullptr, "a");
    // Passing the list box itself puts the item in the list box's container and counts it as an
    // item.
    pkA->SetParent(pkListBox);
    EXPECT_EQ(pkA->GetParent(), pkListBox->GetContainer());
    EXPECT_EQ(pkListBox->GetItemCount(), 1u);
    CGUIListItem* pkB = MakeItem(nullptr, "b");
    // Passing the container directly has the same effect, and the item lands at index 1.
    pkB->SetParent(pkListBox->GetContainer());
    EXPECT_EQ(pkListBox->GetItem(1), pkB);

    CGUIListItem* pkC = MakeItem(nullptr, "c");
    {
        // The recorder only collects trace lines inside this block. A null parent and a chain
        // without a list box give the same warning, and the item stays unparented.
        CTraceRecorder kLog;
        pkC->SetParent(nullptr);
        pkC->SetParent(&Dialog()); // the dialog's parent is the root, which has none
        EXPECT_EQ(kLog.Lines(), (std::vector<std::string>(
                                    2, "WARNING: Adding ListItem into container which might not be suitable. Please check.\n")));
    }
    EXPECT_EQ(pkC->GetParent(), nullptr);
    // Deeper than the grandparent, but no list box: nothing happens.
    CGUICompositeObject* pkInner = new CGUICompositeObject(&Dialog(), 0, 0, 10, 10);
    CGUICompositeObject* pkInnermost = new CGUICompositeObject(pkInner, 0, 0, 10, 10);
    {
        CTraceRecorder kLog;
        pkC->SetParent(pkInnermost);
        EXPECT_TRUE(kLog.Lines().empty());
    }
    EXPECT_EQ(pkC->GetParent(), nullptr);
    delete pkC;

    // A list item constructed with its list box is in it with the default selected colour.
    pkListBox->GetItem(0)->SetSelectedColor(0xFF123456u);
    CGUIListItem* pkD = MakeItem(pkListBox, "d", static_cast<ObjectHandle_t>(77));
    EXPECT_EQ(pkListBox->GetItemCount(), 3u);
    EXPECT_EQ(pkD->GetSelectedColor(), cuiColorNormal);
    EXPECT_EQ(pkD->GetID(), 77);
    // This constructor takes a rectangle and a text resource ID instead of position values and a
    // string, and the handle still reaches GetID.
    CGUIListItem* pkE = new CGUIListItem(pkListBox, CGUIRect(0, 0, 180, 20), static_cast<TextResource_t>(5), false, 0,
                                         0, DUMMY_IMAGE, static_cast<ObjectHandle_t>(78));
    EXPECT_EQ(pkE->GetID(), 78);
    // Added later, an item takes the first item's colour.
    CGUIListItem* pkF = MakeItem(nullptr, "f");
    pkListBox->AddItem(pkF, true);
    EXPECT_EQ(pkF->GetSelectedColor(), 0xFF123456u);
}

TEST_F(CListItemTest, StreamsVersionThreeAndReadsTheOlderLayouts)
{
    CGUIListItem* pkItem = MakeItem(nullptr, "one");
    pkItem->SetSelectedColor(GUI_PROP_DEFAULT_HIGHLIGHT_COLOR);
    pkItem->SetIconImages(Image(IMG_NORMAL), Image(IMG_PRESSED));
    pkItem->SetIconPos(4, 5);
    pkItem->SetSelected(true);
    CScriptedStreamWriter kWriter;
    // What WriteToStream emits goes to the scripted writer declared just before, and the script is
    // read from it afterwards.
    pkItem->WriteToStream(true);
    const Script_t kScript = kWriter.GetScript();
    EXPECT_EQ(kScript[1], S::Int("ControlClassID", GUI_LISTITEM));
    EXPECT_EQ(kScript[2], S::Int("ClassVersion", 3));
    // The last nine entries are the list item block plus one more closing comment. Inside the
    // block the selected icon comes before the normal one.
    const Script_t kTail(kScript.end() - 9, kScript.end());
    EXPECT_EQ(kTail, (Script_t{S::Comment("GUIListItem"), S::Bool("Selected", true),
                               S::Color("SelectedColor", Property(GUI_PROP_DEFAULT_HIGHLIGHT_COLOR)),
                               S::Float("RelXPosIcon", 4), S::Float("RelYPosIcon", 5),
                               S::Int("IconSelected", IMG_PRESSED), S::Int("IconNormal", IMG_NORMAL),
                               S::Comment("/GUIListItem"), S::Comment("/GUIListItem")}));

    const std::vector<Qe_Int> aiBefore = AllRequests();
    CGUIStandardFactory kFactory;
    CGUIListItem* pkCopy = static_cast<CGUIListItem*>(kFactory.CreateControl(GUI_LISTITEM));
    {
        CTraceRecorder kLog;
        // The slice drops the first two entries and the last one, so reading starts at
        // ClassVersion. AtEnd shows the read consumes exactly what remains.
        CScriptedStreamReader kReader(Script_t(kScript.begin() + 2, kScript.end() - 1));
        pkCopy->ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
    }
    EXPECT_TRUE(pkCopy->IsSelected());
    EXPECT_EQ(pkCopy->GetSelectedColor(), cuiColorHighlight);
    // The read item takes its own request on the selected icon, one above the snapshot taken after
    // the source set its icons.
    EXPECT_EQ(Requests(IMG_PRESSED), aiBefore[1] + 1);
    CScriptedStreamWriter kRewriter;
    pkCopy->WriteToStream(true);
    // Writing the read item back yields the identical script, so the round trip loses nothing.
    EXPECT_EQ(kRewriter.GetScript(), kScript);

    // Versions 0 and 1: the block (a plain colour) before the text field part. Reading replaces the
    // icons the item held, and their requests go with them.
    CScriptedStreamWriter kTextField;
    // The base class writer, called qualified, emits only the text field part, which the
    // hand-built older scripts reuse.
    pkItem->CGUITextField::WriteToStream(false);
    Script_t kV1 = {S::Int("ClassVersion", 1),        S::Bool("Selected", false),
                    S::Hex("SelectedColor", 0xFF010203u), S::Float("RelXPosIcon", 1),
                    S::Float("RelYPosIcon", 2),       S::Int("IconSelected", IMG_GRAYED),
                    S::Int("IconNormal", IMG_FOCUS)};
    kV1.insert(kV1.end(), kTextField.GetScript().begin(), kTextField.GetScript().end());
    {
        CScriptedStreamReader kReader(kV1);
        pkCopy->ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
    }
    EXPECT_FALSE(pkCopy->IsSelected());
    EXPECT_EQ(pkCopy->GetSelectedColor(), 0xFF010203u);
    EXPECT_EQ(Requests(IMG_PRESSED), aiBefore[1]);
    EXPECT_EQ(Requests(IMG_GRAYED), aiBefore[3] + 1);
    EXPECT_EQ(Requests(IMG_FOCUS), aiBefore[4] + 1);

    // Version 2: text field part first, a plain colour in the block.
    Script_t kV2 = {S::Int("ClassVersion", 2)};
    kV2.insert(kV2.end(), kTextField.GetScript().begin(), kTextField.GetScript().end());
    const Script_t kBlock2 = {S::Comment("GUIListItem"),   S::Bool("Selected", true),
                              S::Hex("SelectedColor", 7u), S::Float("RelXPosIcon", 0),
                              S::Float("RelYPosIcon", 0),  S::Int("IconSelected", 0),
                              S::Int("IconNormal", 0),     S::Comment("/GUIListItem")};
    kV2.insert(kV2.end(), kBlock2.begin(), kBlock2.end());
    {
        CScriptedStreamReader kReader(kV2);
        pkCopy->ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
    }
    // Version 2 carries zero icon IDs, so the IMG_FOCUS request taken by the version 1 read is
    // released.
    EXPECT_EQ(pkCopy->GetSelectedColor(), 7u);
    EXPECT_EQ(Requests(IMG_FOCUS), aiBefore[4]);

    // A stream that breaks off after the icons were read leaves no request behind.
    Script_t kBroken(kV1.begin(), kV1.begin() + 8);
    {
        CTraceRecorder kLog;
        CScriptedStreamReader kReader(kBroken);
        EXPECT_ANY_THROW(pkCopy->ReadFromStream());
    }
    delete pkCopy;
    // After the failed read and the delete, every counter matches the snapshot, so icons read
    // before the throw were released.
    EXPECT_EQ(AllRequests(), aiBefore);

    // Newer versions are refused.
    CGUIListItem* pkNew = static_cast<CGUIListItem*>(kFactory.CreateControl(GUI_LISTITEM));
    {
        CTraceRecorder kLog;
        // Version 4 is one above what the writer produces, and reading it throws a streaming
        // exception.
        CScriptedStreamReader kReader(Script_t{S::Int("ClassVersion", 4)});
        EXPECT_THROW(pkNew->ReadFromStream(), CGUIStreamingException);
    }
    delete pkNew;
    delete pkItem;
}
