#pragma once
// What a time-schedule chart drew: every text with the box it covers and
// every line, in the chart's unit with y growing downwards from the top of
// its page. The checks read it to prove that no word leaves its cell,
// covers another or crosses a rule. The texts are set by core/cell_text.h.
#include <QLineF>
#include <QRectF>
#include <QString>
#include <vector>

#include "core/cell_text.h"

struct TChartDrawing {
    struct Text {
        QString text;
        QRectF box;
        int page = 0;
    };
    struct Line {
        QLineF line;
        int page = 0;
    };
    std::vector<Text> texts;
    std::vector<Line> lines;
};
