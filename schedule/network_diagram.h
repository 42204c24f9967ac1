#pragma once
// The node-and-arrow drawing of the network (schedule/network.h), shared by
// the printed diagram (printer dots), the network window and its picture
// (pixels): one circle per event, placed left to right by its earliest time
// and cycling through NetworkRows rows, one arrow per bill-item activity
// from its tail event to each event naming it, critical arrows red.
//
//   SortNetworkNodes(NetworkEvents);                        // by earliest time
//   const TDiagramNetwork net{KegiatanList, KegiatanHeads, NetworkRows, JadwalMinggu,
//                             DiagramCanvasMeasure(canvas)};
//   // on screen: placed, laid out, spread where crowded
//   const TNetworkDrawing d = PlaceAndLayOutNetwork(net, NetworkEvents, ScreenDiagramMetrics(RabItems));
//   DrawNetworkDiagram(canvas, d);
//   // on paper: the size that fits, or pages and the sheets they share
//   const TPrintedDiagram p = LayOutPrintedDiagram(net, NetworkEvents, PrintedDiagramMetrics(RabItems, scale),
//                                                  QSize(canvas.pageWidth(), canvas.pageHeight()));
//   DrawPrintedDiagram(canvas, p);
//
// Its parts, each with the rules it keeps:
//   network_diagram_placement.h   the lengths, and where the events stand
//   network_diagram_arrows.h      the arrows' shapes and the ways round
//   network_diagram_geometry.h    text boxes, and where boxes, lines and circles meet
//   network_diagram_space.h       the spatial index of what is placed (TDiagramSpace)
//   network_diagram_labels.h      the arrows' labels, and lines broken under them
//   network_diagram_layout.h      the whole diagram laid out, spread where crowded
//   network_diagram_drawing.h     the laid-out diagram drawn, whole or a page of it
//   network_diagram_pages.h       the diagram on paper: its size, pages and sheets
#include "schedule/network_diagram_arrows.h"
#include "schedule/network_diagram_drawing.h"
#include "schedule/network_diagram_geometry.h"
#include "schedule/network_diagram_labels.h"
#include "schedule/network_diagram_layout.h"
#include "schedule/network_diagram_pages.h"
#include "schedule/network_diagram_placement.h"
#include "schedule/network_diagram_space.h"
