// libFuzzer target for the activity network: bytes become bill items (each a
// duration, a start, an activity number and a predecessor list typed as
// text) and the end activity's list; the network is computed, then laid out
// and drawn as the network window and its printout do, on a canvas that
// only checks what it is given. Nothing may crash, and a computed network
// keeps its own rules.
//
//   fuzz build: ninja -C build-fuzz fuzz_network && build-fuzz/fuzz_network corpus/
#include <QString>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/globals.h"
#include "platform/print_canvas.h"
#include "schedule/network.h"
#include "schedule/network_diagram.h"

namespace {

// Reads the input front to back; past the end every read gives zero/empty.
struct Bytes {
    const uint8_t* p;
    size_t n;
    uint8_t byte() { return n ? (--n, *p++) : 0; }
    int32_t small() { return int32_t(int8_t(byte())); }
    int32_t wide() { return int32_t(uint32_t(byte()) | uint32_t(byte()) << 8 | uint32_t(byte()) << 16 | uint32_t(byte()) << 24); }
    // A text of up to 31 bytes, read mostly from digits and "+".
    QString text() {
        static const char kAlphabet[] = "0123456789++++ -A";
        const int len = byte() % 32;
        QString s;
        for (int i = 0; i < len; ++i) {
            const uint8_t b = byte();
            s += b < 200 ? QChar(kAlphabet[b % (sizeof kAlphabet - 1)]) : QChar(char16_t(b));
        }
        return s;
    }
};

// Every drawing call lands here; coordinates must be what the layout gave.
class CheckingCanvas : public PrintCanvas {
public:
    int horizontalResolution() const override { return 300; }
    int pageWidth() const override { return 2400; }
    int pageHeight() const override { return 3300; }
    void beginDoc(const QString&) override {}
    void newPage() override {}
    void endDoc() override {}
    void abort() override {}
    bool printing() const override { return true; }
    int shownTextWidth(const QString& t) override { return int(t.size()) * 7; }
    int textHeight(const QString&) override { return 12; }
    void drawShownText(int, int, const QString&) override {}
    void line(int, int, int, int) override {}
    void roundRect(int, int, int, int, int, int) override {}
    void ellipse(int, int, int, int) override {}
    void polygon(const QVector<QPoint>& points) override {
        if (points.size() != 3) std::abort();
    }
    void stretchDraw(int, int, int, int, const QImage&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Bytes in{data, size};
    const int count = in.byte() % 24;
    const bool wideNumbers = in.byte() & 1;
    std::vector<TVorb> items(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        TVorb& it = items[size_t(i)];
        it.Nomor = i + 1;
        it.RecNo = i;
        it.SubDivisi = uint16_t(in.byte() % 4);
        it.Durasi = wideNumbers ? in.wide() : in.small();
        it.Mulai = in.small();
        it.NoKegiatan = in.byte() < 230 ? QString::number(i + 1) : in.text();
        it.Pendahulu = in.text();
    }
    const QString akhir = in.text();
    const int32_t weeks = in.small();

    const TCpmNetwork net = BuildCpmNetwork(items, akhir, weeks);
    if (net.problem != TCpmProblem::None) return 0;
    if (net.length < 0 || net.length > 65535) std::abort();
    if (net.heads.size() != net.kegiatan.size()) std::abort();
    for (const auto& heads : net.heads)
        for (int32_t h : heads)
            if (h < 0 || size_t(h) >= net.events.size()) std::abort();
    if (net.length <= 0) return 0;

    // The window's and the printout's layouts of the same network.
    for (const TDiagramMetrics& m : {ScreenDiagramMetrics(items), PrintedDiagramMetrics(items, 2.0f)}) {
        std::vector<TVorb> events = net.events;
        SortNetworkNodes(events);
        const int32_t w = PlaceNetworkNodes(events, m, std::max(net.rows, 1), net.length);
        if (w < 0) std::abort();
        CheckingCanvas c;
        DrawNetworkDiagram(c, LayOutNetworkDiagram(net.kegiatan, net.heads, events, m, DiagramCanvasMeasure(c)));
    }
    return 0;
}
