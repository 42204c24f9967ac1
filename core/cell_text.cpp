#include "core/cell_text.h"

#include <algorithm>
#include <limits>
#include <tuple>


namespace {

// A cut that leaves a surrogate pair whole.
qsizetype WholeCharacters(const QString& s, qsizetype n) {
    if (n > 0 && n < s.size() && s.at(n - 1).isHighSurrogate()) ++n;
    return n;
}

// The longest head of `word` that fits (at least one character).
qsizetype FittingHead(const QString& word, double width, const std::function<double(const QString&)>& measure) {
    qsizetype n = 1;
    while (n < word.size() && measure(word.left(n + 1)) <= width) ++n;
    return WholeCharacters(word, n);
}

}  // namespace

QStringList WrapInCell(const QString& text, double width, const std::function<double(const QString&)>& measure) {
    if (measure(text) <= width) return {text};
    QStringList lines;
    QString line;
    for (QString word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        for (;;) {
            const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (measure(joined) <= width) {
                line = joined;
                break;
            }
            if (!line.isEmpty()) {
                lines << line;
                line.clear();
                continue;
            }
            const qsizetype n = FittingHead(word, width, measure);
            lines << word.left(n);
            word = word.mid(n);
            if (word.isEmpty()) break;
        }
    }
    if (!line.isEmpty() || lines.isEmpty()) lines << line;
    return lines;
}

TCellText FitFigure(const QString& text, double width, int size, const TTextMeasure& measure) {
    int s = size;
    while (s > kFigureMinFont && measure(text, s) > width) --s;
    if (measure(text, s) <= width) return {s, {text}};

    auto at = [&](const QString& t) { return measure(t, s); };
    if (text.contains(QLatin1Char(' '))) return {s, WrapInCell(text, width, at)};

    // Two lines: after a separator of the figure ("1," over "35", "2.500." over
    // "000,00") where one fits, else as even as they come ("XXX" over "VIII").
    using Key = std::tuple<bool, bool, double>;  // too wide, not after a separator, the wider part
    qsizetype best = -1;
    Key bestKey{true, true, std::numeric_limits<double>::max()};
    for (qsizetype k = 1; k < text.size(); ++k) {
        if (text.at(k - 1).isHighSurrogate()) continue;
        const double w = std::max(at(text.left(k)), at(text.mid(k)));
        const QChar before = text.at(k - 1);
        const Key key{w > width, before.isLetterOrNumber(), w};
        if (key < bestKey) {
            bestKey = key;
            best = k;
        }
    }
    if (best > 0 && !std::get<0>(bestKey)) return {s, {text.left(best), text.mid(best)}};
    return {s, WrapInCell(text, width, at)};
}
