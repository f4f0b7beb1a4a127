// Graphic definitions: the list row a definition gives, the settings it applies to a chart
// model, and the definition composed back from a model.
#include "chart/app/GraphicDefinition.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Takes graphic definitions, strings made of a name, settings characters after "_QMV" and titles
// after "_QMT", through the functions that read and write them. Applying a definition changes a
// ChartModel and returns menu checks, while splitting it gives the texts and image of a list row.
// The round trip needs both results, since ComposeDefinition works from the row's name and a model
// that holds settings and titles. The last tests choose a free name and pick the definitions out
// of a longer list of entries. Models and strings are built anew in each test, so the tests can
// run in any order.
const CString kWhite = u" White ";

struct ApplyCase {
    const char16_t* definition;
    ChartType type;
    // The flags stand in the order of the second to seventh settings characters: "2011011" is type
    // 2, then 0, 1, 1, 0, 1, 1.
    int axisValues, gridLines, seriesInRows, axisTitles, seriesLabels, categLabels;
    BackgroundKind background; // with the model's background Water beforehand
};

// The last entry for an id decides, as if the checks were carried out in order. An id without an
// entry reads as unchecked.
bool Checked(const std::vector<MenuCheck>& checks, UINT id) {
    bool on = false;
    for (const MenuCheck& check : checks)
        if (check.id == id)
            on = check.checked;
    return on;
}

TEST(GraphicDefinitionTest, SettingsApplyAsTheirCharactersSay) {
    const ApplyCase cases[] = {
        // The first new graphic: Bars 3D, values, grid and titles on, columns, no labels.
        {u"Plotivanta01_QMV1110100a_QMTGraphic\u00D0Title\u00CEAxis\u00D0Y\u00D0Title\u00CAAxis"
         u"\u00D0X\u00D0Title",
         Bars3D, 1, 1, 0, 1, 0, 0, BackgroundWhite},
        // Only the type: Bars 2D, the rest as it was, the background reset to White.
        {u"A_QMV5", Bars2D, 0, 0, 1, 0, 1, 1, BackgroundWhite},
        // Seven characters keep the background.
        {u"A_QMV2011011_QMTx", Lines2D, 0, 1, 1, 0, 1, 1, BackgroundWater},
        // No titles marker: every character after the settings marker is a setting.
        {u"A_QMV3000000c", Pie, 0, 0, 0, 0, 0, 0, BackgroundRed},
        // Characters outside their sets are skipped; a background letter past "l" is White.
        {u"A_QMV9x1?1y1z_QMT", Bars3D, 0, 1, 1, 1, 1, 1, BackgroundWhite},
        {u"A_QMV8111111l_QMT", Scatter, 1, 1, 1, 1, 1, 1, BackgroundBlack},
    };
    for (const ApplyCase& c : cases) {
        SCOPED_TRACE(CString(c.definition).GetLength());
        ChartModel model;
        // The flags start as a mix of 0 and 1, so a skipped character shows up as the old value.
        // In "9x1?1y1z" the "x" leaves the axis values at 0, the following "1" turns the grid
        // lines on and the "?" leaves the series in rows at 1.
        model.m_chartType = Bars3D;
        model.m_bShowAxisValues = 0;
        model.m_bShowGridLines = 0;
        model.m_bSeriesInRows = 1;
        model.m_bShowAxisTitles = 0;
        model.m_bSeriesLabels = 1;
        model.m_bCategLabels = 1;
        model.m_background = BackgroundWater;
        auto checks = ApplyDefinitionSettings(CString(c.definition), model, kWhite);
        EXPECT_EQ(model.m_chartType, c.type);
        EXPECT_EQ(model.m_bShowAxisValues, c.axisValues);
        EXPECT_EQ(model.m_bShowGridLines, c.gridLines);
        EXPECT_EQ(model.m_bSeriesInRows, c.seriesInRows);
        EXPECT_EQ(model.m_bShowAxisTitles, c.axisTitles);
        EXPECT_EQ(model.m_bSeriesLabels, c.seriesLabels);
        EXPECT_EQ(model.m_bCategLabels, c.categLabels);
        EXPECT_EQ(model.m_background, c.background);
        // A kept background touches no background item.
        if (c.background != BackgroundWater) {
            EXPECT_TRUE(Checked(checks, ID_BACKGROUND_FIRST + c.background));
        }
        // Bars 3D is also the type set beforehand, and a skipped type character such as "9" ends
        // there too, so that result is accepted without a check of its own.
        EXPECT_TRUE(Checked(checks, TypeMenuId(c.type)) || c.type == Bars3D);
    }
}

TEST(GraphicDefinitionTest, SplitsIntoTheListRow) {
    GraphicRow first = SplitDefinitionRow(CString(u"Plotivanta01") + kNewGraphicSettings);
    EXPECT_EQ(first.name.Text(), u"Plotivanta01");
    EXPECT_EQ(first.title.Text(), u"Graphic Title");
    EXPECT_EQ(first.axisTitles.Text(), u"Axis\u00D0Y\u00D0Title\u00CAAxis\u00D0X\u00D0Title");
    EXPECT_EQ(first.image, 2);

    GraphicRow untitled = SplitDefinitionRow(CString(u"Bare_QMV4"));
    EXPECT_EQ(untitled.name.Text(), u"Bare");
    EXPECT_EQ(untitled.title.Text(), u"Graphic");
    EXPECT_EQ(untitled.axisTitles.Text(), CString(kDefaultAxisTitles).Text());
    // Type "4" gives image 5. The "x" in the next definition is no type and gives 2, the image of
    // a new graphic.
    EXPECT_EQ(untitled.image, 5);

    GraphicRow titleOnly = SplitDefinitionRow(CString(u"T_QMVx_QMTJust\u00D0this"));
    EXPECT_EQ(titleOnly.title.Text(), u"Just this");
    EXPECT_EQ(titleOnly.image, 2);
}

TEST(GraphicDefinitionTest, ComposingGivesBackWhatWasApplied) {
    const char16_t* definitions[] = {
        u"Plotivanta01_QMV1110100a_QMTGraphic\u00D0Title\u00CEAxis\u00D0Y\u00D0Title\u00CAAxis"
        u"\u00D0X\u00D0Title",
        u"Sales_QMV1111111a_QMTQuarterly\u00D0Sales\u00CEEuros\u00CAQuarter",
        u"Two_QMV6010110k_QMTTwo\u00D0words\u00CEY\u00CAX"};
    for (const char16_t* text : definitions) {
        CString definition(text);
        ChartModel model;
        ApplyDefinitionSettings(definition, model, kWhite);
        GraphicRow row = SplitDefinitionRow(definition);
        // The row's title is already in its shown form, but the axis titles are not, so those two
        // go through ShownTitle below.
        model.m_strTitle = row.title;
        int split = row.axisTitles.Find(kAxisTitleEnd);
        model.m_strAxisYTitle = ShownTitle(row.axisTitles.Left(split));
        model.m_strAxisXTitle = ShownTitle(row.axisTitles.Mid(split + 1));
        EXPECT_EQ(ComposeDefinition(row.name, model).Text(), definition.Text());
    }
    ChartModel titled;
    titled.m_strTitle = u"Two words";
    EXPECT_NE(ComposeDefinition(u"N", titled).Find(u"Two\u00D0words"), -1);
}

TEST(GraphicDefinitionTest, NewGraphicNamesSkipThoseTakenWhateverTheirCase) {
    const CString taken[] = {u"Plotivanta01_QMV1", u"plotivanta02_QMV5", u"Other_QMV1"};
    // The lower-case "plotivanta02" blocks number 02 as well, and the settings after each name
    // play no part.
    EXPECT_EQ(FreeGraphicName(taken, 3).Text(), u"Plotivanta03");
    EXPECT_EQ(FreeGraphicName(nullptr, 0).Text(), u"Plotivanta01");
}

struct CollectCase {
    const char* name;
    std::vector<std::u16string> entries;
    std::u16string preselection;
    int indexBefore;
    std::vector<std::u16string> collected;
    int indexAfter;
};

TEST(GraphicDefinitionTest, CollectsGraphicsInListOrderAndFindsThePreselectionWhateverItsCase) {
    const CollectCase cases[] = {
        {"OnlyMarked", {u"A_QMV1", u"Plain", u"x_QMVy", u"QMV"}, u"", 1, {u"A_QMV1", u"x_QMVy"}, 1},
        {"CaseBlind",
         {u"Plain", u"Plotivanta01_QMV1", u"Two_QMV5"},
         u"PLOTIVANTA01_qmv1",
         1,
         {u"Plotivanta01_QMV1", u"Two_QMV5"},
         0},
        // The new graphic's name was refused: nothing is preselected, so the list shows.
        {"Missing",
         {u"One_QMV1", u"Two_QMV5"},
         u"Plotivanta03_QMV1",
         1,
         {u"One_QMV1", u"Two_QMV5"},
         -1},
    };
    for (const CollectCase& c : cases) {
        SCOPED_TRACE(c.name);
        CString found[4];
        // Goes in as the old selection and comes out as the new one. An empty preselection leaves
        // it alone; otherwise it becomes a position among the collected graphics, not the entries:
        // Plotivanta01 is entry 1 but ends up as 0.
        int index = c.indexBefore;
        int count = CollectGraphicDefinitions(
            static_cast<int>(c.entries.size()),
            [&](int i) { return CString(std::u16string_view{c.entries[static_cast<size_t>(i)]}); },
            CString(std::u16string_view{c.preselection}), found, 4, index);
        // Must stop the test on a mismatch, because the loop below indexes the expected list by
        // count.
        ASSERT_EQ(count, static_cast<int>(c.collected.size()));
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(found[i].Text(), c.collected[static_cast<size_t>(i)]);
        EXPECT_EQ(index, c.indexAfter);
    }
}

TEST(GraphicDefinitionTest, CollectingStopsReadingOnceTheRoomIsFull) {
    int reads = 0;
    CString found[2];
    int index = -1;
    int count = CollectGraphicDefinitions(
        5,
        [&](int) {
            // Every entry counts as a graphic, so two reads fill the room of two and the other
            // three entries must stay unread.
            ++reads;
            return CString(u"G_QMV1");
        },
        CString(), found, 2, index);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(reads, 2);
}

} // namespace
