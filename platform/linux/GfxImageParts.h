// The parts of decoded images that the graphics wrapper blits again and again (the nine parts of a
// button's nine-patch, icons, bars), each worked out once: what a blit of the part writes, as a short
// list of steps, so that a redraw stores plain colours and copies where the part is opaque, blends only
// where it is translucent and leaves out what is transparent.
//
// A part is a source rectangle of an image drawn unscaled (at the source size) or stretched (at a size
// with the blit flags of the draw; the graphics wrapper decides which, and a stretch may come out at the
// source size, which a filtered stretch does not copy). Its plan is at most cuiMaxSteps steps in the
// part's own coordinates:
//   STEP_FILL   a rectangle of one opaque colour (one renderer fill);
//   STEP_COPY   opaque pixels copied row by row;
//   STEP_BLEND  pixels laid over the target with their alpha;
//   STEP_RUNS   the visible pixels of a rectangle whose rows differ (an icon's outline): per row, runs of
//               opaque pixels copied and runs of translucent ones blended, transparent ones left out.
// The steps read the image itself (unscaled) or a copy of the part stretched once to the drawn size,
// colour and alpha plane each stretched with the draw's flags: the copy holds exactly the samples the
// stretched blit blends, the blend of the unscaled blit is the same per-pixel mix (its row kernel and
// its mix are what blends here too), and a pixel of alpha 255 blended stores its colour exactly, as a
// copy or a fill does. So a plan draws the colours of the blit it replaces; only the spare top byte of
// an XRGB pixel that a copy or a fill stores is the image's (0xFF, the alpha it was decoded with) where
// the blend may have left another, a byte the display never shows.
//
// A part is worked out on its second draw at the same size, so that a part drawn only once (a picture
// scrolled through, a size an animation passes) costs no analysis. A stretched part whose source
// rectangle is one opaque colour is then one fill of the drawn rectangle, decided from the source alone:
// every sample of equal texels is that texel. Other stretched parts get their stretched copy, as long as
// the copies held stay within the pixel budget; the least recently drawn copies make room (and are made
// again when their part is drawn again). At most 32 parts are kept per image.
//
// Plans exist for images with a colour bitmap of 32 bits (XRGB) and an 8-bit alpha plane, drawn onto a
// target of the same format whose pixels are in memory, at full global alpha with no blit flags but
// bilinear filtering; Find answers false for everything else, which is drawn as before. The caller asks
// only about images whose pixels never change (decoded from files) and forgets a slot (ForgetSlot) when
// its image goes.
//
// Main thread only, like all drawing: the graphics wrapper calls it where images are drawn, asked about
// and unloaded, never where one is loaded (a load may run on the image prefetch thread).
#ifndef GFXIMAGEPARTS_H
#define GFXIMAGEPARTS_H

#include "base/Qe_Types.h"
#include "renderer/Vrel_Bitmap.h"

#include <vector>

class Vrel_Screen;

class CGfxImageParts
{
public:
    enum StepKind_t : Qe_UInt
    {
        STEP_FILL = 0,
        STEP_COPY = 1,
        STEP_BLEND = 2,
        STEP_RUNS = 3
    };

    // One renderer call of a plan: a rectangle of the part.
    struct Step_t
    {
        Qe_UInt uiX;
        Qe_UInt uiY;
        Qe_UInt uiWidth;
        Qe_UInt uiHeight;
        StepKind_t eKind;
        // The fill's colour (0xFFRRGGBB); unused by the other kinds.
        Vrel_ColorARGB32 clColor;
    };

    // The visible pixels of a part row by row, for STEP_RUNS: runs of opaque or of translucent pixels
    // (x from the part's left edge); the runs of row y are akRuns[auiRowStart[y]] up to
    // akRuns[auiRowStart[y + 1]].
    struct Run_t
    {
        Qe_UInt uiX;
        Qe_UInt uiWidth;
        Qe_Bool bOpaque;
    };
    struct RunTable_t
    {
        std::vector<Run_t> akRuns;
        std::vector<Qe_UInt> auiRowStart;
    };

    // What Find hands out: the bitmaps the steps read and where the part begins in them, the steps and
    // the runs of a STEP_RUNS. Valid until the next call of any other method.
    struct Plan_t
    {
        Vrel_Bitmap* pkColor;
        Vrel_Bitmap* pkAlpha;
        Qe_UInt uiX;
        Qe_UInt uiY;
        const Step_t* pkSteps;
        Qe_UInt uiStepCount;
        const RunTable_t* pkRuns;
    };

    static constexpr Qe_UInt cuiMaxSteps = 16;

    // At most uiPixelBudget pixels of stretched copies are held at a time.
    explicit CGfxImageParts(Qe_UInt uiPixelBudget);
    ~CGfxImageParts();

    // The plan of a blit of the part (the source rectangle of the image in slot uiSlot) onto pkTarget:
    // with bStretched the stretched blit's at uiDstWidth x uiDstHeight with the blit flags uiFlags,
    // else the unscaled blit's (the destination size is the source size); false when the blit is to be
    // drawn as before. pkColor and pkAlpha are the image's bitmaps, pkScreen the screen stretched
    // copies are made on.
    Qe_Bool Find(Qe_UInt uiSlot, Vrel_Bitmap* pkColor, Vrel_Bitmap* pkAlpha, Qe_UInt uiSrcX, Qe_UInt uiSrcY,
                 Qe_UInt uiSrcWidth, Qe_UInt uiSrcHeight, Qe_Bool bStretched, Qe_UInt uiDstWidth,
                 Qe_UInt uiDstHeight, Qe_UInt uiFlags, const Vrel_Bitmap* pkTarget, Vrel_Screen* pkScreen,
                 Plan_t& rkPlan);

    // Forgets everything known about the slot's image (its parts, their copies, its opacities): the
    // slot's next image starts afresh.
    void ForgetSlot(Qe_UInt uiSlot);
    // Forgets every part and releases every stretched copy.
    void Clear();
    // Whether every pixel of the rectangle of pkAlpha, the 8-bit alpha plane of the image in slot uiSlot,
    // is opaque (remembered until the slot is forgotten); false for a rectangle that is not wholly within
    // the plane.
    Qe_Bool IsOpaque(Qe_UInt uiSlot, const Vrel_Bitmap* pkAlpha, Qe_UInt uiX, Qe_UInt uiY, Qe_UInt uiWidth,
                     Qe_UInt uiHeight);

    // Pixels of stretched copies held now.
    Qe_UInt GetCachedPixels() const { return m_uiCachedPixels; }

    // Draws the plan with the part's top-left corner at (iDstX, iDstY) of pkTarget, the target Find was
    // asked for, clipped to its clip rectangle: fills, copies and blends straight into the target's
    // memory (the fills with the renderer's own run fill, the blends with its row kernel and mix), a step
    // wholly outside the clip rectangle not at all.
    static void Draw(Vrel_Bitmap* pkTarget, const Plan_t& rkPlan, Qe_Int iDstX, Qe_Int iDstY);

private:
    CGfxImageParts(const CGfxImageParts&) = delete;
    CGfxImageParts& operator=(const CGfxImageParts&) = delete;

    struct Part_t
    {
        Qe_UInt uiSrcX;
        Qe_UInt uiSrcY;
        Qe_UInt uiSrcWidth;
        Qe_UInt uiSrcHeight;
        Qe_UInt uiDstWidth;
        Qe_UInt uiDstHeight;
        Qe_UInt uiFlags;
        Qe_Bool bStretched;
        // No plan yet: drawn once only, or its copy had to make room.
        Qe_Bool bSeenOnly;
        // The stretched copy (null for unscaled parts and for one-colour parts).
        Vrel_Bitmap* pkColor;
        Vrel_Bitmap* pkAlpha;
        Qe_UInt uiLastUse;
        Qe_UInt uiStepCount;
        Step_t akSteps[cuiMaxSteps];
        RunTable_t kRuns;
    };

    // A rectangle of an image and whether it is opaque.
    struct Opacity_t
    {
        Qe_UInt uiX;
        Qe_UInt uiY;
        Qe_UInt uiWidth;
        Qe_UInt uiHeight;
        Qe_Bool bOpaque;
    };

    struct Slot_t
    {
        std::vector<Part_t> akParts;
        std::vector<Opacity_t> akOpacity;
    };

    // The slot's record, made (with those before it) on first need.
    Slot_t& SlotAt(Qe_UInt uiSlot);
    Part_t* Lookup(Slot_t& rkSlot, Qe_UInt uiSrcX, Qe_UInt uiSrcY, Qe_UInt uiSrcWidth, Qe_UInt uiSrcHeight,
                   Qe_Bool bStretched, Qe_UInt uiDstWidth, Qe_UInt uiDstHeight, Qe_UInt uiFlags);
    // Releases the part's stretched copy.
    void DropCopy(Part_t& rkPart);
    // Releases the least recently drawn copies until uiPixels more fit the budget; false when they
    // cannot fit at all.
    Qe_Bool MakeRoom(Qe_UInt uiPixels);

    std::vector<Slot_t> m_akSlots;
    Qe_UInt m_uiPixelBudget;
    Qe_UInt m_uiCachedPixels;
    Qe_UInt m_uiClock;
};

// The analysis behind the plans, open to the tests. PlanSteps: the steps (at most
// CGfxImageParts::cuiMaxSteps, in pkSteps) that draw a w x h rectangle by its 8-bit alpha plane: rows of
// equal runs of transparent, opaque and translucent pixels form bands, each run not transparent a copy or
// a blend. When that takes too many steps: with pkRuns, one STEP_RUNS over the smallest rectangle holding
// every visible pixel, its runs in *pkRuns, as long as the runs are 4 pixels long on average; else whole
// rows (copies of rows opaque between their first and last visible pixel, blends of the others); and when
// that too takes too many, one blend of the smallest rectangle holding every visible pixel. Copies of a
// single colour become fills. The count is 0 when nothing is visible.
namespace GfxImageParts
{
void PlanSteps(const Qe_UInt* puiColor, Qe_UInt uiColorPitch, const Qe_UByte* pubAlpha, Qe_UInt uiAlphaPitch,
               Qe_UInt uiWidth, Qe_UInt uiHeight, CGfxImageParts::Step_t* pkSteps, Qe_UInt& ruiCount,
               CGfxImageParts::RunTable_t* pkRuns);
// Whether every pixel of the rectangle has alpha 255 and the same colour (low 24 bits), given in
// rclColor as 0xFFRRGGBB.
Qe_Bool IsOneOpaqueColor(const Qe_UInt* puiColor, Qe_UInt uiColorPitch, const Qe_UByte* pubAlpha,
                         Qe_UInt uiAlphaPitch, Qe_UInt uiWidth, Qe_UInt uiHeight, Vrel_ColorARGB32& rclColor);
} // namespace GfxImageParts

#endif // GFXIMAGEPARTS_H
