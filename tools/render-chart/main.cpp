// render-chart [--data FILE] [--type 1-8] [--background 0-11] [--zoom 0-3] [--landscape]
//              [--scale MIN:MAX] [--tilt N] [--pie-series N] [--no-markers] [--no-lines]
//              [--no-force-zero] [--title TEXT] [--thumbnail FILE.png] [--bmp FILE.bmp]
//              [--export-png FILE.png] [--out FILE.png]
//
// Runs RenderChart on the values of FILE (TAB-separated cells, one row per line, as the
// spreadsheet's Copy gives them; series are columns, as in a new chart) or on the sample data,
// and writes the used part of the chart canvas as PNG; the navigator image (as if the
// navigator were shown), the export bitmap as a .bmp file and the same bitmap as PNG.
#include "chart/app/resources/ChartResources.h"
#include "chart/engine/DibImage.h"
#include "chart/engine/Renderer.h"
#include "chart/engine/ZoomNavigator.h"
#include "platform/gdi/GdiInternal.h"
#include "platform/kernel/DevicePaths.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kMaxCells = 999;

struct Options {
    std::string data;
    int type = Bars3D;
    int background = BackgroundWhite;
    int zoom = 0;
    bool landscape = false;
    bool userScale = false;
    double scaleMin = 0;
    double scaleMax = 0;
    bool tiltGiven = false;
    int tilt = 0;
    int pieSeries = 0;
    bool markers = true;
    bool lines = true;
    bool forceZero = true;
    bool titleGiven = false;
    std::string title;
    std::string out;
    std::string thumbnail;
    std::string bmp;
    std::string exportPng;
};

constexpr const char* kUsage =
    "usage: render-chart [--data FILE] [--type 1-8] [--background 0-11] [--zoom 0-3] "
    "[--landscape] [--scale MIN:MAX] [--tilt N] [--pie-series N] [--no-markers] [--no-lines] "
    "[--no-force-zero] [--title TEXT] [--thumbnail FILE.png] [--bmp FILE.bmp] "
    "[--export-png FILE.png] [--out FILE.png]\n";

int Usage(const char* why) {
    std::fprintf(stderr, "render-chart: %s\n%s", why, kUsage);
    return 2;
}

bool ParseInt(const char* text, int low, int high, int& value) {
    char* end = nullptr;
    const long parsed = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || parsed < low || parsed > high)
        return false;
    value = static_cast<int>(parsed);
    return true;
}

bool ParseScale(const std::string& text, double& low, double& high) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos)
        return false;
    char* end = nullptr;
    const std::string first = text.substr(0, colon), second = text.substr(colon + 1);
    low = std::strtod(first.c_str(), &end);
    if (first.empty() || *end != '\0')
        return false;
    high = std::strtod(second.c_str(), &end);
    return !second.empty() && *end == '\0';
}

// Reads a cell as the chart program does: a comma is a decimal point, and the leading number
// of the text counts (0 when it starts with none).
double CellValue(std::string cell) {
    for (char& c : cell) {
        if (c == ',')
            c = '.';
    }
    return std::strtod(cell.c_str(), nullptr);
}

// Fills the model from TAB-separated rows: row r, column c is series c, category r.
bool LoadData(const std::string& path, ChartModel& model) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::string> cells;
        std::stringstream stream(line);
        std::string cell;
        while (std::getline(stream, cell, '\t'))
            cells.push_back(cell);
        if (line.empty() || line.back() == '\t')
            cells.emplace_back();
        rows.push_back(cells);
    }
    if (rows.empty())
        rows.push_back({""});
    // The column count comes from the last row, as the spreadsheet's copy is read.
    const int categories = static_cast<int>(rows.size());
    const int series = static_cast<int>(rows.back().size());
    if (series * categories > kMaxCells) {
        std::fprintf(stderr, "render-chart: %d cells, at most %d are charted\n",
                     series * categories, kMaxCells);
        return false;
    }
    model.m_nSeries = series;
    model.m_nCategories = categories;
    for (int i = 0; i < kMaxValues; ++i)
        model.m_values[i] = 0;
    for (int r = 0; r < categories; ++r) {
        for (int c = 0; c < series && c < static_cast<int>(rows[r].size()); ++c)
            model.SetValue(c, r, CellValue(rows[r][c]));
    }
    return true;
}

std::u16string Utf16(const std::string& text) {
    std::u16string wide;
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    if (length <= 0)
        return wide;
    wide.resize(static_cast<size_t>(length));
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide.data(), length);
    wide.pop_back();
    return wide;
}

void SetView(const Options& options, ChartModel& model) {
    model.m_chartType = static_cast<ChartType>(options.type);
    model.m_background = static_cast<BackgroundKind>(options.background);
    model.m_pieTilt = options.tilt;
    model.m_nPieSeries = options.pieSeries;
    model.m_bScatterMarkers = options.markers ? 1 : 0;
    model.m_bScatterLines = options.lines ? 1 : 0;
    model.m_bScatterForceZero = options.forceZero ? 1 : 0;
    if (options.titleGiven)
        model.m_strTitle = CString(Utf16(options.title).c_str());
    if (options.landscape) {
        model.m_bLandscape = 1;
        model.m_nZoom = 0;
        model.m_nFullScreen = 50;
        model.m_chartWidth = 320;
        model.m_chartHeight = 240;
        model.m_viewWidth = 320;
        model.m_viewHeight = 240;
        model.m_viewTop = 0;
        model.m_bottomReserve = 15;
    } else {
        model.m_nZoom = options.zoom;
        model.ApplyZoomSize();
    }
    if (!options.userScale)
        return;
    for (int i = 0; i < kMatrixCopyCount; ++i)
        model.m_savedValues[i] = model.m_values[i];
    model.m_bUserScale = 1;
    model.m_userMin = options.scaleMin;
    model.m_userMax = options.scaleMax;
    ClampValuesToScale(model);
}

bool WriteImage(HGDIOBJ dcOrBitmap, int usedWidth, int usedHeight, const std::string& path) {
    std::vector<uint8_t> rgb;
    int width = 0, height = 0;
    if (!hh::gdi::ReadPixelsRGB(dcOrBitmap, rgb, width, height) || usedWidth > width ||
        usedHeight > height)
        return false;
    std::vector<uint8_t> used;
    used.reserve(static_cast<size_t>(usedWidth) * usedHeight * 3);
    for (int y = 0; y < usedHeight; ++y) {
        const uint8_t* row = rgb.data() + (static_cast<size_t>(y) * width) * 3;
        used.insert(used.end(), row, row + usedWidth * 3);
    }
    return hh::gdi::WritePng(path, usedWidth, usedHeight, used);
}

// The .bmp file is written through the device's file calls into a device root of its own in
// a temporary folder, and then moved to the path asked for.
bool SaveBmp(CDibImage& image, const std::string& path) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "render-chart-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        return false;
    const fs::path root = pattern;
    hh::SetDeviceRoot(root);
    const bool saved = image.SaveBmpFile(u"\\chart.bmp") != FALSE;
    hh::SetDeviceRoot({});
    std::error_code error;
    if (saved) {
        fs::rename(root / "chart.bmp", path, error);
        if (error) {
            error.clear();
            fs::copy_file(root / "chart.bmp", path, fs::copy_options::overwrite_existing, error);
        }
    }
    std::error_code ignored;
    fs::remove_all(root, ignored);
    return saved && !error;
}

// The export bitmap of the drawn chart as a .bmp file and as PNG.
bool WriteExports(const Options& options, const ChartModel& model, const ChartCanvas& canvas) {
    HBITMAP bitmap = RenderExportBitmap(model, canvas);
    if (!bitmap) {
        std::fprintf(stderr, "render-chart: the export bitmap could not be made\n");
        return false;
    }
    bool ok = true;
    BITMAP description{};
    GetObjectW(bitmap, sizeof(description), &description);
    if (!options.exportPng.empty() &&
        !WriteImage(bitmap, description.bmWidth, description.bmHeight, options.exportPng)) {
        std::fprintf(stderr, "render-chart: cannot write %s\n", options.exportPng.c_str());
        ok = false;
    }
    if (!options.bmp.empty()) {
        CDibImage image;
        if (!image.CreateFromBitmap(bitmap, nullptr) || !SaveBmp(image, options.bmp)) {
            std::fprintf(stderr, "render-chart: cannot write %s\n", options.bmp.c_str());
            ok = false;
        }
    }
    DeleteObject(bitmap);
    return ok;
}

// The part of the canvas that the chart uses: the zoom level's canvas, or the turned screen.
bool WriteCanvas(const ChartModel& model, const ChartCanvas& canvas, const std::string& path) {
    const int usedWidth = model.m_bLandscape ? 240 : static_cast<int>(model.m_chartWidth);
    const int usedHeight = model.m_bLandscape ? 320 : static_cast<int>(model.m_chartHeight);
    return WriteImage(canvas.m_chartDC, usedWidth, usedHeight, path);
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (arg == "--landscape") {
            options.landscape = true;
            continue;
        }
        if (arg == "--no-markers" || arg == "--no-lines" || arg == "--no-force-zero") {
            bool& flag = arg == "--no-markers" ? options.markers
                         : arg == "--no-lines" ? options.lines
                                               : options.forceZero;
            flag = false;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            std::printf("%s", kUsage);
            std::exit(0);
        }
        if (value == nullptr)
            return Usage(("missing value after " + arg).c_str());
        ++i;
        if (arg == "--data")
            options.data = value;
        else if (arg == "--out")
            options.out = value;
        else if (arg == "--type" && ParseInt(value, 1, 8, options.type))
            continue;
        else if (arg == "--background" && ParseInt(value, 0, 11, options.background))
            continue;
        else if (arg == "--zoom" && ParseInt(value, 0, 3, options.zoom))
            continue;
        else if (arg == "--scale" && ParseScale(value, options.scaleMin, options.scaleMax))
            options.userScale = true;
        else if (arg == "--tilt" && ParseInt(value, 0, 1000, options.tilt))
            options.tiltGiven = true;
        else if (arg == "--pie-series" && ParseInt(value, 0, kMaxCells, options.pieSeries))
            continue;
        else if (arg == "--title") {
            options.title = value;
            options.titleGiven = true;
        } else if (arg == "--thumbnail")
            options.thumbnail = value;
        else if (arg == "--bmp")
            options.bmp = value;
        else if (arg == "--export-png")
            options.exportPng = value;
        else
            return Usage(("bad argument " + arg + " " + value).c_str());
    }
    if (options.out.empty() && options.thumbnail.empty() && options.bmp.empty() &&
        options.exportPng.empty())
        return Usage("nothing to write: give --out, --thumbnail, --bmp or --export-png");
    // The landscape view has no tilt slider: the program zeroes the tilt there.
    if (options.tiltGiven && options.landscape)
        return Usage("--tilt cannot be used with --landscape");

    ChartModel model;
    if (!options.data.empty() && !LoadData(options.data, model)) {
        std::fprintf(stderr, "render-chart: cannot read %s\n", options.data.c_str());
        return 1;
    }
    SetView(options, model);
    if (options.pieSeries >= model.m_nSeries)
        return Usage("--pie-series must name one of the chart's series");
    // The tilt slider reaches half the pie's height less its margins.
    const int mostTilt = static_cast<int>((model.m_chartHeight - model.m_bottomReserve - 60) / 2);
    if (options.tilt > mostTilt)
        return Usage(("--tilt is at most " + std::to_string(mostTilt) + " at this zoom").c_str());

    auto module = hh::CreateModule(u"\\Windows\\Plotivanta2.exe", ChartResources());
    // The canvas takes its colours from the chart dialog's window context: one on the screen.
    HDC screenDC = hh::gdi::CreateSurfaceDC(hh::gdi::Screen(), POINT{0, 0}, {RECT{0, 0, 240, 320}});
    int result = 0;
    {
        ChartCanvas canvas;
        // A shown navigator, for its image; it stands where the chart dialog would put it.
        CZoomNavigator navigator;
        if (!options.thumbnail.empty() &&
            navigator.CreateEx(0, WC_STATIC, nullptr, WS_POPUP | WS_VISIBLE, 132, 33, 106, 85,
                               nullptr, nullptr))
            canvas.m_pZoomNavigator = &navigator;
        if (!canvas.Create(screenDC, module->handle)) {
            std::fprintf(stderr, "render-chart: the chart canvas could not be made\n");
            result = 1;
        } else {
            model.m_bRenderNeeded = 1;
            RenderChart(model, canvas);
            if (!options.out.empty() && !WriteCanvas(model, canvas, options.out)) {
                std::fprintf(stderr, "render-chart: cannot write %s\n", options.out.c_str());
                result = 1;
            }
            if (!options.thumbnail.empty() &&
                !WriteImage(canvas.m_thumbDC, kThumbBackgroundWidth, kThumbBackgroundHeight,
                            options.thumbnail)) {
                std::fprintf(stderr, "render-chart: cannot write %s\n", options.thumbnail.c_str());
                result = 1;
            }
            if ((!options.bmp.empty() || !options.exportPng.empty()) &&
                !WriteExports(options, model, canvas))
                result = 1;
        }
        canvas.m_pZoomNavigator = nullptr;
        if (navigator.GetSafeHwnd())
            navigator.DestroyWindow();
        canvas.Release();
    }
    DeleteDC(screenDC);
    hh::ReleaseModule(module->handle);
    return result;
}
