#include "UiThread.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace testing_user;

namespace {

HWND coordinator = nullptr;
bool returnHome = false;

// A control that, when the window it was moved into is destroyed, moves itself back home
// during its own WM_DESTROY, as the chart program's sheet button does.
LRESULT CALLBACK HomingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Log().Add(window, message, wParam, lParam);
    if (message == WM_DESTROY && returnHome && GetParent(window) != coordinator) {
        SetParent(window, coordinator);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK RefusingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE)
        return -1;
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK CustomTextProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETTEXT) {
        auto* buffer = reinterpret_cast<LPWSTR>(lParam);
        const char16_t text[] = u"from proc";
        size_t n = std::min<size_t>(wParam - 1, 9);
        std::copy_n(text, n, buffer);
        buffer[n] = 0;
        return static_cast<LRESULT>(n);
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND Top(LPCWSTR cls, LPCWSTR caption, DWORD style = 0, DWORD exStyle = 0) {
    return CreateWindowExW(exStyle, cls, caption, style, 0, 0, 50, 50, nullptr, nullptr, nullptr,
                           nullptr);
}

HWND Child(HWND parent, LPCWSTR cls, int id, RECT r = {0, 0, 10, 10}, DWORD style = 0) {
    return CreateWindowExW(0, cls, u"", WS_CHILD | style, r.left, r.top, r.right - r.left,
                           r.bottom - r.top, parent,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
}

std::vector<HWND> OurTopLevels(LPCWSTR cls) {
    struct Ctx {
        LPCWSTR cls;
        std::vector<HWND> found;
    } ctx{cls, {}};
    EnumWindows(
        [](HWND w, LPARAM p) {
            auto* c = reinterpret_cast<Ctx*>(p);
            WCHAR name[64];
            GetClassNameW(w, name, 64);
            if (std::u16string(name) == c->cls)
                c->found.push_back(w);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&ctx));
    return ctx.found;
}

class WindowTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureClass(u"TreeLog", LoggingProc, 12);
        EnsureClass(u"TreeHoming", HomingProc);
        EnsureClass(u"TreeRefusing", RefusingProc);
        EnsureClass(u"TreeText", CustomTextProc);
        Log().Clear();
        baseline_ = hh::WindowCount();
    }
    void TearDown() override { EXPECT_EQ(hh::WindowCount(), baseline_); }
    size_t baseline_ = 0;
};

} // namespace

TEST_F(WindowTreeTest, FindWindowTellsCaptionsApartByTrailingSpaces) {
    const char16_t* captions[] = {u"Pocket Excel   ", u"Pocket Excel", u"Pocket Excel "};
    HWND windows[3];
    for (int i = 0; i < 3; ++i)
        windows[i] = Top(u"TreeLog", captions[i]);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(FindWindowW(u"TreeLog", captions[i]), windows[i]) << i;
        EXPECT_EQ(FindWindowW(u"treelog", captions[i]), windows[i]) << "class case " << i;
    }
    EXPECT_EQ(FindWindowW(u"TreeLog", u"Pocket excel"), nullptr);
    EXPECT_EQ(FindWindowW(u"TreeLog", u"Pocket Excel  "), nullptr);
    EXPECT_EQ(FindWindowW(u"OtherClass", u"Pocket Excel"), nullptr);
    // No caption given: the first of the class in z-order, the last created.
    EXPECT_EQ(FindWindowW(u"TreeLog", nullptr), windows[2]);
    for (HWND w : windows)
        DestroyWindow(w);
}

TEST_F(WindowTreeTest, EnumWindowsFollowsZOrderWithTheTopmostLayerFirstAndStops) {
    HWND a = Top(u"TreeLog", u"a");
    HWND b = Top(u"TreeLog", u"b");
    HWND t = Top(u"TreeLog", u"t", 0, WS_EX_TOPMOST);
    HWND c = Top(u"TreeLog", u"c");
    // New windows come first; a topmost window stays in front of later ordinary ones.
    EXPECT_EQ(OurTopLevels(u"TreeLog"), (std::vector<HWND>{t, c, b, a}));
    SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(OurTopLevels(u"TreeLog"), (std::vector<HWND>{t, a, c, b}));
    SetWindowPos(b, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(OurTopLevels(u"TreeLog"), (std::vector<HWND>{b, t, a, c}));
    SetWindowPos(b, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(OurTopLevels(u"TreeLog"), (std::vector<HWND>{t, b, a, c}));
    SetWindowPos(t, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(OurTopLevels(u"TreeLog"), (std::vector<HWND>{t, b, a, c})) << "layer kept";
    SetWindowPos(b, a, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(OurTopLevels(u"TreeLog"), (std::vector<HWND>{t, a, b, c}));
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
    EXPECT_EQ(GetWindow(b, GW_HWNDPREV), a);

    // Stopping: the callback answers FALSE at the second window it sees.
    int seen = 0;
    BOOL finished = EnumWindows(
        [](HWND, LPARAM p) {
            int& n = *reinterpret_cast<int*>(p);
            return ++n < 2 ? TRUE : FALSE;
        },
        reinterpret_cast<LPARAM>(&seen));
    EXPECT_FALSE(finished);
    EXPECT_EQ(seen, 2);
    for (HWND w : {a, b, c, t})
        DestroyWindow(w);
}

TEST_F(WindowTreeTest, ChildrenKeepCreationOrderAndAreFoundById) {
    HWND parent = Top(u"TreeLog", u"parent");
    HWND c1 = Child(parent, u"TreeLog", 101);
    HWND c2 = Child(parent, u"TreeLog", 102);
    HWND c3 = Child(parent, u"TreeLog", 103);
    HWND g = Child(c2, u"TreeLog", 201);
    EXPECT_EQ(GetWindow(parent, GW_CHILD), c1);
    EXPECT_EQ(GetWindow(c1, GW_HWNDNEXT), c2);
    EXPECT_EQ(GetWindow(c3, GW_HWNDNEXT), nullptr);
    EXPECT_EQ(GetWindow(c2, GW_HWNDFIRST), c1);
    EXPECT_EQ(GetWindow(c1, GW_HWNDLAST), c3);
    EXPECT_EQ(GetDlgItem(parent, 103), c3);
    EXPECT_EQ(GetDlgItem(parent, 201), nullptr) << "only direct children";
    EXPECT_EQ(GetDlgCtrlID(g), 201);
    EXPECT_EQ(GetParent(g), c2);
    EXPECT_TRUE(IsChild(parent, g));
    EXPECT_FALSE(IsChild(c1, g));
    std::vector<HWND> all;
    EnumChildWindows(
        parent,
        [](HWND w, LPARAM p) {
            reinterpret_cast<std::vector<HWND>*>(p)->push_back(w);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&all));
    EXPECT_EQ(all, (std::vector<HWND>{c1, c2, g, c3}));
    DestroyWindow(parent);
    // WM_DESTROY reaches the parent first, then each child before its own children.
    std::vector<HWND> order;
    for (auto& r : Log().Of(WM_DESTROY))
        order.push_back(r.window);
    EXPECT_EQ(order, (std::vector<HWND>{parent, c1, c2, g, c3}));
    for (HWND w : {parent, c1, c2, c3, g})
        EXPECT_FALSE(IsWindow(w));
}

TEST_F(WindowTreeTest, OwnerAndParentOfTopLevelWindows) {
    HWND owner = Top(u"TreeLog", u"owner");
    HWND child = Child(owner, u"TreeLog", 5);
    // Created with a child as "parent": owned by that child's top-level window.
    HWND popup = CreateWindowExW(0, u"TreeLog", u"popup", WS_POPUP, 0, 0, 5, 5, child, nullptr,
                                 nullptr, nullptr);
    EXPECT_EQ(GetWindow(popup, GW_OWNER), owner);
    EXPECT_EQ(GetParent(popup), owner);
    EXPECT_EQ(GetParent(owner), nullptr);
    EXPECT_FALSE(IsChild(owner, popup));
    DestroyWindow(owner);
    EXPECT_FALSE(IsWindow(popup)) << "owned windows go with their owner";
}

TEST_F(WindowTreeTest, CreationRefusedByWmCreateLeavesNoWindow) {
    size_t before = hh::WindowCount();
    EXPECT_EQ(Top(u"TreeRefusing", u"no"), nullptr);
    EXPECT_EQ(hh::WindowCount(), before);
    EXPECT_EQ(Top(u"NoSuchClass", u"no"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);
    EXPECT_EQ(Child(nullptr, u"TreeLog", 1), nullptr);
}

TEST_F(WindowTreeTest, CreationSendsCreateSizeAndMoveAndDefaultsPlacement) {
    HWND w = CreateWindowExW(0, u"TreeLog", u"d", 0, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    auto all = Log().All();
    ASSERT_GE(all.size(), 3u);
    EXPECT_EQ(all[0].message, WM_CREATE);
    EXPECT_EQ(all[1].message, WM_SIZE);
    EXPECT_EQ(all[1].lParam, MAKELPARAM(240, 320));
    EXPECT_EQ(all[2].message, WM_MOVE);
    RECT r{};
    GetWindowRect(w, &r);
    EXPECT_EQ(r.right - r.left, 240);
    EXPECT_EQ(r.bottom - r.top, 320);
    DestroyWindow(w);
}

TEST_F(WindowTreeTest, DefaultPlacementCoversTheWorkArea) {
    RECT area{0, 26, 240, 320};
    ASSERT_TRUE(SystemParametersInfoW(SPI_SETWORKAREA, 0, &area, 0));
    RECT read{};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &read, 0));
    EXPECT_EQ(read.top, 26);
    HWND w = CreateWindowExW(0, u"TreeLog", u"d", 0, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    RECT r{};
    GetWindowRect(w, &r);
    EXPECT_EQ(r.top, 26);
    EXPECT_EQ(r.bottom, 320);
    EXPECT_EQ(r.right - r.left, 240);
    DestroyWindow(w);
    // Null gives the whole screen back.
    ASSERT_TRUE(SystemParametersInfoW(SPI_SETWORKAREA, 0, nullptr, 0));
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &read, 0));
    EXPECT_EQ(read.top, 0);
    EXPECT_EQ(read.bottom, 320);
}

TEST_F(WindowTreeTest, WindowTextGoesThroughTheWindowProcedure) {
    HWND plain = Top(u"TreeLog", u"first");
    WCHAR buffer[32];
    EXPECT_EQ(GetWindowTextW(plain, buffer, 32), 5);
    EXPECT_EQ(std::u16string(buffer), u"first");
    EXPECT_TRUE(SetWindowTextW(plain, u"renamed"));
    EXPECT_EQ(Log().Of(WM_SETTEXT).size(), 1u);
    EXPECT_EQ(FindWindowW(nullptr, u"renamed"), plain);
    EXPECT_EQ(GetWindowTextLengthW(plain), 7);
    EXPECT_EQ(GetWindowTextW(plain, buffer, 4), 3) << "truncated to the buffer";
    EXPECT_EQ(std::u16string(buffer), u"ren");
    HWND custom = Top(u"TreeText", u"stored");
    EXPECT_EQ(GetWindowTextW(custom, buffer, 32), 9);
    EXPECT_EQ(std::u16string(buffer), u"from proc");
    EXPECT_EQ(FindWindowW(u"TreeText", u"stored"), custom) << "lookup uses the stored caption";
    DestroyWindow(plain);
    DestroyWindow(custom);
}

TEST_F(WindowTreeTest, WindowLongsAndExtraBytes) {
    HWND w = Child(Top(u"TreeLog", u"holder"), u"TreeLog", 42, {0, 0, 1, 1}, WS_TABSTOP);
    HWND holder = GetParent(w);
    EXPECT_EQ(GetWindowLongW(w, GWL_ID), 42);
    EXPECT_EQ(GetWindowLongW(w, GWL_STYLE) & (WS_CHILD | WS_TABSTOP),
              LONG_PTR(WS_CHILD | WS_TABSTOP));
    int pointee = 0;
    auto pointer = reinterpret_cast<LONG_PTR>(&pointee);
    EXPECT_EQ(SetWindowLongW(w, GWL_USERDATA, pointer), 0);
    EXPECT_EQ(GetWindowLongW(w, GWL_USERDATA), pointer);
    // The class has 12 extra bytes: offsets 0, 4 and 8 hold values, 12 is out of range.
    for (int offset : {DWL_MSGRESULT, DWL_DLGPROC, DWL_USER})
        SetWindowLongW(w, offset, pointer + offset);
    for (int offset : {DWL_MSGRESULT, DWL_DLGPROC, DWL_USER})
        EXPECT_EQ(GetWindowLongW(w, offset), pointer + offset);
    SetLastError(0);
    EXPECT_EQ(GetWindowLongW(w, 12), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX);
    EXPECT_EQ(GetWindowLongW(w, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(&LoggingProc));
    WNDCLASSW info{};
    ASSERT_TRUE(GetClassInfoW(nullptr, u"TreeLog", &info));
    EXPECT_EQ(info.cbWndExtra, 12);
    EXPECT_EQ(info.lpfnWndProc, &LoggingProc);
    DestroyWindow(holder);
}

TEST_F(WindowTreeTest, SetParentMovesAWindowAcrossThreadsAndReturnsTheOldParent) {
    UiThread chart, sheet;
    HWND home = chart.Get([] { return Top(u"TreeLog", u"home"); });
    HWND button = chart.Get([&] { return Child(home, u"TreeHoming", 1001); });
    HWND book = sheet.Get([] { return Top(u"TreeLog", u"book"); });
    HWND pane = sheet.Get([&] { return Child(book, u"TreeLog", 7, {10, 20, 200, 200}); });
    HWND other = sheet.Get([&] { return Child(book, u"TreeLog", 8); });
    EXPECT_EQ(SetParent(button, pane), home);
    EXPECT_EQ(GetParent(button), pane);
    EXPECT_EQ(GetWindow(pane, GW_CHILD), button);
    EXPECT_EQ(GetWindow(home, GW_CHILD), nullptr);
    EXPECT_EQ(SetParent(book, button), nullptr) << "a window cannot go below its own child";
    // Still the chart thread's window.
    EXPECT_EQ(GetWindowThreadProcessId(button, nullptr), chart.id());
    EXPECT_EQ(SetParent(button, home), pane);
    sheet.Run([&] { DestroyWindow(book); });
    EXPECT_FALSE(IsWindow(other));
    chart.Run([&] { DestroyWindow(home); });
    EXPECT_FALSE(IsWindow(button));
}

struct DestroyCase {
    bool returnsHome;
    bool survives;
};

class ParentDestroyedTest : public WindowTreeTest,
                            public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(ParentDestroyedTest, AChildOfAnotherThreadGetsWmDestroyOnItsThreadOrMovesHome) {
    UiThread chart, sheet;
    coordinator = chart.Get([] { return Top(u"TreeLog", u"coordinator"); });
    HWND button = chart.Get([] { return Child(coordinator, u"TreeHoming", 1001); });
    HWND book = sheet.Get([] { return Top(u"TreeLog", u"book"); });
    HWND pane = sheet.Get([&] { return Child(book, u"TreeLog", 7); });
    SetParent(button, pane);
    returnHome = GetParam().returnsHome;
    Log().Clear();
    // Destroyed from this thread: the work happens on the sheet's thread.
    EXPECT_TRUE(DestroyWindow(book));
    EXPECT_FALSE(IsWindow(book));
    EXPECT_FALSE(IsWindow(pane));
    auto destroys = Log().Of(WM_DESTROY);
    auto toButton = std::find_if(destroys.begin(), destroys.end(),
                                 [&](const Received& r) { return r.window == button; });
    ASSERT_NE(toButton, destroys.end());
    EXPECT_EQ(toButton->threadId, chart.id()) << "WM_DESTROY runs on the child's own thread";
    auto toBook = std::find_if(destroys.begin(), destroys.end(),
                               [&](const Received& r) { return r.window == book; });
    ASSERT_NE(toBook, destroys.end());
    EXPECT_EQ(toBook->threadId, sheet.id());
    EXPECT_LT(toBook - destroys.begin(), toButton - destroys.begin());
    EXPECT_EQ(IsWindow(button) != 0, GetParam().survives);
    if (GetParam().survives) {
        EXPECT_EQ(GetParent(button), coordinator);
    }
    chart.Run([] { DestroyWindow(coordinator); });
    EXPECT_FALSE(IsWindow(button));
    returnHome = false;
}

INSTANTIATE_TEST_SUITE_P(Cases, ParentDestroyedTest,
                         ::testing::Values(DestroyCase{false, false}, DestroyCase{true, true}));

TEST_F(WindowTreeTest, DestroyingAThreadsWindowsAtItsEnd) {
    HWND kept = nullptr;
    HWND dies = nullptr;
    HWND holder = Top(u"TreeLog", u"holder"); // this thread's
    HANDLE thread = nullptr;
    hh::StartDeviceThread(
        nullptr,
        [&] {
            kept = Top(u"TreeLog", u"ending");
            dies = Child(kept, u"TreeLog", 1);
            return DWORD{0};
        },
        &thread);
    ASSERT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
    CloseHandle(thread);
    EXPECT_FALSE(IsWindow(kept));
    EXPECT_FALSE(IsWindow(dies));
    EXPECT_TRUE(IsWindow(holder));
    DestroyWindow(holder);
}
