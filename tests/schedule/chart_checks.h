#pragma once
// Where the schedule's outputs put their words: read back from the
// recording canvas, from the PDF itself (pdftotext -bbox) and from the
// picture's drawn texts, and checked against the frame, each other and the
// column rules.
#include <QFontMetrics>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <cmath>
#include <vector>

#include "platform/print_canvas.h"
#include "schedule/chart_drawing.h"
#include "schedule/schedule_pdf.h"
#include "tests/schedule/schedule_export_fixture.h"
#include "tests/support/recording_canvas.h"

namespace schedfx {

// The curve's point marks sit on the curve wherever it runs: no words.
inline bool IsMark(const QString& text) {
    return text == QLatin1String("*") || text == QLatin1String("+");
}

struct TChartFaults {
    QStringList outside, overlapping, crossing;
    bool empty() const { return outside.isEmpty() && overlapping.isEmpty() && crossing.isEmpty(); }
    QString describe() const {
        auto first = [](const QStringList& l) { return l.mid(0, 8).join(QStringLiteral("\n    ")); };
        return QStringLiteral("%1 outside:\n    %2\n%3 overlapping:\n    %4\n%5 crossing a rule:\n    %6")
            .arg(outside.size())
            .arg(first(outside))
            .arg(overlapping.size())
            .arg(first(overlapping))
            .arg(crossing.size())
            .arg(first(crossing));
    }
};

// Every text inside `frame` (of its page), no two covering each other, none
// crossed by a vertical line. A text's box is taken at its middle three
// fifths in height, where the letters are, so that lines set one below
// the other touch no more than on paper; `tol` is what rounding may give.
inline TChartFaults CheckChart(const TChartDrawing& d, const QRectF& frame, double tol) {
    TChartFaults f;
    auto ink = [](const QRectF& b) { return b.adjusted(0, b.height() / 5, 0, -b.height() / 5); };
    auto name = [](const TChartDrawing::Text& t) {
        return QStringLiteral("p%1 \"%2\" [%3..%4 x %5..%6]")
            .arg(t.page)
            .arg(t.text.left(40))
            .arg(t.box.left(), 0, 'f', 1)
            .arg(t.box.right(), 0, 'f', 1)
            .arg(t.box.top(), 0, 'f', 1)
            .arg(t.box.bottom(), 0, 'f', 1);
    };
    for (size_t i = 0; i < d.texts.size(); ++i) {
        const TChartDrawing::Text& t = d.texts[i];
        if (t.box.left() < frame.left() - tol || t.box.right() > frame.right() + tol ||
            ink(t.box).top() < frame.top() - tol || ink(t.box).bottom() > frame.bottom() + tol)
            f.outside << name(t);
        if (IsMark(t.text)) continue;
        const QRectF a = ink(t.box);
        for (size_t j = i + 1; j < d.texts.size(); ++j) {
            const TChartDrawing::Text& u = d.texts[j];
            if (u.page != t.page || IsMark(u.text)) continue;
            const QRectF both = a.intersected(ink(u.box));
            if (both.width() > tol && both.height() > tol) f.overlapping << name(t) + QStringLiteral(" / ") + name(u);
        }
        for (const TChartDrawing::Line& l : d.lines) {
            if (l.page != t.page || std::abs(l.line.x1() - l.line.x2()) > 0.01) continue;
            const double x = l.line.x1();
            const double top = std::min(l.line.y1(), l.line.y2()), bottom = std::max(l.line.y1(), l.line.y2());
            if (x > a.left() + tol && x < a.right() - tol && std::min(bottom, a.bottom()) - std::max(top, a.top()) > tol)
                f.crossing << name(t) + QStringLiteral(" x=%1").arg(x);
        }
    }
    return f;
}

// What a print drew on the recording canvas, each text measured in its own font.
inline TChartDrawing CanvasDrawing(const RecordingCanvas& c) {
    QImage device(1, 1, QImage::Format_RGB32);
    const int dpm = int(std::lround(c.horizontalResolution() / 0.0254));
    device.setDotsPerMeterX(dpm);
    device.setDotsPerMeterY(dpm);
    TChartDrawing d;
    for (const CanvasCall& call : c.calls) {
        if (call.kind == CanvasCall::Text) {
            PrintFontState upright = call.font;
            upright.orientation = 0;
            const QFontMetrics fm(MakePrintFont(upright), &device);
            const int advance = fm.horizontalAdvance(call.text);
            // A text turned 90 degrees is read upwards from (x, y): its letters' tops face left.
            const QRectF box = call.font.orientation == 900 ? QRectF(call.x(), call.y() - advance, fm.height(), advance)
                                                            : QRectF(call.x(), call.y(), advance, fm.height());
            d.texts.push_back({call.text, box, call.page});
        } else if (call.kind == CanvasCall::Line) {
            d.lines.push_back({QLineF(call.x(), call.y(), call.x2(), call.y2()), call.page});
        }
    }
    return d;
}

// The words of a PDF as poppler reads them (points, y from the top of each
// page), with the lines the renderer drew.
inline TChartDrawing PdfWords(const QString& path, const std::vector<TChartDrawing::Line>& lines) {
    const ToolResult r = Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    TChartDrawing d;
    d.lines = lines;
    const QString html = QString::fromUtf8(r.out);
    static const QRegularExpression page(QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" "
                                                        "xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    int pageNo = -1;
    for (auto it = page.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++pageNo;
            continue;
        }
        QString text = m.captured(5);
        text.replace(QLatin1String("&amp;"), QLatin1String("&")).replace(QLatin1String("&lt;"), QLatin1String("<"));
        text.replace(QLatin1String("&gt;"), QLatin1String(">")).replace(QLatin1String("&quot;"), QLatin1String("\""));
        text.replace(QLatin1String("&apos;"), QLatin1String("'")).replace(QLatin1String("&#39;"), QLatin1String("'"));
        d.texts.push_back({text, QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                        QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                           pageNo});
    }
    return d;
}

// The last schedule PDF, of one page, read back: its words, each checked to
// lie inside the frame 20 points in from the page's sides.
inline TChartDrawing CheckedJadwalPdfWords(const QString& path) {
    const TJadwalPdfLayout& layout = LastJadwalPdfLayout();
    EXPECT_EQ(layout.pages.size(), 1u);
    if (layout.pages.empty()) return {};
    const TChartDrawing words = PdfWords(path, layout.drawing.lines);
    const TChartFaults f = CheckChart(words, QRectF(20, 0, layout.pages[0].width - 40, layout.pages[0].height), 0.5);
    EXPECT_TRUE(f.empty()) << f.describe().toStdString();
    return words;
}

// The words of the data that are missing from the words drawn.
inline QStringList MissingWords(const QStringList& texts, const TChartDrawing& d) {
    QSet<QString> drawn;
    for (const TChartDrawing::Text& t : d.texts)
        for (const QString& w : t.text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) drawn.insert(w);
    QStringList missing;
    for (const QString& text : texts)
        for (const QString& w : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (!drawn.contains(w)) missing << w;
    return missing;
}

// The titles, descriptions and header texts of the bill in memory.
inline QStringList BillTexts() {
    QStringList out{Proyek.at(0).Uraian, Proyek.at(0).Pendahulu};
    for (const TVorb& d : RabDivisi) out << d.Uraian;
    for (const TVorb& v : RabItems) out << v.Uraian;
    return out;
}

}  // namespace schedfx
