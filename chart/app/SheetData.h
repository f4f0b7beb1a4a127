// Reading the spreadsheet's copied cells into the chart model.
#pragma once

#include "chart/engine/ChartModel.h"

// The most cells a chart reads, label row and column included (the model holds 1,001 values).
inline constexpr int kMaxSheetCells = 999;

enum class SheetDataResult { Loaded, TooManyCells };

// Fills the model's counts, values, labels, maximum and minimum from pasted text: cells
// separated by TAB, rows by CR LF, no line end after the last row. The column count is taken
// from the last row; cells beyond it are ignored. Which rows and columns hold labels follows
// the model's series-in-rows and label settings; missing labels are named seriesWord plus the
// number ("Series1") and categoryWord plus the number ("Categ. 1"). A comma is the decimal
// point inside a number; labels keep their commas. A number too large to chart reads as 0. With
// more than kMaxSheetCells cells both counts become 0 and nothing else changes.
SheetDataResult ReadSheetData(const CString& pasted, ChartModel& model, const CString& seriesWord,
                              const CString& categoryWord);

// The number that a cell's text starts with ("1,5" and "1.5" give 1.5, "12 kg" gives 12), or
// 0 when it starts with none or with a number beyond kLargestChartValue ("1e400").
double LeadingNumber(const CString& cell);
