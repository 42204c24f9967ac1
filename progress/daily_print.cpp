#include "progress/daily_print.h"

#include <algorithm>
#include <array>
#include <map>

#include "core/globals.h"
#include "core/number_limits.h"
#include "core/numfmt.h"
#include "core/textutil.h"
#include "documents/paper/print_frame.h"
#include "documents/paper/print_table.h"
#include "progress/daily.h"
#include "progress/report_rows.h"
#include "progress/report_run.h"

namespace {

// ---- Layout, in 1/300 inch (x from MarginLeft, y below the frame's top y0) ----------------
// Header rows.
constexpr int32_t kProgrammeY = 55, kTahunY = 110, kWilayahY = 165, kPekerjaanY = 275, kLokasiY = 330;
constexpr int32_t kTableTopY = 440, kTable2Y = 495, kHeadingY = 520, kLaluY = 550, kHeadRuleY = 605,
                  kRowsY = 625;
constexpr int32_t kLeftX = 50, kDateLabelX = 1250, kDateValueX = 1450, kValueX = 500;
constexpr int32_t kTenagaTitleX = 200, kBahanTitleX = 1250, kSisaTitleX = 1200, kTable2RuleX = 100;
constexpr int32_t kNoX = 30, kKeahlianX = 200, kMacamX = 750, kDatangX = 1400, kDitolakX = 1600,
                  kDipakaiX = 1800, kSisaX = 2000;
// Material rows: the name from 600, its unit before the first figure column,
// the last figure ending at 2140.
constexpr int32_t kMaterialX = 600, kMaterialWidth = 450, kClosingRight = 2140;
// Labour rows: the name between the rules at 100 and 450 (the "JML" column's).
constexpr int32_t kLabourNoX = 50, kLabourX = 100, kLabourCountX = 500;
// Equipment rows: the name from 100 to 500, the count ending at 590.
constexpr int32_t kAlatWidth = 400;
// Middle block.
constexpr int32_t kMiddleMinTop = 1500;  // from the top of the printable page
constexpr int32_t kAlatNoX = 30, kAlatTitleX = 150, kAlatJmlX = 500, kWorkTitleX = 750, kTamuX = 1750;
constexpr int32_t kAlatCountRight = 590, kWorkX = 600;  // the work lines end at the rule at 1750
constexpr int32_t kMiddleHeight = 8 * 55;  // the rows below the middle block's heading, at least
// Fixed rows and signatures, below H.
constexpr int32_t kStartHourX = 500, kEndHourX = 1600, kWibX = 600, kEndLabelX = 1250, kWib2X = 1750;
constexpr int32_t kCatatanX = 400, kInstruksiX = 1350;
constexpr int32_t kFixedRow = 55, kFixedBottom = 330, kSignatureY = 440, kNameY = 715, kNipY = 770;
constexpr int32_t kSignatureSplit = 1000;  // from the page's origin
constexpr int32_t kRowGap = 20;            // below the rule that starts a continuation page
// Column rules: from T1, from T2 (down to the middle block or further).
constexpr int32_t kRuleLabourNo = 100, kRuleLabour = 590, kRuleInstruksi = 1750, kRuleFixed = 1250;
constexpr int32_t kUpperRules[] = {450, 1150, 1350, 1550, 1950};
// Where a figure ends before the rule that closes its column, where a
// heading or a count starts after the rule that opens it, and the room of
// the unit before the figures.
constexpr int32_t kFigureInset = 15, kHeadingInset = 50, kUnitWidth = 100;

constexpr int kHeaderFont = 10, kRowFont = 8, kTextFont = 10;
const QString kAmount = QStringLiteral("###,##0.#0");
const QString kWhole = QStringLiteral("###,##0");

int32_t S(int32_t n) { return ScaleToPrinter(n); }

QString FirstUraian(const std::vector<TATM>& list) { return list.empty() ? QString() : list.front().Uraian; }

const TVorb& ProjectRecord() {
    static const TVorb empty;
    return Proyek.empty() ? empty : Proyek.front();
}

// One row of a column that may run over several pages.
struct FlowRow {
    int32_t height = 0;
    std::function<void(int32_t y)> draw;  // empty: room only
};
using FlowColumn = std::vector<FlowRow>;
// The headings a block's columns start with on every further page: how far
// down its rows begin, and what draws them at the page's top (empty: none).
struct FlowHeading {
    int32_t height = 0;
    std::function<void()> draw;
};

class DailyPagePrinter {
public:
    DailyPagePrinter(const TDailyReport& r, const TReportMainData& md)
        : p_(*Printer), r_(r), md_(md), pageTop_(MarginTop),
          limit_(p_.pageHeight() - BottomReserve) {}

    void run() {
        columns();
        header();
        const int32_t m = upperRows();
        const int32_t h = middleBlock(m);
        fixedRowsAndSignatures(h);
    }

private:
    // ---- drawing helpers --------------------------------------------------------------
    void text(int32_t x, int32_t y, const QString& s) { p_.textOut(MarginLeft + S(x), y, s); }
    // The room from x (units) to the column rule at `rule`, kept clear of it.
    int32_t room(int32_t x, int32_t rule) const { return ruleX(rule) - LineThick - (MarginLeft + S(x)); }
    void rule(int32_t y) { p_.line(MarginLeft + LineThick, y, PageRight - LineThick, y); }

    // Vertical rules that run down from where they start until they are
    // closed; a page break carries them on from the next page's top.
    void openRule(int32_t x, int32_t y) { open_[x] = y; }
    void closeRule(int32_t x, int32_t y) {
        const auto it = open_.find(x);
        if (it == open_.end()) return;
        if (it->second != y) p_.line(x, it->second, x, y);
        open_.erase(it);
    }
    int32_t ruleX(int32_t units) const { return MarginLeft + S(units); }
    // Lines laid out before, at x (units) from y, `step` apart; the last one's y.
    int32_t lines(int32_t x, int32_t y, const QStringList& wrapped, int32_t step) {
        for (qsizetype i = 0; i < wrapped.size(); ++i) text(x, y + int32_t(i) * step, wrapped[i]);
        return y + int32_t(wrapped.size() - 1) * step;
    }

    void breakPage(int32_t bottom) {
        rule(bottom);
        for (const auto& [x, top] : open_)
            if (top != bottom) p_.line(x, top, x, bottom);
        p_.newPage();
        rule(pageTop_);
        for (auto& entry : open_) entry.second = pageTop_;
    }
    int32_t continuationTop() const { return pageTop_ + S(kRowGap); }

    // Lays the columns out from `top`, each row on the page where it fits
    // (a row that is taller than a page stands alone on one), and draws them
    // page by page. Returns the lowest row bottom on the last page, and
    // whether the block stayed on the page it began on.
    struct FlowEnd {
        int32_t bottom;
        bool samePage;
    };
    FlowEnd flow(const std::vector<FlowColumn>& columns, int32_t top, const FlowHeading& heading = {}) {
        const int32_t rowsTop = heading.draw ? pageTop_ + heading.height : continuationTop();
        struct Place {
            int page;
            int32_t y;
        };
        std::vector<std::vector<Place>> places(columns.size());
        int lastPage = 0;
        for (size_t c = 0; c < columns.size(); ++c) {
            int page = 0;
            int32_t y = top;
            for (const FlowRow& row : columns[c]) {
                const int32_t start = page == 0 ? top : rowsTop;
                // A row that does not fit goes to the next page; the first
                // one below `top` too, when a fresh page holds it.
                const bool fresh = page == 0 && rowsTop + row.height <= limit_;
                if (y + row.height > limit_ && (y > start || fresh)) {
                    ++page;
                    y = rowsTop;
                }
                places[c].push_back({page, y});
                y += row.height;
            }
            lastPage = std::max(lastPage, page);
        }
        int32_t bottom = top;
        for (int page = 0; page <= lastPage; ++page) {
            if (page > 0 && heading.draw) heading.draw();
            bottom = page == 0 ? top : rowsTop;
            for (size_t c = 0; c < columns.size(); ++c)
                for (size_t i = 0; i < columns[c].size(); ++i) {
                    if (places[c][i].page != page) continue;
                    if (columns[c][i].draw) columns[c][i].draw(places[c][i].y);
                    bottom = std::max(bottom, places[c][i].y + columns[c][i].height);
                }
            if (page < lastPage) breakPage(bottom);
        }
        return {bottom, lastPage == 0};
    }

    // ---- the columns ------------------------------------------------------------------
    // A figure is set smaller down to the smallest figure size and never
    // broken: where the report's widest figure of a column does not fit it
    // even then, the column's left rule moves left by what it lacks, and the
    // column on its left (the names, the rejected materials) gives the room.
    // The rule that closes the material table on the right, at the "TAMU"
    // column below, stays where it is for the rows below the table.
    void columns() {
        const int32_t saved = p_.font().size;
        p_.setFontSize(kRowFont);
        // Each figure is formatted once, here, and printed from these lists.
        QStringList& opening = materialFigures_[0];
        QStringList& delivered = materialFigures_[1];
        QStringList& used = materialFigures_[2];
        QStringList& closing = materialFigures_[3];
        for (const TDailyMaterialRow& m : r_.materials) {
            opening << Amount(m.opening);
            delivered << Amount(m.delivered);
            used << Amount(m.used);
            closing << Amount(m.closing);
        }
        QStringList counts;
        for (const TDailyResourceRow& l : r_.labour) counts << QString::number(l.count);
        if (r_.pelaksanaRow) counts << QString::number(r_.pelaksana.count);
        QStringList& equipment = equipmentCounts_;
        for (const TDailyResourceRow& a : r_.equipment) equipment << ShownFigure(kWhole, a.count);
        auto leftRule = [](int32_t standard, int32_t right, int32_t room) { return std::min(standard, right - room); };
        // A material column keeps the room of its heading too, which starts
        // kHeadingInset after the rule.
        p_.setFontSize(kHeaderFont);
        auto headed = [this](const QStringList& figures, const QString& heading) {
            const int32_t title = S(kHeadingInset) + p_.textWidth(heading) + LineThick - S(kFigureInset);
            return std::max(FigureColumnRoom(figures), title);
        };
        closingRight_ = MarginLeft + S(kClosingRight);
        sisa_ = leftRule(ruleX(kUpperRules[4]), closingRight_, headed(closing, QStringLiteral("Sisa")));
        usedRight_ = sisa_ - S(kFigureInset);
        dipakai_ = leftRule(ruleX(kRuleInstruksi), usedRight_, headed(used, QStringLiteral("Dipakai")));
        ditolak_ = std::min(ruleX(kUpperRules[3]), dipakai_ - S(kDipakaiX - kDitolakX));
        deliveredRight_ = ditolak_ - S(kFigureInset);
        datang_ = leftRule(ruleX(kUpperRules[2]), deliveredRight_, headed(delivered, QStringLiteral("Datang")));
        openingRight_ = datang_ - S(kFigureInset);
        lalu_ = leftRule(ruleX(kUpperRules[1]), openingRight_, headed(opening, QStringLiteral("Sisa yg")));
        p_.setFontSize(kRowFont);
        unitX_ = lalu_ - S(kUnitWidth);
        countX_ = leftRule(MarginLeft + S(kLabourCountX), ruleX(kRuleLabour), FigureColumnRoom(counts));
        jml_ = std::min(ruleX(kUpperRules[0]), countX_ - S(kLabourCountX - kUpperRules[0]));
        alatCountX_ = leftRule(MarginLeft + S(kAlatJmlX), ruleX(kRuleLabour), FigureColumnRoom(equipment));
        p_.setFontSize(saved);
    }

    // ---- the page ---------------------------------------------------------------------
    void header() {
        const TVorb& pr = ProjectRecord();
        const int32_t y0 = pageTop_;
        // A long text wraps inside the frame (or up to the date column): the
        // rows below it move down by what it took more than its one line.
        int32_t grown = 0;
        auto y = [y0, &grown](int32_t units) { return y0 + S(units) + grown; };
        auto wrapped = [&](int32_t x, int32_t right, int32_t units, const QString& s) {
            CurY = y(units);
            const int32_t top = CurY;
            PrintWrappedLines(s, MarginLeft + S(x), right - MarginLeft - S(x), RowHeight1);
            grown += CurY - top;
        };
        auto colonValue = [&](int32_t x, int32_t units, const QString& s) {
            CurY = y(units);
            const int32_t top = CurY;
            PrintColonValue(MarginLeft + S(x), QStringLiteral(": "), s, RowHeight1);
            grown += CurY - top;
        };
        const int32_t frameRight = PageRight - LineThick;
        const int32_t dateColumn = MarginLeft + S(kDateLabelX) - LineThick;
        p_.setFontName(QStringLiteral("Calibri"));
        p_.setFontSize(kHeaderFont);
        rule(y0);
        CurY = y0;
        const QString title = QStringLiteral("LAPORAN HARIAN: ") + ShownUpper(FirstUraian(PerusahaanRec));
        if (p_.textWidth(title) <= frameRight - MarginLeft - LineThick)
            PrintCenteredText(title, MarginLeft, PageRight);
        else
            PrintWrappedLines(title, MarginLeft + LineThick, frameRight - MarginLeft - LineThick, RowHeight1, true);
        grown += CurY - y0;
        rule(y(kProgrammeY));
        wrapped(kLeftX, frameRight, kProgrammeY, md_.Kegiatan);
        const int32_t tahunY = y(kTahunY);
        text(kDateLabelX, tahunY, QStringLiteral("TGL"));
        text(kDateValueX, tahunY,
             QStringLiteral(": ") + QString::number(r_.date.day()) + QLatin1Char(' ') + MonthName(r_.date.month()) +
                 QLatin1Char(' ') + QString::number(r_.date.year()));
        // A long year wraps before the date's column; what follows moves down.
        wrapped(kLeftX, dateColumn, kTahunY, QStringLiteral("TAHUN ") + pr.Satuan);
        const int32_t wilayahY = y(kWilayahY);
        wrapped(kLeftX, dateColumn, kWilayahY, md_.Wilayah);
        text(kDateLabelX, wilayahY, QStringLiteral("Hari"));
        text(kDateValueX, wilayahY, QStringLiteral(": ") + r_.dayName);
        text(kLeftX, y(kPekerjaanY), QStringLiteral("PROYEK/ PEKERJAAN"));
        rule(y(kPekerjaanY));
        colonValue(kValueX, kPekerjaanY, pr.Uraian);
        text(kLeftX, y(kLokasiY), QStringLiteral("LOKASI"));
        colonValue(kValueX, kLokasiY, pr.Ekstra2);
        upperHeadings(y(kTableTopY));

        openRule(MarginLeft + LineThick, y0);
        openRule(PageRight - LineThick, y0);
        openRule(ruleX(kRuleLabourNo), y(kTableTopY));
        openRule(ruleX(kRuleLabour), y(kTableTopY));
        for (int32_t x : upperRules()) openRule(x, y(kTable2Y));
        rowsTop_ = y(kRowsY);
    }

    // The upper table's headings from its top rule at `top` down to the rule
    // under them: on its first page below the report's header, on every
    // further page at the page's top (its rules then go on from under the
    // titles' row, as on the first page).
    void upperHeadings(int32_t top) {
        auto y = [top](int32_t units) { return top + S(units - kTableTopY); };
        p_.setFontSize(kHeaderFont);
        text(kTenagaTitleX, y(kTableTopY), QStringLiteral("TENAGA KERJA"));
        text(kBahanTitleX, y(kTableTopY), QStringLiteral("BAHAN-BAHAN"));
        rule(y(kTableTopY));
        const int32_t laluX = lalu_ + S(kSisaTitleX - kUpperRules[1]);
        p_.textOut(laluX, y(kTable2Y), QStringLiteral("Sisa yg"));
        p_.line(MarginLeft + S(kTable2RuleX) + LineThick, y(kTable2Y), PageRight - LineThick, y(kTable2Y));
        p_.textOut(laluX, y(kLaluY), QStringLiteral("Lalu"));
        const std::pair<int32_t, const char*> titles[] = {{kNoX, "No"}, {kKeahlianX, "KEAHLIAN"}, {kMacamX, "MACAM"}};
        for (const auto& [x, t] : titles) text(x, y(kHeadingY), QString::fromLatin1(t));
        const std::pair<int32_t, const char*> moving[] = {
            {countX_, "JML"}, {datang_ + S(kDatangX - kUpperRules[2]), "Datang"},
            {ditolak_ + S(kDitolakX - kUpperRules[3]), "Ditolak"}, {dipakai_ + S(kDipakaiX - kRuleInstruksi), "Dipakai"},
            {sisa_ + S(kSisaX - kUpperRules[4]), "Sisa"}};
        for (const auto& [x, t] : moving) p_.textOut(x, y(kHeadingY), QString::fromLatin1(t));
        rule(y(kHeadRuleY));
        for (int32_t x : upperRules())
            if (open_.count(x)) open_[x] = y(kTable2Y);
    }

    // The middle block's headings at `m`, between the rule there and the
    // rule a row below.
    void middleHeadings(int32_t m) {
        p_.setFontSize(kTextFont);
        const std::pair<int32_t, const char*> titles[] = {{kAlatNoX, "NO"},
                                                          {kAlatTitleX, "MACAM ALAT"},
                                                          {kWorkTitleX, "PEKERJAAN YANG DILAKSANAKAN"},
                                                          {kTamuX, "TAMU"}};
        for (const auto& [x, t] : titles) text(x, m, QString::fromLatin1(t));
        p_.textOut(std::min(alatCountX_, MarginLeft + S(kAlatJmlX)), m, QStringLiteral("Jml"));
        rule(m);
        rule(m + RowHeight2);
    }

    // The rules of the upper table that end at the middle block.
    std::array<int32_t, 6> upperRules() const { return {jml_, lalu_, datang_, ditolak_, dipakai_, sisa_}; }

    static QString Amount(double v) { return v == 0.0 ? QStringLiteral("-") : ShownFigure(kAmount, v); }

    // Material (right) and labour (left) from the rows' top; returns M, the
    // top of the middle block.
    int32_t upperRows() {
        p_.setFontSize(kRowFont);
        FlowColumn material, labour;
        // A name that fills its column keeps a gap before the unit, as a
        // text keeps before a column rule.
        const int32_t materialWidth =
            std::min(S(kMaterialWidth), unitX_ - LineThick - (MarginLeft + S(kMaterialX)));
        for (size_t i = 0; i < r_.materials.size(); ++i) {
            const TDailyMaterialRow& m = r_.materials[i];
            const QStringList name = WrapToWidth(m.name, materialWidth);
            // The unit fits its place before the first figure as the
            // figures do, over further lines below the name's last.
            const int unitLines = UnitLinesInCell(QString(), m.unit, unitX_ - LineThick, lalu_);
            material.push_back({int32_t(name.size() + unitLines - 1) * RowHeight1, [this, i, &m, name](int32_t y) {
                                    p_.setFontSize(kRowFont);
                                    CurY = lines(kMaterialX, y, name, RowHeight1);
                                    PrintFontSize = kRowFont;
                                    PrintUnitInCell(QString(), m.unit, unitX_ - LineThick, lalu_, unitX_);
                                    PrintFittedRight(materialFigures_[0][qsizetype(i)], lalu_, openingRight_);
                                    PrintFittedRight(materialFigures_[1][qsizetype(i)], datang_, deliveredRight_);
                                    PrintFittedRight(materialFigures_[2][qsizetype(i)], dipakai_, usedRight_);
                                    PrintFittedRight(materialFigures_[3][qsizetype(i)], sisa_, closingRight_);
                                }});
        }
        std::vector<TDailyResourceRow> people = r_.labour;
        if (r_.pelaksanaRow) people.push_back(r_.pelaksana);
        const int32_t labourWidth = jml_ - LineThick - (MarginLeft + S(kLabourX));
        for (const TDailyResourceRow& l : people) {
            const QStringList name = WrapToWidth(l.name, labourWidth);
            labour.push_back({int32_t(name.size()) * RowHeight1, [this, l, name](int32_t y) {
                                  p_.setFontSize(kRowFont);
                                  text(kLabourNoX, y, QString::number(l.number));
                                  const int32_t last = lines(kLabourX, y, name, RowHeight1);
                                  CurY = last;
                                  PrintFittedLeft(QString::number(l.count), countX_, ruleX(kRuleLabour));
                              }});
        }
        const FlowEnd end = flow({material, labour}, rowsTop_,
                                 {S(kRowsY - kTableTopY), [this] { upperHeadings(pageTop_); }});
        return end.samePage ? std::max(end.bottom, S(kMiddleMinTop)) : end.bottom;
    }

    // The equipment and the work of the day below their heading at M;
    // returns H, the top of the fixed rows.
    int32_t middleBlock(int32_t m) {
        p_.setFontSize(kRowFont);
        FlowColumn equipment, work;
        for (size_t i = 0; i < r_.equipment.size(); ++i) {
            const TDailyResourceRow& a = r_.equipment[i];
            const QStringList name =
                WrapToWidth(a.name, std::min(S(kAlatWidth), alatCountX_ - LineThick - (MarginLeft + S(kLabourX))));
            equipment.push_back({RowHeight1 + int32_t(name.size() - 1) * RowHeight2, [this, i, &a, name](int32_t y) {
                                     p_.setFontSize(kRowFont);
                                     text(kLabourNoX, y, QString::number(a.number));
                                     const int32_t last = lines(kLabourX, y, name, RowHeight2);
                                     PrintFigureInCell(equipmentCounts_[qsizetype(i)], alatCountX_,
                                                       ruleX(kAlatCountRight) - LineThick, last, RowHeight1);
                                 }});
        }
        QStringList entries = r_.workLines();
        if (entries.isEmpty()) entries << NoActivityText();
        work.push_back({RowHeight2, {}});  // the first work line stands one row below the rule
        // A long description wraps up to the "TAMU" column; its row grows.
        p_.setFontSize(kTextFont);
        const int32_t workWidth = room(kWorkX, kRuleInstruksi);
        for (const QString& entry : entries) {
            const QStringList wrapped = WrapToWidth(entry, workWidth);
            work.push_back({int32_t(wrapped.size()) * RowHeight2, [this, wrapped](int32_t y) {
                                p_.setFontSize(kTextFont);
                                lines(kWorkX, y, wrapped, RowHeight2);
                            }});
        }

        // The block starts on a new page when it and the rows below it do
        // not fit on this one (and would fit on a fresh page).
        auto height = [](const FlowColumn& c) {
            int32_t h = 0;
            for (const FlowRow& r : c) h += r.height;
            return h;
        };
        const int32_t body = std::max({S(kMiddleHeight), height(equipment), height(work)});
        const int32_t tail = S(kNipY) + RowHeight1;
        auto fits = [&](int32_t top) { return top + RowHeight2 + body + tail <= limit_; };
        if (!fits(m) && m != pageTop_ && fits(pageTop_)) {
            breakPage(m);
            m = pageTop_;
        }

        middleHeadings(m);
        for (int32_t x : upperRules()) closeRule(x, m);
        openRule(ruleX(kRuleInstruksi), m);
        const int32_t e = m + RowHeight2;
        const FlowEnd end = flow({equipment, work}, e, {RowHeight2, [this] { middleHeadings(pageTop_); }});
        return end.samePage ? std::max(end.bottom, e + S(kMiddleHeight)) : end.bottom;
    }

    void fixedRowsAndSignatures(int32_t h) {
        p_.setFontSize(kTextFont);
        // Long names wrap in their column; the NIP follows their last line.
        const int32_t split = S(kSignatureSplit);
        const int32_t namesTaller =
            (CenteredSpanLines({{md_.Pengawas, MarginLeft, split}, {md_.Pelaksana, split, PageRight}}) - 1) * RowHeight2;
        if (h + S(kNipY) + namesTaller + RowHeight1 > limit_ && h != pageTop_) {
            breakPage(h);
            h = pageTop_;
        }
        auto y = [h](int32_t units) { return h + S(units); };
        text(kLeftX, h, QStringLiteral("Pekerjaan Mulai Jam"));
        if (r_.active()) {
            text(kStartHourX, h, QStringLiteral("8"));
            text(kEndHourX, h, QStringLiteral("16"));
        }
        text(kWibX, h, QStringLiteral("W I B"));
        text(kEndLabelX, h, QStringLiteral("Berakhir Jam"));
        text(kWib2X, h, QStringLiteral("W I B"));
        rule(h);
        closeRule(ruleX(kRuleLabourNo), h);
        openRule(ruleX(kRuleFixed), h);

        text(kLeftX, y(kFixedRow), QStringLiteral("Hujan Selama"));
        text(kWibX, y(kFixedRow), QStringLiteral("Jam"));
        text(kEndLabelX, y(kFixedRow), QStringLiteral("Lembur"));
        text(kWib2X, y(kFixedRow), QStringLiteral("Jam"));
        rule(y(kFixedRow));

        text(kCatatanX, y(2 * kFixedRow), QStringLiteral("Catatan Penting"));
        text(kInstruksiX, y(2 * kFixedRow), QStringLiteral("Instruksi Yang Diberikan"));
        rule(y(2 * kFixedRow));
        closeRule(ruleX(kRuleLabour), y(2 * kFixedRow));
        closeRule(ruleX(kRuleInstruksi), y(2 * kFixedRow));
        rule(y(3 * kFixedRow));
        rule(y(kFixedBottom));
        closeRule(MarginLeft + LineThick, y(kFixedBottom));
        closeRule(PageRight - LineThick, y(kFixedBottom));
        closeRule(ruleX(kRuleFixed), y(kFixedBottom));

        auto both = [&](int32_t yy, const QString& left, const QString& right) {
            CurY = yy;
            PrintCenteredSpans({{left, MarginLeft, split}, {right, split, PageRight}}, RowHeight2);
        };
        both(y(kSignatureY), QStringLiteral("Pengawas Lapangan"), QStringLiteral("Pelaksana lapangan"));
        p_.setFontUnderline(true);
        both(y(kNameY), md_.Pengawas, md_.Pelaksana);
        p_.setFontUnderline(false);
        CurY = y(kNipY) + namesTaller;
        PrintCenteredSpans({{md_.PengawasNip, MarginLeft, split}}, RowHeight2);
    }

    PrintCanvas& p_;
    const TDailyReport& r_;
    const TReportMainData& md_;
    const int32_t pageTop_;
    const int32_t limit_;
    int32_t rowsTop_ = 0;
    std::map<int32_t, int32_t> open_;
    // The columns of this report, in dots (columns()): the rules of the
    // upper table, where its figures end, where the units and the counts start.
    int32_t jml_ = 0, lalu_ = 0, datang_ = 0, ditolak_ = 0, dipakai_ = 0, sisa_ = 0;
    int32_t openingRight_ = 0, deliveredRight_ = 0, usedRight_ = 0, closingRight_ = 0;
    int32_t unitX_ = 0, countX_ = 0, alatCountX_ = 0;
    // The figures of the material rows (opening, delivered, used, closing)
    // and the equipment counts, as printed.
    std::array<QStringList, 4> materialFigures_;
    QStringList equipmentCounts_;
};

}  // namespace

void PrintDailyPage(const TDailyReport& report, const TReportMainData& mainData) {
    if (!Printer) throw PrintError("Printer belum dipilih.");
    DailyPagePrinter(report, mainData).run();
}

void PrintDailyReports(const TReportMainData& mainData, const std::function<void(int)>& step) {
    if (!Printer) throw PrintError("Printer belum dipilih.");
    PrintCanvas& p = *Printer;
    const int days = RealisasiHari;
    for (int d = 0; d < days; ++d) {
        if (step) step(ProgressPosition(d, days));
        const TDailyReport report = DailyReportOf(d, mainData.SatuanTenaga, mainData.SatuanAlat, PelaksanaCount);
        SetupPrintPage();
        StartPrintRows();
        ProgressTitle = DailyTitle();
        try {
            p.beginDoc(DailyJobTitle(d));
            p.setPenWidth(PrintLineWidth);
            p.setBrushClear();
            p.setFontName(QStringLiteral("Calibri"));
            p.setFontSize(kTextFont);
            PrintDailyPage(report, mainData);
            p.endDoc();
        } catch (...) {
            if (p.printing()) p.abort();
            throw;
        }
    }
}
