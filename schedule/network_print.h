#pragma once
// The printed node-and-arrow diagram of the network (the network editor's
// "Cetakmodel Node dan panah "): the events and arrows
// (schedule/network_diagram.h) in printer dots on page 1 (drawn smaller,
// down to 6 pt, when they do not fit it; beyond that spread over several
// pages, across then down, only where something is drawn, the pieces of a
// low strip one below the other on a sheet), then "Keterangan:" with one
// line per activity,
// "K<number> = <Uraian>" (a long name wrapped inside the page frame, never
// split by a page break), running onto further pages.
//
//   mncpmAonClick(Form17);   // checks, network, print dialog, paper checks, the job
//   PrintNetworkDiagram();   // the job alone, on Printer, from the sorted NetworkEvents
//
// The command stops with its message when the input check or the
// computation fails, when the network is 0 weeks long, when the paper is
// shorter than 21 cm or narrower than the page frame; a cancelled print
// dialog prints nothing. NetworkEvents is left sorted by earliest time with
// the node positions in printer dots. A print that takes longer than half a
// second shows a progress bar; its "Batal" drops the job.
#include <functional>

class QWidget;

void mncpmAonClick(QWidget* editor);

// The print job (title AppTitle + " PERT-CPM"). Throws PrintError from the
// printer; a job begun is then dropped. False when NetworkPrintProgressHook
// stopped it: the job is dropped.
bool PrintNetworkDiagram();

// Told the progress of the running job, 0 to 100; false stops it (the job
// is then dropped). Set by mncpmAonClick around the job.
extern std::function<bool(int)> NetworkPrintProgressHook;
