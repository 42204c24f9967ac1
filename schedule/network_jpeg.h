#pragma once
// The network window's two pictures ("Buat file jpg"): the diagram, with the
// project's work written above it (the picture as wide as that title), and its list of activities
// ("Keterangan:", one line "K<number> = <Uraian>" each), both white JPEG
// pictures in pixels at 96 dpi.
//
//   SaveNetworkJpegs(Form32, shown);   // save dialog, then <name>.jpg and <name>_1.jpg, with the bar
//   TNetworkJpegSizes s = WriteNetworkJpegs(diagramPath, legendPath, shown);
//
// What is drawn is the window's finished drawing (TShownNetwork): the
// pictures never lay the diagram out again. Both pictures are drawn in bands
// of rows straight into the encoder, each band only what reaches into it,
// and every file replaces its old one only once all the pictures are whole.
// Inside a run with the progress bar (platform/work_progress.h) every band
// drawn and every band encoded is a step: "Batal" or Esc stops the save at
// the next one (WorkStopped passes through) with every old file as it was.
// No message is shown; a picture that cannot be written throws
// std::runtime_error with the text for the user.
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/records.h"

class PrintCanvas;
class QWidget;
struct TDiagramMetrics;
struct TNetworkDrawing;

QString NetworkJpgDefaultName();   // the project code + " jalur kritis.jpg"
QString NetworkJpgSaveTitle();
// The list's file: "_1" before the last four characters ("x.jpg" -> "x_1.jpg").
QString NetworkLegendName(const QString& diagramName);

// One of several pictures of a diagram or list too large for one: the number after a
// blank before the last four characters ("x.jpg", 2 -> "x 2.jpg").
QString NetworkPictureName(const QString& diagramName, int number);

// The network as the window shows it, kept with its drawing: the events as
// they were placed for it (x in Durasi, y in Mulai) and the activities it
// drew, so that a print or a new computation meanwhile (which place the
// events again) changes neither picture.
struct TShownNetwork {
    const TNetworkDrawing* drawing = nullptr;
    std::vector<TVorb> events;      // NetworkEvents, sorted and placed
    std::vector<TVorb> activities;  // KegiatanList
    int32_t rows = 1;               // NetworkRows
    bool moved = false;             // moved up or left (MoveDiagramToTopLeft): the picture ends where the drawing does
    int dpi = 96;                   // its texts were measured at
};

// A diagram too large for one picture (65,500 pixels across or down) is
// drawn smaller, down to the size at which its labels are as small as the
// smallest printed label (6 of 11 points); still too large, it is cut into
// several pictures of at most that size, across then down, named
// NetworkPictureName(diagramPath, 1, 2, ...): `diagram` is then the size of
// the whole, `diagramPictures` how many there are. A list too long for one
// picture (3,272 activities and more) is cut between its lines into
// pictures of at most 65,500 rows, named NetworkPictureName(legendPath, 1,
// 2, ...), the first under "Keterangan:", the others going on at their top;
// `legend` is then the size of the whole list.
struct TNetworkJpegSizes {
    QSize diagram, legend;
    int diagramPictures = 1;
    int legendPictures = 1;
};
TNetworkJpegSizes WriteNetworkJpegs(const QString& diagramPath, const QString& legendPath, const TShownNetwork& shown);
// With no window: the diagram laid out at `m` from NetworkEvents as placed,
// moved to the top left as the window moves it, then both pictures written.
TNetworkJpegSizes WriteNetworkJpegs(const QString& diagramPath, const QString& legendPath, const TDiagramMetrics& m);

// When set, is shown each picture before it is written: its size and what
// draws the whole of it on a canvas of its pixels (for checks of its layout).
extern std::function<void(const QSize& size, const std::function<void(PrintCanvas&)>& draw)> NetworkJpegDrawnHook;

// The save dialog; ".jpg" appended unless the name ends in it exactly; both
// pictures written with the progress bar over `parent`. A cancelled dialog
// writes nothing; a save stopped from the bar says that no file was written.
void SaveNetworkJpegs(QWidget* parent, const TShownNetwork& shown);
