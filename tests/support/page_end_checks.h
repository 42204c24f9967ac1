#pragma once
// Where a printed table meets the page end, judged on a recorded job
// (tests/support/recording_canvas.h) in drawing order:
//  - HeadingsAlone: a heading (a division's title) whose next text, the
//    first of its rows, was drawn on a later page: the heading stood alone
//    at the foot of its page;
//  - BareHeaderPages: a page on which a table's header (its last text
//    `anchor`) is followed by nothing but more header words and the closing
//    block: a page of a bare header;
//  - SplitBlocks: a block from the text `first` to the next `last` that
//    runs on to another page (the closing block).
// Each gives one line per fault, naming the page, for the failure message.
// The checks look at the calls from index `from` to `to` (a document part
// of the job); the texts are compared as drawn.
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

#include "tests/support/recording_canvas.h"

namespace pageends {

// Indices of the text calls in calls[from, to), in drawing order.
inline std::vector<size_t> TextCalls(const RecordingCanvas& c, size_t from, size_t to) {
    std::vector<size_t> out;
    for (size_t i = from; i < to && i < c.calls.size(); ++i)
        if (c.calls[i].kind == CanvasCall::Text && !c.calls[i].text.trimmed().isEmpty()) out.push_back(i);
    return out;
}

// The index of the first text call in [from, to) equal to `text`, or `to`.
inline size_t FindText(const RecordingCanvas& c, const QString& text, size_t from = 0, size_t to = size_t(-1)) {
    for (size_t i = from; i < to && i < c.calls.size(); ++i)
        if (c.calls[i].kind == CanvasCall::Text && c.calls[i].text == text) return i;
    return std::min(to, c.calls.size());
}

// A heading's first line is drawn as its whole title, or as the start of a
// title wrapped over several lines (at least `prefix` characters of it).
inline bool StartsHeading(const QString& drawn, const QString& title, int prefix = 12) {
    if (drawn == title) return true;
    return drawn.size() >= std::min<qsizetype>(prefix, title.size()) && title.startsWith(drawn.trimmed());
}

inline QStringList HeadingsAlone(const RecordingCanvas& c, const QStringList& headings, size_t from, size_t to) {
    QStringList out;
    const std::vector<size_t> texts = TextCalls(c, from, to);
    for (size_t k = 0; k < texts.size(); ++k) {
        const CanvasCall& h = c.calls[texts[k]];
        for (const QString& title : headings) {
            if (!StartsHeading(h.text, title)) continue;
            // Its further lines stand at the same x.
            size_t next = k + 1;
            while (next < texts.size() && c.calls[texts[next]].x() == h.x() &&
                   title.contains(c.calls[texts[next]].text.trimmed()))
                ++next;
            if (next < texts.size() && c.calls[texts[next]].page != c.calls[texts[next - 1]].page)
                out << QStringLiteral("page %1: the heading \"%2\" alone at the page end, its first row on page %3")
                           .arg(h.page)
                           .arg(title.left(40))
                           .arg(c.calls[texts[next]].page);
            break;
        }
    }
    return out;
}

inline QStringList BareHeaderPages(const RecordingCanvas& c, const QString& anchor, const QSet<QString>& headerWords,
                                   const QSet<QString>& closing, size_t from, size_t to) {
    QStringList out;
    const std::vector<size_t> texts = TextCalls(c, from, to);
    for (size_t k = 0; k < texts.size(); ++k) {
        const CanvasCall& a = c.calls[texts[k]];
        if (a.text != anchor) continue;
        bool row = false;
        for (size_t n = k + 1; n < texts.size() && c.calls[texts[n]].page == a.page && !row; ++n) {
            const QString& t = c.calls[texts[n]].text;
            row = !headerWords.contains(t) && !closing.contains(t);
        }
        if (!row) out << QStringLiteral("page %1: the table's header with no row below it").arg(a.page);
    }
    return out;
}

inline QStringList SplitBlocks(const RecordingCanvas& c, const QString& first, const QString& last, size_t from,
                               size_t to) {
    QStringList out;
    for (size_t i = FindText(c, first, from, to); i < to && i < c.calls.size(); i = FindText(c, first, i + 1, to)) {
        const size_t j = FindText(c, last, i + 1, to);
        if (j < to && j < c.calls.size() && c.calls[j].page != c.calls[i].page)
            out << QStringLiteral("page %1: the closing block runs on to page %2").arg(c.calls[i].page).arg(c.calls[j].page);
    }
    return out;
}

}  // namespace pageends
