#include "chart/app/GraphicDefinition.h"

namespace {

// The info rows that show the stored settings; a yes/no row holds "0" for yes and "1" for no.
constexpr int kInfoSeriesInRows = 5;
constexpr int kInfoSeriesLabels = 6;
constexpr int kInfoCategLabels = 7;
constexpr int kInfoAxisTitles = 8;
constexpr int kInfoAxisValues = 9;
constexpr int kInfoGridLines = 10;
constexpr int kInfoBackground = 11;
constexpr int kSettingsCount = 8;

constexpr UINT kTypeMenuIds[] = {ID_TYPE_BARS3D,     ID_TYPE_LINES2D, ID_TYPE_PIE,
                                 ID_TYPE_LINES3D,    ID_TYPE_BARS2D,  ID_TYPE_PILEBARS3D,
                                 ID_TYPE_PILEBARS2D, ID_TYPE_SCATTER};

CString YesNoInfo(bool on) {
    return on ? CString(u"0") : CString(u"1");
}

void UncheckBackgrounds(std::vector<MenuCheck>& checks) {
    for (int kind = 0; kind < kBackgroundKindCount; ++kind)
        checks.push_back({ID_BACKGROUND_FIRST + static_cast<UINT>(kind), false});
}

// One yes/no setting that checks one of two items ("1" the first, "0" the second).
void ApplyPairSetting(WCHAR ch, int& member, CString& info, UINT yesId, UINT notId,
                      std::vector<MenuCheck>& checks) {
    if (ch != u'1' && ch != u'0')
        return;
    checks.push_back({yesId, false});
    checks.push_back({notId, false});
    bool on = ch == u'1';
    member = on ? 1 : 0;
    info = YesNoInfo(on);
    checks.push_back({on ? yesId : notId, true});
}

// One yes/no setting shown by one checked item.
bool ApplyToggleSetting(WCHAR ch, int& member, CString& info, UINT id,
                        std::vector<MenuCheck>& checks) {
    if (ch != u'1' && ch != u'0')
        return false;
    bool on = ch == u'1';
    member = on ? 1 : 0;
    info = YesNoInfo(on);
    checks.push_back({id, on});
    return true;
}

} // namespace

CString StoredTitle(const CString& title) {
    CString stored = title;
    stored.Replace(u' ', kStoredSpace);
    return stored;
}

CString ShownTitle(const CString& stored) {
    CString shown = stored;
    shown.Replace(kStoredSpace, u' ');
    return shown;
}

CString DefinitionName(const CString& definition) {
    int marker = definition.Find(kSettingsMarker);
    return marker < 0 ? definition : definition.Left(marker);
}

GraphicRow SplitDefinitionRow(const CString& definition) {
    GraphicRow row;
    int settings = definition.Find(kSettingsMarker);
    int titles = definition.Find(kTitlesMarker);
    CString title = u"Graphic";
    row.axisTitles = kDefaultAxisTitles;
    if (titles >= 0) {
        CString rest = definition.Mid(titles + 4);
        int end = rest.Find(kTitleEnd);
        if (end >= 0) {
            title = rest.Left(end);
            row.axisTitles = rest.Mid(end + 1);
        } else {
            title = rest;
        }
    }
    row.name = settings < 0 ? definition : definition.Left(settings);
    row.definition = definition;
    row.title = ShownTitle(title);
    if (settings >= 0 && settings + 4 < definition.GetLength()) {
        WCHAR type = definition[settings + 4];
        if (type >= u'1' && type <= u'8')
            row.image = type - u'0' + 1;
    }
    return row;
}

std::vector<MenuCheck> ApplyDefinitionSettings(const CString& definition, ChartModel& model,
                                               const CString& whiteText) {
    std::vector<MenuCheck> checks;
    int marker = definition.Find(kSettingsMarker);
    CString rest = marker < 0 ? CString() : definition.Mid(marker + 4);
    int count = rest.Find(kTitlesMarker);
    if (count < 0)
        count = rest.GetLength();
    for (int i = 0; i < count && i < kSettingsCount; ++i) {
        WCHAR ch = rest[i];
        switch (i) {
        case 0:
            if (ch < u'1' || ch > u'8')
                break;
            for (UINT id : kTypeMenuIds)
                checks.push_back({id, false});
            model.m_chartType = static_cast<ChartType>(ch - u'0');
            model.m_savedTypeMenuId = static_cast<int>(TypeMenuId(model.m_chartType));
            checks.push_back({TypeMenuId(model.m_chartType), true});
            break;
        case 1:
            if (ApplyToggleSetting(ch, model.m_bShowAxisValues, model.m_infoSaved[kInfoAxisValues],
                                   ID_AXIS_VALUES, checks))
                model.m_axisTitleMargin = model.m_bShowAxisValues ? 10.0 : 0.0;
            break;
        case 2:
            ApplyToggleSetting(ch, model.m_bShowGridLines, model.m_infoSaved[kInfoGridLines],
                               ID_GRID_LINES, checks);
            break;
        case 3:
            ApplyPairSetting(ch, model.m_bSeriesInRows, model.m_infoSaved[kInfoSeriesInRows],
                             ID_SERIES_IN_ROWS, ID_SERIES_IN_COLUMNS, checks);
            break;
        case 4:
            if (ApplyToggleSetting(ch, model.m_bShowAxisTitles, model.m_infoSaved[kInfoAxisTitles],
                                   ID_AXIS_TITLES, checks))
                model.m_axisTitleMargin =
                    model.m_bShowAxisTitles && model.m_bShowAxisValues ? 10.0 : 0.0;
            break;
        case 5:
            ApplyPairSetting(ch, model.m_bSeriesLabels, model.m_infoSaved[kInfoSeriesLabels],
                             ID_SERIES_LABELS_YES, ID_SERIES_LABELS_NOT, checks);
            break;
        case 6:
            ApplyPairSetting(ch, model.m_bCategLabels, model.m_infoSaved[kInfoCategLabels],
                             ID_CATEG_LABELS_YES, ID_CATEG_LABELS_NOT, checks);
            break;
        default: {
            UncheckBackgrounds(checks);
            int value = ch - u'a';
            if (value < 0 || value >= kBackgroundKindCount)
                value = BackgroundWhite;
            checks.push_back({ID_BACKGROUND_FIRST + static_cast<UINT>(value), true});
            model.m_background = static_cast<BackgroundKind>(value);
            model.m_savedBackground = model.m_background;
            break;
        }
        }
    }
    // Seven characters keep the background as it was; fewer reset it.
    if (count < 7) {
        UncheckBackgrounds(checks);
        checks.push_back({ID_BACKGROUND_FIRST, true});
        model.m_infoSaved[kInfoBackground] = whiteText;
        model.m_background = BackgroundWhite;
    }
    return checks;
}

CString ComposeDefinition(const CString& name, const ChartModel& model) {
    CString settings;
    settings.Format(u"%d%d%d%d%d%d%d", static_cast<int>(model.m_chartType), model.m_bShowAxisValues,
                    model.m_bShowGridLines, model.m_bSeriesInRows, model.m_bShowAxisTitles,
                    model.m_bSeriesLabels, model.m_bCategLabels);
    CString definition = name;
    definition += kSettingsMarker;
    definition += settings;
    definition += static_cast<WCHAR>(u'a' + static_cast<int>(model.m_background));
    definition += kTitlesMarker;
    definition += StoredTitle(model.m_strTitle);
    definition += kTitleEnd;
    definition += StoredTitle(model.m_strAxisYTitle);
    definition += kAxisTitleEnd;
    definition += StoredTitle(model.m_strAxisXTitle);
    return definition;
}

CString FreeGraphicName(const CString* definitions, int count) {
    for (int n = 1;; ++n) {
        CString candidate;
        candidate.Format(u"Plotivanta%.2d", n);
        bool taken = false;
        for (int i = 0; i < count && !taken; ++i)
            taken = DefinitionName(definitions[i]).CompareNoCase(candidate) == 0;
        if (!taken)
            return candidate;
    }
}

int CollectGraphicDefinitions(int entries, const std::function<CString(int)>& readEntry,
                              const CString& preselection, CString* found, int room,
                              int& preselectIndex) {
    // A preselection that is not in the list (a name the spreadsheet refused) opens nothing,
    // so that the list shows rather than another graphic.
    if (!preselection.IsEmpty())
        preselectIndex = -1;
    int collected = 0;
    for (int i = 0; i < entries && collected < room; ++i) {
        CString text = readEntry(i);
        if (text.Find(kSettingsMarker) < 0)
            continue;
        found[collected] = text;
        if (!preselection.IsEmpty() && preselection.CompareNoCase(text) == 0)
            preselectIndex = collected;
        ++collected;
    }
    return collected;
}
