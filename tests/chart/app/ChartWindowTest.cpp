// The chart window's commands, stylus rules, value tips, painting and export, on a chart
// window of the program's own resources made on a device program's thread. Each test body runs
// on that thread, where the window's handlers run.
#include "chart/engine/DibImage.h"
#include "chart/engine/Renderer.h"
#include "tests/chart/app/ChartWindowFixture.h"

#include <cstdlib>
#include <map>
#include <set>

namespace {

// --- Commands ------------------------------------------------------------------------------

TEST_F(ChartWindowTest, TypeChangesKeepOrDropTheUserScale) {
    // One row is one type change. scaleAfter says whether the user scale must survive it.
    // clampedAgain says that the values must have been cut to that scale anew; when it is false,
    // the clamp is not looked at.
    struct Case {
        ChartType from;
        bool userScale;
        UINT command;
        ChartType type;
        bool scaleAfter;
        bool clampedAgain;
    };
    // The scale survives only some changes: from PileBars3D to PileBars2D it stays and the 90
    // planted below must become 50, while from Bars3D to PileBars3D it goes and the value must
    // return to the saved 75.
    const Case cases[] = {
        {PileBars3D, true, ID_TYPE_PILEBARS2D, PileBars2D, true, true},
        {Bars3D, true, ID_TYPE_LINES2D, Lines2D, true, true},
        {Bars3D, true, ID_TYPE_PIE, Pie, false, false},
        {Bars3D, true, ID_TYPE_SCATTER, Scatter, false, false},
        {Bars3D, true, ID_TYPE_PILEBARS3D, PileBars3D, false, false},
        {Lines3D, true, ID_TYPE_LINES3D_POPUP, Lines3D, true, false}, // the current type again
        {Pie, false, ID_TYPE_BARS2D_POPUP, Bars2D, false, false},
    };
    // The failures are gathered by name on the window's thread and compared once after Run has
    // waited for the body, so one bad row does not hide the rows after it.
    std::vector<std::string> failures;
    Run([&](CChartDlg& dialog) {
        for (const Case& c : cases) {
            LoadSample(dialog, c.from);
            ChartModel& m = dialog.m_model;
            // The saved copy must be taken before m_values[1] is overwritten. It holds 75 there,
            // and that is how a restored value is told from the planted 90 and from the clamped
            // 50.
            for (int i = 0; i < 6; ++i)
                m.m_savedValues[i] = m.m_values[i];
            m.m_bUserScale = c.userScale ? 1 : 0;
            m.m_userMax = 50;
            m.m_userMin = 0;
            m.m_values[1] = 90; // outside the scale: a new clamp brings it to 50
            Command(dialog, c.command);
            std::string name = std::to_string(c.from) + "->" + std::to_string(c.command);
            if (m.m_chartType != c.type)
                failures.push_back(name + " type");
            if ((m.m_bUserScale == 1) != c.scaleAfter)
                failures.push_back(name + " scale");
            if (c.clampedAgain && m.m_values[1] != 50)
                failures.push_back(name + " clamp");
            // Dropping a scale that was on must bring back the saved values. The row that starts
            // without a user scale is left out, because nothing was clamped for it.
            if (!c.scaleAfter && c.userScale && m.m_values[1] != 75)
                failures.push_back(name + " values back");
            UINT item = TypeMenuId(c.type);
            // LoadSample writes m_chartType directly, without a command, so the menu mark is
            // looked at only where the command really changed the type.
            if (c.from != c.type &&
                !(dialog.m_pBarMenu->GetMenuState(item, MF_BYCOMMAND) & MF_CHECKED))
                failures.push_back(name + " check");
        }
    });
    EXPECT_EQ(failures, std::vector<std::string>{});
}

TEST_F(ChartWindowTest, OptionCommandsSetTheModelAndTheChecks) {
    Run([&](CChartDlg& dialog) {
        LoadSample(dialog, Bars3D);
        ChartModel& m = dialog.m_model;
        // The marks are read from the bar menu even when the command sent was the popup's twin
        // with another id. This shows that both ids lead to the same state and to the same mark.
        auto checked = [&](UINT id) {
            return (dialog.m_pBarMenu->GetMenuState(id, MF_BYCOMMAND) & MF_CHECKED) != 0;
        };
        // Series labels reset the pie series; category labels do not.
        m.m_nPieSeries = 1;
        Command(dialog, ID_CATEG_LABELS_YES_POPUP);
        EXPECT_EQ(m.m_bCategLabels, 1);
        EXPECT_EQ(m.m_nPieSeries, 1);
        EXPECT_TRUE(checked(ID_CATEG_LABELS_YES));
        EXPECT_FALSE(checked(ID_CATEG_LABELS_NOT));
        // The pie series is still 1 here, left so by the category command above, so the 0 that
        // follows can only come from this command.
        Command(dialog, ID_SERIES_LABELS_YES);
        EXPECT_EQ(m.m_bSeriesLabels, 1);
        EXPECT_EQ(m.m_nPieSeries, 0);
        Command(dialog, ID_SERIES_ROWS_POPUP);
        EXPECT_EQ(m.m_bSeriesInRows, 1);
        EXPECT_TRUE(checked(ID_SERIES_IN_ROWS));
        EXPECT_FALSE(checked(ID_SERIES_IN_COLUMNS));

        // Show Values with the axis titles off leaves no title margin.
        Command(dialog, ID_AXIS_TITLES);
        EXPECT_EQ(m.m_bShowAxisTitles, 0);
        EXPECT_EQ(m.m_axisTitleMargin, 0);
        // Both value commands run while the titles are off: the values end up shown, yet the
        // margin stays 0 until the titles are turned on again, which makes it 10.
        Command(dialog, ID_AXIS_VALUES);
        Command(dialog, ID_SHOW_VALUES_POPUP);
        EXPECT_EQ(m.m_bShowAxisValues, 1);
        EXPECT_EQ(m.m_axisTitleMargin, 0);
        Command(dialog, ID_SHOW_TITLES_POPUP);
        EXPECT_EQ(m.m_axisTitleMargin, 10);

        // A background's command id is the first id plus its enum value, so the ids must stay
        // consecutive and in the order of the enum.
        Command(dialog, ID_BACKGROUND_FIRST + BackgroundWater);
        EXPECT_EQ(m.m_background, BackgroundWater);
        EXPECT_TRUE(checked(ID_BACKGROUND_FIRST + BackgroundWater));
        EXPECT_FALSE(checked(ID_BACKGROUND_FIRST));

        // The zoom modes and the navigator.
        m.m_nZoom = 2;
        // The zoom level was set to 2 by hand just before, so the navigator's visibility depends
        // on the mode alone: hidden with HideAlways and shown again with Automatic at the same
        // level.
        Command(dialog, ID_ZOOM_HIDE_ALWAYS);
        EXPECT_EQ(m.m_zoomMode, HideAlways);
        EXPECT_FALSE(dialog.m_navigator.IsWindowVisible());
        EXPECT_TRUE(checked(ID_ZOOM_HIDE_ALWAYS));
        EXPECT_FALSE(checked(ID_ZOOM_SHOW_ALWAYS));
        Command(dialog, ID_ZOOM_AUTOMATIC);
        EXPECT_EQ(m.m_zoomMode, Automatic);
        EXPECT_TRUE(dialog.m_navigator.IsWindowVisible());
        EXPECT_TRUE(checked(ID_ZOOM_AUTOMATIC));
        EXPECT_FALSE(checked(ID_ZOOM_HIDE_ALWAYS));
        Command(dialog, ID_ZOOM_SHOW_ALWAYS);
        EXPECT_EQ(m.m_zoomMode, ShowAlways);
        EXPECT_TRUE(checked(ID_ZOOM_SHOW_ALWAYS));
        EXPECT_FALSE(checked(ID_ZOOM_AUTOMATIC));
    });
}

TEST_F(ChartWindowTest, LandscapeGoesToZoomZeroAndBack) {
    Run([&](CChartDlg& dialog) {
        LoadSample(dialog, Bars3D);
        ChartModel& m = dialog.m_model;
        m.m_nZoom = 2;
        m.ApplyZoomSize();
        // Writing m_nZoom directly does not go through the window's own zoom handling, so the
        // navigator is shown by hand. Without this, finding it hidden later would prove nothing.
        dialog.m_navigator.ShowWindow(SW_SHOW);
        // 80 is neither the 15 expected in landscape nor the 35 expected after the return, so both
        // checks show that the reserve was set anew and not merely kept.
        m.m_bottomReserve = 80;
        Command(dialog, ID_LANDSCAPE);
        EXPECT_EQ(m.m_bLandscape, 1);
        EXPECT_EQ(m.m_nZoom, 0);
        EXPECT_FALSE(dialog.m_navigator.IsWindowVisible());
        EXPECT_EQ(m.m_bottomReserve, 15);
        EXPECT_EQ(m.m_chartWidth, 320);
        EXPECT_EQ(m.m_chartHeight, 240);
        RECT r;
        dialog.GetWindowRect(&r);
        EXPECT_EQ(r.top, 0);
        EXPECT_EQ(r.bottom, 320);
        // The second command uses the other landscape id and switches back. The reserve becomes 35
        // and not the 80 from before, so the earlier divider position is not restored.
        Command(dialog, ID_LANDSCAPE_MENU);
        EXPECT_EQ(m.m_bLandscape, 0);
        EXPECT_EQ(m.m_bottomReserve, 35);
        EXPECT_EQ(m.m_nFullScreen, 0);
        EXPECT_EQ(m.m_chartWidth, 240);
        EXPECT_EQ(m.m_chartHeight, 250);
        dialog.GetWindowRect(&r);
        EXPECT_EQ(r.top, 26);
    });
}

// --- The stylus ----------------------------------------------------------------------------

TEST_F(ChartWindowTest, PressesOnTheStripsAndButtons) {
    struct Case {
        bool landscape;
        ChartType type;
        int x, y;
        UINT posted; // the command posted, 0 none
        // Portrait rows start at level 1, so that a step down to 0 and a step up to 2 can both be
        // seen. Landscape rows stay at the 0 which the landscape command sets.
        int zoom;    // the zoom level after
        int pieSeries;
        int panning;
    };
    // Portrait: T 20, the tool strip y 20-36; the pie line band y 236-249 (R 35).
    const Case cases[] = {
        {false, Bars3D, 16, 25, 0, 1, 0, 0}, // the edge between zoom out and zoom in
        {false, Bars3D, 20, 25, 0, 2, 0, 1}, // zoom in
        {false, Bars3D, 5, 25, 0, 0, 0, 1},  // zoom out
        {false, Bars3D, 88, 25, ID_OPEN_GRAPHIC, 1, 0, 0},
        {false, Bars3D, 56, 25, ID_LANDSCAPE, 1, 0, 0},
        {false, Bars3D, 40, 25, ID_FULL_SCREEN, 1, 0, 0},
        {false, Bars3D, 130, 25, 0, 1, 0, 0}, // between the icons and the name
        {false, Pie, 220, 240, 0, 1, 1, 0},   // next pie series
        {false, Bars3D, 230, 42, 0, 1, 0, 1}, // nothing hit: panning
        // Landscape: the buttons at the right edge go through the type cycle.
        {true, Bars3D, 230, 310, ID_LANDSCAPE, 0, 0, 0},
        {true, Bars3D, 230, 290, ID_TYPE_BARS2D, 0, 0, 0},
        {true, Bars3D, 230, 275, ID_TYPE_SCATTER, 0, 0, 0},
        {true, Scatter, 230, 290, ID_TYPE_BARS3D, 0, 0, 0},
        {true, Pie, 10, 300, 0, 0, 1, 0},
    };
    std::vector<std::string> failures;
    Run([&](CChartDlg& dialog) {
        int index = 0;
        for (const Case& c : cases) {
            LoadSample(dialog, c.type);
            ChartModel& m = dialog.m_model;
            // The command toggles, so it is sent only when the row wants the other orientation.
            // Portrait rows come first in the table, which leaves a single switch for the whole
            // run.
            if (c.landscape != (m.m_bLandscape == 1))
                Command(dialog, ID_LANDSCAPE);
            if (!c.landscape) {
                m.m_nZoom = 1;
                m.ApplyZoomSize();
            }
            m.m_nPieSeries = 0;
            dialog.m_bPanning = 0;
            // Commands left in the queue by earlier steps are thrown away here, so that the next
            // read reports only what this press posted.
            PostedCommand(dialog);
            Press(dialog, c.x, c.y);
            // PostedCommand removes the command without dispatching it. A press that posts
            // ID_LANDSCAPE or ID_FULL_SCREEN therefore does not change the window's state for the
            // rows that follow.
            UINT posted = PostedCommand(dialog);
            std::string name = "case " + std::to_string(index++);
            if (posted != c.posted)
                failures.push_back(name + " posted " + std::to_string(posted));
            if (m.m_nZoom != c.zoom)
                failures.push_back(name + " zoom " + std::to_string(m.m_nZoom));
            if (m.m_nPieSeries != c.pieSeries)
                failures.push_back(name + " pie series");
            if (dialog.m_bPanning != c.panning)
                failures.push_back(name + " panning");
            Release(dialog, c.x, c.y);
        }
    });
    EXPECT_EQ(failures, std::vector<std::string>{});
}

// Dragging the divider up by a number of pixels adds that number to the resting reserve of 35. To
// y 200 gives 250 - 200 + 35 = 85; to y 100 stops at 145 and gives 140. In full screen the stop is
// 195, which again gives 300 - 195 + 35 = 140. Ends below the resting place give 35.
TEST_F(ChartWindowTest, TheDividerStaysBetweenItsLimits) {
    struct Case {
        bool fullScreen;
        int to;
        double reserve; // m_bottomReserve after the release
    };
    // The handle sits in the bottom strip (y 250-268 at R 35) left of x 15.
    const Case cases[] = {
        {false, 200, 250 - 200 + 35},
        {false, 100, 250 - 145 + 35},
        {false, 262, 35},
        {true, 150, 300 - 195 + 35},
        {true, 320, 35},
    };
    std::vector<std::string> failures;
    Run([&](CChartDlg& dialog) {
        for (const Case& c : cases) {
            LoadSample(dialog, Bars2D);
            ChartModel& m = dialog.m_model;
            // The second full-screen row finds the mode already on from the row before, so the
            // command is sent once only. The rows outside full screen must therefore come first.
            if (c.fullScreen && !m.m_nFullScreen)
                Command(dialog, ID_FULL_SCREEN);
            m.m_bottomReserve = 35;
            // The row before leaves this at 2, the state in which a press on the handle is
            // swallowed. Without the reset, the next drag would not start.
            dialog.m_dividerDrag = 0;
            int handle = static_cast<int>(m.m_viewHeight + 40 - m.m_bottomReserve);
            Press(dialog, 5, handle);
            dialog.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, c.to));
            Release(dialog, 5, c.to);
            // The expected reserves are whole numbers, which a double holds exactly, so a plain
            // comparison is enough.
            if (m.m_bottomReserve != c.reserve)
                failures.push_back(std::to_string(c.to) + " reserve " +
                                   std::to_string(m.m_bottomReserve));
            if (dialog.m_dividerDrag != 2)
                failures.push_back(std::to_string(c.to) + " not just released");
            // A press on the handle right after the release is swallowed.
            Press(dialog, 5, handle);
            if (dialog.m_dividerDrag != 2)
                failures.push_back(std::to_string(c.to) + " second press");
            Release(dialog, 5, handle);
        }
    });
    EXPECT_EQ(failures, std::vector<std::string>{});
}

// Every tip text that a press in the chart area shows, over a grid of every other pixel.
std::set<std::u16string> TipsOverTheChart(CChartDlg& dialog) {
    // UpdateWindow paints before it returns, so the tips are asked for on a chart already drawn
    // from the current model, including fields that a test changed after LoadSample.
    dialog.Invalidate(FALSE);
    dialog.UpdateWindow();
    std::set<std::u16string> texts;
    // The grid starts below the 20 pixels at the top and has 115 rows of 120 points, 13800 in all.
    // The set keeps each text once, however many points show it.
    for (int y = 20; y < 250; y += 2)
        for (int x = 0; x < 240; x += 2) {
            CString text = dialog.ValueTipText(x, y);
            if (!text.IsEmpty())
                texts.insert(text.Text());
        }
    return texts;
}

TEST_F(ChartWindowTest, ValueTipsNameWhatIsUnderTheStylus) {
    std::map<std::string, std::set<std::u16string>> tips;
    // A marker text, so that a body which never reached the centre press is told apart from a tip
    // that was read.
    std::u16string centre = u"(none)";
    Run([&](CChartDlg& dialog) {
        const std::pair<const char*, ChartType> types[] = {
            {"bars", Bars2D}, {"stacked", PileBars3D}, {"lines", Lines2D}, {"pie", Pie}};
        for (auto [name, type] : types) {
            LoadSample(dialog, type);
            tips[name] = TipsOverTheChart(dialog);
        }
        // Scatter: X from series 0, the point set of series 1 named by its own label when the
        // range has series labels, else by the name made for the series before it.
        LoadSample(dialog, Scatter);
        dialog.m_model.m_bSeriesLabels = 1;
        tips["scatter"] = TipsOverTheChart(dialog);
        dialog.m_model.m_bSeriesLabels = 0;
        // The label of series 0 is changed as well, so that the expected Series1 shows which label
        // was used: the points still come from series 1, but the name comes from the series before
        // it.
        dialog.m_model.SetLabel(kSeriesLabel, 0, u"Series1");
        tips["scatter, generated names"] = TipsOverTheChart(dialog);

        // A press right on the pie's centre.
        LoadSample(dialog, Pie);
        dialog.Invalidate(FALSE);
        dialog.UpdateWindow();
        ChartModel& m = dialog.m_model;
        // The centre is set by hand after painting, so its place is known exactly. It is in chart
        // coordinates, while the press is in window coordinates, 20 pixels further down: chart y
        // 100 is window y 120.
        m.m_pieCenterX = 120;
        m.m_pieCenterY = 100;
        centre = dialog.ValueTipText(120, 120).Text();
    });
    const std::set<std::u16string> categories = {u"Jan", u"Feb", u"Mar"};
    // Charts with a category axis also give the bare category names as tips. The set is taken by
    // value, so the three names are added to a copy and the result is nine texts.
    auto with = [&](std::set<std::u16string> values) {
        values.insert(categories.begin(), categories.end());
        return values;
    };
    EXPECT_EQ(tips["bars"], with({u"North=40", u"North=75", u"North=20", u"South=60", u"South=-25",
                                  u"South=50"}));
    EXPECT_EQ(tips["stacked"], with({u"North=40", u"North=75", u"North=20", u"South=60",
                                     u"South=-25", u"South=50"}));
    EXPECT_EQ(tips["lines"], with({u"North=40", u"North=75", u"North=20", u"South=60", u"South=-25",
                                   u"South=50"}));
    // Each point pairs the two series at one category: Jan has 40 in series 0 and 60 in series 1,
    // hence (40 : 60).
    EXPECT_EQ(tips["scatter"],
              (std::set<std::u16string>{u"South(40 : 60)", u"South(75 : -25)", u"South(20 : 50)"}));
    EXPECT_EQ(
        tips["scatter, generated names"],
        (std::set<std::u16string>{u"Series1(40 : 60)", u"Series1(75 : -25)", u"Series1(20 : 50)"}));
    // The shares are of the sum of series 0, which is 40 + 75 + 20 = 135: 40 / 135 is 29.63%, 75 /
    // 135 is 55.56% and 20 / 135 is 14.81%.
    EXPECT_EQ(tips["pie"], (std::set<std::u16string>{u"Jan=(29.63%) 40", u"Feb=(55.56%) 75",
                                                     u"Mar=(14.81%) 20"}));
    EXPECT_EQ(centre, u"");
}

// --- Painting and export -------------------------------------------------------------------

TEST_F(ChartWindowTest, TheBottomStripAndThePieLine) {
    Run([&](CChartDlg& dialog) {
        LoadSample(dialog, Bars3D);
        dialog.Invalidate(FALSE);
        dialog.UpdateWindow();
        // At R 35 the strip is y 251 to 269 and the table view one pixel high.
        // (The screen keeps 16 bits a pixel: the colours match within its steps.)
        HDC dc = GetDC(dialog.m_hWnd);
        HDC strip = dialog.m_canvas.m_stripDC;
        // Compares red, green and blue one by one, since a COLORREF keeps them in separate bytes.
        // A difference of up to 8 passes, which is one step of a channel held in 5 bits.
        auto near = [](COLORREF a, COLORREF b) {
            for (int shift : {0, 8, 16})
                if (std::abs(static_cast<int>((a >> shift) & 0xFF) -
                             static_cast<int>((b >> shift) & 0xFF)) > 8)
                    return false;
            return true;
        };
        for (int x : {5, 100, 200}) {
            EXPECT_TRUE(near(GetPixel(dc, x, 251), GetPixel(strip, x, 0))) << x;
            EXPECT_TRUE(near(GetPixel(dc, x, 267), GetPixel(strip, x, 16))) << x;
            // The row just above must differ from the strip's first row. This fixes the strip's
            // upper edge at y 251, where a strip drawn one pixel too high would be noticed.
            EXPECT_FALSE(near(GetPixel(dc, x, 250), GetPixel(strip, x, 0))) << x;
        }
        ReleaseDC(dialog.m_hWnd, dc);
        RECT table;
        GetWindowRect(dialog.m_tableView.m_hWnd, &table);
        EXPECT_EQ(table.bottom - table.top, 1);
        ChartModel& m = dialog.m_model;
        m.m_nSeries = 15;
        m.m_nPieSeries = 11;
        m.SetLabel(kSeriesLabel, 11, u"Wool");
        // m_nPieSeries counts from 0 and the line from 1, so series 11 of 15 reads 12/15. The 6
        // characters to underline are as many as the name Wool and the two blanks after it.
        EXPECT_EQ(dialog.PieLineText().Text(), u"Wool  12/15");
        EXPECT_EQ(dialog.PieUnderlineChars(), 6);
        // Zoom 0: a pan moves nothing.
        m.m_nZoom = 0;
        dialog.m_bPanning = 1;
        m.m_tapX = 100;
        m.m_tapY = 100;
        // From the tap at (100, 100) this move would be a pan of -40 and -60 if there were
        // anything to scroll. ClampScroll is then called as well, to show that it leaves the
        // position at 0 too.
        dialog.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(60, 40));
        dialog.ClampScroll();
        EXPECT_EQ(m.m_scrollX, 0);
        EXPECT_EQ(m.m_scrollY, 0);
    });
}

TEST_F(ChartWindowTest, PicturesOfTheViews) {
    Run([&](CChartDlg& dialog) {
        // Zoom level 3 with the navigator, after a drag that started where nothing was hit.
        LoadSample(dialog, Bars2D);
        // Each press raises the zoom by one level, from 0 to 3. The release after it ends the
        // press, as a real tap would, before the next one starts.
        for (int i = 0; i < 3; ++i) {
            Press(dialog, 20, 25); // zoom in
            Release(dialog, 20, 25);
        }
        dialog.UpdateWindow();
        // The pan is set up by hand, with the tap position as its origin, so the drag does not
        // depend on what lies under the stylus. The move to (60, 90) then scrolls by 60 - 150 =
        // -90 and 90 - 150 = -60.
        dialog.m_bPanning = 1;
        dialog.m_model.m_tapX = 150;
        dialog.m_model.m_tapY = 150;
        dialog.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(60, 90));
        Release(dialog, 60, 90);
        dialog.UpdateWindow();
        // The navigator is a window of its own and is not painted by the dialog's UpdateWindow.
        // Snapshot reads the screen, so it must be painted before the picture is taken.
        dialog.m_navigator.UpdateWindow();
        EXPECT_EQ(dialog.m_model.m_nZoom, 3);
        EXPECT_EQ(dialog.m_model.m_scrollX, -90);
        EXPECT_EQ(dialog.m_model.m_scrollY, -60);
        Snapshot(dialog, "chart/app/chart_window_zoom3_panned.png");
        // Three steps out undo the three steps in, so that the next pictures are not taken at
        // level 3.
        for (int i = 0; i < 3; ++i) {
            Press(dialog, 5, 25); // zoom out
            Release(dialog, 5, 25);
        }

        LoadSample(dialog, Pie);
        Command(dialog, ID_FULL_SCREEN);
        dialog.UpdateWindow();
        Snapshot(dialog, "chart/app/chart_window_full_screen_pie.png");
        // Full screen must be left before the next picture, or the landscape command would start
        // from it.
        dialog.LeaveFullScreen();

        LoadSample(dialog, Lines3D);
        Command(dialog, ID_LANDSCAPE);
        dialog.UpdateWindow();
        Snapshot(dialog, "chart/app/chart_window_landscape.png");
    });
}

TEST_F(ChartWindowTest, ExportWritesThePathAsTyped) {
    Run(
        [&](CChartDlg& dialog) {
            LoadSample(dialog, Bars3D);
            // The command opens the Save As dialog and comes back only when that has closed. The
            // typing must therefore come from the second function, which runs on the test's thread
            // meanwhile.
            Command(dialog, ID_EXPORT_BMP);
        },
        [&] {
            ASSERT_NE(m_device->WaitForWindow(nullptr, u"Save As"), nullptr);
            // The dialog exists at this point but may still be setting itself up. Waiting for the
            // device to be idle lets the keys reach its name field.
            m_device->RunUntilIdle();
            m_device->Type(u"sales");
            m_device->Key(VK_RETURN);
        });
    // No extension is added to the name typed.
    std::filesystem::path written = m_device->Root() / "My Documents" / "sales";
    ASSERT_TRUE(std::filesystem::exists(written));
    CDibImage image;
    // The same file is named here by its path on the device, while the check above used its path
    // on the host. Loading it shows that it is a real bitmap and not just a file of that name.
    EXPECT_TRUE(image.LoadBmpFile(u"\\My Documents\\sales"));
    EXPECT_EQ(image.Header().biBitCount, 24);
}

TEST_F(ChartWindowTest, ACancelledExportWritesNothing) {
    Run(
        [&](CChartDlg& dialog) {
            LoadSample(dialog, Bars3D);
            Command(dialog, ID_EXPORT_BMP);
        },
        [&] {
            HWND box = m_device->WaitForWindow(nullptr, u"Save As");
            ASSERT_NE(box, nullptr);
            m_device->RunUntilIdle();
            // Posted and not sent, since the dialog belongs to another thread: this thread need
            // not wait until the dialog has handled it.
            PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
        });
    // SetUp has created the folder, so there is a directory to look into. Run has waited for the
    // command to end, so a file written late would be found too.
    EXPECT_TRUE(std::filesystem::is_empty(m_device->Root() / "My Documents"));
}

} // namespace

namespace {

// Waits for the chart program's exclamation box, returns its text and closes it.
std::u16string CloseProgramBox(hh::Device& device) {
    HWND box = device.WaitForWindow(nullptr, u"Plotivanta2");
    // A text that no test expects, so a box that never appears shows up as a readable mismatch in
    // the caller.
    if (!box)
        return u"(no box)";
    device.RunUntilIdle();
    std::u16string said;
    // The children of the box are its button, its message and possibly an icon, so the longest
    // text among them is taken as the message. The buffer holds 127 characters and the terminator,
    // and a longer message would be cut.
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        WCHAR text[128] = {};
        GetWindowTextW(child, text, 128);
        if (std::u16string(text).size() > said.size())
            said = text;
    }
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    return said;
}

TEST_F(ChartWindowTest, AnExportThatCannotBeWrittenIsSaid) {
    // A folder holds the name typed: the bitmap cannot take its place.
    std::filesystem::create_directories(m_device->Root() / "My Documents" / "taken");
    std::u16string said;
    Run(
        [&](CChartDlg& dialog) {
            LoadSample(dialog, Bars3D);
            Command(dialog, ID_EXPORT_BMP);
        },
        [&] {
            ASSERT_NE(m_device->WaitForWindow(nullptr, u"Save As"), nullptr);
            m_device->RunUntilIdle();
            m_device->Type(u"taken");
            m_device->Key(VK_RETURN);
            // The box holds the export command open, so it must be closed here, while the body
            // still runs. Done after Run, it would come too late: Run would wait its 30 seconds
            // and fail.
            said = CloseProgramBox(*m_device);
        });
    EXPECT_EQ(said, u"The graphic could not be written as a bitmap file.");
    // The failed export must also leave the folder as it was and not replace it with a file.
    EXPECT_TRUE(std::filesystem::is_directory(m_device->Root() / "My Documents" / "taken"));
}

TEST_F(ChartWindowTest, CopyPutsTheImageOnTheClipboardOrSaysItCouldNot) {
    bool dib = false;
    std::u16string said;
    Run([&](CChartDlg& dialog) {
        LoadSample(dialog, Bars3D);
        Command(dialog, ID_COPY_CLIPBOARD);
        // Asked inside the body, while the chart window still exists. Asking for a format does not
        // require the clipboard to be opened.
        dib = IsClipboardFormatAvailable(CF_DIB) != FALSE;
    });
    EXPECT_TRUE(dib);
    // The clipboard held open by another program: the copy fails and says so.
    ASSERT_TRUE(OpenClipboard(nullptr));
    // A second Run starts the program afresh with a new window, because InitInstance ends the
    // program after each body. The test's own thread keeps the clipboard open throughout.
    Run(
        [&](CChartDlg& dialog) {
            LoadSample(dialog, Bars3D);
            Command(dialog, ID_COPY_CLIPBOARD);
        },
        [&] { said = CloseProgramBox(*m_device); });
    // Closed only after the failing copy has ended, and before TearDown, which must open the
    // clipboard itself to empty it.
    CloseClipboard();
    EXPECT_EQ(said, u"The graphic could not be copied to the clipboard.");
}

TEST_F(ChartWindowTest, HelpStartsTheViewerOnTheContents) {
    // Starts recorded earlier are dropped, so that the count at the end covers only this test's
    // three requests.
    hh::ClearProcessStarts();
    Run([&](CChartDlg& dialog) {
        Command(dialog, ID_HELP_MENU);
        Command(dialog, ID_HELP_KEY);
        dialog.SendMessage(WM_HELP, 0, 0);
    });
    int helps = 0;
    // Run starts the chart program itself as well, so the starts are filtered by the viewer's file
    // name before they are counted.
    for (const hh::ProcessStart& start : hh::ProcessStarts())
        if (start.imagePath.find(u"PegHelp.exe") != std::u16string::npos) {
            ++helps;
            EXPECT_NE(start.commandLine.find(u"Plotivanta2.htm#MAIN_CONTENTS"),
                      std::u16string::npos);
        }
    EXPECT_EQ(helps, 3);
}

} // namespace

namespace {

TEST_F(ChartWindowTest, TheTablePopupOfTheBottomStripShowsTheViewChosen) {
    // A value that no view is expected to have, so the final check cannot pass unless the body has
    // read the model.
    int view = -1;
    bool checkedBefore = false;
    Run(
        [&](CChartDlg& dialog) {
            LoadSample(dialog, Bars3D);
            // The strip's table part, left of its middle (y 250 to 268 at R 35).
            Press(dialog, 50, 258);
            Release(dialog, 50, 258);
            // The chosen item arrives as a command once the popup has closed.
            MSG msg;
            // The body runs inside InitInstance, where no message loop is running. Without this
            // loop, the command posted by the popup would stay in the queue and the view would not
            // change.
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageW(&msg);
            view = dialog.m_model.m_tableView;
            checkedBefore =
                (dialog.m_menuPopups.GetSubMenu(0)->GetMenuState(ID_TABLE_SERIES, MF_BYCOMMAND) &
                 MF_CHECKED) != 0;
        },
        [&] {
            // The popup is found by its window class, as it has no title to look for. It is
            // operated from this thread because the chart's thread is busy with the open menu.
            HWND popup = m_device->WaitForWindow(hh::user::kPopupMenuClass, nullptr);
            ASSERT_NE(popup, nullptr);
            m_device->RunUntilIdle();
            RECT r;
            GetWindowRect(popup, &r);
            // Six items of one height: Data Sheet is the fifth.
            int item = (r.bottom - r.top) / 6;
            // Four item heights down and half of one more is the middle of the fifth item. In a
            // popup 120 high, an item is 20 high and the tap lands 90 below the top, between 80
            // and 100.
            m_device->Tap((r.left + r.right) / 2, r.top + item * 4 + item / 2);
        });
    EXPECT_EQ(view, TableDataSheet);
    // The popup's marks are set when it opens: Series was checked then.
    EXPECT_TRUE(checkedBefore);
}

} // namespace

namespace {

TEST_F(ChartWindowTest, FullScreenTakesTheScreenBackAfterASizeOrActivation) {
    std::vector<RECT> rects;
    Run([&](CChartDlg& dialog) {
        LoadSample(dialog, Bars3D);
        Command(dialog, ID_FULL_SCREEN);
        RECT r;
        // The input panel took room: the window shrank.
        dialog.MoveWindow(0, 26, 240, 280, FALSE);
        // MoveWindow delivers the size change before it returns, so the rectangle read here
        // already shows the window's answer to it.
        dialog.GetWindowRect(&r);
        rects.push_back(r);
        // Moved away without a size change, then activated again.
        dialog.SetWindowPos(nullptr, 0, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // The move above kept the size, so no size change could bring the window back. Only this
        // activation can.
        dialog.SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
        dialog.GetWindowRect(&r);
        rects.push_back(r);
        // Outside full screen neither moves it.
        dialog.LeaveFullScreen();
        dialog.MoveWindow(0, 26, 240, 200, FALSE);
        dialog.SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
        dialog.GetWindowRect(&r);
        // The third rectangle is the counterpart: outside full screen the window must stay where
        // it was put, from 26 to 26 + 200 = 226.
        rects.push_back(r);
    });
    // This one is an ASSERT because the lines below index the vector, which would be short if the
    // body had not run to its end.
    ASSERT_EQ(rects.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(rects[i].top, 0) << i;
        EXPECT_EQ(rects[i].bottom, 320) << i;
    }
    EXPECT_EQ(rects[2].top, 26);
    EXPECT_EQ(rects[2].bottom, 226);
}

} // namespace

TEST_F(ChartWindowTest, TheTableBelowTheChartPagesAndTheScaleBarSetsTheUserScale) {
    Run([&](CChartDlg& dialog) {
        LoadSample(dialog, Bars2D);
        ChartModel& m = dialog.m_model;
        // The position must be worked out before the drag, since it depends on the current
        // reserve. The drag to y 160 then opens room for the table below the chart.
        const int handle = static_cast<int>(m.m_viewHeight + 40 - m.m_bottomReserve);
        Press(dialog, 5, handle);
        dialog.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 160));
        Release(dialog, 5, 160);
        Command(dialog, ID_TABLE_DATA_SHEET);
        EXPECT_EQ(m.m_tableView, TableDataSheet);
        EXPECT_EQ(dialog.m_table.Cell(1, 0), CString(u"2011051  Jan"));
        dialog.UpdateWindow();
        dialog.m_tableView.UpdateWindow();
        Snapshot(dialog, "chart/app/chart_window_data_sheet.png");
        // One page only: a next page keeps it.
        Command(dialog, ID_TABLE_COLPAGE_NEXT);
        // Three categories fit on one page, so the page number must stay 0 and the cell must keep
        // its text.
        EXPECT_EQ(m.m_nColumnPage, 0);
        EXPECT_EQ(dialog.m_table.Cell(1, 0), CString(u"2011051  Jan"));

        Command(dialog, ID_SCALE_MENU);
        EXPECT_TRUE(dialog.m_scaleBar.IsWindowVisible());
        // The command bar is disabled while the scale bar is open and must be enabled again once
        // the change is taken, which is checked below.
        EXPECT_FALSE(dialog.m_commandBar.IsWindowEnabled());
        dialog.m_scaleBar.UpdateWindow();
        Snapshot(dialog, "chart/app/chart_window_scale_bar.png");
        // Dragging from y 50 to y 143 pulls the upper limit down. The sample's maximum is 75, so
        // the user maximum must end below it; the exact value is left open.
        dialog.m_scaleBar.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(60, 50));
        dialog.m_scaleBar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(60, 143));
        dialog.m_scaleBar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(60, 143));
        dialog.m_scaleBar.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(225, 5));
        EXPECT_EQ(PostedCommand(dialog), ID_SCALE_CHANGED);
        // PostedCommand has already taken the command off the queue, so it must be sent by hand
        // for the dialog to act on it.
        Command(dialog, ID_SCALE_CHANGED);
        EXPECT_FALSE(dialog.m_scaleBar.IsWindowVisible());
        EXPECT_TRUE(dialog.m_commandBar.IsWindowEnabled());
        EXPECT_EQ(m.m_bUserScale, 1);
        EXPECT_LT(m.m_userMax, 75);
    });
}
