#pragma once
// The time schedule as a PDF ("Export" > "Penjadwalan Proyek (Time Schedule)
// ke pdf", and the progress reports' schedules with the realised S-curve):
// title, project header, one row per division and bill item with its weight
// and its bar over the weeks, the planned S-curve (in progress mode also the
// realised one), the four summary rows and the signature block. Units are
// points (1/72 inch), y growing upwards from the bottom of the page.
//
//     // main menu (ViewMode 10)
//     OutputFileName = chosenName;  DrawJadwalPdf();
//     // progress reports (ViewMode 100): set RealisasiMingguan/Kumulatif,
//     // MingguRealisasi (-5 = the plan alone), CurWeek, TanggalMulai,
//     // ProgressTitle, then
//     DrawJadwalPdf();   // names the file itself; TempText2 := that name
//
// What the chart shows (rows, week labels and dates, shares, summary values)
// is laid out by schedule/schedule_chart_layout.h, as for the printed
// schedule and the picture: figures stand whole in their cells (a numeral
// too wide for its column at 6 points is turned), captions and descriptions
// wrap by the rule of core/cell_text.h; the curves' points are marked by
// stars and crosses drawn in lines.
// The page is sized from the drawing, not a paper size: P + 20 wide (P the
// right edge of the table) and as high as the rows need. A drawing larger
// than a PDF page may be (14400 points either way) is cut into several pages
// at row and week-column boundaries, each page showing its part of the chart
// at full size. The file is written through a temporary file that replaces
// the target only once the document is complete; a failure throws
// std::runtime_error and leaves an existing file as it was.
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/globals.h"
#include "schedule/chart_drawing.h"

QString JadwalPdfDefaultName();   // the project code + " Penjadwalan.pdf"
QString JadwalPdfSaveTitle();     // title of the save dialog

// The file name DrawJadwalPdf writes to: OutputFileName (core/globals.h)
// without a final ".pdf" (exact case), in progress mode replaced by
// ProgressOutputStem() (schedule/schedule_export.h), then ".pdf".
QString JadwalPdfFileName();

// Draws the chart and writes JadwalPdfFileName(); afterwards OutputFileName
// holds that name and, in progress mode, TempText2 the name without ".pdf".
void DrawJadwalPdf();

// ---- The same chart as the bar model of the network (schedule/network_bar_pdf.h) ----
// Main-menu mode only, with these differences: every row counted at 18
// points in the page height, the variant's title, each bar reported as it is
// drawn, and in place of the planned S-curve with its scale the variant's
// lines, drawn at the same moment (after the body, before the summary rows).
struct TJadwalPdfLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double width = 0;
    uint32_t color = 0;  // red in the lowest byte
};
struct TJadwalPdfVariant {
    QString title;
    // A bill item's bar: from x1 to x2 at height y (the middle of the bar).
    std::function<void(const TVorb& item, double x1, double x2, double y)> barDrawn;
    std::function<std::vector<TJadwalPdfLine>()> lines;
};
void DrawJadwalPdf(const TJadwalPdfVariant& variant);

// What the last DrawJadwalPdf made: each page's size in points, and the size
// of the whole chart before it was cut into pages.
struct TJadwalPdfPage {
    double width = 0, height = 0;
};
struct TJadwalPdfLayout {
    double width = 0, height = 0;
    std::vector<TJadwalPdfPage> pages;
    TChartDrawing drawing;  // page 0 is the first, y from the top of its page
};
const TJadwalPdfLayout& LastJadwalPdfLayout();
