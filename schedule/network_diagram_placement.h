#pragma once
// Where the diagram's events stand (schedule/network_diagram.h): its
// lengths on paper and on screen, and the events placed left to right by
// their earliest time, cycling through the network's rows.
//
// Rules kept here:
//  - the events are sorted by earliest time, equal times keeping their
//    order; the first (the start event) is neither placed nor drawn;
//  - the rows are the network's; where it counts more than the events
//    from the third to the one before the last, which take them in turn,
//    one row;
//  - W, the time axis, is (round(events / rows) + 1) column pitches (where
//    the network's rows were cut to one, the events stand in the order of
//    their times a column pitch apart); an
//    event's x is x0 + round(earliest x W / length); from the third event on
//    the events take the rows in turn, the second (the head of the start
//    activity) stands at x0 and, like the last, at the middle height;
//  - where more events share an earliest time than the diagram has rows
//    (durations of 0, a bill whose durations are not typed yet), the axis
//    counts such a group as the one column of rows it would fill, and the
//    group fills a block of about as many columns as rows (at least the
//    diagram's rows), down the first column, up the next, and so on, so
//    that a chain runs from neighbour to neighbour; the block's further
//    columns move every later event right by as much;
//  - an event whose circle would come within a diameter and a half radius of
//    one placed before it takes the next row of the cycle that is free there,
//    else a row below the others (on the short axis of a diagram too large
//    for one page: it moves right instead): no two circles are drawn over
//    each other;
//  - node positions are kept in the events' Durasi (x) and Mulai (y);
//  - the printed lengths are given in 1/300 inch and truncated to dots;
//  - the network's length must be above 0 (NetworkLengthZeroMsgText).
#include <QString>
#include <cstdint>
#include <vector>

#include "core/cell_text.h"
#include "core/records.h"

struct TDiagramMetrics {
    int32_t rowPitch = 0;     // A: between node rows; also the top y0 of the first row
    int32_t colPitch = 0;     // B: one column of the time axis
    int32_t left = 0;         // x0
    int32_t radius = 0;       // r
    int32_t textOffset = 0;   // o: the texts inside a node
    int32_t labelLift = 0;    // the arrow's label above the arrow
    int32_t labelGap = 0;     // the least clear gap between a label's letters and its arrow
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
// x0 50, r 36, o 10, lift 15, head 12, gap 4 (the letters clear of their
// arrow at screen size).
TDiagramMetrics ScreenDiagramMetrics(const std::vector<TVorb>& items);

// "Durasi jaringan ..." : a network of length 0 cannot be laid out.
QString NetworkLengthZeroMsgText();

// Sorts the events by earliest time (Hari), equal times keeping their order.
void SortNetworkNodes(std::vector<TVorb>& events);

// The rows the events are placed in: `rows` (the network's, at least 1);
// where it counts more rows than there are events to take them in turn
// (from the third to the one before the last: a network of few events
// joined by many parallel activities), one row, so that the events stand
// close and the parallel arrows beside each other.
int32_t UsedNetworkRows(const std::vector<TVorb>& sortedEvents, int32_t rows);

// Places the sorted events (Durasi := x, Mulai := y) in UsedNetworkRows
// rows; returns W. Needs length > 0. With `shortAxis` (a diagram too large
// for one page), the time axis is kept as short as the rows allow: a later
// time stands no more than a column pitch right of the time before it, and
// an event that finds every row taken where it stands moves right past its
// row's circle by a column pitch, with every later event, instead of taking
// a row below the others; it returns the axis the events take.
int32_t PlaceNetworkNodes(std::vector<TVorb>& sortedEvents, const TDiagramMetrics& m, int32_t rows, int32_t length,
                          bool shortAxis = false);

// The rows the placed events take: `rows`, or more when events had to move
// below them to stand clear of each other. Pictures size their height by it.
int32_t PlacedNetworkRows(const std::vector<TVorb>& sortedEvents, const TDiagramMetrics& m, int32_t rows);

// The diagram drawn smaller, by whole points of its font: every length
// times fontSize / m.fontSize, rounded.
TDiagramMetrics ScaleDiagramMetrics(const TDiagramMetrics& m, int fontSize);
// The smallest font the diagram or a label is shrunk to: that of any printed figure.
constexpr int kSmallestDiagramFont = kFigureMinFont;
