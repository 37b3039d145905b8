// The standard factory's rows for the data controls: chart, graph, plot and video come out of their
// class IDs, each ready to read its stream.
#include "tests/controls/ControlFixture.h"

#include "controls/charts/GUIChart.h"
#include "controls/charts/GUIGraph.h"
#include "controls/charts/GUIPlot.h"
#include "streaming/GUIStandardFactory.h"
#include "controls/images/GUIVideo.h"

#include <gtest/gtest.h>

#include <memory>

using namespace controltest;

namespace
{

class CDataControlFactoryTest : public CControlFixture
{
};

TEST_F(CDataControlFactoryTest, TheStandardFactoryCreatesChartsGraphsPlotsAndVideos)
{
    CGUIStandardFactory kFactory;
    std::unique_ptr<CGUIObject> pkChart(kFactory.CreateControl(GUI_CHART));
    std::unique_ptr<CGUIObject> pkGraph(kFactory.CreateControl(GUI_GRAPH));
    std::unique_ptr<CGUIObject> pkPlot(kFactory.CreateControl(GUI_PLOT));
    std::unique_ptr<CGUIObject> pkVideo(kFactory.CreateControl(GUI_VIDEO));
    EXPECT_NE(dynamic_cast<CGUIChart*>(pkChart.get()), nullptr);
    EXPECT_EQ(pkChart->GetXMLTag(), Qe_String("GUIChart"));
    EXPECT_NE(dynamic_cast<CGUIGraph*>(pkGraph.get()), nullptr);
    EXPECT_EQ(pkGraph->GetXMLTag(), Qe_String("GUIGraph"));
    EXPECT_NE(dynamic_cast<CGUIPlot*>(pkPlot.get()), nullptr);
    EXPECT_EQ(pkPlot->GetXMLTag(), Qe_String("GUIPlot"));
    EXPECT_NE(dynamic_cast<CGUIVideo*>(pkVideo.get()), nullptr);
    EXPECT_EQ(pkVideo->GetXMLTag(), Qe_String("GUIVideo"));
    // None of them takes the highlight.
    EXPECT_FALSE(pkChart->IsHighlightable());
    EXPECT_FALSE(pkGraph->IsHighlightable());
    EXPECT_FALSE(pkPlot->IsHighlightable());
    EXPECT_FALSE(pkVideo->IsHighlightable());
}

} // namespace
