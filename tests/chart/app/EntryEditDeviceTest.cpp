// The chart window's in-place entries typed on the simulated device: the characters and
// lengths each entry takes, the checks of a new name, and titles and names that reach the
// workbook.
#include "chart/app/ChartDlgCommands.h"
#include "device/Script.h"
#include "device/Snapshot.h"
#include "platform/shell/ShellInternal.h"
#include "tests/chart/app/ChartVisitFixture.h"
#include "tests/support/GoldenImage.h"

namespace {

constexpr int kSalesRow = 1;

class EntryEditDeviceTest : public ChartVisitDeviceTest {
protected:
    HWND Edit() const { return GetDlgItem(Chart(), IDC_ENTRY_EDIT); }
    std::u16string EditText() const {
        WCHAR text[64] = {};
        GetWindowTextW(Edit(), text, 64);
        return text;
    }
    // Open means at the window's top left; a closed entry waits off the window.
    bool EntryOpen() const {
        RECT r{};
        GetWindowRect(Edit(), &r);
        POINT p{r.left, r.top};
        ScreenToClient(Chart(), &p);
        return p.x == 0 && p.y == -1;
    }
    bool CommandBarEnabled() const {
        return IsWindowEnabled(GetDlgItem(Chart(), static_cast<int>(IDC_COMMAND_BAR))) != FALSE;
    }
    // Opens the name entry and replaces its text by name.
    void TypeName(const std::u16string& name) {
        Command(Chart(), ID_EDIT_NAME);
        SendMessageW(Edit(), EM_SETSEL, 0, -1);
        device.Key(VK_BACK);
        device.Type(name);
    }
    std::string SalesLine(const std::string& name, const std::string& titles) {
        return "name A1:C3 " + name + "_QMV1111111a_QMT" + titles;
    }
    // The workbook as it was stored, with the Sales graphic's line given.
    std::string BookWith(const std::string& salesLine) {
        std::string book = kTwoGraphics;
        std::string stored = SalesLine("Sales", "Quarterly\xC3\x90Sales\xC3\x8E"
                                                "Euros\xC3\x8AQuarter");
        book.replace(book.find(stored), stored.size(), salesLine);
        return book;
    }
};

TEST_F(EntryEditDeviceTest, EachEntryTakesLettersAndDigitsUpToItsLengthAndSpacesInTitles) {
    struct Case {
        UINT open;
        const char16_t* typed;
        const char16_t* shown;
    };
    const Case cases[] = {
        // A comma, a hyphen and an accented letter are dropped; a space only in titles.
        {ID_EDIT_NAME, u",-\u00E9 a Z9", u"SalesaZ9"},
        {IDC_TITLE_LABEL, u",-\u00E9 a Z9", u"Quarterly Sales a Z9"},
        {ID_EDIT_AXIS_Y, u",-\u00E9 a Z9", u"Euros a Z9"},
        {ID_EDIT_AXIS_X, u"_\u00CA\u00D0", u"Quarter"},
        // The sixteenth character of a name, the 26th of a title and the 18th of an axis
        // title cannot be typed.
        {ID_EDIT_NAME, u"abcdefghijk", u"Salesabcdefghij"},
        {ID_EDIT_TITLE, u"abcdefghijk", u"Quarterly Salesabcdefghij"},
        {ID_EDIT_AXIS_X, u"abcdefghijk", u"Quarterabcdefghij"},
    };
    Boot(kTwoGraphics);
    OpenRow(kSalesRow);
    for (const Case& c : cases) {
        SCOPED_TRACE(hh::ToUtf8(c.typed));
        Command(Chart(), c.open);
        EXPECT_TRUE(EntryOpen());
        device.Type(c.typed);
        EXPECT_EQ(EditText(), c.shown);
    }
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(EntryEditDeviceTest, NamesThatReadAsReferencesOrAreTakenAreRefused) {
    struct Case {
        const char16_t* name;
        const char16_t* box; // nullptr: none
        bool stillOpen;
    };
    const Case cases[] = {
        {u"Q1", u"Invalid name.\nThe name looks like an Excel reference.", true},
        {u"AB3", u"Invalid name.\nThe name looks like an Excel reference.", true},
        {u"X12Y", u"Invalid name.\nThe name looks like an Excel reference.", true},
        {u"ABC1", u"Confirm the change?", false},
        {u"", u"You must enter a graphic name.", true},
        {u"Costs", u"The name is already in the list.", true},
        // Another graphic's name in other letter case is a new name.
        {u"COSTS", u"Confirm the change?", false},
        // The unchanged name closes the entry without a question.
        {u"Sales", nullptr, false},
    };
    Boot(kTwoGraphics);
    OpenRow(kSalesRow);
    AnswerYesNo(IDNO);
    size_t seen = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(hh::ToUtf8(c.name));
        TypeName(c.name);
        device.Key(VK_RETURN);
        std::vector<std::u16string> boxes = Boxes();
        std::vector<std::u16string> expected;
        if (c.box)
            expected.push_back(c.box);
        EXPECT_EQ(std::vector<std::u16string>(boxes.begin() + static_cast<long>(seen), boxes.end()),
                  expected);
        seen = boxes.size();
        EXPECT_EQ(EntryOpen(), c.stillOpen);
        EXPECT_EQ(CommandBarEnabled(), !c.stillOpen);
    }
    // A refused name leaves the entry ready for another try.
    TypeName(u"Q1");
    device.Key(VK_RETURN);
    device.Type(u"x");
    EXPECT_EQ(EditText(), u"Q1x");
    EXPECT_EQ(RowNames()[kSalesRow], u"Sales");
    EXPECT_EQ(SavedBook(), kTwoGraphics);
}

TEST_F(EntryEditDeviceTest, AConfirmedNameIsSavedInTheWorkbook) {
    Boot(kTwoGraphics);
    OpenRow(kSalesRow);
    TypeName(u"Regions2");
    device.Key(VK_RETURN);
    EXPECT_EQ(Boxes(), (std::vector<std::u16string>{u"Confirm the change?", u"Graphic Saved."}));
    EXPECT_FALSE(EntryOpen());
    EXPECT_EQ(RowNames()[kSalesRow], u"Regions2");
    EXPECT_EQ(SavedBook(), BookWith(SalesLine("Regions2", "Quarterly\xC3\x90Sales\xC3\x8E"
                                                          "Euros\xC3\x8AQuarter")));
}

TEST_F(EntryEditDeviceTest, TitlesAreTakenAtOnceAndSavedWithTheGraphic) {
    Boot(kTwoGraphics);
    OpenRow(kSalesRow);
    // A tap on the title bar of the full screen edits the title, in the entry at the top of
    // the window back below the taskbar.
    Command(Chart(), ID_FULL_SCREEN);
    device.Tap(120, 10);
    device.RunUntilIdle();
    ASSERT_TRUE(EntryOpen());
    RECT window{};
    GetWindowRect(Chart(), &window);
    EXPECT_EQ(window.top, 26);
    EXPECT_FALSE(CommandBarEnabled());
    // The input panel is up without word completion while the entry has the focus.
    SIPINFO panel{};
    panel.cbSize = sizeof panel;
    ASSERT_TRUE(SHSipInfo(SPI_GETSIPINFO, 0, &panel, 0));
    EXPECT_EQ(panel.fdwFlags & (SIPF_ON | SIPF_DISABLECOMPLETION),
              SIPF_ON | SIPF_DISABLECOMPLETION);
    device.Type(u" 2027");
    std::vector<std::uint8_t> rgb;
    int width = 0;
    int height = 0;
    hh::ReadScreenRGB(rgb, width, height);
    hh::test::ExpectMatchesGolden("chart/app/entry_title_open.png", width, height, rgb);
    device.Key(VK_RETURN);
    EXPECT_FALSE(EntryOpen());
    EXPECT_TRUE(CommandBarEnabled());
    // The panel goes down once its delay has passed; the title bar shows the new title.
    device.Advance(hh::kInputPanelDownDelayMs);
    device.RunUntilIdle();
    ASSERT_TRUE(SHSipInfo(SPI_GETSIPINFO, 0, &panel, 0));
    EXPECT_EQ(panel.fdwFlags & SIPF_ON, 0u);
    hh::ReadScreenRGB(rgb, width, height);
    hh::test::ExpectMatchesGolden("chart/app/entry_title_closed.png", width, height, rgb);

    Command(Chart(), ID_EDIT_AXIS_X);
    SendMessageW(Edit(), EM_SETSEL, 0, -1);
    device.Key(VK_BACK);
    device.Type(u"Three Months");
    device.Key(VK_RETURN);
    Command(Chart(), ID_SAVE_GRAPHIC);
    EXPECT_EQ(Boxes(), std::vector<std::u16string>{u"Graphic Saved."});
    EXPECT_EQ(SavedBook(), BookWith(SalesLine("Sales", "Quarterly\xC3\x90Sales\xC3\x90"
                                                       "2027\xC3\x8E"
                                                       "Euros\xC3\x8AThree\xC3\x90Months")));
}

} // namespace
