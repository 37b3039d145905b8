// The setters of streamed float settings ignore NaN and the infinities, as the geometry setters do: the
// readers refuse such a value, so a control holding one could not be exported and read back. For every
// such setter, a control given a value that is not finite exports exactly as it did before the call,
// and that export reads back.
#include "tests/controls/ControlFixture.h"

#include "controls/buttons/GUIButton.h"
#include "controls/buttons/GUIIconButton.h"
#include "controls/charts/GUIChart.h"
#include "controls/charts/GUIGraph.h"
#include "controls/charts/GUIPlot.h"
#include "controls/containers/GUICarousel.h"
#include "controls/containers/GUICenterFocusContainer.h"
#include "controls/containers/GUIComboBox.h"
#include "controls/containers/GUIGroupContainer.h"
#include "controls/containers/GUIListItem.h"
#include "controls/containers/GUIPageContainer.h"
#include "controls/containers/GUIRepositionCompositeObject.h"
#include "controls/containers/GUIScrollView.h"
#include "controls/containers/GUISplitContainer.h"
#include "controls/containers/GUITabContainer.h"
#include "controls/containers/GUITouchScrollView.h"
#include "controls/containers/GUIWheel.h"
#include "controls/containers/GUIWheelContainer.h"
#include "controls/images/GUIGeometryObject.h"
#include "controls/images/GUIImageStack.h"
#include "controls/text/GUIBaseTextField.h"
#include "controls/text/GUIText.h"
#include "controls/values/GUIBaseSlider.h"
#include "controls/values/GUICalendar.h"
#include "controls/values/GUICircularSlider.h"
#include "controls/values/GUIClock.h"
#include "controls/values/GUIGauge.h"
#include "controls/values/GUIKnob.h"
#include "controls/values/GUIProgressBar.h"
#include "controls/values/GUIRadialProgressBar.h"
#include "controls/values/GUIRangeSlider.h"
#include "controls/values/GUISegmentBar.h"
#include "controls/values/GUISlider.h"
#include "dynamics/animations/GUIAnimation.h"
#include "dynamics/layouters/GUILayouterPercentage.h"
#include "dynamics/layouters/GUILayouterReposition.h"
#include "base/Qe_File.h"
#include "streaming/GUIFactoryManager.h"
#include "streaming/GUIStreamReaderXML.h"
#include "streaming/GUIStreamWriterXML.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace controltest;

namespace
{
// Two static helpers carry each case: ExportOf writes a control as dialog text, and Loads reads
// such text back. The test then compares the texts as plain strings.
class CStreamedFloatSettersTest : public CControlFixture
{
protected:
    // The dialog export of the object, or "failed" when it cannot be written.
    static std::string ExportOf(CGUIObject& rkObject)
    {
        CGUIStreamWriterXML kWriter;
        // A 65536-byte buffer (1 << 16) is filled with spaces, so any part the writer leaves
        // untouched is blank padding that the trim below removes.
        std::vector<char> acBuffer(1u << 16, ' ');
        // The memory file wraps the buffer in place with read and write access. The size cast is
        // exact, because 65536 fits in Qe_UInt.
        Qe_MemoryFile kFile(acBuffer.data(), static_cast<Qe_UInt>(acBuffer.size()), FS_READACCESS | FS_WRITEACCESS);
        // A false return becomes the sentinel text "failed". The test asserts against that
        // sentinel before it compares any exports.
        if (!CGUIComponentManager::GetInstance().GetResourceManager().WriteDialogToFile(&kFile, &rkObject))
        {
            return "failed";
        }
        // This copies the whole buffer, padding included, so the string length is always 65536
        // before trimming.
        std::string kText(acBuffer.begin(), acBuffer.end());
        // find_last_not_of gives the index of the last non-space, and erasing from one past it
        // drops the tail. For example, "ab  " has its last non-space at 1, so the erase starts at
        // 2 and leaves "ab". An all-space buffer gives npos, and npos + 1 wraps to 0, which clears
        // the string.
        kText.erase(kText.find_last_not_of(' ') + 1);
        return kText;
    }

    // True when the text loads as a dialog.
    static bool Loads(const std::string& kText)
    {
        // The text is copied into a mutable buffer with a terminating zero byte appended, and that
        // byte is counted in the file size passed below.
        std::vector<char> acBuffer(kText.begin(), kText.end());
        acBuffer.push_back(0);
        // Reading needs only read access.
        Qe_MemoryFile kFile(acBuffer.data(), static_cast<Qe_UInt>(acBuffer.size()), FS_READACCESS);
        CGUIStreamReaderXML kReader;
        // The unique_ptr owns the loaded dialog and deletes it when Loads returns, so repeated
        // calls keep no loaded objects.
        std::unique_ptr<CGUIObject> pkLoaded(
            CGUIComponentManager::GetInstance().GetFactoryManager().LoadDialogFromFile(&kFile));
        // Success means only that a root object came back. The loaded content is not compared with
        // the text.
        return pkLoaded != nullptr;
    }
};

// Add returns the base pointer type, so every SETTER factory lambda fits the same std::function
// signature whatever T is. It attaches a default-constructed control, which was made without a
// parent, through AddObject.
template <class T>
CGUIObject* Add(CGUICompositeObject& rkParent, T* pkObject)
{
    rkParent.AddObject(pkObject);
    return pkObject;
}

// Each row holds a name used in the failure trace, a factory that builds the control under a given
// parent, and a call that applies the value under test to that control.
struct sSetter
{
    const char* pcName;
    std::function<CGUIObject*(CGUICompositeObject&)> fnMake;
    std::function<void(CGUIObject&, Qe_Value)> fnSet;
};

// A setter call on a default-constructed T; v is the value under test.
#define SETTER(T, call)                                                                                      \
    sSetter                                                                                                  \
    {                                                                                                        \
        #T "::" #call, [](CGUICompositeObject& rkParent) { return Add(rkParent, new T()); },                 \
            [](CGUIObject& rkObject, Qe_Value v) { static_cast<T&>(rkObject).call; }                         \
    }

// The text field is built through its parent constructor at 100 by 40 with the text "Text".
// TEXT_SETTER reaches its text element through GetLabel.
CGUIObject* TextField(CGUICompositeObject& rkParent)
{
    return new CGUIBaseTextField(&rkParent, 0, 0, 100, 40, Qe_String("Text"), true, 0xFF000000);
}

// The same on a text field's text element.
#define TEXT_SETTER(call)                                                                                    \
    sSetter                                                                                                  \
    {                                                                                                        \
        "CGUIText::" #call, TextField, [](CGUIObject& rkObject, Qe_Value v)                                  \
        { static_cast<CGUIBaseTextField&>(rkObject).GetLabel()->call; }                                      \
    }

// A plain object whose percentage layouter starts with the parameters 0.1, 0.1, 0.5, 0.5. Its row
// replaces only the second parameter with the value under test.
CGUIObject* WithPercentageLayouter(CGUICompositeObject& rkParent)
{
    CGUIObject* pkObject = new CGUIObject(&rkParent, 0, 0, 10, 10);
    pkObject->SetLayouter(new CGUILayouterPercentage(pkObject, 0.1f, 0.1f, 0.5f, 0.5f));
    return pkObject;
}

// A composite whose reposition layouter aligns to the top with a gap of 2. Its rows replace the
// gap or the border.
CGUIObject* WithRepositionLayouter(CGUICompositeObject& rkParent)
{
    CGUICompositeObject* pkObject = new CGUICompositeObject(&rkParent, 0, 0, 100, 100);
    pkObject->SetLayouter(
        new CGUILayouterReposition(pkObject, CGUILayoutHelper::REPOSITION_ALIGN_TOP, 2.0f, false));
    return pkObject;
}

// Every row meets NaN, +infinity and -infinity in turn, each time on a freshly built control. The
// export after the call must equal the export before it, and the earlier export must load.
TEST_F(CStreamedFloatSettersTest, AValueThatIsNotFiniteIsIgnoredAndTheExportReadsBack)
{
    // Where a setter takes several arguments, each one gets its own row with the others fixed at
    // finite values, so that each argument position is tested separately. The export must still be
    // unchanged, so the finite companion values must leave no trace either. SetFrameMargin(v, v)
    // is the one row that passes the value under test in both positions.
    const std::vector<sSetter> akSetters{
        SETTER(CGUICarousel, SetRadius(v)),
        SETTER(CGUICarousel, SetTiltAngle(v)),
        SETTER(CGUICarousel, SetPerspectiveFactor(v)),
        SETTER(CGUICenterFocusContainer, SetFocusCenter(v, 10)),
        SETTER(CGUICenterFocusContainer, SetFocusCenter(10, v)),
        SETTER(CGUICenterFocusContainer, SetInertia(v, 3)),
        SETTER(CGUICenterFocusContainer, SetInertia(3, v)),
        SETTER(CGUIComboBox, SetFrameBorderWidth(v)),
        SETTER(CGUIGroupContainer, SetFrameMarginX(v)),
        SETTER(CGUIGroupContainer, SetFrameMarginY(v)),
        SETTER(CGUIGroupContainer, SetFrameMargin(v, v)),
        SETTER(CGUIListItem, SetIconPos(v, 1)),
        SETTER(CGUIListItem, SetIconPos(1, v)),
        SETTER(CGUIPageContainer, SetIndicatorSize(v, 4)),
        SETTER(CGUIPageContainer, SetIndicatorSize(4, v)),
        SETTER(CGUIPageContainer, SetDragDistance(v)),
        SETTER(CGUIPageContainer, SetSwipeDistance(v)),
        SETTER(CGUIPageContainer, SetOverShoot(v)),
        SETTER(CGUIRepositionCompositeObject, SetGap(v)),
        SETTER(CGUIRepositionCompositeObject, SetBorder(v)),
        SETTER(CGUIScrollView, SetScrollingInertia(v)),
        SETTER(CGUISplitContainer, SetHandlePosition(v)),
        SETTER(CGUISplitContainer, SetHandleSize(v)),
        SETTER(CGUITabContainer, SetButtonSize(v, 20)),
        SETTER(CGUITabContainer, SetButtonSize(20, v)),
        SETTER(CGUITabContainer, SetButtonMaxSize(v, 20)),
        SETTER(CGUITabContainer, SetButtonMaxSize(20, v)),
        SETTER(CGUITouchScrollView, SetDestination(CGUICommonEnums::AA_HORIZONTAL, v)),
        SETTER(CGUITouchScrollView, SetBounceBackFactor(v)),
        SETTER(CGUIWheel, SetDefaultNodeSize(v, 20)),
        SETTER(CGUIWheel, SetDefaultNodeSize(20, v)),
        SETTER(CGUIWheelContainer, SetTargetSnappingPosition(v)),
        SETTER(CGUIWheelContainer, SetMinimumDragDistance(v)),
        SETTER(CGUIWheelContainer, SetSwipeDistance(v)),
        SETTER(CGUIGeometryObject, SetThickness(v)),
        SETTER(CGUIGeometryObject, SetStartAngle(v)),
        SETTER(CGUIGeometryObject, SetEndAngle(v)),
        SETTER(CGUIGeometryObject, SetRotationAngle(v)),
        SETTER(CGUIGeometryObject, SetRingWidth(v)),
        SETTER(CGUIImageStack, SetMaximumZoomFactor(v)),
        SETTER(CGUIImageStack, SetMinimumZoomFactor(v)),
        SETTER(CGUIImageStack, SetStaticZoomFactor(v)),
        TEXT_SETTER(SetFontSpacing(v)),
        TEXT_SETTER(SetTextWidth(v)),
        TEXT_SETTER(SetTextHeight(v)),
        TEXT_SETTER(SetLineSpacing(v)),
        TEXT_SETTER(SetRelXPos(v)),
        TEXT_SETTER(SetRelYPos(v)),
        SETTER(CGUIBaseSlider, SetSliderTrackDistance(v)),
        SETTER(CGUIBaseSlider, SetSliderMinPos(v)),
        SETTER(CGUIBaseSlider, SetSliderMaxPos(v)),
        SETTER(CGUISlider, SetBackgroundMargin(v)),
        SETTER(CGUICalendar, SetDaySize(v, 20)),
        SETTER(CGUICalendar, SetDaySize(20, v)),
        SETTER(CGUICalendar, SetHeadlineHeight(v)),
        SETTER(CGUICircularSlider, SetRadius(v)),
        SETTER(CGUIClock, SetHourNeedleLength(v)),
        SETTER(CGUIClock, SetMinuteNeedleLength(v)),
        SETTER(CGUIClock, SetSecondNeedleLength(v)),
        SETTER(CGUIClock, SetHourNeedleWidth(v)),
        SETTER(CGUIClock, SetMinuteNeedleWidth(v)),
        SETTER(CGUIClock, SetSecondNeedleWidth(v)),
        SETTER(CGUIGauge, SetMinAngle(v)),
        SETTER(CGUIGauge, SetMaxAngle(v)),
        SETTER(CGUIGauge, SetNeedleLength(v)),
        SETTER(CGUIGauge, SetNeedleWidth(v)),
        SETTER(CGUIKnob, SetKnobRadius(v)),
        SETTER(CGUIKnob, SetLineWidth(v)),
        SETTER(CGUIKnob, SetLineLength(v)),
        SETTER(CGUIProgressBar, SetFullRangeSize(v)),
        SETTER(CGUIProgressBar, SetBarXPos(v)),
        SETTER(CGUIProgressBar, SetBarYPos(v)),
        SETTER(CGUIProgressBar, SetBarWidth(v)),
        SETTER(CGUIProgressBar, SetBarHeight(v)),
        SETTER(CGUIRadialProgressBar, SetStartAngle(v)),
        SETTER(CGUIRadialProgressBar, SetEndAngle(v)),
        SETTER(CGUIRadialProgressBar, SetBarWidth(v)),
        SETTER(CGUIRangeSlider, SetMargin(v, 2)),
        SETTER(CGUIRangeSlider, SetMargin(2, v)),
        SETTER(CGUISegmentBar, SetGap(v)),
        SETTER(CGUISegmentBar, SetMargin(v, 2)),
        SETTER(CGUISegmentBar, SetMargin(2, v)),
        SETTER(CGUISegmentBar, SetSegmentSize(v, 8)),
        SETTER(CGUISegmentBar, SetSegmentSize(8, v)),
        SETTER(CGUIIconButton, SetIconPos(v, 1)),
        SETTER(CGUIIconButton, SetIconPos(1, v)),
        SETTER(CGUIButton, SetBlitRect(CGUIRect(v, 0, 10, 10))),
        SETTER(CGUIButton, SetBlitRect(CGUIRect(0, v, 10, 10))),
        SETTER(CGUIButton, SetBlitRect(CGUIRect(0, 0, v, 10))),
        SETTER(CGUIButton, SetBlitRect(CGUIRect(0, 0, 10, v))),
        SETTER(CGUIChart, SetRangeY(v, 10)),
        SETTER(CGUIChart, SetRangeY(0, v)),
        SETTER(CGUIChart, SetZoomFactorX(v)),
        SETTER(CGUIChart, SetZoomFactorY(v)),
        SETTER(CGUIChart, SetAxisLineWidth(v)),
        SETTER(CGUIChart, SetDrawLineWidth(v)),
        SETTER(CGUIChart, SetScaleLength(v)),
        SETTER(CGUIChart, SetPointSize(v)),
        SETTER(CGUIChart, SetPointSelectionTolerance(v)),
        SETTER(CGUIGraph, SetScaling(v, 2)),
        SETTER(CGUIGraph, SetScaling(2, v)),
        SETTER(CGUIGraph, SetOffset(v, 2)),
        SETTER(CGUIGraph, SetOffset(2, v)),
        SETTER(CGUIGraph, SetLineWidth(v)),
        SETTER(CGUIGraph, SetHelperLineWidth(v)),
        SETTER(CGUIGraph, SetAxisLineWidth(v)),
        SETTER(CGUIPlot, SetScaling(v, 2)),
        SETTER(CGUIPlot, SetScaling(2, v)),
        SETTER(CGUIPlot, SetPadding(v, 2)),
        SETTER(CGUIPlot, SetPadding(2, v)),
        SETTER(CGUIPlot, SetLineWidth(v)),
        SETTER(CGUIPlot, SetOffset(v)),
        SETTER(CGUIPlot, SetAxisLineWidth(v)),
        sSetter{"CGUILayouterPercentage::SetLayoutParameters", WithPercentageLayouter,
                [](CGUIObject& rkObject, Qe_Value v)
                {
                    // The static_cast relies on WithPercentageLayouter having installed this
                    // layouter type; nothing checks it.
                    static_cast<CGUILayouterPercentage*>(rkObject.GetLayouter())
                        ->SetLayoutParameters(0.1f, v, 0.5f, 0.5f);
                }},
        sSetter{"CGUILayouterReposition::SetGap", WithRepositionLayouter, [](CGUIObject& rkObject, Qe_Value v)
                { static_cast<CGUILayouterReposition*>(rkObject.GetLayouter())->SetGap(v); }},
        sSetter{"CGUILayouterReposition::SetBorder", WithRepositionLayouter, [](CGUIObject& rkObject, Qe_Value v)
                { static_cast<CGUILayouterReposition*>(rkObject.GetLayouter())->SetBorder(v); }},
    };
    // The outer loop runs over the rows and the inner loop over the three values, so each row is
    // built and exported three times.
    for (const sSetter& rkSetter : akSetters)
    {
        for (const Qe_Value vValue : {NAN, INFINITY, -INFINITY})
        {
            // The trace labels any failure with the row name and the value, because the loop
            // otherwise gives no hint of which case failed.
            SCOPED_TRACE(std::string(rkSetter.pcName) + " with " + std::to_string(vValue));
            // A new parentless root for each case means no setter call carries state into the next
            // case.
            std::unique_ptr<CGUICompositeObject> pkDialog(new CGUICompositeObject(nullptr, 0, 0, 400, 300));
            CGUIObject* pkObject = rkSetter.fnMake(*pkDialog);
            // The export covers the control alone, not its surrounding root.
            const std::string kBefore = ExportOf(*pkObject);
            // ASSERT ends the test at a control that cannot be exported at all. Otherwise "failed"
            // would equal "failed" and the case would pass without checking anything.
            ASSERT_NE(kBefore, "failed");
            rkSetter.fnSet(*pkObject, vValue);
            // String equality means the setter may change no streamed attribute, not even one
            // unrelated to the value.
            EXPECT_EQ(ExportOf(*pkObject), kBefore);
            // Only the export from before the call is loaded, but the comparison above makes it
            // identical to the later export, so both are covered.
            EXPECT_TRUE(Loads(kBefore));
        }
    }
}

// The animated attribute is checked through its getters instead of a dialog export.
TEST_F(CStreamedFloatSettersTest, AnAnimatedAttributeKeepsFiniteStartAndTargetValues)
{
    CGUIAnimatedAttribute kAttribute;
    // The finite values 2 and 3 are set first, so that each rejected call has a known value to
    // keep.
    kAttribute.SetStartValue(2.0f);
    kAttribute.SetTargetValue(3.0f);
    // All three values reach the same attribute in turn, so later cases also confirm that earlier
    // calls left nothing behind.
    for (const Qe_Value vValue : {NAN, INFINITY, -INFINITY})
    {
        kAttribute.SetStartValue(vValue);
        kAttribute.SetTargetValue(vValue);
        // Exact float equality holds because 2.0f and 3.0f are exactly representable and must come
        // back unchanged. The streamed value labels the failure message.
        EXPECT_EQ(kAttribute.GetStartValue(), 2.0f) << vValue;
        EXPECT_EQ(kAttribute.GetTargetValue(), 3.0f) << vValue;
    }
}
} // namespace
