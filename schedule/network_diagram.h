#pragma once
// The node-and-arrow drawing of the network (schedule/network.h), shared by
// the printed diagram (printer dots), the network window and its picture
// (pixels): one circle per event, placed left to right by its earliest time
// and cycling through NetworkRows rows, one arrow per bill-item activity
// from its tail event to each event naming it, critical arrows red.
//
//   SortNetworkNodes(NetworkEvents);                        // by earliest time
//   const TDiagramMetrics m = PrintedDiagramMetrics(RabItems);   // or ScreenDiagramMetrics
//   const int32_t w = PlaceNetworkNodes(NetworkEvents, m, NetworkRows, JadwalMinggu);
//   DrawNetworkNodes(canvas, NetworkEvents, m);
//   DrawNetworkArrows(canvas, KegiatanList, KegiatanHeads, NetworkEvents, m);
//
// Rules kept here:
//  - the events are sorted by earliest time, equal times keeping their
//    order; the first (the start event) is neither placed nor drawn;
//  - W, the time axis, is (round(events / rows) + 1) column pitches; an
//    event's x is x0 + round(earliest x W / length); from the third event on
//    the events take the rows in turn, the second (the head of the start
//    activity) stands at x0 and, like the last, at the middle height;
//  - an event whose circle would come within a diameter and a half radius of
//    one placed before it takes the next row of the cycle that is free there,
//    else a row below the others: no two circles are drawn over each other;
//  - node positions are kept in the events' Durasi (x) and Mulai (y);
//  - rounding is to the nearest integer, halves to even; the printed lengths
//    are given in 1/300 inch and truncated to dots;
//  - the network's length must be above 0 (NetworkLengthZeroMsgText).
#include <QPoint>
#include <QString>
#include <QVector>
#include <cstdint>
#include <vector>

#include "core/records.h"

class PrintCanvas;

struct TDiagramMetrics {
    int32_t rowPitch = 0;     // A: between node rows; also the top y0 of the first row
    int32_t colPitch = 0;     // B: one column of the time axis
    int32_t left = 0;         // x0
    int32_t radius = 0;       // r
    int32_t textOffset = 0;   // o: the texts inside a node
    int32_t labelLift = 0;    // the arrow's label above the arrow
    int32_t headLength = 0;   // the arrowhead's length; its half width is a third of it
    int fontSize = 11;        // points
};

// The wider column pitch is used when any bill item (every sub-division
// code) lasts 1 or 2 weeks, whose short arrows would hide their labels.
bool NetworkNeedsWideColumns(const std::vector<TVorb>& items);

// The printed values, in 1/300 inch converted with `printerScale` (dots per
// 1/300 inch): A 600, B 600 or 750, x0 200, r 108, o 30, lift 45, head 36.
TDiagramMetrics PrintedDiagramMetrics(const std::vector<TVorb>& items, float printerScale);
// `length` (1/300 inch) in printer dots: length x printerScale, truncated.
int32_t ScaleToPrinterDiagram(int32_t length, float printerScale);
// The window's and the picture's values, in pixels: A 200, B 200 or 250,
// x0 50, r 36, o 10, lift 15, head 12.
TDiagramMetrics ScreenDiagramMetrics(const std::vector<TVorb>& items);

// "Durasi jaringan ..." : a network of length 0 cannot be laid out.
QString NetworkLengthZeroMsgText();

// Sorts the events by earliest time (Hari), equal times keeping their order.
void SortNetworkNodes(std::vector<TVorb>& events);

// Places the sorted events (Durasi := x, Mulai := y); returns W. Needs
// length > 0; rows below 1 count as 1.
int32_t PlaceNetworkNodes(std::vector<TVorb>& sortedEvents, const TDiagramMetrics& m, int32_t rows, int32_t length);

// The rows the placed events take: `rows`, or more when events had to move
// below them to stand clear of each other. Pictures size their height by it.
int32_t PlacedNetworkRows(const std::vector<TVorb>& sortedEvents, const TDiagramMetrics& m, int32_t rows);

// One arrow from the centre of its tail node to the centre of its head node.
struct TArrowShape {
    QPoint from, to;          // both ends moved inward by the node radius
    QPoint label;             // top-left corner of the label
    int orientation = 0;      // the label's turn, tenths of a degree
    QVector<QPoint> head;     // base corner, tip, base corner
};
TArrowShape NetworkArrowShape(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const TDiagramMetrics& m);
// The three corners of an arrowhead of the given length at `tip` for the
// arrow's angle (radians): tip + (-a, +a/3) turned, tip, tip + (-a, -a/3) turned.
QVector<QPoint> ComputeArrowHead(QPoint tip, double angle, int32_t length);

// The label of an arrow: "K" + activity number + " = " + duration.
QString NetworkArrowLabel(const TVorb& activity);

// Draws every placed event: its number (red), earliest time (blue), latest
// time (green), the horizontal diameter, the lower radius and the circle.
// The brush is expected clear; the font colour is black afterwards.
void DrawNetworkNodes(PrintCanvas& c, const std::vector<TVorb>& sortedEvents, const TDiagramMetrics& m);
// Draws one arrow: the line and its arrowhead in red when critical, the
// label turned along it; the pen is black afterwards.
void DrawNetworkArrow(PrintCanvas& c, const TArrowShape& shape, bool critical, const QString& label);
// Every bill-item activity (not the start and the end one) to each of its
// head events, where both ends are placed.
void DrawNetworkArrows(PrintCanvas& c, const std::vector<TVorb>& kegiatan,
                       const std::vector<std::vector<int32_t>>& heads, const std::vector<TVorb>& sortedEvents,
                       const TDiagramMetrics& m);
