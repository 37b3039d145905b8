/*
 * Tests how CGUIGeometryObject draws, resolves colours, takes defaults, copies itself and streams.
 * DrawnBy draws one object through the recording graphics and reduces the calls to Drawn_t
 * entries: colour calls are renamed "Color" and the clip-rect and draw-start calls are dropped.
 * Expected lists can then be written with Colour() from packed colour values. The streaming tests
 * assemble a script for each version from a real CGUIObject record and hand-written fields, then
 * read it into a default object. The round-trip test writes, reads and writes again, also checking
 * that colour property bindings survive.
 */
#include "tests/controls/ControlFixture.h"
#include "tests/core/ScriptedStream.h"

#include "base/GUIException.h"
#include "controls/images/GUIGeometryObject.h"
#include "streaming/GUIProperties.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace controltest;

namespace
{

using Shape = CGUIGeometryObject;

// Every drawing call after the line width: its name, then the colour in force (for primitives) or
// set (for colour changes), then its coordinates.
struct Drawn_t
{
    std::string m_kName;
    std::vector<Qe_Value> m_avArgs;
    // Arguments are compared exactly, floats included, so the expected coordinates must be exact
    // values.
    bool operator==(const Drawn_t& kOther) const
    {
        return m_kName == kOther.m_kName && m_avArgs == kOther.m_avArgs;
    }
};
// Prints the name and arguments so gtest can show a mismatching entry.
std::ostream& operator<<(std::ostream& rkOut, const Drawn_t& kDrawn)
{
    rkOut << kDrawn.m_kName << "(";
    for (Qe_Value v : kDrawn.m_avArgs)
    {
        rkOut << v << " ";
    }
    return rkOut << ")";
}

// Packed with the top byte read as alpha and the next three bytes as red, green and blue, as
// Colour() unpacks them.
const Qe_UInt cuiFill = 0xFF00FF00;
const Qe_UInt cuiBorder = 0xFF0000FF;

// Unpacks a packed colour into the argument order of recorded colour calls: red, green, blue,
// alpha. For example, 0x8000FF00 gives {0, 255, 0, 128}.
Drawn_t Colour(Qe_UInt uiColor)
{
    return {"Color", {static_cast<Qe_Value>((uiColor >> 16) & 0xFF), static_cast<Qe_Value>((uiColor >> 8) & 0xFF),
                      static_cast<Qe_Value>(uiColor & 0xFF), static_cast<Qe_Value>(uiColor >> 24)}};
}

class CGUIGeometryObjectTest : public CControlFixture
{
protected:
    std::vector<Drawn_t> DrawnBy(CGUIGeometryObject& rkShape)
    {
        Settle();
        Draw(rkShape);
        std::vector<Drawn_t> akDrawn;
        for (const CRecordingGfxWrap::Call_t& rkCall : m_kGfx.Calls())
        {
            // Colour calls are renamed so they compare equal to Colour() entries.
            if (rkCall.m_kName == "SetForegroundColorImpl")
            {
                akDrawn.push_back({"Color", rkCall.m_avArgs});
            }
            else if (rkCall.m_kName != "SetCliprect" && rkCall.m_kName != "StartHandleDraw")
            {
                akDrawn.push_back({rkCall.m_kName, rkCall.m_avArgs});
            }
        }
        return akDrawn;
    }
    // A 100 x 50 shape at the dialog's origin with fill cuiFill and border cuiBorder; the caller
    // deletes it.
    CGUIGeometryObject* Make(Shape::PrimitiveShape_t eShape, Qe_Value vThickness, Qe_Bool bFilled)
    {
        return new CGUIGeometryObject(&Dialog(), 0, 0, 100, 50, cuiFill, cuiBorder, eShape, vThickness, bFilled);
    }
};

TEST_F(CGUIGeometryObjectTest, EveryShapeDrawsItsPrimitivesInItsColours)
{
    struct Case_t
    {
        Shape::PrimitiveShape_t eShape;
        Qe_Value vThickness;
        Qe_Bool bFilled;
        std::vector<Drawn_t> akExpected;
    };
    // Thickness 5 moves outlines in by 2; fills cover the whole 100 x 50 object.
    const Case_t akCases[] = {
        {Shape::PS_LINE1, 5, true, {Colour(cuiFill), {"Line", {2, 2, 98, 48}}}},
        {Shape::PS_LINE2, 5, false, {Colour(cuiFill), {"Line", {2, 48, 98, 2}}}},
        {Shape::PS_VERTICAL_LINE, 3, false, {Colour(cuiFill), {"Line", {49.5f, 0, 49.5f, 50}}}},
        {Shape::PS_HORIZONTAL_LINE, 3, false, {Colour(cuiFill), {"Line", {0, 24.5f, 100, 24.5f}}}},
        {Shape::PS_RECTANGLE,
         5,
         true,
         {Colour(cuiFill), {"FilledRect", {0, 0, 100, 50}}, Colour(cuiBorder), {"Rect", {2, 2, 98, 48}}}},
        {Shape::PS_RECTANGLE, 1, false, {Colour(cuiFill), Colour(cuiBorder), {"Rect", {0, 0, 100, 50}}}},
        {Shape::PS_ELLIPSE,
         3,
         true,
         {Colour(cuiFill), {"Ellipse", {0, 0, 100, 50, 1}}, Colour(cuiBorder), {"Ellipse", {1, 1, 99, 49, 0}}}},
        {Shape::PS_ARC,
         3,
         true,
         {Colour(cuiFill),
          {"Arc", {0, 0, 100, 50, 10, 200, 30, 1}},
          Colour(cuiBorder),
          {"Arc", {1, 1, 99, 49, 10, 200, 30, 0}}}},
        {Shape::PS_RING,
         3,
         true,
         {Colour(cuiFill),
          {"Ring", {0, 0, 100, 50, 12, 10, 200, 30, 1}},
          Colour(cuiBorder),
          {"Ring", {1, 1, 99, 49, 12, 10, 200, 30, 0}}}},
        // Thickness 0: only the fill; unfilled, nothing at all.
        {Shape::PS_RECTANGLE, 0, true, {Colour(cuiFill), {"FilledRect", {0, 0, 100, 50}}}},
        {Shape::PS_RING, 0, false, {Colour(cuiFill)}},
        {Shape::PS_LINE1, 0, false, {Colour(cuiFill)}},
    };
    for (const Case_t& rkCase : akCases)
    {
        CGUIGeometryObject* pkShape = Make(rkCase.eShape, rkCase.vThickness, rkCase.bFilled);
        // Angles and ring width are set for every case; only the arc and ring entries carry them.
        pkShape->SetStartAngle(10);
        pkShape->SetEndAngle(200);
        pkShape->SetRotationAngle(30);
        pkShape->SetRingWidth(12);
        EXPECT_EQ(DrawnBy(*pkShape), rkCase.akExpected) << rkCase.eShape << " " << rkCase.vThickness;
        // The line width left in the graphics must equal the shape's thickness, 0 included.
        EXPECT_EQ(m_kGfx.GetLineWidth(), rkCase.vThickness);
        delete pkShape;
    }
}

TEST_F(CGUIGeometryObjectTest, ColoursTakeTheGlobalAlphaAndFollowBoundProperties)
{
    CGUIGeometryObject* pkShape = Make(Shape::PS_RECTANGLE, 1, true);
    // With the object's alpha at 128, the fill is expected with alpha byte 0x80 in place of the
    // constant's 0xFF.
    pkShape->SetAlpha(128);
    std::vector<Drawn_t> akDrawn = DrawnBy(*pkShape);
    // A filled rectangle gives four entries: fill colour, FilledRect, border colour, Rect.
    ASSERT_EQ(akDrawn.size(), 4u);
    EXPECT_EQ(akDrawn[0], Colour(0x8000FF00));

    // Bound to a global property: a change is taken at the next redraw, without causing one.
    pkShape->SetAlpha(255);
    // Bound to GUI_PROP_DEFAULT_COLOR, the border reads back the property's current value rather
    // than a stored colour.
    pkShape->SetBorderColor(GUI_PROP_DEFAULT_COLOR);
    EXPECT_EQ(pkShape->GetBorderColor(), cuiColorNormal);
    Settle();
    // Changing the global property must not invalidate anything, yet entry 2, the border colour,
    // of the next draw must carry the new value.
    CGUIComponentManager::GetInstance().GetProperties().SetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR, 0xFFABCDEF);
        EXPECT_EQ(m_kGfx.GetInvalidatedRectList().GetQuantity(), 0u);
    akDrawn = DrawnBy(*pkShape);
    ASSERT_EQ(akDrawn.size(), 4u);
    EXPECT_EQ(akDrawn[2], Colour(0xFFABCDEF));

    // Unknown shapes log and draw nothing.
    pkShape->SetShape(static_cast<Shape::PrimitiveShape_t>(8));
    akDrawn = DrawnBy(*pkShape);
    EXPECT_EQ(akDrawn, (std::vector<Drawn_t>{Colour(cuiFill)}));
    ASSERT_EQ(m_kLog.Lines().size(), 1u);
    EXPECT_NE(m_kLog.Lines()[0].find("CGUIGeometryObject::DoDraw: Illegal shape. \n"), std::string::npos);
    delete pkShape;
}

TEST_F(CGUIGeometryObjectTest, DefaultsAndCopies)
{
    CGUIGeometryObject kDefault;
    EXPECT_EQ(kDefault.GetShape(), Shape::PS_RECTANGLE);
    EXPECT_EQ(kDefault.GetThickness(), 1.0f);
    EXPECT_FALSE(kDefault.GetFilled());
    EXPECT_EQ(kDefault.GetColor(), 0xFF000000u);
    EXPECT_EQ(kDefault.GetBorderColor(), 0xFF000000u);
    EXPECT_EQ(kDefault.GetEndAngle(), 90.0f);
    EXPECT_EQ(kDefault.GetRingWidth(), 20.0f);
    EXPECT_FALSE(kDefault.IsFocussable());

    // This constructor takes a single colour and no border; the border is bound to a property
    // afterwards.
    CGUIGeometryObject kSource(nullptr, 0, 0, 10, 10, cuiFill, Shape::PS_RING, 4, true);
    kSource.SetBorderColor(GUI_PROP_DEFAULT_COLOR);
    kSource.SetRingWidth(7);
    // The copy keeps the border's property binding (CT_PROPERTY), not just its resolved value.
    CGUIGeometryObject kCopy(kSource);
    EXPECT_EQ(kCopy.GetShape(), Shape::PS_RING);
    EXPECT_EQ(kCopy.GetThickness(), 4.0f);
    EXPECT_EQ(kCopy.GetRingWidth(), 7.0f);
    EXPECT_EQ(kCopy.GetColor(), cuiFill);
    EXPECT_EQ(kCopy.GetColorProperty(Shape::INDEX_BORDERCOLOR).eType, CT_PROPERTY);
    // Assignment brings over the filled flag and the bound border, which resolves to
    // cuiColorNormal.
    kDefault = kSource;
    EXPECT_EQ(kDefault.GetBorderColor(), cuiColorNormal);
    EXPECT_EQ(kDefault.GetFilled(), true);
}

// ---- Streaming ----

class CGUIGeometryObjectStreamTest : public CGUIGeometryObjectTest
{
protected:
    static Script_t ObjectPart()
    {
        CScriptedStreamWriter kWriter;
        CGUIObject kObject(nullptr, 5, 6, 70, 30, static_cast<ObjectHandle_t>(9));
        kObject.WriteToStream(false);
        return kWriter.GetScript();
    }
    static Script_t Cat(std::initializer_list<Script_t> akParts)
    {
        Script_t kAll;
        for (const Script_t& rkPart : akParts)
        {
            kAll.insert(kAll.end(), rkPart.begin(), rkPart.end());
        }
        return kAll;
    }
    // A fixed colour entry of type CT_COLOR, not bound to any property.
    static ColorValue_t Fixed(Qe_UInt uiColor)
    {
        ColorValue_t kColor;
        kColor.eType = CT_COLOR;
        kColor.uiColor = uiColor;
        return kColor;
    }
    // Versions 0 and 1 put their fields before the object record with no block comments and carry
    // a single hex Color. Version 2 moves those fields into a block after the record. Version 3
    // separates BorderColor and FillColor. Version 4 adds the three angles, and version 5 adds the
    // ring width.
    static Script_t Version(Qe_Int iVersion)
    {
        const Script_t kHead = {ScriptItem::Int("ClassVersion", iVersion)};
        const Script_t kOwnOld = {ScriptItem::Hex("Color", cuiFill), ScriptItem::Int("PrimitiveShape", Shape::PS_ARC),
                                  ScriptItem::Float("Thickness", 5), ScriptItem::Bool("Filled", true)};
        if (iVersion <= 1)
        {
            return Cat({kHead, kOwnOld, ObjectPart()});
        }
        if (iVersion == 2)
        {
            return Cat({kHead, ObjectPart(), {ScriptItem::Comment("GUIGeometryObject")}, kOwnOld,
                        {ScriptItem::Comment("/GUIGeometryObject")}});
        }
        Script_t kOwn = {ScriptItem::Int("PrimitiveShape", Shape::PS_ARC), ScriptItem::Float("Thickness", 5),
                         ScriptItem::Color("BorderColor", Fixed(cuiBorder)),
                         ScriptItem::Color("FillColor", Fixed(cuiFill)), ScriptItem::Bool("Filled", true)};
        if (iVersion >= 4)
        {
            kOwn.push_back(ScriptItem::Float("StartAngle", 15));
            kOwn.push_back(ScriptItem::Float("EndAngle", 75));
            kOwn.push_back(ScriptItem::Float("RotationAngle", 5));
        }
        if (iVersion >= 5)
        {
            kOwn.push_back(ScriptItem::Float("RingWidth", 9));
        }
        return Cat({kHead, ObjectPart(), {ScriptItem::Comment("GUIGeometryObject")}, kOwn,
                    {ScriptItem::Comment("/GUIGeometryObject")}});
    }
};

TEST_F(CGUIGeometryObjectStreamTest, EveryAcceptedVersionReadsItsLayout)
{
    for (Qe_Int iVersion = 0; iVersion <= 5; ++iVersion)
    {
        CScriptedStreamReader kReader(Version(iVersion));
        CGUIGeometryObject kShape;
        // Non-default angles are set before reading to show which versions keep them, reset them
        // or read them.
        kShape.SetStartAngle(1);
        kShape.SetEndAngle(2);
        kShape.SetRotationAngle(3);
        kShape.ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd()) << iVersion;
        EXPECT_EQ(kShape.GetRelXPos(), 5.0f) << iVersion;
        EXPECT_EQ(kShape.GetShape(), Shape::PS_ARC) << iVersion;
        EXPECT_EQ(kShape.GetThickness(), 5.0f) << iVersion;
        EXPECT_TRUE(kShape.GetFilled()) << iVersion;
        EXPECT_EQ(kShape.GetColor(), cuiFill) << iVersion;
        // Version 2's one colour is the border's too; versions 0 and 1 leave the border alone.
        EXPECT_EQ(kShape.GetBorderColor(), iVersion <= 1 ? 0xFF000000u : (iVersion == 2 ? cuiFill : cuiBorder))
            << iVersion;
        // From version 3 on the angles are reset, from 4 on read; the ring width only in 5.
        EXPECT_EQ(kShape.GetStartAngle(), iVersion <= 2 ? 1.0f : (iVersion == 3 ? 0.0f : 15.0f)) << iVersion;
        EXPECT_EQ(kShape.GetEndAngle(), iVersion <= 2 ? 2.0f : (iVersion == 3 ? 90.0f : 75.0f)) << iVersion;
        EXPECT_EQ(kShape.GetRingWidth(), iVersion == 5 ? 9.0f : 20.0f) << iVersion;
        // The outline is moved in by (5 - 1) / 2 whatever the version.
        Settle();
        // A copy is placed in the dialog at (0, 0) so its drawing can be recorded in isolation
        // from kShape.
        CGUIGeometryObject* pkPlaced = new CGUIGeometryObject(kShape);
        Dialog().AddObject(pkPlaced);
        pkPlaced->SetRelXPos(0);
        pkPlaced->SetRelYPos(0);
        const std::vector<Drawn_t> akDrawn = DrawnBy(*pkPlaced);
        ASSERT_EQ(akDrawn.size(), 4u) << iVersion;
        // A filled arc draws fill colour, filled arc, border colour, outline arc; the outline's
        // first coordinate is the inset 2.
        EXPECT_EQ(akDrawn[3].m_avArgs[0], 2.0f) << iVersion;
        delete pkPlaced;
    }
    // Versions outside 0 to 5 must make the read throw.
    for (Qe_Int iVersion : {-1, 6})
    {
        CScriptedStreamReader kReader(Script_t{ScriptItem::Int("ClassVersion", iVersion)});
        CGUIGeometryObject kShape;
        EXPECT_THROW(kShape.ReadFromStream(), CGUIStreamingException) << iVersion;
    }
}

TEST_F(CGUIGeometryObjectStreamTest, WhatIsWrittenReadsBackEqualWithPropertiesKept)
{
    // Thickness 2.5 and a border bound to the pressed-colour property test fractional values and
    // property bindings through a round trip.
    CGUIGeometryObject kShape(nullptr, 5, 6, 70, 30, cuiFill, Shape::PS_RING, 2.5f, true,
                              static_cast<ObjectHandle_t>(9));
    kShape.SetBorderColor(GUI_PROP_DEFAULT_PRESSED_COLOR);
    kShape.SetStartAngle(-30);
    kShape.SetEndAngle(270);
    kShape.SetRotationAngle(45);
    kShape.SetRingWidth(6);
    CScriptedStreamWriter kWriter;
    kShape.WriteToStream(true);
    const Script_t kScript = kWriter.GetScript();
    // WriteToStream(true) is expected to frame the body with a comment, a class ID and the
    // version, and to close it with a comment.
    EXPECT_EQ(kScript[0], ScriptItem::Comment("GUIGeometryObject"));
    EXPECT_EQ(kScript[1], ScriptItem::Int("ControlClassID", -11));
    EXPECT_EQ(kScript[2], ScriptItem::Int("ClassVersion", 5));
    EXPECT_EQ(kScript.back(), ScriptItem::Comment("/GUIGeometryObject"));

    CScriptedStreamReader kReader(Script_t(kScript.begin() + 2, kScript.end() - 1));
    CGUIGeometryObject kCopy;
    kCopy.ReadFromStream();
    EXPECT_TRUE(kReader.AtEnd());
    // The border binding must survive the read as a property, not as the resolved colour.
    EXPECT_EQ(kCopy.GetColorProperty(Shape::INDEX_BORDERCOLOR).eType, CT_PROPERTY);
    CScriptedStreamWriter kWriterAgain;
    kCopy.WriteToStream(true);
    EXPECT_EQ(kWriterAgain.GetScript(), kScript);
}

} // namespace
