/*
 * Turns what a print draws into positioned words and straight lines for the print checks, from
 * three sources: the calls a recording canvas kept, PDF files (words from pdftotext, lines from a
 * small reader of each page's content stream) and the recorded schedule picture. Each source
 * appends to one Drawn: its pages with names, its words with boxes, frame edges, the whole text
 * and a call number shared by the words of one drawn text, and its vertical rules and horizontal
 * lines, all with y growing downwards. WordMeasures caches the word spans of each text per font,
 * so repeated headings are measured once. ShownWords and Token bring texts and words to the form
 * the checks compare.
 */
#include "tests/app/printed_words.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPointF>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>
#include <unordered_map>

#include "core/textutil.h"
#include "platform/print_canvas.h"
#include "schedule/schedule_jpeg.h"
#include "tests/support/test_files.h"

namespace everyoutput {

// A 1x1 image only carries a resolution, so that font metrics taken against it measure at `dpi`:
// 96 dpi gives 96 / 0.0254 = 3779.5, rounded to 3780 dots per metre on both axes.
QImage Device(int dpi) {
    QImage img(1, 1, QImage::Format_RGB32);
    const int dpm = int(std::lround(dpi / 0.0254));
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    return img;
}

// A font's measures of the words of a text: where each word starts and
// ends across. A print draws the same texts on many pages (a schedule's
// headings and figures on each of its 2,756 pages of a year's progress),
// so the measures of a text are taken once.
class WordMeasures {
public:
    explicit WordMeasures(const QFontMetrics& fm) : fm_(fm), height_(fm.height()), ascent_(fm.ascent()) {}
    struct Span {
        qsizetype from, to;  // the word's characters
        int x1, x2;          // its advance from the text's start
    };
    // Splits on whitespace and measures each word by the advance of the text before it and up to
    // its end, so kerning and the widths of earlier words count: for "ab cd" the spans are {0,2,
    // adv(""), adv("ab")} and {3,5, adv("ab "), adv("ab cd")}. The returned reference is into the
    // unordered_map, whose elements keep their address when it grows.
    const std::vector<Span>& spans(const QString& text) {
        auto it = spans_.find(text);
        if (it != spans_.end()) return it->second;
        std::vector<Span> out;
        qsizetype from = 0;
        // Leading, trailing and repeated blanks make no span; an empty or all-blank text gives an
        // empty list, which is cached too.
        while (from < text.size()) {
            while (from < text.size() && text[from].isSpace()) ++from;
            if (from >= text.size()) break;
            qsizetype to = from;
            while (to < text.size() && !text[to].isSpace()) ++to;
            out.push_back({from, to, fm_.horizontalAdvance(text.left(from)), fm_.horizontalAdvance(text.left(to))});
            from = to;
        }
        return spans_.emplace(text, std::move(out)).first->second;
    }
    const QFontMetrics& metrics() const { return fm_; }
    int height() const { return height_; }
    int ascent() const { return ascent_; }

private:
    QFontMetrics fm_;
    int height_, ascent_;
    std::unordered_map<QString, std::vector<Span>> spans_;
};

// The words of a text drawn with its top-left corner at (x, y).
void AddTextWords(Drawn& d, int page, const QString& text, WordMeasures& measures, double x, double y,
                  double frameL, double frameR) {
    // Every word of this text gets the next call number after the last word in `d`, so the checks
    // can tell one drawn text from the next; a text without words takes no number.
    const int call = d.words.empty() ? 0 : d.words.back().call + 1;
    for (const WordMeasures::Span& span : measures.spans(text)) {
        Word& w = d.words.emplace_back();
        w.text = text.mid(span.from, span.to - span.from);
        w.page = page;
        // The box spans the font's full height from the top `y`, and the baseline lies one ascent
        // below it.
        w.box = {x + span.x1, y, x + span.x2, y + measures.height()};
        w.frameL = frameL;
        w.frameR = frameR;
        w.base = y + measures.ascent();
        w.line = text;
        w.call = call;
    }
}
// Builds its own measures for one text, so nothing is cached between calls; callers drawing many
// texts in one font use the other overload.
void AddTextWords(Drawn& d, int page, const QString& text, const QFontMetrics& fm, double x, double y,
                  double frameL, double frameR) {
    WordMeasures measures(fm);
    AddTextWords(d, page, text, measures, x, y, frameL, frameR);
}

void AddCanvas(const RecordingCanvas& c, Drawn& d, const QString& name) {
    // Words are measured at the canvas's own resolution, so their boxes are in the same units as
    // the recorded coordinates.
    const QImage device = Device(c.horizontalResolution());
    // The measures of each font the canvas drew with (what MakePrintFont takes of it).
    std::map<std::tuple<QString, int, bool, bool>, WordMeasures> fonts;
    // Orientation is not part of the key: a turned text is measured unturned and its box is turned
    // afterwards.
    auto measuresOf = [&](const PrintFontState& f) -> WordMeasures& {
        const auto key = std::make_tuple(f.name, f.size, f.bold, f.underline);
        auto it = fonts.find(key);
        if (it == fonts.end()) it = fonts.emplace(key, WordMeasures(QFontMetrics(MakePrintFont(f), &device))).first;
        return it->second;
    };
    // Only texts of a print job (job > 0) that show something count; blank texts add no word.
    auto drawn = [](const CanvasCall& call) {
        return call.kind == CanvasCall::Text && call.job > 0 && !call.text.trimmed().isEmpty();
    };
    // Room for every word at once: a year's progress prints a million.
    size_t words = 0;
    for (const CanvasCall& call : c.calls)
        if (drawn(call)) words += call.font.orientation % 3600 == 0 ? measuresOf(call.font).spans(call.text).size() : 1;
    d.words.reserve(d.words.size() + words);
    std::map<std::pair<int, int>, int> pageOf;
    // Pages are made the first time a call of a new (job, page) pair is seen, so the pages of `d`
    // follow the order in which the canvas first drew on them.
    auto page = [&](const CanvasCall& call) {
        const auto key = std::make_pair(call.job, call.page);
        auto it = pageOf.find(key);
        if (it != pageOf.end()) return it->second;
        d.pages.emplace_back(c.pageWidth(), c.pageHeight());
        d.pageNames.push_back(QStringLiteral("%1job %2 page %3").arg(name).arg(call.job).arg(call.page));
        return pageOf[key] = int(d.pages.size()) - 1;
    };
    // -1 stands for no frame until the first recorded frame is reached.
    double frameL = -1, frameR = -1;
    size_t nextFrame = 0;
    for (size_t i = 0; i < c.calls.size(); ++i) {
        const CanvasCall& call = c.calls[i];
        // Frames are taken in their stored order, each once `i` reaches its `from`, so a call gets
        // the edges of the last frame reached.
        for (; nextFrame < c.frames.size() && c.frames[nextFrame].from <= i; ++nextFrame) {
            frameL = c.frames[nextFrame].left;
            frameR = c.frames[nextFrame].right;
        }
        if (drawn(call)) {
            WordMeasures& measures = measuresOf(call.font);
            // Orientation is in tenths of a degree; 0 and whole turns such as 3600 are drawn
            // upright.
            if (call.font.orientation % 3600 == 0) {
                AddTextWords(d, page(call), call.text, measures, call.x(), call.y(), frameL, frameR);
                continue;
            }
            // Turned about its top-left corner, counter-clockwise on the page.
            const double a = call.font.orientation / 10.0 * M_PI / 180.0;
            const double w = measures.metrics().horizontalAdvance(call.text), h = measures.height();
            Box b{1e18, 1e18, -1e18, -1e18};
            // The four corners of the unturned text rectangle are turned about (x, y); with y
            // growing downwards the minus sign turns them counter-clockwise on the page: at 900
            // (90 degrees) the corner (w, 0) lands at (x, y - w), so the text runs upwards.
            for (auto [px, py] : {std::pair{0.0, 0.0}, {w, 0.0}, {0.0, h}, {w, h}}) {
                const double x = call.x() + px * std::cos(a) + py * std::sin(a);
                const double y = call.y() - px * std::sin(a) + py * std::cos(a);
                b = {std::min(b.x1, x), std::min(b.y1, y), std::max(b.x2, x), std::max(b.y2, y)};
            }
            // A turned text is kept whole as one word, its box the bounding box of the turned
            // rectangle.
            Word word{call.text, page(call), b, true, frameL, frameR, call.text,
                      d.words.empty() ? 0 : d.words.back().call + 1};
            d.words.push_back(word);
        } else if (call.kind == CanvasCall::Line && call.job > 0 && call.x() == call.x2() && call.y() != call.y2()) {
            d.rules.push_back({page(call), double(call.x()), double(std::min(call.y(), call.y2())),
                               double(std::max(call.y(), call.y2()))});
        } else if (call.kind == CanvasCall::Line && call.job > 0 && call.y() == call.y2() && call.x() != call.x2()) {
            d.across.push_back({page(call), double(call.y()), double(std::min(call.x(), call.x2())),
                                double(std::max(call.x(), call.x2()))});
        }
    }
}

// ---- PDF files: the words pdftotext finds, the lines the pages stroke ----------------------

QString Unescaped(QString s) {
    s.replace(QLatin1String("&lt;"), QLatin1String("<"));
    s.replace(QLatin1String("&gt;"), QLatin1String(">"));
    s.replace(QLatin1String("&quot;"), QLatin1String("\""));
    // "&amp;" is replaced last, so an escaped "&amp;lt;" becomes "&lt;" and not "<".
    s.replace(QLatin1String("&apos;"), QLatin1String("'"));
    s.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return s;
}

// The decoded content stream of every page, in page order (the files
// libharu writes: one content stream per page, no object streams).
std::vector<QByteArray> PageContents(const QByteArray& pdf) {
    std::vector<QByteArray> out;
    static const QRegularExpression pageDict(QStringLiteral("/Type\\s*/Page\\b(?!s)"));
    static const QRegularExpression contents(QStringLiteral("/Contents\\s+(\\d+)\\s+0\\s+R"));
    // Latin-1 maps each byte to one character, so offsets found in `text` index the same bytes of
    // `pdf`.
    const QString text = QString::fromLatin1(pdf);
    for (auto it = pageDict.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        // The page's dictionary is taken from the nearest "<<" before "/Type /Page" to the next
        // "endobj".
        const qsizetype dictStart = text.lastIndexOf(QLatin1String("<<"), m.capturedStart());
        const qsizetype dictEnd = text.indexOf(QLatin1String("endobj"), m.capturedStart());
        const auto c = contents.match(text.mid(dictStart, dictEnd - dictStart));
        if (!c.hasMatch()) {
            // A page without /Contents still gets an empty entry, so entry k stays the content of
            // page k.
            out.emplace_back();
            continue;
        }
        // The leading start or blank keeps object 12 from matching "112 0 obj".
        const QRegularExpression obj(QStringLiteral("(^|\\s)%1\\s+0\\s+obj").arg(c.captured(1)));
        const auto o = obj.match(text);
        const qsizetype s = text.indexOf(QLatin1String("stream"), o.capturedEnd());
        qsizetype begin = s + 6;
        // The stream data starts after "stream" and its line end, CR LF or LF.
        if (text[begin] == QLatin1Char('\r')) ++begin;
        if (text[begin] == QLatin1Char('\n')) ++begin;
        const qsizetype end = text.indexOf(QLatin1String("endstream"), begin);
        const QByteArray raw = pdf.mid(begin, end - begin);
        const bool flate = text.mid(o.capturedEnd(), s - o.capturedEnd()).contains(QLatin1String("FlateDecode"));
        if (!flate) {
            out.push_back(raw);
            continue;
        }
        QByteArray sized(4, '\0');
        // qUncompress reads a 4-byte big-endian expected length before zlib data, which is the
        // form FlateDecode uses; the hint is eight times the compressed size plus 64, so 1,000
        // bytes give 8,064.
        const quint32 hint = quint32(raw.size()) * 8 + 64;
        sized[0] = char(hint >> 24), sized[1] = char(hint >> 16), sized[2] = char(hint >> 8), sized[3] = char(hint);
        out.push_back(qUncompress(sized + raw));
    }
    return out;
}

// The straight segments a content stream strokes, in PDF points (y upwards).
std::vector<std::pair<QPointF, QPointF>> StrokedSegments(const QByteArray& content) {
    std::vector<double> nums;
    std::vector<std::pair<QPointF, QPointF>> path, segs;
    QPointF cur, start;
    const qsizetype n = content.size();
    // Numbers pile up as operands until an operator uses the last of them; any other token clears
    // them, while the path lasts until a painting or "n" operator ends it.
    for (qsizetype i = 0; i < n;) {
        const char ch = content[i];
        if (isspace(uchar(ch))) { ++i; continue; }
        // Parentheses are counted and a backslash skips the next byte, so "(a\)b)" is one string;
        // the string's operands are dropped.
        if (ch == '(') {  // a string, with nesting and escapes
            int depth = 0;
            for (; i < n; ++i) {
                if (content[i] == '\\') { ++i; continue; }
                if (content[i] == '(') ++depth;
                if (content[i] == ')' && --depth == 0) { ++i; break; }
            }
            nums.clear();
            continue;
        }
        if (ch == '<' || ch == '>' || ch == '[' || ch == ']') {
            // A "<...>" is skipped to the next ">"; an unclosed one ends the scan.
            if (ch == '<') { const qsizetype e = content.indexOf('>', i); i = e < 0 ? n : e + 1; }
            else ++i;
            continue;
        }
        qsizetype j = i;
        while (j < n && !isspace(uchar(content[j])) && !strchr("()<>[]", content[j])) ++j;
        const QByteArray tok = content.mid(i, j - i);
        i = j;
        bool ok = false;
        const double v = tok.toDouble(&ok);
        if (ok) { nums.push_back(v); continue; }
        if (tok == "m" && nums.size() >= 2) {
            cur = start = QPointF(nums[nums.size() - 2], nums.back());
        } else if (tok == "l" && nums.size() >= 2) {
            const QPointF p(nums[nums.size() - 2], nums.back());
            path.push_back({cur, p});
            cur = p;
        } else if (tok == "re" && nums.size() >= 4) {
            const double x = nums[nums.size() - 4], y = nums[nums.size() - 3], w = nums[nums.size() - 2], h = nums.back();
            path.push_back({QPointF(x, y), QPointF(x, y + h)});
            path.push_back({QPointF(x + w, y), QPointF(x + w, y + h)});
        } else if (tok == "h") {
            path.push_back({cur, start});
        } else if (tok == "S" || tok == "s" || tok == "B" || tok == "b" || tok == "f" || tok == "F") {
            if (tok == "S" || tok == "s" || tok == "B" || tok == "b") segs.insert(segs.end(), path.begin(), path.end());
            path.clear();
        } else if (tok == "n") {
            path.clear();
        }
        nums.clear();
    }
    return segs;
}

void AddPdf(const QString& path, Drawn& d) {
    // tol is set to 0.3 for PDF pages.
    d.tol = 0.3;
    const QString html = QString::fromUtf8(testfiles::RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")}));
    static const QRegularExpression pageRe(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">"));
    static const QRegularExpression wordRe(
        QStringLiteral("<word xMin=\"([\\d.-]+)\" yMin=\"([\\d.-]+)\" xMax=\"([\\d.-]+)\" yMax=\"([\\d.-]+)\">([^<]*)</word>"));
    const std::vector<QByteArray> contents = PageContents(testfiles::ReadBytes(path));
    // Splitting on "<page " leaves the text before the first page in piece 0, so pages start at 1
    // and page k pairs with content stream k.
    const QStringList pages = html.split(QStringLiteral("<page "));
    int k = 0;
    for (qsizetype p = 1; p < pages.size(); ++p, ++k) {
        const auto pm = pageRe.match(QStringLiteral("<page ") + pages[p]);
        const double W = pm.captured(1).toDouble(), H = pm.captured(2).toDouble();
        d.pages.emplace_back(W, H);
        d.pageNames.push_back(QStringLiteral("%1 p%2").arg(QFileInfo(path).fileName()).arg(k + 1));
        const int index = int(d.pages.size()) - 1;
        for (auto it = wordRe.globalMatch(pages[p]); it.hasNext();) {
            const auto m = it.next();
            Word w;
            w.text = Unescaped(m.captured(5));
            w.page = index;
            w.box = {m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4).toDouble()};
            w.line = w.text;
            // pdftotext gives a line's words in order on one baseline.
            const Word* last = d.words.empty() ? nullptr : &d.words.back();
            // A word continues the previous call when it is on the same page, its bottom within
            // 0.5 of the previous word's, and it starts no more than 0.5 left of where that word
            // ends; otherwise it starts a new call.
            const bool sameLine = last && last->page == index && std::abs(last->box.y2 - w.box.y2) < 0.5 &&
                                  last->box.x2 <= w.box.x1 + 0.5;
            w.call = !last ? 0 : sameLine ? last->call : last->call + 1;
            d.words.push_back(w);
        }
        if (size_t(k) < contents.size())
            for (const auto& [a, b] : StrokedSegments(contents[size_t(k)])) {
                // PDF y grows upwards, so H - y turns it into the downward y the other sources
                // use; a vertical segment's top is H minus its higher end.
                if (std::abs(a.x() - b.x()) < 0.01 && std::abs(a.y() - b.y()) > 0.01)
                    d.rules.push_back({index, a.x(), H - std::max(a.y(), b.y()), H - std::min(a.y(), b.y())});
                else if (std::abs(a.y() - b.y()) < 0.01 && std::abs(a.x() - b.x()) > 0.01)
                    d.across.push_back({index, H - a.y(), std::min(a.x(), b.x()), std::max(a.x(), b.x())});
            }
    }
}

void AddScheduleJpeg(Drawn& d) {
    const TJadwalJpgDrawing pic = RecordJadwalJpg();
    // The schedule picture is measured at 96 dpi, and its words have no frame (-1, -1).
    const QImage device = Device(96);
    d.pages.emplace_back(pic.size);
    d.pageNames.push_back(QStringLiteral("picture"));
    const int page = int(d.pages.size()) - 1;
    for (const TJadwalJpgText& t : pic.texts)
        AddTextWords(d, page, t.text, QFontMetrics(t.font, &device), t.box.x(), t.box.y(), -1, -1);
    for (const QLine& l : pic.lines)
        if (l.x1() == l.x2() && l.y1() != l.y2())
            d.rules.push_back({page, double(l.x1()), double(std::min(l.y1(), l.y2())), double(std::max(l.y1(), l.y2()))});
        else if (l.y1() == l.y2() && l.x1() != l.x2())
            d.across.push_back({page, double(l.y1()), double(std::min(l.x1(), l.x2())), double(std::max(l.x1(), l.x2()))});
}

QString Where(const Drawn& d, const Word& w) {
    // Places a word for a failure message: page name, text, box rounded to whole units and the
    // first 90 characters of its text.
    return QStringLiteral("%1 \"%2\" [%3,%4-%5,%6] in \"%7\"")
        .arg(d.pageNames[size_t(w.page)], w.text)
        .arg(w.box.x1, 0, 'f', 0).arg(w.box.y1, 0, 'f', 0).arg(w.box.x2, 0, 'f', 0).arg(w.box.y2, 0, 'f', 0)
        .arg(w.line.left(90));
}

QStringList ShownWords(const QString& t) {
    // After DisplayText, blanks and the C0, DEL and C1 control characters all separate words, so
    // "a\tb\x01c" gives "a", "b", "c".
    static const QRegularExpression gap(QStringLiteral("[\\s\\x{0}-\\x{1f}\\x{7f}-\\x{9f}]+"));
    return DisplayText(t).split(gap, Qt::SkipEmptyParts);
}

QString Token(const QString& w) {
    // A print repeats its words (each page's headings, the figures), and the
    // checks compare the words of an output again for each text they look
    // for: each word's token is taken once.
    static std::unordered_map<QString, QString> known;
    if (const auto it = known.find(w); it != known.end()) return it->second;
    // Leading brackets, quotes and punctuation and trailing ones are cut before lower-casing:
    // "(Rp." gives "rp", "\"Item\"," gives "item", and "..." gives an empty token.
    static const QRegularExpression edge(QStringLiteral("^[\\(\\[\"':;,.]+|[\\)\\]\"':;,.]+$"));
    return known.emplace(w, QString(w).remove(edge).toLower()).first->second;
}

}  // namespace everyoutput
