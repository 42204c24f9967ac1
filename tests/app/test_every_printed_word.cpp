// Every printed word on the paper, inside the frame, apart from its
// neighbours and clear of the column rules, in every print, PDF and picture
// the program makes (every_output.h), with every field at the most the
// program takes (longest_bill.h): the longest texts, the largest figures
// and the counts at their edges.
//
// Besides their length the fields hold other content, as a user's data
// brings it (Content): the widest text each length allows ("BM.MMMM.WWW.001",
// words of "M" and "W"), texts with tabs and other control characters and
// the Windows-1252 bytes 0x80..0x9F, and empty texts with zero and negative
// figures; and the counts at 1 (one item, week, activity and day). Each of
// those runs every output once, on a paper taken in turn. A sweep of one
// division of 1 to 46 items (EveryPageEnd) finds where the weekly report's
// signatures and the schedule's header meet each paper's page end; a sweep
// of every printed document on every paper (EveryPrintAtItsPageEnds, 1 to 30
// items and as many more materials in every list and analysis) judges each
// count as above and by its page ends: every continued page of a table
// repeats its header, no header or heading stands alone at a page's end,
// and no closing block is split.
//
// Every print runs on every paper the print path accepts (A4, Letter, F4
// 215 x 330 mm and Legal), and on its side where the print accepts that.
//
// Each output is read back where its words landed (printed_words.h): the
// recording canvas for the printed documents, the PDF's own words
// (pdftotext -bbox) and its stroked lines for the PDFs, the drawn text
// boxes for the pictures. A word fails when it lies outside the paper or
// the document's frame, when it prints over another word, or when a
// vertical rule runs through it; and every word of the data an output
// shows must be printed.
//
// An output that still fails stands in kKnownFaults with what is wrong: the
// test skips it and names it. Mend the output, then delete its line; a
// listed output that has become clean fails until its line is gone.
//
// The program print_every_document (print_every_document.cpp) writes the
// printed documents as PDF files to be looked at.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <unordered_map>

#include "core/globals.h"
#include "core/textutil.h"
#include "documents/method/method_statement.h"
#include "documents/paper/print_frame.h"
#include "prices/method_files.h"
#include "progress/daily_print.h"
#include "progress/weekly_print.h"
#include "schedule/network_jpeg.h"
#include "schedule/schedule_print.h"
#include "tests/app/every_output.h"
#include "tests/app/longest_bill.h"
#include "tests/app/printed_words.h"
#include "tests/core/global_state.h"
#include "tests/support/recording_canvas.h"

namespace {

using namespace everyoutput;

// ---- The checks ------------------------------------------------------------------------------

struct Verdict {
    int words = 0, outside = 0, overlapping = 0, crossing = 0, lost = 0;
    QStringList outsideEx, overlapEx, crossingEx, lostEx;
    bool clean() const { return outside == 0 && overlapping == 0 && crossing == 0 && lost == 0; }
};

Verdict Judge(const Drawn& d, const QStringList& dataTexts) {
    Verdict v;
    v.words = int(d.words.size());
    const double tol = d.tol;
    // BG_PRINT_CHECK_EXAMPLES=<n>: so many examples of each kind (4 unset).
    static const int examples = qEnvironmentVariableIsSet("BG_PRINT_CHECK_EXAMPLES")
                                    ? qEnvironmentVariableIntValue("BG_PRINT_CHECK_EXAMPLES")
                                    : 4;
    auto note = [](QStringList& ex, const QString& s) {
        if (ex.size() < examples) ex << s;
    };
    // Outside the paper or the frame.
    for (const Word& w : d.words) {
        const QSizeF paper = d.pages[size_t(w.page)];
        const bool offPaper = w.box.x1 < -tol || w.box.y1 < -tol || w.box.x2 > paper.width() + tol ||
                              w.box.y2 > paper.height() + tol;
        const bool offFrame = !w.turned && w.frameL >= 0 && (w.box.x1 < w.frameL - tol || w.box.x2 > w.frameR + tol);
        if (offPaper || offFrame) {
            ++v.outside;
            note(v.outsideEx, (offPaper ? QStringLiteral("off the paper: ") : QStringLiteral("outside the frame: ")) + Where(d, w));
        }
    }
    // Over another word: boxes meeting across more than a touch, on the same line.
    std::map<int, std::vector<const Word*>> byPage;
    for (const Word& w : d.words)
        if (!w.turned) byPage[w.page].push_back(&w);
    std::set<const Word*> over;
    for (auto& [page, words] : byPage) {
        std::sort(words.begin(), words.end(), [](const Word* a, const Word* b) { return a->box.y1 < b->box.y1; });
        for (size_t i = 0; i < words.size(); ++i)
            for (size_t j = i + 1; j < words.size() && words[j]->box.y1 < words[i]->box.y2; ++j) {
                const Box& a = words[i]->box;
                const Box& b = words[j]->box;
                const double dx = std::min(a.x2, b.x2) - std::max(a.x1, b.x1);
                const double dy = std::min(a.y2, b.y2) - std::max(a.y1, b.y1);
                if (dx <= tol || dy <= 0.4 * std::min(a.h(), b.h())) continue;
                const bool same = words[i]->text == words[j]->text && std::abs(a.x1 - b.x1) <= tol &&
                                  std::abs(a.y1 - b.y1) <= tol;
                if (same) continue;  // drawn twice in one place: nothing shows
                if (over.insert(words[i]).second | over.insert(words[j]).second)
                    note(v.overlapEx, Where(d, *words[i]) + QStringLiteral("  over  ") + Where(d, *words[j]));
            }
    }
    v.overlapping = int(over.size());
    // Crossed by a rule: a vertical one through the word, or a horizontal
    // one through its letters (from a quarter of its height below its top
    // down to its baseline: a rule on the baseline strikes the line too).
    std::map<int, std::vector<const Rule*>> rulesOf;
    for (const Rule& r : d.rules) rulesOf[r.page].push_back(&r);
    std::map<int, std::vector<const Across*>> acrossOf;
    for (const Across& r : d.across) acrossOf[r.page].push_back(&r);
    for (const Word& w : d.words) {
        if (w.turned) continue;
        const double mid = (w.box.y1 + w.box.y2) / 2;
        bool crossed = false;
        for (const Rule* r : rulesOf[w.page])
            if (r->x > w.box.x1 + tol && r->x < w.box.x2 - tol && r->y1 <= mid && r->y2 >= mid) {
                note(v.crossingEx, Where(d, w) + QStringLiteral(" crossed at x=%1").arg(r->x, 0, 'f', 0));
                crossed = true;
                break;
            }
        const double top = w.box.y1 + w.box.h() / 4;
        for (size_t i = 0; !crossed && !d.chart && i < acrossOf[w.page].size(); ++i) {
            const Across* r = acrossOf[w.page][i];
            if (r->y > top && r->y <= w.baseline() && r->x1 < w.box.x2 - tol && r->x2 > w.box.x1 + tol) {
                note(v.crossingEx, Where(d, w) + QStringLiteral(" crossed at y=%1").arg(r->y, 0, 'f', 0));
                crossed = true;
            }
        }
        if (crossed) ++v.crossing;
    }
    // Every word of the data it shows, in its order: within a printed line
    // the next word follows at once; a text wrapped onto further lines goes
    // on at the start of a later line, a few other lines (the cells beside a
    // wrapped description) allowed between.
    std::vector<QString> stream;
    std::vector<int> call;
    std::unordered_map<QString, std::vector<size_t>> at;
    stream.reserve(d.words.size());
    call.reserve(d.words.size());
    for (const Word& w : d.words) {
        const QString token = Token(w.text);
        at[token].push_back(stream.size());
        stream.push_back(token);
        call.push_back(w.call);
    }
    if (const QByteArray dump = qgetenv("BG_PRINT_CHECK_DUMP"); !dump.isEmpty()) {
        QFile f(QString::fromLocal8Bit(dump));
        if (f.open(QIODevice::WriteOnly))
            for (const Word& w : d.words) f.write(Where(d, w).toUtf8() + "\n");
    }
    constexpr size_t kGap = 40;
    for (const QString& t : dataTexts) {
        QStringList want;
        for (const QString& w : ShownWords(t))
            if (!Token(w).isEmpty()) want << Token(w);
        if (want.isEmpty()) continue;
        qsizetype best = 0;
        for (size_t start : at[want[0]]) {
            qsizetype k = 1;
            for (size_t pos = start; k < want.size(); ++k) {
                size_t next = pos + 1;
                if (next < stream.size() && call[next] == call[pos]) {
                    if (stream[next] != want[k]) break;
                } else {
                    const size_t limit = std::min(stream.size(), pos + 1 + kGap);
                    while (next < limit && !(stream[next] == want[k] && call[next] != call[next - 1])) ++next;
                    if (next >= limit) break;
                }
                pos = next;
            }
            best = std::max(best, k);
            if (best == want.size()) break;
        }
        if (best < want.size()) {
            ++v.lost;
            note(v.lostEx, QStringLiteral("\"%1\" (word %2 of \"%3\")").arg(want[best]).arg(best + 1).arg(DisplayText(t).left(60)));
        }
    }
    return v;
}

// ---- The outputs that still fail ---------------------------------------------------------------
// "<command>/<paper>", the kinds of fault it still has (O outside the paper
// or frame, V words over each other, C words crossed by a rule, L a data
// text with a word lost) and a note (what is wrong, the branch that mends
// it, the counts O/V/C/L on the fixture). Any other kind fails the test; a kind listed that has gone
// fails too, until its letter (or the whole line) is deleted.
// BG_PRINT_CHECK_LOG=<file> makes every case append its counts and examples.
struct KnownFault {
    const char* kinds;
    const char* note;
};
const std::map<std::string, KnownFault> kKnownFaults = {
};

struct Case {
    const Command* command;
    Sheet sheet;
    Content content = Content::Longest;
    bool one = false;  // counts at 1
};

std::string CaseName(const Case& c) {
    static const char* const names[] = {"A4", "Letter", "F4", "Legal", "own"};
    static const char* const contents[] = {"", "/widest", "/controls", "/empty"};
    return std::string(c.command->name) + "/" + names[int(c.sheet.paper)] + (c.sheet.landscape ? "_landscape" : "") +
           contents[int(c.content)] + (c.one ? "/one" : "");
}

void PrintTo(const Case& c, std::ostream* os) { *os << CaseName(c); }

// Every command on every sheet with the longest texts; and with each other
// content, and with the counts at 1, on one sheet each, the sheets taken in
// turn over the commands (so that every paper meets every content), the
// schedule at one length (the counts at 1 give it its single week).
std::vector<Case> Cases() {
    std::vector<Case> out;
    for (const Command& c : Commands())
        for (const Sheet& sheet : SheetsOf(c)) out.push_back({&c, sheet});
    int n = 0;
    for (const Command& c : Commands()) {
        const std::string name = c.name;
        const bool otherLength = name.find("mg") != std::string::npos && name.find("_13mg") == std::string::npos;
        if (otherLength) continue;
        const std::vector<Sheet> sheets = SheetsOf(c);
        int k = 0;
        for (Content content : {Content::Widest, Content::Controls, Content::Empty})
            out.push_back({&c, sheets[size_t(n + 2 * k++) % sheets.size()], content});
        out.push_back({&c, sheets[size_t(n + 2 * k) % sheets.size()], Content::Longest, true});
        ++n;
    }
    return out;
}

class EveryPrintedWord : public ::testing::TestWithParam<Case> {
protected:
    void TearDown() override {
        gContent = Content::Longest;
        gOne = false;
        Printer.reset();
        NetworkJpegDrawnHook = {};
        testglobals::ResetCoreGlobals();
    }
};

TEST_P(EveryPrintedWord, OnThePaperApartAndWhole) {
    const Case& c = GetParam();
    const std::string name = CaseName(c);
    gContent = c.content;
    gOne = c.one;
    // The other contents at a quarter's length, the counts at 1 with one week and day.
    const bool longest = c.content == Content::Longest && !c.one;
    const int weeks = c.one ? 1 : longest ? c.command->weeks : std::min(c.command->weeks, 13);
    const int days = c.one ? std::min(c.command->days, 1) : longest ? c.command->days : std::min(c.command->days, 91);
    LoadLongBill(weeks, days);
    Session run;
    ASSERT_TRUE(run.dir.isValid());
    run.sheet = c.sheet;
    const QStringList data = c.command->data();  // before the command sorts or reprices the lists
    c.command->run(run);
    if (HasFatalFailure()) return;
    ASSERT_FALSE(run.drawn.words.empty()) << name << " printed nothing";

    const Verdict v = Judge(run.drawn, data);
    QString summary = QStringLiteral("%1: %2 pages, %3 words; outside %4, overlapping %5, crossing rules %6, data texts with a word lost %7")
                          .arg(QString::fromStdString(name))
                          .arg(run.drawn.pages.size())
                          .arg(v.words)
                          .arg(v.outside)
                          .arg(v.overlapping)
                          .arg(v.crossing)
                          .arg(v.lost);
    auto section = [&](const char* head, const QStringList& ex) {
        for (const QString& e : ex) summary += QStringLiteral("\n  %1 %2").arg(QLatin1String(head), e);
    };
    section("outside:", v.outsideEx);
    section("overlap:", v.overlapEx);
    section("crossing:", v.crossingEx);
    section("lost:", v.lostEx);
    // The findings of a run, for the notes: BG_PRINT_CHECK_LOG=<file> appends them.
    if (const QByteArray log = qgetenv("BG_PRINT_CHECK_LOG"); !log.isEmpty()) {
        QFile f(QString::fromLocal8Bit(log));
        if (f.open(QIODevice::Append)) f.write(summary.toUtf8() + "\n");
    }

    const auto known = kKnownFaults.find(name);
    const std::string kinds = known == kKnownFaults.end() ? std::string() : known->second.kinds;
    const std::pair<char, int> counts[] = {{'O', v.outside}, {'V', v.overlapping}, {'C', v.crossing}, {'L', v.lost}};
    bool asKnown = true;
    for (const auto& [kind, count] : counts) {
        const bool listed = kinds.find(kind) != std::string::npos;
        if (listed && count == 0) {
            ADD_FAILURE() << name << " has no fault '" << kind << "' now: delete the letter from its kKnownFaults line";
            asKnown = false;
        } else if (!listed && count > 0) {
            ADD_FAILURE() << name << " fault '" << kind << "' (not listed in kKnownFaults):\n" << summary.toStdString();
            asKnown = false;
        }
    }
    if (asKnown && !kinds.empty())
        GTEST_SKIP() << "known faults " << kinds << " of " << name << " (" << known->second.note << "):\n"
                     << summary.toStdString();
}

INSTANTIATE_TEST_SUITE_P(AllOutputs, EveryPrintedWord, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string n = CaseName(info.param);
                             std::replace(n.begin(), n.end(), '/', '_');
                             return n;
                         });

}  // namespace

namespace {

// ---- Where a table, a block or a heading meets the page end ------------------------------------
// One division of 1 to N items, on every paper: at some count each table
// row, the closing signatures and the headings meet the page's end. The
// counts are swept in steps that let each paper's page end pass through
// every part of the last rows and of the block below them.

// The words of page `page`.
std::vector<const Word*> WordsOn(const Drawn& d, int page) {
    std::vector<const Word*> out;
    for (const Word& w : d.words)
        if (w.page == page) out.push_back(&w);
    return out;
}

// Every page that carries a table (a vertical rule over a fifth of the
// page's height) carries its header's word `header` too.
QStringList PagesWithoutHeader(const Drawn& d, const QString& header) {
    QStringList out;
    for (int page = 0; page < int(d.pages.size()); ++page) {
        const bool table = std::any_of(d.rules.begin(), d.rules.end(), [&](const Rule& r) {
            return r.page == page && r.y2 - r.y1 > d.pages[size_t(page)].height() / 5;
        });
        if (!table) continue;
        const std::vector<const Word*> words = WordsOn(d, page);
        if (std::none_of(words.begin(), words.end(), [&](const Word* w) { return w->text == header; }))
            out << d.pageNames[size_t(page)];
    }
    return out;
}

// A block from the text call `first` to the end of its page's words that
// runs on at the text call `rest` at the top of the next page, although one
// page holds it whole: the lowest word of any page marks how low a page may
// be filled, the highest word of the next page where it starts.
QStringList BlocksSplitThatFitAPage(const Drawn& d, const QString& first, const QString& rest) {
    double floor = 0;
    for (const Word& w : d.words) floor = std::max(floor, w.box.y2);
    QStringList out;
    for (const Word& a : d.words) {
        if (a.line != first || a.text != first.section(QLatin1Char(' '), 0, 0)) continue;
        for (const Word& b : d.words) {
            if (b.page != a.page + 1 || b.line != rest || b.text != rest.section(QLatin1Char(' '), 0, 0)) continue;
            double lowest = 0, partBottom = 0, pageTop = 1e18;
            for (const Word* w : WordsOn(d, a.page)) lowest = std::max(lowest, w->box.y2);
            for (const Word* w : WordsOn(d, b.page)) {
                pageTop = std::min(pageTop, w->box.y1);
                if (w->box.y1 >= b.box.y1) partBottom = std::max(partBottom, w->box.y2);
            }
            const double whole = (lowest - a.box.y1) + (partBottom - b.box.y1), room = floor - pageTop;
            if (whole <= room)
                out << QStringLiteral("%1: a block %2 high split, a page holds %3")
                           .arg(d.pageNames[size_t(b.page)]).arg(whole, 0, 'f', 0).arg(room, 0, 'f', 0);
        }
    }
    return out;
}

TEST(EveryPageEnd, KeepsHeadersAndBlocks) {
    const std::pair<Sheet, const char*> sheets[] = {
        {{Paper::A4, false}, "A4"},          {{Paper::Letter, false}, "Letter"}, {{Paper::F4, false}, "F4"},
        {{Paper::Legal, false}, "Legal"},    {{Paper::F4, true}, "F4_landscape"}, {{Paper::A4, true}, "A4_landscape"}};
    for (const auto& [sheet, paperName] : sheets)
        for (int n = 1; n <= 46; n += 3) {
            const std::string where = std::string(paperName) + ", " + std::to_string(n) + " items";
            // The weekly report of the first week: its signatures.
            kDivisionSizesLong = {n};
            if (!sheet.landscape) {
                LoadLongBill(2, 7);
                Session run;
                run.sheet = sheet;
                Progress(run);
                CurWeek = 0;
                PrintWeeklyReport(QImage(), MainData());
                run.TakePrinter();
                const QStringList split = BlocksSplitThatFitAPage(run.drawn, QStringLiteral("Pengawas Lapangan"),
                                                              QStringLiteral("Pejabat Pelaksana Teknis Kegiatan"));
                EXPECT_TRUE(split.isEmpty()) << "weekly report, " << where << ": " << split.join(" | ").toStdString();
                if (qEnvironmentVariableIsSet("BG_PRINT_CHECK_SWEEP"))
                    for (const Word& w : run.drawn.words)
                        if (w.line.startsWith(QLatin1String("Pengawas Lapangan")) || w.line.startsWith(QLatin1String("Pejabat Pelaksana")))
                            if (w.text == QLatin1String("Pengawas") || w.text == QLatin1String("Pejabat"))
                                std::cerr << where << " " << run.drawn.pageNames[size_t(w.page)].toStdString() << " "
                                          << w.text.toStdString() << " y " << w.box.y1 << " of " << run.drawn.pages[size_t(w.page)].height() << "\n";
                Printer.reset();
            }
            // The printed schedule: every page of its table with its header.
            {
                LoadLongBill(13, 0);
                Session run;
                run.sheet = sheet;
                run.UsePrinter();
                SchedulePlan();
                CurY = MarginTop;
                PrintJadwal();
                run.TakePrinter();
                const QStringList bare = PagesWithoutHeader(run.drawn, QStringLiteral("Uraian"));
                EXPECT_TRUE(bare.isEmpty()) << "printed schedule, " << where << ": " << bare.join(", ").toStdString();
                Printer.reset();
            }
            testglobals::ResetCoreGlobals();
        }
    kDivisionSizesLong = {150, 0, 1, 2, 3, 2, 3, 2};
}

// ---- Every print at its page ends ---------------------------------------------------------------
// Each printed document run on one division of n items and a second of two,
// with n materials more in the lists and in every analysis, for n from 1
// up: the rows of every table, its end, the headings inside it and the
// closing block pass through each page end. At every count the print is
// judged as above (outside, over another, crossed, lost) and by the page
// ends: a page carrying a table carries its header at the table's top, a
// header never stands alone at a page's end, a heading (a division, an
// analysis and its code, a group of components) never stands alone at a
// page's end while the next page holds its rows, and the closing block
// stands on one page.

// The places where `text`'s words stand in order, as the lost check finds
// them: within a printed line the next word follows at once; a wrapped text
// goes on at the start of a later line, a few other lines allowed between.
std::vector<std::vector<size_t>> Occurrences(const Drawn& d, const QString& text) {
    QStringList want;
    for (const QString& w : ShownWords(text))
        if (!Token(w).isEmpty()) want << Token(w);
    std::vector<std::vector<size_t>> out;
    if (want.isEmpty()) return out;
    // The words that are more than punctuation (a lone "," stands apart
    // where a text ends in a blank), as indices into d.words.
    std::vector<size_t> words;
    std::vector<QString> tokens;
    for (size_t i = 0; i < d.words.size(); ++i)
        if (const QString t = Token(d.words[i].text); !t.isEmpty()) {
            words.push_back(i);
            tokens.push_back(t);
        }
    auto call = [&](size_t k) { return d.words[words[k]].call; };
    constexpr size_t kGap = 40;
    for (size_t start = 0; start < words.size(); ++start) {
        if (tokens[start] != want[0]) continue;
        std::vector<size_t> at{start};
        for (qsizetype k = 1; k < want.size(); ++k) {
            const size_t pos = at.back();
            size_t next = pos + 1;
            if (next < words.size() && call(next) == call(pos)) {
                if (tokens[next] != want[k]) break;
            } else {
                const size_t limit = std::min(words.size(), pos + 1 + kGap);
                while (next < limit && !(tokens[next] == want[k] && call(next) != call(next - 1))) ++next;
                if (next >= limit) break;
            }
            at.push_back(next);
        }
        if (at.size() == size_t(want.size())) {
            for (size_t& k : at) k = words[k];
            out.push_back(at);
        }
    }
    return out;
}

// The vertical rules of each page that belong to a table: not those of the
// letterhead's placeholder box (S(100) to S(400), 1/300 inch: dots here).
std::map<int, std::vector<const Rule*>> TableRules(const Drawn& d) {
    std::map<int, std::vector<const Rule*>> out;
    for (const Rule& r : d.rules)
        if (!(std::abs(r.y1 - 100) <= 2 && std::abs(r.y2 - 400) <= 2)) out[r.page].push_back(&r);
    return out;
}

// How far below a table's top its header's words may stand, and how far
// below them a row must start on the header's page (dots at 300 per inch).
constexpr double kHeaderDepth = 260;

// Pages whose first line stands in a table (between rules at three places
// across at least: a frame alone is no table) without a header word at
// the top: a table continued without its header.
QStringList HeaderlessTables(const Drawn& d, const QStringList& headers) {
    QStringList out;
    const auto rulesOf = TableRules(d);
    for (const auto& [page, rules] : rulesOf) {
        const std::vector<const Word*> words = WordsOn(d, page);
        if (words.empty()) continue;
        const Word* top = *std::min_element(words.begin(), words.end(), [](const Word* a, const Word* b) { return a->box.y1 < b->box.y1; });
        const double mid = (top->box.y1 + top->box.y2) / 2;
        std::set<long> xs;
        for (const Rule* r : rules)
            if (r->y1 <= mid && r->y2 >= mid) xs.insert(std::lround(r->x / 4));
        if (xs.size() < 3) continue;
        const bool headed = std::any_of(words.begin(), words.end(), [&](const Word* w) {
            return headers.contains(w->text) && w->box.y1 <= top->box.y1 + kHeaderDepth;
        });
        if (!headed)
            out << QStringLiteral("%1: a table continued without its header (\"%2\" first)").arg(d.pageNames[size_t(page)], top->line.left(40));
    }
    return out;
}

// The lowest bottom of the words of each page, leaving out `skip`.
double LowestOn(const Drawn& d, int page, const std::set<size_t>& skip = {}) {
    double lowest = 0;
    for (size_t i = 0; i < d.words.size(); ++i)
        if (d.words[i].page == page && !skip.count(i)) lowest = std::max(lowest, d.words[i].box.y2);
    return lowest;
}

// A header word with no row below the rule under it on its page, a later
// page following.
QStringList HeadersAlone(const Drawn& d, const QStringList& headers) {
    QStringList out;
    const int last = int(d.pages.size()) - 1;
    for (const Word& w : d.words) {
        if (w.page >= last || !headers.contains(w.text)) continue;
        double under = 1e18;
        for (const Across& r : d.across)
            if (r.page == w.page && r.y > w.box.y2 && r.x1 < w.box.x2 && r.x2 > w.box.x1) under = std::min(under, r.y);
        if (under > 1e17) continue;
        const std::vector<const Word*> words = WordsOn(d, w.page);
        if (std::none_of(words.begin(), words.end(), [&](const Word* o) { return o->box.y1 >= under - 2; }))
            out << QStringLiteral("%1: the header \"%2\" at y %3 alone at the page end").arg(d.pageNames[size_t(w.page)], w.text).arg(w.box.y1, 0, 'f', 0);
    }
    return out;
}

// A heading (its words with nothing right of its first line) whose last
// line is the lowest of its page, a later page following: its rows went on
// without it.
QStringList HeadingsAlone(const Drawn& d, const QStringList& headings) {
    QStringList out;
    const int last = int(d.pages.size()) - 1;
    for (const QString& h : headings)
        for (const std::vector<size_t>& at : Occurrences(d, h)) {
            const Word& first = d.words[at.front()];
            const Word& end = d.words[at.back()];
            if (end.page != first.page || end.page >= last) continue;
            double lineEnd = first.box.x2;
            for (size_t i : at)
                if (std::abs(d.words[i].box.y1 - first.box.y1) < 1) lineEnd = std::max(lineEnd, d.words[i].box.x2);
            const std::set<size_t> own(at.begin(), at.end());
            const bool row = std::any_of(d.words.begin(), d.words.end(), [&](const Word& w) {
                return w.page == first.page && std::abs(w.box.y1 - first.box.y1) < first.box.h() / 2 && w.box.x1 > lineEnd;
            });
            if (row) continue;
            if (LowestOn(d, end.page, own) <= end.box.y2 + d.tol)
                out << QStringLiteral("%1: the heading \"%2\" alone at the page end").arg(d.pageNames[size_t(end.page)], DisplayText(h).left(50));
        }
    return out;
}

// A block from the text `first` to the next `last` after it that does not
// stand on one page.
QStringList BlocksSplit(const Drawn& d, const QString& first, const QString& last) {
    QStringList out;
    const std::vector<std::vector<size_t>> ends = Occurrences(d, last);
    for (const std::vector<size_t>& a : Occurrences(d, first)) {
        // Only where the block's first line begins (not inside another text).
        if (a.front() > 0 && d.words[a.front() - 1].call == d.words[a.front()].call) continue;
        const auto b = std::find_if(ends.begin(), ends.end(), [&](const std::vector<size_t>& e) { return e.front() > a.back(); });
        if (b != ends.end() && d.words[b->back()].page != d.words[a.front()].page)
            out << QStringLiteral("%1: the block \"%2\" ... \"%3\" runs on to the next page")
                       .arg(d.pageNames[size_t(d.words[a.front()].page)], DisplayText(first).left(30), DisplayText(last).left(30));
    }
    return out;
}

// The headings of the RAB set: the divisions, the analyses (model 1, their
// code and name) and their groups of components.
QStringList RabHeadings() {
    QStringList out;
    for (const TVorb& d : RabDivisi) out << d.Uraian;
    if (StandardVariant != 0) {
        for (const TATM& a : AnalisisList) out << a.KodeAnalisis + QLatin1Char(' ') + a.Uraian;
        out << QStringLiteral("A. TENAGA KERJA") << QStringLiteral("B. BAHAN") << QStringLiteral("C. PERALATAN");
    } else {
        out << QStringLiteral("A. TENAGA") << QStringLiteral("B. BAHAN") << QStringLiteral("C. PERALATAN");
    }
    return out;
}

struct SweepCase {
    const Command* command;
    Sheet sheet;
};
void PrintTo(const SweepCase& c, std::ostream* os) { *os << CaseName(Case{c.command, c.sheet}); }

// The prints whose pages the sweep turns: every printed document but the
// network diagram (its sheets are a drawing, swept by its own test) and
// the schedule at other lengths than a quarter.
std::vector<SweepCase> SweepCases() {
    std::vector<SweepCase> out;
    for (const Command& c : Commands()) {
        const std::string name = c.name;
        if (c.papers == Papers::Own || name == "jaringan_cetak") continue;
        if (name.find("jadwal_cetak") == 0 && name != "jadwal_cetak_13mg") continue;
        if (name == "kurva_s_cetak_364hr") continue;
        for (const Sheet& sheet : SheetsOf(c)) out.push_back({&c, sheet});
    }
    return out;
}

// The prints that still break a page end, by command, with what is wrong:
// the sweep runs them and skips them with its findings; a listed print
// that has become clean fails until its line is gone.
const std::map<std::string, const char*> kKnownPageEndFaults = {
};

// The counts swept: every n up to where each table's end has passed a page
// end more than once.
constexpr int kSweepTo = 30;

class EveryPrintAtItsPageEnds : public ::testing::TestWithParam<SweepCase> {
protected:
    void TearDown() override {
        gExtraMaterials = 0;
        kDivisionSizesLong = {150, 0, 1, 2, 3, 2, 3, 2};
        Printer.reset();
        testglobals::ResetCoreGlobals();
    }
};

TEST_P(EveryPrintAtItsPageEnds, KeepsWordsHeadersAndBlocks) {
    const SweepCase& c = GetParam();
    const std::string name = CaseName(Case{c.command, c.sheet});
    // A table's header names its rows' number or their description; the
    // daily report's fixed rows, moved whole to a page of their own, begin
    // with their own label.
    QStringList headers = {QStringLiteral("Uraian"), QStringLiteral("URAIAN"), QStringLiteral("KOMPONEN"),
                           QStringLiteral("No"), QStringLiteral("No."), QStringLiteral("NO")};
    if (std::string(c.command->name) == "laporan_harian") headers << QStringLiteral("Pekerjaan");
    // The cover's frame and boxes are no table.
    const bool tables = std::string(c.command->name) != "sampul";
    int faults = 0;
    std::string report;
    for (int n = 1; n <= kSweepTo && faults < 6; ++n) {
        kDivisionSizesLong = {n, 2};
        gExtraMaterials = n;
        LoadLongBill(std::min(c.command->weeks, 13), std::min(c.command->days, 7));
        Session run;
        ASSERT_TRUE(run.dir.isValid());
        run.sheet = c.sheet;
        // The daily report of a week: the work of its first days (not of day 364).
        const QStringList data = std::string(c.command->name) == "laporan_harian"
                                     ? Whole(QStringList{ProjectName(), CompanyName()} + WorkedOn(0) + WorkedOn(1))
                                     : c.command->data();
        c.command->run(run);
        if (HasFatalFailure()) return;
        const Drawn& d = run.drawn;
        const Verdict v = Judge(d, data);
        QStringList found;
        auto add = [&](const QString& kind, const QStringList& ex) {
            for (const QString& e : ex) found << kind + e;
        };
        if (!v.clean()) {
            add(QStringLiteral("outside: "), v.outsideEx);
            add(QStringLiteral("overlap: "), v.overlapEx);
            add(QStringLiteral("crossing: "), v.crossingEx);
            add(QStringLiteral("lost: "), v.lostEx);
        }
        if (!d.chart && tables) {
            add(QString(), HeaderlessTables(d, headers));
            add(QString(), HeadersAlone(d, headers));
        }
        const std::string cmd = c.command->name;
        const bool rab = cmd.find("rab_") == 0 || cmd.find("tender_") == 0;
        if (rab) {
            StandardVariant = cmd.find("model1") != std::string::npos ? 1 : 0;
            add(QString(), HeadingsAlone(d, RabHeadings()));
        }
        // The closing block (place and date to the signer's position, or the
        // tender's blank block): found where the print has one, on one page.
        const QString closingFirst = cmd.find("tender_") == 0 ? QStringLiteral("PT/CV.............................") : TanggalLine;
        const QString closingLast = cmd.find("tender_") == 0 ? QStringLiteral("Direktur") : JabatanRec.front().Uraian;
        static const char* const closed[] = {"rab_", "tender_", "surat_", "spesifikasi", "metode", "laporan_mingguan",
                                             "jadwal_cetak", "kurva_s_cetak"};
        if (std::any_of(std::begin(closed), std::end(closed), [&](const char* c) { return cmd.find(c) == 0; }) &&
            Occurrences(d, closingFirst).empty())
            found << QStringLiteral("no closing block found");
        add(QString(), BlocksSplit(d, closingFirst, closingLast));
        // The daily report's fixed rows and signatures, down to the supervisor's name.
        if (cmd == "laporan_harian") {
            if (Occurrences(d, QStringLiteral("Pekerjaan Mulai Jam")).empty() || Occurrences(d, MainData().Pengawas).empty())
                found << QStringLiteral("no fixed rows or signatures found");
            add(QString(), BlocksSplit(d, QStringLiteral("Pekerjaan Mulai Jam"), MainData().Pengawas));
        }
        if (!found.isEmpty()) {
            ++faults;
            report += name + ", " + std::to_string(n) + " items and " + std::to_string(n) + " more materials (" +
                      std::to_string(d.pages.size()) + " pages):\n  " + found.join(QStringLiteral("\n  ")).toStdString() + "\n";
        }
        Printer.reset();
        NetworkJpegDrawnHook = {};
        testglobals::ResetCoreGlobals();
    }
    const auto known = kKnownPageEndFaults.find(c.command->name);
    if (known == kKnownPageEndFaults.end()) {
        EXPECT_EQ(faults, 0) << report;
    } else if (faults == 0) {
        ADD_FAILURE() << name << " keeps its page ends now: delete its kKnownPageEndFaults line";
    } else {
        GTEST_SKIP() << "known page-end faults of " << name << " (" << known->second << "):\n" << report;
    }
}

INSTANTIATE_TEST_SUITE_P(PrintedDocuments, EveryPrintAtItsPageEnds, ::testing::ValuesIn(SweepCases()),
                         [](const ::testing::TestParamInfo<SweepCase>& info) {
                             std::string n = CaseName(Case{info.param.command, info.param.sheet});
                             std::replace(n.begin(), n.end(), '/', '_');
                             return n;
                         });

// A title in capitals keeps the letters its stored text holds as
// Windows-1252 bytes: the printed method statement's "PEKERJAAN <work>" and
// the daily report's "LAPORAN HARIAN: <company>".
TEST(UpperCasedTitles, KeepTheirWindows1252Letters) {
    LoadLongBill(13, 20);
    Session run;
    ASSERT_TRUE(run.dir.isValid());
    auto texts = [] {
        const QStringList all = static_cast<const RecordingCanvas&>(*Printer).textStrings();
        for (const QString& t : all) EXPECT_FALSE(t.contains(QChar(0xFFFD))) << t.toStdString();
        return all;
    };
    auto starting = [](const QStringList& all, const QString& head) {
        for (const QString& t : all)
            if (t.startsWith(head)) return t;
        return QString();
    };

    const QString old = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(run.dir.path()));
    WriteMethodFiles();
    run.AnswerPrintDialogs();
    PrintMetodeLines(AssembleMetodeStatement().Lines);
    QDir::setCurrent(old);
    const QString title = starting(texts(), QStringLiteral("PEKERJAAN "));
    EXPECT_TRUE(title.startsWith(QStringLiteral("PEKERJAAN PEMBANGUNAN GEDUNG CAF\u00C9 ")))
        << title.toStdString();

    Progress(run);
    PrintDailyReports(MainData());
    const QString daily = starting(texts(), QStringLiteral("LAPORAN HARIAN: "));
    EXPECT_TRUE(daily.startsWith(QStringLiteral("LAPORAN HARIAN: PT KARYA KONSTRUKSI CAF\u00C9 "))) << daily.toStdString();
    Printer.reset();
    testglobals::ResetCoreGlobals();
}

}  // namespace
