#include "core/cell_text.h"

#include "platform/wrap_lines.h"

#include <algorithm>
#include <limits>
#include <tuple>


QStringList WrapInCell(const QString& text, double width, const std::function<double(const QString&)>& measure) {
    return WrapLines(text, width, measure, WrapJoin::OneBlank);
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
