#pragma once
// The network on screen (Form32): the node-and-arrow diagram of
// schedule/network_diagram.h in pixels on a scrolling area, and "Buat file
// jpg", which saves what it shows as two pictures (schedule/network_jpeg.h). Always on
// top; the network editor's "Tampilkan Model Node dan Panah" shows it after
// computing the network and sorting its events:
//
//   ShowNetworkWindow();   // FormShow places the nodes, the area repaints
#include <QWidget>
#include <cstdint>
#include <memory>

#include "schedule/network_jpeg.h"

class QPushButton;
class QScrollArea;
struct TNetworkDrawing;

class TForm32 : public QWidget {
    Q_OBJECT
public:
    explicit TForm32(QWidget* parent = nullptr);
    ~TForm32() override;

    QPushButton* Button1 = nullptr;   // "Buat file jpg"
    QScrollArea* ScrollBox = nullptr; // the scrolled diagram
    QWidget* PaintBox = nullptr;      // what is painted and scrolled

    // The time axis W of the last placing, in pixels.
    int32_t AxisWidth() const { return axis_; }

    void FormCreate();
    // Places the nodes with the screen values and lays the diagram out
    // (unless LayOutDiagram has just done so), sets the scroll ranges (W + B
    // across, A x rows + y0 down); repaints.
    void FormShow();
    // Places the nodes and lays the diagram out with the shared progress
    // bar over `barParent` (a large network takes seconds): false when the
    // user stopped it ("Batal", Esc), the window keeping what it showed.
    bool LayOutDiagram(QWidget* barParent);
    void FormPaint(QPainter& painter);
    void Button1Click();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int32_t axis_ = 0;
    bool laidOut_ = false;  // laid out for the FormShow to come
    // The diagram as laid out for the last placing: painting (and every
    // scroll repaints) only draws it, and "Buat file jpg" draws it again.
    std::unique_ptr<TNetworkDrawing> drawing_;
    // What the pictures draw: the drawing with its events and activities as shown.
    TShownNetwork shown_;
};

extern TForm32* Form32;

void CreateForm32();
// Lays the diagram out (with the shared progress bar, "Batal" and Esc
// stopping it: nothing shown then) and shows Form32, or places its nodes
// again when it is open, and brings it to the front.
void ShowNetworkWindow();
