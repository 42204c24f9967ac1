#include "schedule/network_window.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <algorithm>

#include "core/globals.h"
#include "platform/application.h"
#include "platform/painter_canvas.h"
#include "platform/work_progress.h"
#include "schedule/network.h"
#include "schedule/network_diagram.h"
#include "schedule/network_jpeg.h"
#include "ui/grid_util.h"

TForm32* Form32 = nullptr;

namespace {

// Design, in pixels.
constexpr int kWidth = 773, kHeight = 480;
constexpr Design kButton1{0, 0, 168, 44};
constexpr int kButtonFont = 16;        // 21 pixels high
constexpr int kFirstRange = 1000;      // scroll range before the first placing

// The painted area; the window draws on it.
class DiagramArea : public QWidget {
public:
    explicit DiagramArea(TForm32* form) : QWidget(nullptr), form_(form) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        RunGuarded([&] { form_->FormPaint(p); });
    }

private:
    TForm32* form_;
};

}  // namespace

TForm32::TForm32(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
    if (!Form32) Form32 = this;
    resize(kWidth, kHeight);
    PaintWindow(this);

    ScrollBox = new QScrollArea(this);
    ScrollBox->setFrameShape(QFrame::NoFrame);
    ScrollBox->setWidgetResizable(false);
    ScrollBox->setBackgroundRole(QPalette::Window);
    PaintBox = new DiagramArea(this);
    PaintWindow(PaintBox);
    PaintBox->resize(kFirstRange, kFirstRange);
    ScrollBox->setWidget(PaintBox);

    Button1 = new QPushButton(QStringLiteral("Buat file jpg"), PaintBox);
    Place(Button1, kButton1);
    QFont bf = Button1->font();
    bf.setPointSize(kButtonFont);
    Button1->setFont(bf);
    Button1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, Guarded([this] { Button1Click(); }));
    FormCreate();
}

TForm32::~TForm32() {
    if (Form32 == this) Form32 = nullptr;
}

void TForm32::FormCreate() { setWindowTitle(AppTitle); }

void TForm32::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous()) return;
    CentreOnScreen(this);
    RunGuarded([this] { FormShow(); });
}

bool TForm32::LayOutDiagram(QWidget* barParent) {
    const int32_t rows = std::max(NetworkRows, 1);
    // Laid out once here: painting, and every scroll, only draws it.
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter painter(&scratch);
    PainterCanvas c(painter, PaintBox->logicalDpiX(), 1, 1);
    std::unique_ptr<TNetworkDrawing> laid;
    int32_t axis = 0;
    // (the layout tells how far it has come every few hundredths of a
    // second: the bar moves, the windows repaint, "Batal" and Esc stop it)
    const bool whole = RunWithWorkProgress(QStringLiteral("Menyusun diagram jaringan kerja ..."), barParent, [&] {
        laid = std::make_unique<TNetworkDrawing>(PlaceAndLayOutNetwork(
            {KegiatanList, KegiatanHeads, rows, JadwalMinggu, DiagramCanvasMeasure(c)}, NetworkEvents,
            ScreenDiagramMetrics(RabItems), &axis, [](int percent) {
                WorkStep(percent);
                return true;
            }));
    });
    if (!whole || !laid) return false;
    drawing_ = std::move(laid);
    axis_ = axis;
    laidOut_ = true;
    return true;
}

void TForm32::FormShow() {
    const int32_t rows = std::max(NetworkRows, 1);
    if (!laidOut_ && !LayOutDiagram(this)) {
        // stopped before anything was laid out: nothing to show
        if (!drawing_) QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    laidOut_ = false;
    // (a crowded diagram stands with its rows and columns further apart)
    const TDiagramMetrics& m = drawing_->m;
    const bool moved = !MoveDiagramToTopLeft(*drawing_, NetworkEvents).isNull();
    shown_.drawing = drawing_.get();
    shown_.events = NetworkEvents;
    shown_.activities = KegiatanList;
    shown_.rows = rows;
    shown_.moved = moved;
    shown_.dpi = PaintBox->logicalDpiX();
    // The scroll ranges: W + B across and A x rows + y0 down, or as far as
    // the drawing reaches where it lies beyond them (or was moved).
    QSize area(axis_ + m.colPitch, m.rowPitch * PlacedNetworkRows(NetworkEvents, m, rows) + m.rowPitch);
    const QSize drawn(drawing_->bounds.right() + m.left, drawing_->bounds.bottom() + m.left);
    area = moved ? drawn : area.expandedTo(drawn);
    PaintBox->resize(area);
    PaintBox->update();
}

void TForm32::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ScrollBox->setGeometry(rect());
    PaintBox->update();
}

void TForm32::FormPaint(QPainter& painter) {
    const TDiagramMetrics m = ScreenDiagramMetrics(RabItems);
    PainterCanvas c(painter, PaintBox->logicalDpiX(), PaintBox->width(), PaintBox->height());
    c.setFontSize(m.fontSize);
    c.setBrushClear();
    if (drawing_) DrawNetworkDiagram(c, *drawing_);
}

void TForm32::Button1Click() {
    // (the drawing the window shows; it has one whenever it is shown)
    if (shown_.drawing) SaveNetworkJpegs(this, shown_);
}

void CreateForm32() {
    if (!Form32) Form32 = new TForm32;
}

void ShowNetworkWindow() {
    CreateForm32();
    // (stopped from the bar: the window stays as it was, or unshown)
    if (!Form32->LayOutDiagram(Form32->isVisible() ? Form32 : QApplication::activeWindow())) return;
    if (Form32->isVisible())
        Form32->FormShow();
    else
        Form32->show();
    Form32->raise();
    Form32->activateWindow();
}
