#pragma once
// The time schedule as one JPEG picture ("Export" > "Penjadwalan Proyek
// (Time Schedule) ke jpg"): title, project header, one row per division and
// bill item with its weight and its bar over the weeks (the week shares
// written on it), the planned S-curve over the week area on a 0 to 100 %
// scale, the four summary rows, the frame and the signature block; lengths
// in pixels, y growing downwards.
//
//     ComputeBobotItems(); ComputeKurvaSRencana();   // first (schedule/weights.h)
//     DrawJadwalJpg(Form1);                          // save dialog, then the file
//
// What the chart shows is laid out by schedule/schedule_chart_layout.h, as
// for the printed schedule and the PDF: figures stand whole in their cells
// (a numeral too wide for its column at 6 points is turned), captions and
// descriptions wrap by the rule of core/cell_text.h; the curve's points are
// stars drawn in lines, clear of the weight column's total.
// The picture is as wide as the week area needs (at least 1560 pixels) and as
// high as what is drawn, cut into several where a JPEG file cannot hold it.
// It is drawn in bands of rows straight into the encoder, so a schedule of
// hundreds of weeks and thousands of items never needs the whole picture in
// memory. The file is replaced only once it is complete. RabDivisi and
// RabItems are left sorted by Nomor.
#include <QFont>
#include <QImage>
#include <QLine>
#include <QRect>
#include <QSize>
#include <QString>
#include <vector>


class TForm1;

// The name proposed by the save dialog: the project code + " Penjadwalan.jpg".
QString JadwalJpgDefaultName();
// `name` with ".jpg" appended unless its last four characters are exactly
// ".jpg" (letter case counts: "x.JPG" becomes "x.JPG.jpg").
QString WithJpgExtension(const QString& name);

// The save dialog, then the picture written to the chosen file with the
// progress bar over `form`; nothing happens when the dialog is cancelled.
// A save stopped from the bar ("Batal", Esc) says that no file was written
// (an old file of that name stays as it was). A file that cannot be written
// throws std::runtime_error with the message for the user. True when the
// picture was written.
bool DrawJadwalJpg(TForm1* form);

// One of several pictures too large together for one: the number after a
// blank before the last four characters ("x.jpg", 2 -> "x 2.jpg").
QString NumberedPictureName(const QString& name, int number);

// Draws the picture and writes it to `path`; returns its size. A chart
// higher than a JPEG file holds (65,500 rows: some 3,000 item lines, fewer
// where descriptions wrap) is cut between two of its rows into pictures of
// at most that height, one under the other, named NumberedPictureName(path,
// 1, 2, ...); `pictures`, where given, gets how many were written. No file
// is replaced before every picture is whole. Throws std::runtime_error when
// they cannot be written. Inside a run with the progress bar each row of
// the bill recorded, each band drawn and each band encoded is a step
// (WorkStep): stopped, WorkStopped passes through and the old files stay.
QSize WriteJadwalJpg(const QString& path, int* pictures = nullptr);
// The whole picture in memory (for small schedules: a look at the chart).
QImage RenderJadwalJpg();

// What the picture is drawn of, in pixels, for checks of its layout: every
// text in its shown form with its box (its advance wide, its font's height
// high) and every line.
struct TJadwalJpgText {
    QRect box;
    QString text;
    QFont font;
    bool turned = false;  // read upwards; the box is the turned text's
};
struct TJadwalJpgDrawing {
    QSize size;
    std::vector<TJadwalJpgText> texts;
    std::vector<QLine> lines;
};
TJadwalJpgDrawing RecordJadwalJpg();
