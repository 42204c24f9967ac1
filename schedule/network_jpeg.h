#pragma once
// The network window's two pictures ("Buat file jpg"): the diagram, with the
// project's work written above it (the picture as wide as that title), and its list of activities
// ("Keterangan:", one line "K<number> = <Uraian>" each), both white JPEG
// pictures in pixels at 96 dpi.
//
//   SaveNetworkJpegs(Form32, shown.m);   // save dialog, then <name>.jpg and <name>_1.jpg
//   TNetworkJpegSizes s = WriteNetworkJpegs(diagramPath, legendPath, shown.m);
//
// The node positions are the window's: NetworkEvents placed at `m`, the
// screen values as the window drew them (a crowded diagram's rows and
// columns further apart, schedule/network_diagram.h). Both pictures are drawn in bands of
// rows straight into the encoder; a file is replaced only once it is whole.
// No message is shown; a picture that cannot be written throws
// std::runtime_error with the text for the user.
#include <QSize>
#include <QString>
#include <functional>

class PrintCanvas;
class QWidget;
struct TDiagramMetrics;

QString NetworkJpgDefaultName();   // the project code + " jalur kritis.jpg"
QString NetworkJpgSaveTitle();
// The list's file: "_1" before the last four characters ("x.jpg" -> "x_1.jpg").
QString NetworkLegendName(const QString& diagramName);

// One of several pictures of a diagram too large for one: the number after a
// blank before the last four characters ("x.jpg", 2 -> "x 2.jpg").
QString NetworkPictureName(const QString& diagramName, int number);

// A diagram too large for one picture (65,500 pixels across or down) is
// drawn smaller, down to the size at which its labels are as small as the
// smallest printed label (6 of 11 points); still too large, it is cut into
// several pictures of at most that size, across then down, named
// NetworkPictureName(diagramPath, 1, 2, ...): `diagram` is then the size of
// the whole, `diagramPictures` how many there are.
struct TNetworkJpegSizes {
    QSize diagram, legend;
    int diagramPictures = 1;
};
TNetworkJpegSizes WriteNetworkJpegs(const QString& diagramPath, const QString& legendPath, const TDiagramMetrics& m);

// When set, is shown each picture before it is written: its size and what
// draws the whole of it on a canvas of its pixels (for checks of its layout).
extern std::function<void(const QSize& size, const std::function<void(PrintCanvas&)>& draw)> NetworkJpegDrawnHook;

// The save dialog; ".jpg" appended unless the name ends in it exactly; both
// pictures written. A cancelled dialog writes nothing.
void SaveNetworkJpegs(QWidget* parent, const TDiagramMetrics& m);
