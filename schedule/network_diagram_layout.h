#pragma once
// The diagram laid out (schedule/network_diagram.h): the nodes with their
// texts, each arrow routed and its label placed, and a crowded diagram
// spread until its labels are free.
//
//   const TDiagramNetwork net{KegiatanList, KegiatanHeads, rows, JadwalMinggu, DiagramCanvasMeasure(canvas)};
//   int32_t axis = 0;  // the time axis the events were placed on
//   TNetworkDrawing d = PlaceAndLayOutNetwork(net, NetworkEvents, ScreenDiagramMetrics(RabItems), &axis);
//
// Rules kept here:
//  - a node's number stands in its upper half, its earliest time in the
//    lower left and its latest time in the lower right quarter, each at a
//    smaller font where it would not fit inside its part of the circle;
//  - an arrow runs straight from circle to circle; where that line would
//    pass through another node's circle, it takes a detour; arrows joining
//    two events already joined stand beside the first as the teeth of a
//    comb, sharing their legs (each leg drawn once, a critical arrow's red
//    over a shared one); where no such line is free, along the rows, and
//    where that too is blocked, row by row through the gaps
//    (schedule/network_diagram_arrows.h);
//  - where more arrows come into the end event than leave any one event,
//    those from more than two columns off (not critical) run out of their
//    tail, up or down to the line between rows the end event stands on (or
//    the one beside it on their side) and along it: one line they share,
//    each drawing the stretch not drawn yet, its label by where it joins
//    (where no way down just right of the tail is clear, first out along
//    the line between rows beside the tail, no stretch of it taken twice);
//  - the arrows first, then the labels, clear of every arrow, those where
//    most lines cross first (schedule/network_diagram_labels.h);
//  - an arrow along a row too short for its label with room about it (two
//    events of close times) is made longer: its head event and every event
//    right of it move right (not where few events stand in one row: their
//    arrows stand beside each other as combs);
//  - where a label finds no free place (a dense web across few rows), the
//    events are placed and the diagram laid out again with the rows, then
//    the columns, further apart (kDiagramSpreads), until every label is free
//    but for one in a hundred arrows that lies over lines of other arrows
//    alone: those lines are drawn broken around it (as they are under any
//    label still with no free place at the widest spread).
#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/records.h"
#include "schedule/network_diagram_drawing.h"
#include "schedule/network_diagram_labels.h"
#include "schedule/network_diagram_placement.h"

// The network a diagram is laid out for: its activities and the events
// naming each (schedule/network.h), the rows and the length its events are
// placed by, and how its texts measure. Its events, sorted by earliest
// time, are passed beside it: the layouts that place them keep their places
// in them (Durasi x, Mulai y).
struct TDiagramNetwork {
    const std::vector<TVorb>& kegiatan;
    const std::vector<std::vector<int32_t>>& heads;
    int32_t rows = 1;
    int32_t length = 0;
    TDiagramMeasure measure;
};

// The page cuts a layout's labels keep off: the x of each cut down the
// diagram, the y of each across. A label may reach over one by `overhang`
// (the strip of its neighbour a page shows).
struct TDiagramCuts {
    std::vector<int32_t> xs, ys;
    int32_t overhang = 0;
};

// Every placed event, and every bill-item activity (not the start and the
// end one) to each of its head events where both ends are placed, with the
// labels placed clear of the nodes and of each other (by a twentieth of the
// node radius). The events are placed already.
TNetworkDrawing LayOutNetworkDiagram(const std::vector<TVorb>& kegiatan, const std::vector<std::vector<int32_t>>& heads,
                                     const std::vector<TVorb>& sortedEvents, const TDiagramMetrics& m,
                                     const TDiagramMeasure& measure);

// How much further apart a diagram's rows and columns stand, in tenths.
struct TDiagramSpread {
    int rows = 10, columns = 10;
};
// The steps a crowded diagram is tried at, from none on: the rows apart first.
constexpr TDiagramSpread kDiagramSpreads[] = {{10, 10}, {15, 10}, {20, 15}, {20, 20}, {25, 20}, {30, 30}};
// The row and column pitches spread; the circles, texts and labels keep their size.
TDiagramMetrics SpreadDiagramMetrics(const TDiagramMetrics& m, TDiagramSpread spread);
// How many labels of a diagram of so many arrows may be left over lines
// broken under them rather than the diagram spread further: one in a hundred.
int BreaksAllowed(size_t arrows);
// The diagram at one step of kDiagramSpreads: the events placed (at the
// step's pitches), every arrow along a row too short for its label with room
// about it made longer (its head event, and every event right of it, moved
// right: not where few events stand in one row), and laid out whole, every
// label placed (whether it meets the label rule, as PlaceAndLayOutNetwork
// judges it, is read from its crowded and broken labels).
TNetworkDrawing LayOutNetworkAtSpread(const TDiagramNetwork& net, std::vector<TVorb>& sortedEvents, const TDiagramMetrics& m,
                                      TDiagramSpread step);
// Lays the diagram out at each step of kDiagramSpreads from the first
// (LayOutNetworkAtSpread) until every label is free, or no more than
// BreaksAllowed are left over lines alone (broken under them). A step still
// too close is given up at the first label found with no free place that
// the lines cannot pass under, or at one more than that many (the labels
// that found no free place at a closer step placed first, then those where
// the most lines cross): the first step that meets the rule is the one
// drawn. Each step moves the nodes of the step before with their texts.
// The events stay placed as drawn; `axis` gets the time axis W they were
// placed on, with what the arrows made longer added.
// `going`, where given, is told how far the layout has come (0 to 99)
// every few hundredths of a second (TDiagramLayoutProgress); false from it
// throws TDiagramLayoutStopped, and what it throws passes through.
TNetworkDrawing PlaceAndLayOutNetwork(const TDiagramNetwork& net, std::vector<TVorb>& sortedEvents, const TDiagramMetrics& m,
                                      int32_t* axis = nullptr, const std::function<bool(int percent)>& going = {});

// ---- How far a layout has come ------------------------------------------------------------

// A long layout (several font sizes, spreads and the page cuts, each routing
// every arrow and placing every label) tells `going` how far it has come,
// 0 to 100, now and then (no more often than every few hundredths of a
// second), so that a progress bar moves and the event loop turns; false
// from `going` stops the layout (TDiagramLayoutStopped is thrown from the
// step it is in). Each further layout takes half of what is left, so that
// the figure only grows.
struct TDiagramLayoutStopped {};
class TDiagramLayoutProgress {
public:
    explicit TDiagramLayoutProgress(std::function<bool(int percent)> going) : going_(std::move(going)) {}
    // Another layout begins (a smaller font size, a wider spread, the page cuts).
    void nextLayout();
    // Within the layout, `done` of `total` steps; asks `going` when its time has come.
    void at(size_t done, size_t total);
    // Between steps of no known count: asks `going` when its time has come.
    void ask();

private:
    void tell(int percent);
    std::function<bool(int)> going_;
    size_t steps_ = 0;
    double from_ = 0, share_ = 0;  // the part of the whole the current layout takes
    int shown_ = 0;
    std::chrono::steady_clock::time_point last_{};
};

// ---- For the printed diagram --------------------------------------------------------------

// PlaceAndLayOutNetwork with `progress` of its own (where given); with
// `shortAxis`, the events placed on the short axis (PlaceNetworkNodes).
TNetworkDrawing SpreadAndLayOutNetwork(const TDiagramNetwork& net, std::vector<TVorb>& sortedEvents, const TDiagramMetrics& m,
                                       TDiagramLayoutProgress* progress = nullptr, bool shortAxis = false);
// The diagram laid out again for page cuts, at the metrics of `before` (the
// same arrows laid out without the cuts, the events where it drew them):
// its nodes are moved over with their texts; its labels that lie clear of
// every cut stay where they were, the others find new places around them.
TNetworkDrawing LayOutNetworkForCuts(const TDiagramNetwork& net, const std::vector<TVorb>& sortedEvents,
                                     const TNetworkDrawing& before, const TDiagramCuts& cuts,
                                     TDiagramLayoutProgress* progress = nullptr);
