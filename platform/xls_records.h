#pragma once
// The BIFF8 record layer of the workbook writer: record ids, a writer of
// little-endian values and framed records into one growing buffer, and the
// shared string table with the CONTINUE records that carry it past the
// 8,224 bytes a record holds. The workbook writer (xls_workbook_stream.cpp)
// decides which records a file holds; this layer knows how each is framed.
//
//     QByteArray out;
//     biff::Writer w(out);
//     w.begin(biff::kRecCountry);
//     w.u16(1);
//     w.u16(62);
//     w.end();                  // fills in the record's length
//     biff::WriteSst(w, texts, cellsShowingThem);
//     w.finish();               // cuts the buffer to what was written
#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace xls::biff {

// The most data bytes one record holds; longer data goes on in CONTINUE records.
inline constexpr int kMaxRecordData = 8224;

// Record ids.
enum : std::uint16_t {
    kRecFormula = 0x0006, kRecEof = 0x000A, kRecCalcCount = 0x000C, kRecCalcMode = 0x000D,
    kRecPrecision = 0x000E, kRecRefMode = 0x000F, kRecDelta = 0x0010, kRecIteration = 0x0011,
    kRecProtect = 0x0012, kRecPassword = 0x0013, kRecHeader = 0x0014, kRecFooter = 0x0015,
    kRecWindowProtect = 0x0019, kRecDateMode = 0x0022, kRecLeftMargin = 0x0026,
    kRecRightMargin = 0x0027, kRecTopMargin = 0x0028, kRecBottomMargin = 0x0029,
    kRecPrintHeaders = 0x002A, kRecPrintGridlines = 0x002B, kRecFont = 0x0031,
    kRecContinue = 0x003C, kRecWindow1 = 0x003D, kRecBackup = 0x0040, kRecCodepage = 0x0042,
    kRecDefColWidth = 0x0055, kRecWriteAccess = 0x005C, kRecSaveRecalc = 0x005F,
    kRecColInfo = 0x007D, kRecGuts = 0x0080, kRecWsBool = 0x0081, kRecGridSet = 0x0082,
    kRecHCenter = 0x0083, kRecVCenter = 0x0084, kRecBoundSheet = 0x0085, kRecCountry = 0x008C,
    kRecHideObj = 0x008D, kRecPalette = 0x0092, kRecFnGroupCount = 0x009C, kRecSetup = 0x00A1,
    kRecMms = 0x00C1, kRecDbCell = 0x00D7, kRecBookBool = 0x00DA, kRecXf = 0x00E0,
    kRecInterfaceHdr = 0x00E1, kRecInterfaceEnd = 0x00E2, kRecMergedCells = 0x00E5,
    kRecSst = 0x00FC, kRecLabelSst = 0x00FD, kRecExtSst = 0x00FF, kRecUsesElfs = 0x0160,
    kRecDsf = 0x0161, kRecTabId = 0x013D, kRecProt4Rev = 0x01AF, kRecRefreshAll = 0x01B7,
    kRecProt4RevPass = 0x01BC, kRecDimensions = 0x0200, kRecBlank = 0x0201, kRecNumber = 0x0203,
    kRecBoolErr = 0x0205, kRecRow = 0x0208, kRecIndex = 0x020B, kRecDefaultRowHeight = 0x0225, kRecWindow2 = 0x023E,
    kRecStyle = 0x0293, kRecFormat = 0x041E, kRecBof = 0x0809,
};

// Appends little-endian values and whole records to a byte buffer. The
// buffer grows in large steps and is cut to its length by finish().
class Writer {
public:
    // Writes after the bytes `out` holds, into its reserved capacity as far
    // as it goes.
    explicit Writer(QByteArray& out) : b_(out), len_(int(out.size())) { b_.resize(b_.capacity()); }
    int pos() const { return len_; }
    void finish() { b_.resize(len_); }
    void u8(std::uint8_t v) { *room(1) = char(v); }
    void u16(std::uint16_t v) {
        char* p = room(2);
        p[0] = char(v & 0xFF);
        p[1] = char(v >> 8);
    }
    void u32(std::uint32_t v) {
        char* p = room(4);
        for (int i = 0; i < 4; ++i) p[i] = char((v >> (8 * i)) & 0xFF);
    }
    void f64(double v) { std::memcpy(room(8), &v, 8); }  // the platforms built for are little-endian
    void bytes(const char* p, int n) {
        if (n > 0) std::memcpy(room(n), p, std::size_t(n));
    }
    void zeros(int n) {
        if (n > 0) std::memset(room(n), 0, std::size_t(n));
    }
    void patch16(int at, std::uint16_t v) {
        char* p = b_.data() + at;
        p[0] = char(v & 0xFF);
        p[1] = char(v >> 8);
    }
    void patch32(int at, std::uint32_t v) {
        char* p = b_.data() + at;
        for (int i = 0; i < 4; ++i) p[i] = char((v >> (8 * i)) & 0xFF);
    }
    // Record framing: begin() writes the header, end() fills in the length.
    void begin(std::uint16_t id) {
        start_ = pos();
        u16(id);
        u16(0);
    }
    void end() {
        int len = pos() - start_ - 4;
        Q_ASSERT(len <= kMaxRecordData);
        patch16(start_ + 2, std::uint16_t(len));
    }
    void record16(std::uint16_t id, std::uint16_t v) {
        begin(id);
        u16(v);
        end();
    }
    void empty(std::uint16_t id) {
        begin(id);
        end();
    }
    // Unicode string with a 1- or 2-byte character count, compressed (one
    // byte per character) when every character fits in Latin-1.
    void string(const QString& s, bool longCount) {
        if (longCount) u16(std::uint16_t(s.size()));
        else u8(std::uint8_t(s.size()));
        stringBody(s);
    }
    void stringBody(const QString& s) {
        bool wide = needsWide(s);
        u8(wide ? 1 : 0);
        chars(s, 0, int(s.size()), wide);
    }
    void chars(const QString& s, int from, int count, bool wide) {
        const QChar* src = s.constData() + from;
        char* p = room(wide ? 2 * count : count);
        if (wide) {
            for (int i = 0; i < count; ++i) {
                p[2 * i] = char(src[i].unicode() & 0xFF);
                p[2 * i + 1] = char(src[i].unicode() >> 8);
            }
        } else {
            for (int i = 0; i < count; ++i) p[i] = char(src[i].unicode());
        }
    }
    static bool needsWide(const QString& s) {
        for (QChar c : s)
            if (c.unicode() > 0xFF) return true;
        return false;
    }

private:
    char* room(int n) {
        if (len_ + n > b_.size()) b_.resize(std::max<qsizetype>(b_.size() * 2, len_ + n + 65536));  // beyond the bound
        char* p = b_.data() + len_;
        len_ += n;
        return p;
    }
    QByteArray& b_;
    int len_ = 0;
    int start_ = 0;
};

// Writes the shared string table (`strings` in the order of their indices,
// `total` the number of cells showing them) with its CONTINUE records, and
// the EXTSST index into it.
void WriteSst(Writer& w, const std::vector<const QString*>& strings, std::uint32_t total);

// An upper bound of the bytes WriteSst writes.
std::size_t SstBound(const std::vector<const QString*>& strings);

}  // namespace xls::biff
