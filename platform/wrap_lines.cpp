/*
 * Breaks text into lines no wider than `width` under the caller's measure. WrapLines takes the
 * printed form and returns it whole when it fits or no width is usable; otherwise it splits the
 * text into parts by WrapJoin. WrapWordLines builds the Tables parts from words already split.
 * WrapParts fills lines greedily and cuts a part that fits nowhere with FittingHead, except under
 * the Tables rule, where the part overhangs.
 */
#include "platform/wrap_lines.h"

#include <algorithm>
#include <cmath>

#include "platform/printed_text.h"
#include "platform/shown_text.h"

namespace {

// How a word joins a line: alone at its start, or after what the line holds.
struct WrapPart {
    // `alone` starts a line and `joined` follows other words: for Tables it is the word plus a
    // blank, otherwise a blank plus the word.
    QString alone, joined;
};

bool HasWord(const QString& line) {
    return std::any_of(line.begin(), line.end(), [](QChar c) { return c != QLatin1Char(' '); });
}

// The longest head of `text` that fits, at least its leading blanks and one
// character more, a character beyond U+FFFF kept whole.
qsizetype FittingHead(const QString& text, double width, const TextWidth& measure) {
    // Starting at one keeps at least one character per cut, so WrapParts always advances. For
    // example, "  abc" keeps its two blanks and one letter before anything is measured.
    qsizetype n = 1;
    while (n < text.size() && text.at(n - 1) == QLatin1Char(' ')) ++n;
    while (n < text.size() && measure(text.left(n + 1)) <= width) ++n;
    if (n < text.size() && text.at(n - 1).isHighSurrogate()) ++n;
    return n;
}

QStringList WrapParts(const QList<WrapPart>& parts, double width, const TextWidth& measure, WrapJoin join,
                      double slack) {
    // NaN compares false too, so a zero, negative or NaN width all mean one line.
    const bool noRoom = !(width > 0);
    const bool sums = std::isfinite(slack) && !noRoom;
    // A line holds `count` parts whose widths add up to `sum`.
    const auto fits = [&](const QString& line, double sum, int count) {
        if (noRoom) return true;  // one line, as it stands
        if (!sums) return measure(line) <= width;
        const double doubt = slack * count;
        // With slack 3 and two parts the doubt is 6. At width 400 a sum above 406 fails and a sum
        // up to 394 fits unmeasured; only a sum in between gets the whole line measured.
        return sum > width + doubt ? false : sum <= width - doubt ? true : measure(line) <= width;
    };
    QStringList lines;
    QString line;
    double sum = 0;
    int count = 0;
    // The tables' rule starts on a line that may end empty.
    bool open = join == WrapJoin::Tables;
    for (const WrapPart& part : parts) {
        QString piece = open ? part.joined : part.alone;
        for (;;) {
            const QString candidate = open ? line + piece : piece;
            const double pieceWidth = sums ? measure(piece) : 0;
            if (fits(candidate, sum + pieceWidth, count + 1)) {
                line = candidate;
                sum += pieceWidth;
                ++count;
                open = true;
                break;
            }
            // Under Tables a line is broken off even when empty, which gives the empty first line
            // before a too-wide first word. Other joins keep a blank-only line and cut the piece
            // together with it instead.
            if (open && (join == WrapJoin::Tables || HasWord(line))) {
                lines << line;
                line.clear();
                sum = 0;
                count = 0;
                open = false;
                piece = part.alone;
                continue;
            }
            if (join == WrapJoin::Tables) {  // overhangs the column
                line = candidate;
                sum += pieceWidth;
                ++count;
                open = true;
                break;
            }
            const qsizetype n = FittingHead(candidate, width, measure);
            lines << candidate.left(n);
            line.clear();
            sum = 0;
            count = 0;
            open = false;
            piece = candidate.mid(n);
            if (piece.isEmpty()) break;
        }
    }
    // An open line still holds parts and is kept. After a final cut that line is already written,
    // and the test on an empty list guarantees at least one line.
    if (open || lines.isEmpty()) lines << line;
    return lines;
}

}  // namespace

QStringList WrapLines(const QString& text, double width, const TextWidth& measure, WrapJoin join, double slack) {
    const QString shown = PrintedText(text);
    if (!(width > 0) || measure(shown) <= width) return {shown};
    QList<WrapPart> parts;
    if (join == WrapJoin::Tables) {
        for (const QString& word : SplitWordsKeepingBlank(shown)) parts.append({word, word + QLatin1Char(' ')});
    } else {
        // AsTyped keeps empty parts so runs of blanks survive: "a  b" gives "a", "", "b", whose
        // joined forms rebuild "a  b".
        const auto split = join == WrapJoin::OneBlank ? Qt::SkipEmptyParts : Qt::KeepEmptyParts;
        for (const QString& word : shown.split(QLatin1Char(' '), split))
            parts.append({word, QLatin1Char(' ') + word});
    }
    return WrapParts(parts, width, measure, join, slack);
}

QStringList WrapWordLines(const QStringList& words, double width,
                          const std::function<double(const QString&)>& measure, double slack) {
    QList<WrapPart> parts;
    parts.reserve(words.size());
    for (const QString& word : words) parts.append({word, word + QLatin1Char(' ')});
    return WrapParts(parts, width, measure, WrapJoin::Tables, slack);
}
