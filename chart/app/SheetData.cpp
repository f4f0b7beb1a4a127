#include "chart/app/SheetData.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

bool IsDigit(WCHAR c) {
    return c >= u'0' && c <= u'9';
}

CString Numbered(const CString& word, int number) {
    CString text;
    text.Format(u"%s%d", static_cast<LPCWSTR>(word), number);
    return text;
}

// The size of the pasted table: rows are the line ends plus one, columns the TABs of the
// last row plus one.
void CountTable(std::u16string_view text, int& rows, int& columns) {
    rows = 1;
    columns = 1;
    for (WCHAR c : text) {
        if (c == u'\n') {
            ++rows;
            columns = 1;
        } else if (c == u'\t') {
            ++columns;
        }
    }
}

struct Orientation {
    int seriesInRows;
    int seriesLabels;
    int categLabels;
};

void StoreCell(ChartModel& model, const Orientation& o, int row, int column,
               const std::u16string& text) {
    int series = o.seriesInRows ? row - o.categLabels : column - o.categLabels;
    int category = o.seriesInRows ? column - o.seriesLabels : row - o.seriesLabels;
    bool categoryLabelCell = o.categLabels && (o.seriesInRows ? row == 0 : column == 0);
    bool seriesLabelCell = o.seriesLabels && (o.seriesInRows ? column == 0 : row == 0);
    if (categoryLabelCell) {
        int index = o.seriesInRows ? column - o.seriesLabels : row - o.seriesLabels;
        if (index >= 0 && index < model.m_nCategories)
            model.SetLabel(kCategoryLabel, index, CString(text));
    }
    if (seriesLabelCell) {
        int index = o.seriesInRows ? row - o.categLabels : column - o.categLabels;
        if (index >= 0 && index < model.m_nSeries)
            model.SetLabel(kSeriesLabel, index, CString(text));
    }
    if (series < 0 || category < 0 || series >= model.m_nSeries || category >= model.m_nCategories)
        return; // a label cell, or a cell beyond the last row's columns
    model.SetValue(series, category, LeadingNumber(CString(text)));
}

} // namespace

double LeadingNumber(const CString& cell) {
    const std::u16string& text = cell.Text();
    size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    std::string number;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        number.push_back(static_cast<char>(text[i++]));
    size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) {
        number.push_back(static_cast<char>(text[i++]));
        ++digits;
    }
    // Either decimal point, so that numbers written with a decimal comma read as they mean.
    if (i < text.size() && (text[i] == u'.' || text[i] == u',')) {
        size_t fraction = 0;
        std::string part = ".";
        for (size_t k = i + 1; k < text.size() && IsDigit(text[k]); ++k, ++fraction)
            part.push_back(static_cast<char>(text[k]));
        if (digits > 0 || fraction > 0) {
            number += part;
            digits += fraction;
            i += 1 + fraction;
        }
    }
    if (digits == 0)
        return 0;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        size_t k = i + 1;
        std::string exponent = "e";
        if (k < text.size() && (text[k] == u'-' || text[k] == u'+'))
            exponent.push_back(static_cast<char>(text[k++]));
        size_t exponentDigits = 0;
        for (; k < text.size() && IsDigit(text[k]); ++k, ++exponentDigits)
            exponent.push_back(static_cast<char>(text[k]));
        if (exponentDigits > 0)
            number += exponent;
    }
    const double value = std::strtod(number.c_str(), nullptr);
    // A number beyond a double (1e400) or too large to chart reads as 0, like text: an
    // infinity or a value near the largest double would make the value scale overflow.
    if (!std::isfinite(value) || std::fabs(value) > kLargestChartValue)
        return 0;
    return value;
}

SheetDataResult ReadSheetData(const CString& pasted, ChartModel& model, const CString& seriesWord,
                              const CString& categoryWord) {
    const std::u16string& text = pasted.Text();
    model.m_nPieSeries = 0;
    int rows = 0;
    int columns = 0;
    CountTable(text, rows, columns);
    Orientation o{model.m_bSeriesInRows, model.m_bSeriesLabels, model.m_bCategLabels};
    if (static_cast<long long>(rows) * columns > kMaxSheetCells) {
        model.m_nSeries = 0;
        model.m_nCategories = 0;
        return SheetDataResult::TooManyCells;
    }
    model.m_nSeries = o.seriesInRows ? rows : columns;
    model.m_nCategories = o.seriesInRows ? columns : rows;

    // Names for the labels that the data does not carry, over the counts before the label row
    // and column are taken off.
    if (!o.categLabels)
        for (int i = 0; i < model.m_nCategories; ++i)
            model.SetLabel(kCategoryLabel, i, Numbered(categoryWord, i + 1));
    if (!o.seriesLabels)
        for (int i = 0; i < model.m_nSeries; ++i)
            model.SetLabel(kSeriesLabel, i, Numbered(seriesWord, i + 1));
    model.m_nSeries -= o.categLabels;
    model.m_nCategories -= o.seriesLabels;
    if (model.m_nSeries < 0)
        model.m_nSeries = 0;
    if (model.m_nCategories < 0)
        model.m_nCategories = 0;
    for (int i = 0; i < model.m_nSeries * model.m_nCategories; ++i)
        model.m_values[i] = 0;

    int row = 0;
    int column = 0;
    std::u16string cell;
    for (size_t i = 0; i <= text.size(); ++i) {
        WCHAR c = i < text.size() ? text[i] : u'\0';
        if (i < text.size() && c != u'\t' && c != u'\n') {
            cell.push_back(c);
            continue;
        }
        if (c == u'\n' && !cell.empty() && cell.back() == u'\r')
            cell.pop_back();
        StoreCell(model, o, row, column, cell);
        cell.clear();
        if (c == u'\t') {
            ++column;
        } else {
            ++row;
            column = 0;
        }
    }

    model.m_valueMax = 0;
    model.m_valueMin = 0;
    for (int s = 0; s < model.m_nSeries; ++s)
        for (int k = 0; k < model.m_nCategories; ++k) {
            double value = model.GetValue(s, k);
            if (value > model.m_valueMax)
                model.m_valueMax = value;
            if (value < model.m_valueMin)
                model.m_valueMin = value;
        }
    return SheetDataResult::Loaded;
}
