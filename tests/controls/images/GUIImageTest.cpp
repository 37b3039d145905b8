/*
 * Tests CGUIImage by creating images in the fixture's dialog, drawing them and reading back the
 * graphics calls the recording wrapper kept, with Blits reducing each blit to its destination
 * rectangle and alpha. The first group checks what each blit type draws, that the object's alpha
 * reaches every blit unchanged, and how image requests rise and fall through construction,
 * SetImage, copying and assignment. The streaming group builds version 1 to 4 scripts around the
 * object part a plain CGUIObject writes, then checks reading, failed reads and a write-read-write
 * round trip. The fixture's request counts show each image is requested and released in step.
 */
#include "tests/controls/ControlFixture.h"
#include "tests/core/ScriptedStream.h"

#include "base/GUIException.h"
#include "controls/images/GUIImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace controltest;

namespace
{

// Destination x, y, width, height and the alpha of every blit the implementation received.
std::vector<std::vector<Qe_Value>> Blits(const CRecordingGfxWrap& rkGfx)
{
    std::vector<std::vector<Qe_Value>> aavBlits;
    // Blits keeps the recorded call order, so expectations such as the tile list must be built in
    // the order the implementation draws.
    for (const CRecordingGfxWrap::Call_t& rkCall : rkGfx.CallsNamed("BlitImgExtImpl"))
    {
        aavBlits.push_back(
            {rkCall.m_avArgs[5], rkCall.m_avArgs[6], rkCall.m_avArgs[7], rkCall.m_avArgs[8], rkCall.m_avArgs[9]});
    }
    return aavBlits;
}

class CGUIImageTest : public CControlFixture
{
protected:
    CGUIImage* MakeImage(Qe_Value vX, Qe_Value vY, Qe_Value vW, Qe_Value vH, TestImage_t eImage,
                         CGUIImage::BlitType_t eBlitType)
    {
        // SetBlitType comes before Settle, so the draw that follows sees the chosen type; the
        // tests never delete the returned pointer.
        CGUIImage* pkImage = new CGUIImage(&Dialog(), vX, vY, vW, vH, Image(eImage));
        pkImage->SetBlitType(eBlitType);
        Settle();
        return pkImage;
    }
};

TEST_F(CGUIImageTest, EveryBlitTypeDrawsItsGeometry)
{
    // Tiled: columns at 0, 30, 60, 90 and rows at 0, 20, 40, twelve tiles.
    MakeImage(0, 0, 100, 50, IMG_TILE, CGUIImage::IBT_TILED);
    // Only this second image is drawn, and the expectation below lists one image's twelve tiles.
    Draw(*MakeImage(0, 0, 100, 50, IMG_TILE, CGUIImage::IBT_TILED));
    std::vector<std::vector<Qe_Value>> aavTiles;
    // Rows are the outer loop and columns the inner, matching the blit order; the tiles at x 90
    // and y 40 run past the 100 x 50 area with their full 30 x 20 size.
    for (Qe_Value vY : {0.0f, 20.0f, 40.0f})
    {
        for (Qe_Value vX : {0.0f, 30.0f, 60.0f, 90.0f})
        {
            aavTiles.push_back({vX, vY, 30, 20, 255});
        }
    }
    // Each Draw must leave only its own calls in m_kGfx, since later checks expect exactly one
    // blit.
    EXPECT_EQ(Blits(m_kGfx), aavTiles);

    // Centred: a 200 x 100 image in 100 x 50 at (10, 10) starts at (-40, -15).
    Draw(*MakeImage(10, 10, 100, 50, IMG_BIG, CGUIImage::IBT_CENTER));
    // x = 10 + (100 - 200) / 2 = -40 and y = 10 + (50 - 100) / 2 = -15: the image is centred and
    // not clipped.
    EXPECT_EQ(Blits(m_kGfx), (std::vector<std::vector<Qe_Value>>{{-40, -15, 200, 100, 255}}));
    // With a fraction kept.
    Draw(*MakeImage(10, 10, 101, 51, IMG_TILE, CGUIImage::IBT_CENTER));
    // x = 10 + (101 - 30) / 2 = 45.5 and y = 10 + (51 - 20) / 2 = 25.5, so the half pixel is not
    // rounded away.
    EXPECT_EQ(Blits(m_kGfx), (std::vector<std::vector<Qe_Value>>{{45.5f, 25.5f, 30, 20, 255}}));

    // Stretched without borders: the whole image scaled to the object.
    Draw(*MakeImage(300, 200, 120, 60, IMG_TILE, CGUIImage::IBT_STRETCH));
    EXPECT_EQ(Blits(m_kGfx), (std::vector<std::vector<Qe_Value>>{{300, 200, 120, 60, 255}}));

    // With borders: nine blits whose corners keep their size.
    CGUIImage* pkPatched = MakeImage(300, 200, 120, 60, IMG_TILE, CGUIImage::IBT_STRETCH);
    pkPatched->GetNinePatch().Assign(4, 4, 6, 6);
    Draw(*pkPatched);
    const std::vector<std::vector<Qe_Value>> aavParts = Blits(m_kGfx);
    ASSERT_EQ(aavParts.size(), 9u);
    // The first part is the top-left corner at the object's origin, 6 wide and 4 high, sized by
    // the borders rather than by the 120 x 60 object.
    EXPECT_EQ(aavParts[0], (std::vector<Qe_Value>{300, 200, 6, 4, 255}));

    // No pixels, or an unknown blit type: nothing, and no endless loop.
    Draw(*MakeImage(0, 0, 100, 50, IMG_EMPTY, CGUIImage::IBT_TILED));
    EXPECT_TRUE(Blits(m_kGfx).empty());
    // Casting 3 yields a type none of the tests treat as known; the draw must return without
    // blitting.
    Draw(*MakeImage(0, 0, 100, 50, IMG_TILE, static_cast<CGUIImage::BlitType_t>(3)));
    EXPECT_TRUE(Blits(m_kGfx).empty());
}

TEST_F(CGUIImageTest, TheObjectsAlphaIsAppliedOnceInEveryBlitType)
{
    for (CGUIImage::BlitType_t eType : {CGUIImage::IBT_CENTER, CGUIImage::IBT_STRETCH, CGUIImage::IBT_TILED})
    {
        CGUIImage* pkImage = MakeImage(0, 0, 60, 40, IMG_TILE, eType);
        pkImage->SetAlpha(128);
        Draw(*pkImage);
        const std::vector<std::vector<Qe_Value>> aavBlits = Blits(m_kGfx);
        ASSERT_FALSE(aavBlits.empty()) << eType;
        for (const std::vector<Qe_Value>& rav : aavBlits)
        {
            // Index 4 is the alpha; 128 rather than about 64 (128 * 128 / 255) shows it was not
            // applied a second time.
            EXPECT_EQ(rav[4], 128.0f) << eType;
        }
    }
}

TEST_F(CGUIImageTest, TheImageHoldsOneRequestUntilItChangesOrTheObjectGoes)
{
    {
        CGUIImage kDefault;
        EXPECT_EQ(kDefault.GetImageID(), DUMMY_IMAGE);
        EXPECT_TRUE(kDefault.GetStretchBlit());
        EXPECT_FALSE(kDefault.IsFocussable());
        EXPECT_FALSE(kDefault.IsHighlightable());

        // With the final flag false the blit type is centre, and constructing requests the image
        // once.
        CGUIImage kImage(nullptr, 0, 0, 10, 10, Image(IMG_TILE), false);
        EXPECT_EQ(kImage.GetBlitType(), CGUIImage::IBT_CENTER);
        EXPECT_EQ(Requests(IMG_TILE), 1);
        // Setting the image already held changes nothing: the count stays 1 and the width stays
        // 10, whereas the new image below gives the object its 200 x 100 size.
        kImage.SetImage(Image(IMG_TILE), true);
        EXPECT_EQ(Requests(IMG_TILE), 1);
        EXPECT_EQ(kImage.GetWidth(), 10.0f);
        kImage.SetImage(Image(IMG_BIG), true);
        EXPECT_EQ(Requests(IMG_TILE), 0);
        EXPECT_EQ(Requests(IMG_BIG), 1);
        EXPECT_EQ(kImage.GetWidth(), 200.0f);
        EXPECT_EQ(kImage.GetHeight(), 100.0f);

        // Without a size the object takes the image's 30 x 20.
        CGUIImage kSized(nullptr, 1, 2, Image(IMG_TILE));
        EXPECT_EQ(kSized.GetWidth(), 30.0f);
        EXPECT_EQ(kSized.GetHeight(), 20.0f);
        EXPECT_EQ(Requests(IMG_TILE), 1);

        kSized.SetBlitType(CGUIImage::IBT_TILED);
        kSized.GetNinePatch().Assign(1, 1, 1, 1);
        // The copy adds its own request and takes the blit type, but its nine-patch top is 0, not
        // the 1 assigned to the source.
        CGUIImage kCopy(kSized);
        EXPECT_EQ(Requests(IMG_TILE), 2);
        EXPECT_EQ(kCopy.GetBlitType(), CGUIImage::IBT_TILED);
        EXPECT_EQ(kCopy.GetNinePatch().GetTop(), 0u);
        EXPECT_FALSE(kCopy.GetStretchBlit());
        // Switching stretch blit off on a tiled image makes it centred.
        kCopy.SetStretchBlit(false);
        EXPECT_EQ(kCopy.GetBlitType(), CGUIImage::IBT_CENTER);
        // Assignment releases the copy's IMG_TILE request (2 to 1) and takes IMG_BIG (1 to 2).
        kCopy = kImage;
        EXPECT_EQ(Requests(IMG_TILE), 1);
        EXPECT_EQ(Requests(IMG_BIG), 2);
    }
    // Once every image in the block is destroyed, no request of any image may remain.
    EXPECT_EQ(AllRequests(), std::vector<Qe_Int>(13, 0));
}

// ---- Streaming ----

class CGUIImageStreamTest : public CGUIImageTest
{
protected:
    // The object part of an image at (5, 6), 70 x 30, alpha 200.
    static Script_t ObjectPart()
    {
        // kWriter records what is written while it exists, so it is created before the object
        // writes its part.
        CScriptedStreamWriter kWriter;
        CGUIObject kObject(nullptr, 5, 6, 70, 30, static_cast<ObjectHandle_t>(9));
        kObject.SetAlpha(200);
        kObject.WriteToStream(false);
        return kWriter.GetScript();
    }
    static Script_t Cat(std::initializer_list<Script_t> akParts)
    {
        Script_t kAll;
        for (const Script_t& rkPart : akParts)
        {
            // The parts are joined in the order given, which is the order the reader must meet
            // them.
            kAll.insert(kAll.end(), rkPart.begin(), rkPart.end());
        }
        return kAll;
    }
    static Script_t Version(Qe_Int iVersion)
    {
        const Script_t kHead = {ScriptItem::Int("ClassVersion", iVersion)};
        const ScriptItem kID = ScriptItem::Int("ImageID", IMG_TILE);
        // Versions 1 and 2 put the image fields before the object part, version 1 adding its own
        // alpha; version 3 moves them after it inside a GUIImage block; version 4 replaces
        // StretchBlit with BlitType and adds the nine-patch borders.
        switch (iVersion)
        {
            case 1:
                return Cat({kHead, {kID, ScriptItem::Bool("StretchBlit", false), ScriptItem::UByte("Alpha", 128)},
                            ObjectPart()});
            case 2:
                return Cat({kHead, {kID, ScriptItem::Bool("StretchBlit", false)}, ObjectPart()});
            case 3:
                return Cat({kHead, ObjectPart(),
                            {ScriptItem::Comment("GUIImage"), kID, ScriptItem::Bool("StretchBlit", false),
                             ScriptItem::Comment("/GUIImage")}});
            default:
                return Cat({kHead, ObjectPart(),
                            {ScriptItem::Comment("GUIImage"), kID, ScriptItem::Int("BlitType", CGUIImage::IBT_TILED),
                             ScriptItem::Comment("NinePatchBorders"), ScriptItem::UInt("Top", 1),
                             ScriptItem::UInt("Bottom", 2), ScriptItem::UInt("Left", 3), ScriptItem::UInt("Right", 4),
                             ScriptItem::Comment("/NinePatchBorders"), ScriptItem::Comment("/GUIImage")}});
        }
    }
};

TEST_F(CGUIImageStreamTest, EveryAcceptedVersionReadsItsLayout)
{
    for (Qe_Int iVersion : {1, 2, 3, 4})
    {
        {
            CScriptedStreamReader kReader(Version(iVersion));
            CGUIImage kImage;
            // Borders of 9 let the test tell borders kept from borders cleared or read.
            kImage.GetNinePatch().Assign(9, 9, 9, 9);
            kImage.ReadFromStream();
            // AtEnd proves the reader consumed every item of that version's layout, no more and no
            // fewer.
            EXPECT_TRUE(kReader.AtEnd()) << iVersion;
            EXPECT_EQ(kImage.GetImageID(), Image(IMG_TILE)) << iVersion;
            EXPECT_EQ(Requests(IMG_TILE), 1) << iVersion;
            EXPECT_EQ(kImage.GetRelYPos(), 6.0f) << iVersion;
            EXPECT_EQ(kImage.GetBlitType(), iVersion == 4 ? CGUIImage::IBT_TILED : CGUIImage::IBT_CENTER) << iVersion;
            // Version 1 carries its own alpha, which wins over the object's.
            EXPECT_EQ(kImage.GetAlpha(), iVersion == 1 ? 128 : 200) << iVersion;
            // Older versions keep the borders, version 3 clears them, version 4 reads them.
            EXPECT_EQ(kImage.GetNinePatch().GetRight(), iVersion <= 2 ? 9u : (iVersion == 3 ? 0u : 4u)) << iVersion;
        }
        // Leaving the block destroys the image, which must release the request it took while
        // reading.
        EXPECT_EQ(Requests(IMG_TILE), 0) << iVersion;
    }
}

TEST_F(CGUIImageStreamTest, AFailedReadFreesTheOldImageExactlyOnceAndKeepsNoRequest)
{
    // kHolder keeps one IMG_TILE request throughout, so a second release of the same request would
    // leave 0 at the check below instead of 1.
    CGUIImage kHolder(nullptr, 0, 0, 10, 10, Image(IMG_TILE));
    const Script_t kFull = Version(4);
    // Dropping three items removes Right and both closing comments, so the read fails in the
    // middle of the borders.
    const Script_t kTruncated(kFull.begin(), kFull.end() - 3);
    // Versions 0 and 5 lie outside the 1 to 4 the reader accepts.
    for (const Script_t& rkScript : {Script_t{ScriptItem::Int("ClassVersion", 0)},
                                     Script_t{ScriptItem::Int("ClassVersion", 5)}, kTruncated})
    {
        CGUIImage* pkImage = new CGUIImage(nullptr, 0, 0, 10, 10, Image(IMG_TILE));
        EXPECT_EQ(Requests(IMG_TILE), 2);
        CScriptedStreamReader kReader(rkScript);
        EXPECT_THROW(pkImage->ReadFromStream(), CGUIStreamingException);
        // After the failure the image shows DUMMY_IMAGE, having already let go of IMG_TILE before
        // deletion.
        EXPECT_EQ(pkImage->GetImageID(), DUMMY_IMAGE);
        delete pkImage;
        EXPECT_EQ(Requests(IMG_TILE), 1);
    }
}

TEST_F(CGUIImageStreamTest, WhatIsWrittenReadsBackEqualAndNeverCarriesStretchBlit)
{
    CGUIImage kImage(nullptr, 5, 6, 70, 30, Image(IMG_BIG), true, static_cast<ObjectHandle_t>(9));
    kImage.SetBlitType(CGUIImage::IBT_TILED);
    kImage.GetNinePatch().Assign(1, 2, 3, 4);
    CScriptedStreamWriter kWriter;
    kImage.WriteToStream(true);
    const Script_t kScript = kWriter.GetScript();
    EXPECT_EQ(kScript[0], ScriptItem::Comment("GUIImage"));
    EXPECT_EQ(kScript[1], ScriptItem::Int("ControlClassID", -18));
    EXPECT_EQ(kScript[2], ScriptItem::Int("ClassVersion", 4));
    EXPECT_EQ(kScript.back(), ScriptItem::Comment("/GUIImage"));
    for (const ScriptItem& rkItem : kScript)
    {
        EXPECT_NE(rkItem.kTag, "StretchBlit");
    }

    // The reader gets the items from ClassVersion up to the last closing comment, which is what
    // ReadFromStream consumes, as AtEnd confirms.
    CScriptedStreamReader kReader(Script_t(kScript.begin() + 2, kScript.end() - 1));
    CGUIImage kCopy;
    kCopy.ReadFromStream();
    EXPECT_TRUE(kReader.AtEnd());
    CScriptedStreamWriter kWriterAgain;
    kCopy.WriteToStream(true);
    // Writing the copy again must give the same script, so every written field survives the round
    // trip.
    EXPECT_EQ(kWriterAgain.GetScript(), kScript);
}

} // namespace
