#include "platform/xls_reader.h"

#include <QByteArrayView>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace xls {

namespace {

// ---------------------------------------------------------------------------
// The file is taken apart in two steps: the compound file (the container)
// gives the "Workbook" stream, then every record of that stream is checked
// while the cells of the first worksheet are taken from it. A workbook that
// is not well formed in every point the reading relies on is refused whole.

constexpr qint64 kMaxFileSize = qint64(512) * 1024 * 1024;
constexpr std::uint32_t kEnd = 0xFFFFFFFE;
constexpr std::uint32_t kFree = 0xFFFFFFFF;

std::uint16_t rd16(const QByteArray& b, qsizetype p) {
    return std::uint16_t(std::uint8_t(b[p]) | (std::uint8_t(b[p + 1]) << 8));
}
std::uint32_t rd32(const QByteArray& b, qsizetype p) {
    return std::uint32_t(rd16(b, p)) | (std::uint32_t(rd16(b, p + 2)) << 16);
}

// The "Workbook" stream of a compound file, or an empty array when the
// container is damaged or holds none.
QByteArray workbookStream(const QByteArray& f) {
    static const unsigned char sig[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    if (f.size() < 512 || std::memcmp(f.constData(), sig, 8) != 0) return {};
    if (rd16(f, 0x1C) != 0xFFFE) return {};
    const int shift = rd16(f, 0x1E);
    if (shift != 9 && shift != 12) return {};
    if (rd16(f, 0x20) != 6) return {};
    const qsizetype secSize = qsizetype(1) << shift;
    if (f.size() < secSize) return {};
    const qsizetype sectors = (f.size() - secSize) / secSize;  // whole sectors after the header
    auto sectorPos = [&](std::uint32_t s) { return secSize + qsizetype(s) * secSize; };
    const qsizetype perSector = secSize / 4;

    // FAT sector numbers: 109 in the header, the rest in the DIFAT chain.
    const std::uint32_t fatCount = rd32(f, 0x2C);
    if (fatCount == 0 || qsizetype(fatCount) > sectors) return {};
    std::vector<std::uint32_t> fatSectors;
    for (int i = 0; i < 109 && fatSectors.size() < fatCount; ++i) fatSectors.push_back(rd32(f, 0x4C + 4 * i));
    std::uint32_t difat = rd32(f, 0x44);
    std::uint32_t difatCount = rd32(f, 0x48);
    for (std::uint32_t k = 0; fatSectors.size() < fatCount; ++k) {
        if (k >= difatCount || difat >= std::uint32_t(sectors)) return {};
        const qsizetype base = sectorPos(difat);
        for (qsizetype i = 0; i < perSector - 1 && fatSectors.size() < fatCount; ++i)
            fatSectors.push_back(rd32(f, base + 4 * i));
        difat = rd32(f, base + 4 * (perSector - 1));
    }
    std::vector<std::uint32_t> fat;
    fat.reserve(std::size_t(fatCount) * std::size_t(perSector));
    for (std::uint32_t s : fatSectors) {
        if (s >= std::uint32_t(sectors)) return {};
        const qsizetype base = sectorPos(s);
        for (qsizetype i = 0; i < perSector; ++i) fat.push_back(rd32(f, base + 4 * i));
    }
    // A chain of sectors, each in the file and in the FAT, without loops.
    auto chain = [&](std::uint32_t start, const std::vector<std::uint32_t>& table, qsizetype limit,
                     std::vector<std::uint32_t>& out) {
        out.clear();
        std::uint32_t s = start;
        while (s != kEnd) {
            if (s >= table.size() || qsizetype(s) >= limit || qsizetype(out.size()) >= limit) return false;
            out.push_back(s);
            s = table[s];
        }
        return true;
    };
    std::vector<std::uint32_t> dirChain;
    if (!chain(rd32(f, 0x30), fat, sectors, dirChain) || dirChain.empty()) return {};
    QByteArray dir;
    for (std::uint32_t s : dirChain) dir += f.mid(sectorPos(s), secSize);
    if (dir.size() < 128 || dir[0x42] != 5) return {};  // the root entry
    // Every entry in use must hold a name of at most 32 UTF-16 characters,
    // counted in bytes with its terminator: other lengths are damage that
    // would send a reader past the name field.
    for (qsizetype e = 0; e + 128 <= dir.size(); e += 128) {
        if (dir[e + 0x42] == 0) continue;
        const int nameBytes = rd16(dir, e + 0x40);
        if (nameBytes > 64 || nameBytes % 2 != 0) return {};
    }

    const std::uint32_t cutoff = rd32(f, 0x38);
    for (qsizetype e = 128; e + 128 <= dir.size(); e += 128) {
        if (dir[e + 0x42] != 2) continue;
        const int nameBytes = rd16(dir, e + 0x40);
        if (nameBytes != 18) continue;
        QString name;
        for (int i = 0; i < 8; ++i) name += QChar(rd16(dir, e + 2 * i));
        if (name.compare(QLatin1String("Workbook"), Qt::CaseInsensitive) != 0) continue;
        const std::uint32_t start = rd32(dir, e + 0x74);
        const std::uint32_t size = rd32(dir, e + 0x78);
        if (size == 0) return {};
        QByteArray out;
        std::vector<std::uint32_t> c;
        if (size >= cutoff) {
            if (!chain(start, fat, sectors, c) || qsizetype(c.size()) * secSize < qsizetype(size)) return {};
            out.reserve(qsizetype(c.size()) * secSize);
            for (std::uint32_t s : c) out.append(f.constData() + sectorPos(s), secSize);
        } else {
            // In the mini stream: the root entry's chain, the mini FAT.
            std::vector<std::uint32_t> rootChain, miniFatChain;
            if (!chain(rd32(dir, 0x74), fat, sectors, rootChain)) return {};
            QByteArray mini;
            for (std::uint32_t s : rootChain) mini += f.mid(sectorPos(s), secSize);
            if (!chain(rd32(f, 0x3C), fat, sectors, miniFatChain)) return {};
            std::vector<std::uint32_t> miniFat;
            for (std::uint32_t s : miniFatChain)
                for (qsizetype i = 0; i < perSector; ++i) miniFat.push_back(rd32(f, sectorPos(s) + 4 * i));
            if (!chain(start, miniFat, mini.size() / 64, c) || qsizetype(c.size()) * 64 < qsizetype(size)) return {};
            for (std::uint32_t s : c) out += mini.mid(qsizetype(s) * 64, 64);
        }
        out.truncate(size);
        return out;
    }
    return {};
}

// ---------------------------------------------------------------------------
// Texts that may run over several records.

// The bodies of a record and of the CONTINUE records after it, read as one
// sequence of bytes. Where the characters of a text go on in the next
// record, that record starts with the text's flags byte again (the
// characters may change between one and two bytes there); every other
// field simply runs on.
class Pieces {
public:
    explicit Pieces(std::vector<QByteArrayView> parts) : parts_(std::move(parts)) {}

    bool u8(std::uint8_t& v) {
        if (!ensure()) return false;
        v = std::uint8_t(parts_[seg_][pos_++]);
        return true;
    }
    bool u16(std::uint16_t& v) {
        std::uint8_t a, b;
        if (!u8(a) || !u8(b)) return false;
        v = std::uint16_t(a | (b << 8));
        return true;
    }
    bool u32(std::uint32_t& v) {
        std::uint16_t a, b;
        if (!u16(a) || !u16(b)) return false;
        v = std::uint32_t(a) | (std::uint32_t(b) << 16);
        return true;
    }
    bool skip(qint64 n) {
        while (n > 0) {
            if (!ensure()) return false;
            const qint64 take = std::min<qint64>(n, parts_[seg_].size() - pos_);
            pos_ += take;
            n -= take;
        }
        return true;
    }
    // `count` characters, one byte each (Latin-1) or two (UTF-16), appended
    // to `out`.
    bool chars(int count, bool wide, QString& out) {
        out.reserve(out.size() + count);
        while (count > 0) {
            if (pos_ >= parts_[seg_].size()) {
                if (++seg_ >= parts_.size() || parts_[seg_].isEmpty()) return false;
                const std::uint8_t flags = std::uint8_t(parts_[seg_][0]);
                if (flags & 0xFE) return false;
                wide = flags & 0x01;
                pos_ = 1;
                continue;
            }
            const QByteArrayView part = parts_[seg_];
            const int size = wide ? 2 : 1;
            const qsizetype room = (part.size() - pos_) / size;
            if (room == 0) return false;  // half a character
            const int take = int(std::min<qsizetype>(count, room));
            const auto* p = reinterpret_cast<const unsigned char*>(part.data() + pos_);
            if (wide) {
                for (int i = 0; i < take; ++i) out += QChar(char16_t(p[2 * i] | (p[2 * i + 1] << 8)));
            } else {
                for (int i = 0; i < take; ++i) out += QChar(char16_t(p[i]));
            }
            pos_ += qsizetype(take) * size;
            count -= take;
        }
        return true;
    }
    // True when every byte has been read.
    bool atEnd() { return !ensure(); }

private:
    // Moves past the ends of records; false at the end of the last one.
    bool ensure() {
        while (pos_ >= parts_[seg_].size()) {
            if (seg_ + 1 >= parts_.size()) return false;
            ++seg_;
            pos_ = 0;
        }
        return true;
    }
    std::vector<QByteArrayView> parts_;
    std::size_t seg_ = 0;
    qsizetype pos_ = 0;
};

// The shared strings of an SST record and its CONTINUE records; false when
// the table is damaged.
bool readSst(const std::vector<QByteArrayView>& parts, std::vector<QString>& out) {
    Pieces in(parts);
    std::uint32_t total = 0, unique = 0;
    if (!in.u32(total) || !in.u32(unique)) return false;
    qsizetype bytes = 0;
    for (QByteArrayView p : parts) bytes += p.size();
    out.clear();
    out.reserve(std::min<std::size_t>(unique, std::size_t(bytes / 3) + 1));
    for (std::uint32_t i = 0; i < unique; ++i) {
        std::uint16_t cch = 0, runs = 0;
        std::uint8_t flags = 0;
        std::uint32_t ext = 0;
        if (!in.u16(cch) || !in.u8(flags) || (flags & 0xF2)) return false;
        if ((flags & 0x08) && !in.u16(runs)) return false;
        if ((flags & 0x04) && !in.u32(ext)) return false;
        QString s;
        if (!in.chars(cch, flags & 0x01, s)) return false;
        // Formatting runs and phonetic data are not needed.
        if (!in.skip(qint64(runs) * 4 + ext)) return false;
        out.push_back(std::move(s));
    }
    return true;
}

// The text of a STRING record (a formula's text result) and its CONTINUE
// records. Where the text goes on in a CONTINUE record, that record starts
// with a flags byte; some programs (Gnumeric) leave it out and even cut a
// two-byte character in half there. Whichever reading takes up exactly the
// bytes there are is taken.
bool readStringRecord(const std::vector<QByteArrayView>& parts, QString& out) {
    std::uint16_t cch = 0;
    std::uint8_t flags = 0;
    {
        Pieces in(parts);
        QString text;
        if (!in.u16(cch) || !in.u8(flags)) return false;
        if (in.chars(cch, flags & 0x01, text) && in.atEnd()) {
            out = std::move(text);
            return true;
        }
    }
    QByteArray joined;
    for (QByteArrayView p : parts) joined += p;
    const bool wide = flags & 0x01;
    if (joined.size() == 3 + qsizetype(cch) * (wide ? 2 : 1)) {
        out.clear();
        out.reserve(cch);
        for (int k = 0; k < cch; ++k)
            out += wide ? QChar(rd16(joined, 3 + 2 * k)) : QChar(char16_t(std::uint8_t(joined[3 + k])));
        return true;
    }
    // Bytes left over after the text: taken as the records say.
    Pieces in(parts);
    QString text;
    if (!in.u16(cch) || !in.u8(flags) || !in.chars(cch, flags & 0x01, text)) return false;
    out = std::move(text);
    return true;
}

// A string with a 16-bit (or 8-bit) character count and a flags byte, all
// inside one record; false when it runs past `end`.
bool readPlainString(const QByteArray& s, qsizetype at, qsizetype end, bool longCount, QString* out) {
    const qsizetype head = longCount ? 3 : 2;
    if (at + head > end) return false;
    const int cch = longCount ? rd16(s, at) : std::uint8_t(s[at]);
    const bool wide = std::uint8_t(s[at + head - 1]) & 0x01;
    const qsizetype from = at + head;
    if (from + qsizetype(cch) * (wide ? 2 : 1) > end) return false;
    if (out) {
        out->clear();
        out->reserve(cch);
        for (int i = 0; i < cch; ++i)
            *out += wide ? QChar(rd16(s, from + 2 * i)) : QChar(char16_t(std::uint8_t(s[from + i])));
    }
    return true;
}

// ---------------------------------------------------------------------------
// Number formats that make a number a date or a time.

enum class Temporal : std::uint8_t { None, Date, DateTime, Time };

Temporal builtInTemporal(int index) {
    if ((index >= 14 && index <= 17) || (index >= 27 && index <= 36) || (index >= 50 && index <= 58))
        return Temporal::Date;
    if ((index >= 18 && index <= 21) || (index >= 45 && index <= 47)) return Temporal::Time;
    if (index == 22) return Temporal::DateTime;
    return Temporal::None;
}

// Whether a format string shows a date, a time, or both. Literal text (in
// quotes or after a backslash), fill and padding characters and bracketed
// parts (colours, locales) do not count; [h], [mm], [ss] are elapsed times.
// An "m" is a minute next to an hour or a second, else a month.
Temporal formatTemporal(const QString& format) {
    bool date = false, time = false;
    QString letters;  // the date and time letters in order
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == QLatin1Char('"')) {
            i = format.indexOf(QLatin1Char('"'), i + 1);
            if (i < 0) break;
        } else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            ++i;
        } else if (c == QLatin1Char('[')) {
            const qsizetype close = format.indexOf(QLatin1Char(']'), i + 1);
            if (close < 0) break;
            const QString inner = format.mid(i + 1, close - i - 1).toLower();
            if (!inner.isEmpty() && inner.count(QLatin1Char('h')) + inner.count(QLatin1Char('m')) +
                                            inner.count(QLatin1Char('s')) == inner.size()) {
                time = true;
                letters += inner.front();
            }
            i = close;
        } else if (format.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            time = true;
            i += 4;
        } else if (format.mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0) {
            time = true;
            i += 2;
        } else {
            const QChar l = c.toLower();
            if (l == QLatin1Char('y') || l == QLatin1Char('d') || l == QLatin1Char('h') || l == QLatin1Char('s') ||
                l == QLatin1Char('m'))
                letters += l;
        }
    }
    for (qsizetype i = 0; i < letters.size(); ++i) {
        const QChar l = letters[i];
        if (l == QLatin1Char('y') || l == QLatin1Char('d')) {
            date = true;
        } else if (l == QLatin1Char('h') || l == QLatin1Char('s')) {
            time = true;
        } else {  // m
            qsizetype before = i - 1, after = i + 1;
            while (before >= 0 && letters[before] == QLatin1Char('m')) --before;
            while (after < letters.size() && letters[after] == QLatin1Char('m')) ++after;
            const bool minute = (before >= 0 && letters[before] == QLatin1Char('h')) ||
                                (after < letters.size() && letters[after] == QLatin1Char('s'));
            (minute ? time : date) = true;
        }
    }
    if (date && time) return Temporal::DateTime;
    if (date) return Temporal::Date;
    if (time) return Temporal::Time;
    return Temporal::None;
}

// The serial day 0 of the 1900 date system; serials of the 1904 system are
// 1462 days later.
const QDate kDayZero(1899, 12, 30);
constexpr double kLastSerial = 2958466;  // 1-1-10000

// The text of a built-in date or time format; empty for the others. The
// short date (14) is written day first, as in Indonesia.
QString builtInDateFormat(int index) {
    switch (index) {
        case 14: return QStringLiteral("dd/mm/yyyy");
        case 15: return QStringLiteral("d-mmm-yy");
        case 16: return QStringLiteral("d-mmm");
        case 17: return QStringLiteral("mmm-yy");
        case 18: return QStringLiteral("h:mm AM/PM");
        case 19: return QStringLiteral("h:mm:ss AM/PM");
        case 20: return QStringLiteral("h:mm");
        case 21: return QStringLiteral("h:mm:ss");
        case 22: return QStringLiteral("dd/mm/yyyy h:mm");
        case 45: return QStringLiteral("mm:ss");
        case 46: return QStringLiteral("[h]:mm:ss");
        case 47: return QStringLiteral("mm:ss.0");
        default: return builtInTemporal(index) == Temporal::Date ? QStringLiteral("dd/mm/yyyy") : QString();
    }
}


// ---------------------------------------------------------------------------
// The workbook stream.

// A cell of the first worksheet as stored.
struct StoredCell {
    enum Kind : std::uint8_t { Number, SharedText, OwnText, Boolean, Error };
    std::uint32_t key = 0;  // row << 8 | column
    Kind kind = Number;
    std::uint8_t code = 0;  // the boolean or the error code
    std::uint16_t xf = 0;
    double number = 0;      // Number
    std::uint32_t index = 0;  // SharedText: the shared string; OwnText: in `texts`
};

struct Parsed {
    QStringList sheetNames;
    std::vector<QString> sst;
    std::vector<Temporal> xfTemporal;  // by XF index
    std::vector<QString> xfFormat;     // by XF index: the number format's text
    bool date1904 = false;
    int rows = 0, cols = 0;
    std::vector<StoredCell> cells;     // sorted by key, one per cell
    std::vector<std::uint32_t> rowStart;  // rows + 1 entries: the first cell of each row in `cells`
    std::vector<QString> texts;
};

enum class Check { Ok, Damaged, Protected, NoSheet };

// The value of an RK number.
double rkValue(std::uint32_t rk) {
    double v;
    if (rk & 0x02) {
        v = double(std::int32_t(rk) >> 2);
    } else {
        const std::uint64_t bits = std::uint64_t(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&v, &bits, 8);
    }
    return (rk & 0x01) ? v / 100 : v;
}

// Checks every record of the workbook stream and takes the cells of the
// first worksheet.
Check parseBiff(const QByteArray& s, Parsed& out) {
    struct Rec {
        std::uint16_t id;
        qsizetype pos;
        std::uint16_t len;
    };
    std::vector<Rec> recs;
    recs.reserve(std::size_t(s.size() / 12));
    for (qsizetype p = 0; p + 4 <= s.size();) {
        const std::uint16_t id = rd16(s, p), len = rd16(s, p + 2);
        if (len > 8224 || p + 4 + len > s.size()) return Check::Damaged;
        recs.push_back({id, p, len});
        p += 4 + len;
    }
    if (recs.empty() || recs[0].id != 0x0809 || recs[0].len < 8) return Check::Damaged;
    if (rd16(s, 4) != 0x0600 || rd16(s, 6) != 0x0005) return Check::Damaged;  // BIFF8 workbook globals

    // The bodies of record i and the CONTINUE records after it; i is left
    // on the last of them.
    auto withContinues = [&](std::size_t& i) {
        std::vector<QByteArrayView> parts{QByteArrayView(s).sliced(recs[i].pos + 4, recs[i].len)};
        while (i + 1 < recs.size() && recs[i + 1].id == 0x003C) {
            ++i;
            parts.push_back(QByteArrayView(s).sliced(recs[i].pos + 4, recs[i].len));
        }
        return parts;
    };

    // Globals up to their EOF.
    std::size_t i = 1;
    std::vector<std::uint16_t> xfFormats;
    QHash<int, QString> formats;
    std::vector<std::uint32_t> sheetPositions;  // of every sheet of any kind
    std::vector<std::uint32_t> worksheetPositions;
    for (; i < recs.size() && recs[i].id != 0x000A; ++i) {
        const Rec& r = recs[i];
        const qsizetype d = r.pos + 4, end = d + r.len;
        switch (r.id) {
            case 0x0809: return Check::Damaged;  // no nested substream here
            case 0x00E0:  // XF
                if (r.len != 20) return Check::Damaged;
                xfFormats.push_back(rd16(s, d + 2));
                break;
            case 0x0031: {  // FONT
                if (r.len < 16 || !readPlainString(s, d + 14, end, false, nullptr)) return Check::Damaged;
                break;
            }
            case 0x041E: {  // FORMAT
                QString text;
                if (r.len < 5 || !readPlainString(s, d + 2, end, true, &text)) return Check::Damaged;
                formats.insert(rd16(s, d), text);
                break;
            }
            case 0x0022:  // DATEMODE
                if (r.len >= 2) out.date1904 = rd16(s, d) == 1;
                break;
            case 0x0085: {  // BOUNDSHEET
                QString name;
                if (r.len < 8 || !readPlainString(s, d + 6, end, false, &name)) return Check::Damaged;
                sheetPositions.push_back(rd32(s, d));
                if (std::uint8_t(s[d + 5]) == 0) {
                    worksheetPositions.push_back(rd32(s, d));
                    out.sheetNames << name;
                }
                break;
            }
            case 0x00FC:  // SST and its CONTINUE records
                if (!readSst(withContinues(i), out.sst)) return Check::Damaged;
                break;
            case 0x002F: return Check::Protected;  // FILEPASS: encrypted
            default: break;
        }
    }
    if (i >= recs.size() || xfFormats.empty()) return Check::Damaged;
    out.xfTemporal.reserve(xfFormats.size());
    out.xfFormat.reserve(xfFormats.size());
    for (std::uint16_t f : xfFormats) {
        auto it = formats.constFind(f);
        out.xfTemporal.push_back(it != formats.constEnd() ? formatTemporal(*it) : builtInTemporal(f));
        out.xfFormat.push_back(it != formats.constEnd() ? *it : builtInDateFormat(f));
    }
    const int xfCount = int(xfFormats.size());
    const qint64 sstCount = qint64(out.sst.size());

    // The substreams after the globals, one after another; between them
    // only padding may stand. Cells are checked in every substream; each
    // BOUNDSHEET must point at the BOF of one of them. The cells of the
    // first worksheet are kept.
    const std::uint32_t firstSheet = worksheetPositions.empty() ? 0xFFFFFFFFu : worksheetPositions.front();
    bool firstSheetSeen = false;
    std::vector<qsizetype> starts;
    for (++i; i < recs.size(); ++i) {
        if (recs[i].id == 0 && recs[i].len == 0) continue;  // padding
        if (recs[i].id != 0x0809 || recs[i].len < 8) return Check::Damaged;
        starts.push_back(recs[i].pos);
        const bool keep = std::uint32_t(recs[i].pos) == firstSheet;
        firstSheetSeen = firstSheetSeen || keep;
        std::uint32_t rowsEnd = 65536, colsEnd = 256;
        bool haveDimensions = false;
        // The formula cell whose text result the next STRING record holds.
        std::size_t pendingString = SIZE_MAX;
        int depth = 1;
        while (depth > 0) {
            if (++i >= recs.size()) return Check::Damaged;
            const Rec& r = recs[i];
            const qsizetype d = r.pos + 4, end = d + r.len;
            const bool take = keep && depth == 1;
            auto cellOk = [&](std::uint32_t row, std::uint32_t col, std::uint32_t xf) {
                return row < rowsEnd && col < colsEnd && int(xf) < xfCount;
            };
            // A cell record of `len` bytes opening with row, column and XF.
            auto cellRecordOk = [&](int len) {
                return r.len == len && cellOk(rd16(s, d), rd16(s, d + 2), rd16(s, d + 4));
            };
            auto store = [&](std::uint32_t row, std::uint32_t col, std::uint16_t xf, StoredCell::Kind kind) {
                StoredCell c;
                c.key = (row << 8) | col;
                c.kind = kind;
                c.xf = xf;
                out.cells.push_back(c);
                return &out.cells.back();
            };
            auto storeHere = [&](StoredCell::Kind kind) { return store(rd16(s, d), rd16(s, d + 2), rd16(s, d + 4), kind); };
            switch (r.id) {
                case 0x0809: ++depth; break;  // an embedded substream (chart)
                case 0x000A: --depth; break;
                case 0x0200:  // DIMENSIONS
                    if (r.len != 14) return Check::Damaged;
                    rowsEnd = std::min<std::uint32_t>(rd32(s, d + 4), 65536);
                    colsEnd = std::min<std::uint32_t>(rd16(s, d + 10), 256);
                    if (rd32(s, d) > rowsEnd || rd16(s, d + 8) > colsEnd) return Check::Damaged;
                    if (take) {
                        haveDimensions = true;
                        out.rows = int(rowsEnd);
                        out.cols = int(colsEnd);
                        // Room for the cells at once rather than growing the
                        // list cell by cell (each growth copies it into fresh
                        // pages): as many as the sheet's area holds, but no
                        // more than one a record left in the file.
                        const std::size_t area = std::size_t(rowsEnd) * colsEnd;
                        out.cells.reserve(std::min(area, recs.size() - i));
                    }
                    break;
                case 0x0203:  // NUMBER
                    if (!cellRecordOk(14)) return Check::Damaged;
                    if (take) std::memcpy(&storeHere(StoredCell::Number)->number, s.constData() + d + 6, 8);
                    pendingString = SIZE_MAX;
                    break;
                case 0x027E:  // RK
                    if (!cellRecordOk(10)) return Check::Damaged;
                    if (take) storeHere(StoredCell::Number)->number = rkValue(rd32(s, d + 6));
                    pendingString = SIZE_MAX;
                    break;
                case 0x0201:  // BLANK
                    if (!cellRecordOk(6)) return Check::Damaged;
                    pendingString = SIZE_MAX;
                    break;
                case 0x0205:  // BOOLERR
                    if (!cellRecordOk(8)) return Check::Damaged;
                    if (take) {
                        const bool error = s[d + 7] != 0;
                        storeHere(error ? StoredCell::Error : StoredCell::Boolean)->code = std::uint8_t(s[d + 6]);
                    }
                    pendingString = SIZE_MAX;
                    break;
                case 0x00FD:  // LABELSST
                    if (!cellRecordOk(10) || qint64(rd32(s, d + 6)) >= sstCount) return Check::Damaged;
                    if (take) storeHere(StoredCell::SharedText)->index = rd32(s, d + 6);
                    pendingString = SIZE_MAX;
                    break;
                case 0x0204:    // LABEL
                case 0x00D6: {  // RSTRING
                    QString text;
                    if (r.len < 9 || !cellOk(rd16(s, d), rd16(s, d + 2), rd16(s, d + 4)) ||
                        !readPlainString(s, d + 6, end, true, take ? &text : nullptr))
                        return Check::Damaged;
                    if (take) {
                        storeHere(StoredCell::OwnText)->index = std::uint32_t(out.texts.size());
                        out.texts.push_back(std::move(text));
                    }
                    pendingString = SIZE_MAX;
                    break;
                }
                case 0x00BD:    // MULRK
                case 0x00BE: {  // MULBLANK
                    const int each = r.id == 0x00BD ? 6 : 2;
                    if (r.len < 6 + each || (r.len - 6) % each != 0) return Check::Damaged;
                    const int first = rd16(s, d + 2), last = rd16(s, d + r.len - 2);
                    if (last < first || (last - first + 1) * each != r.len - 6) return Check::Damaged;
                    for (int k = 0; k <= last - first; ++k) {
                        const std::uint16_t xf = rd16(s, d + 4 + k * each);
                        if (!cellOk(rd16(s, d), std::uint32_t(first + k), xf)) return Check::Damaged;
                        if (take && each == 6)
                            store(rd16(s, d), std::uint32_t(first + k), xf, StoredCell::Number)->number =
                                rkValue(rd32(s, d + 6 + k * each));
                    }
                    pendingString = SIZE_MAX;
                    break;
                }
                case 0x0006: {  // FORMULA: the result stored with it
                    if (r.len < 22 || 22 + rd16(s, d + 20) > r.len ||
                        !cellOk(rd16(s, d), rd16(s, d + 2), rd16(s, d + 4)))
                        return Check::Damaged;
                    pendingString = SIZE_MAX;
                    if (!take) break;
                    if (rd16(s, d + 12) != 0xFFFF) {
                        std::memcpy(&storeHere(StoredCell::Number)->number, s.constData() + d + 6, 8);
                        break;
                    }
                    switch (std::uint8_t(s[d + 6])) {
                        case 0:  // a text, in the STRING record that follows
                            storeHere(StoredCell::OwnText)->index = std::uint32_t(out.texts.size());
                            out.texts.emplace_back();
                            pendingString = out.cells.size() - 1;
                            break;
                        case 1: storeHere(StoredCell::Boolean)->code = std::uint8_t(s[d + 8]); break;
                        case 2: storeHere(StoredCell::Error)->code = std::uint8_t(s[d + 8]); break;
                        case 3:  // the empty text
                            storeHere(StoredCell::OwnText)->index = std::uint32_t(out.texts.size());
                            out.texts.emplace_back();
                            break;
                        default: break;  // a result of no known kind: the cell reads as empty
                    }
                    break;
                }
                case 0x0207: {  // STRING: a formula's text result, maybe continued
                    QString text;
                    if (!readStringRecord(withContinues(i), text)) return Check::Damaged;
                    if (pendingString != SIZE_MAX) out.texts[out.cells[pendingString].index] = std::move(text);
                    pendingString = SIZE_MAX;
                    break;
                }
                case 0x0208:  // ROW
                    if (r.len != 16) return Check::Damaged;
                    break;
                case 0x00FC:  // shared strings belong to the globals
                case 0x0085:
                case 0x00E0:
                    return Check::Damaged;
                default: break;
            }
        }
        if (keep && !haveDimensions) {
            for (const StoredCell& c : out.cells) {
                out.rows = std::max(out.rows, int(c.key >> 8) + 1);
                out.cols = std::max(out.cols, int(c.key & 0xFF) + 1);
            }
        }
    }
    for (std::uint32_t at : sheetPositions)
        if (!std::binary_search(starts.begin(), starts.end(), qsizetype(at))) return Check::Damaged;
    if (!firstSheetSeen) return Check::NoSheet;

    // One cell per place: a later record of the same cell replaces an
    // earlier one. Cells usually come in order already.
    auto byKey = [](const StoredCell& a, const StoredCell& b) { return a.key < b.key; };
    if (!std::is_sorted(out.cells.begin(), out.cells.end(), byKey))
        std::stable_sort(out.cells.begin(), out.cells.end(), byKey);
    std::size_t kept = 0;
    for (std::size_t k = 0; k < out.cells.size(); ++k) {
        if (k + 1 < out.cells.size() && out.cells[k + 1].key == out.cells[k].key) continue;
        out.cells[kept++] = out.cells[k];
    }
    out.cells.resize(kept);
    // Where each row's cells begin.
    out.rowStart.assign(std::size_t(out.rows) + 1, std::uint32_t(out.cells.size()));
    for (std::size_t k = out.cells.size(); k-- > 0;) {
        const std::uint32_t row = out.cells[k].key >> 8;
        if (row < std::uint32_t(out.rows)) out.rowStart[row] = std::uint32_t(k);
    }
    for (std::size_t r = std::size_t(out.rows); r-- > 0;)
        out.rowStart[r] = std::min(out.rowStart[r], out.rowStart[r + 1]);
    return Check::Ok;
}

QString errorValueText(std::uint8_t code) {
    switch (code) {
        case 0x00: return QStringLiteral("#NULL!");
        case 0x07: return QStringLiteral("#DIV/0!");
        case 0x0F: return QStringLiteral("#VALUE!");
        case 0x17: return QStringLiteral("#REF!");
        case 0x1D: return QStringLiteral("#NAME?");
        case 0x24: return QStringLiteral("#NUM!");
        default: return QStringLiteral("#N/A");
    }
}

}  // namespace


struct XlsReader::Impl {
    bool open = false;
    QString error;
    Parsed book;
    mutable int cellCount = -1;

    void release() {
        open = false;
        book = Parsed{};
        cellCount = -1;
    }
};

XlsReader::XlsReader() : d(std::make_unique<Impl>()) {}
XlsReader::~XlsReader() = default;

bool XlsReader::hasXlsEnding(const QString& path) {
    return path.right(4).toUpper() == QLatin1String(".XLS");
}

bool XlsReader::open(const QString& path) {
    close();
    d->error.clear();
    auto fail = [&](const QString& text) {
        d->release();
        d->error = text;
        return false;
    };
    if (!hasXlsEnding(path)) return fail(QStringLiteral("format file harus dalam .xls, cari file lainnya"));
    QFileInfo info(path);
    if (!info.exists() || !info.isFile() || !info.isReadable())
        return fail(QStringLiteral("File \"%1\" tidak ditemukan atau tidak dapat dibaca.").arg(path));

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("File \"%1\" tidak ditemukan atau tidak dapat dibaca.").arg(path));
    if (file.size() > kMaxFileSize) return fail(QStringLiteral("File \"%1\" terlalu besar.").arg(path));
    QByteArray stream;
    try {
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return fail(QStringLiteral("File \"%1\" tidak ditemukan atau tidak dapat dibaca.").arg(path));
        stream = workbookStream(bytes);
        const Check check = stream.isEmpty() ? Check::Damaged : parseBiff(stream, d->book);
        switch (check) {
            case Check::Ok: break;
            case Check::Protected:
                return fail(QStringLiteral("Workbook \"%1\" dilindungi kata sandi dan tidak dapat dibaca.").arg(path));
            case Check::NoSheet:
                return fail(QStringLiteral("Workbook \"%1\" tidak berisi lembar kerja.").arg(path));
            case Check::Damaged:
                return fail(QStringLiteral(
                                "File \"%1\" bukan workbook Excel 97-2003 yang dapat dibaca, atau file itu rusak.")
                                .arg(path));
        }
    } catch (const std::bad_alloc&) {
        return fail(QStringLiteral("Memori tidak cukup untuk membaca workbook \"%1\".").arg(path));
    }
    d->open = true;
    return true;
}

void XlsReader::close() { d->release(); }
bool XlsReader::isOpen() const { return d->open; }
QString XlsReader::errorText() const { return d->error; }
QStringList XlsReader::sheetNames() const { return d->book.sheetNames; }
int XlsReader::rowCount() const { return d->book.rows; }
int XlsReader::columnCount() const { return d->book.cols; }

int XlsReader::cellCount() const {
    if (!d->open) return 0;
    if (d->cellCount < 0) {
        int n = 0;
        for (const StoredCell& c : d->book.cells) {
            const int row = int(c.key >> 8), col = int(c.key & 0xFF);
            if (row < d->book.rows && col < d->book.cols) ++n;
        }
        d->cellCount = n;
    }
    return d->cellCount;
}

XlsReader::CellValue XlsReader::cell(int row, int col) const {
    CellValue v;
    const Parsed& b = d->book;
    if (!d->open || row < 0 || col < 0 || row >= b.rows || col >= b.cols) return v;
    const std::uint32_t key = (std::uint32_t(row) << 8) | std::uint32_t(col);
    const auto end = b.cells.begin() + b.rowStart[std::size_t(row) + 1];
    auto it = std::lower_bound(b.cells.begin() + b.rowStart[std::size_t(row)], end, key,
                               [](const StoredCell& c, std::uint32_t k) { return c.key < k; });
    if (it == end || it->key != key) return v;
    const StoredCell& c = *it;
    switch (c.kind) {
        case StoredCell::SharedText:
            v.type = CellType::Text;
            v.text = b.sst[c.index];
            return v;
        case StoredCell::OwnText:
            v.type = CellType::Text;
            v.text = b.texts[c.index];
            return v;
        case StoredCell::Boolean:
            v.type = CellType::Boolean;
            v.number = c.code ? 1 : 0;
            v.text = c.code ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
            return v;
        case StoredCell::Error:
            v.type = CellType::Error;
            v.text = errorValueText(c.code);
            return v;
        case StoredCell::Number: break;
    }
    v.type = CellType::Number;
    v.number = c.number;
    const Temporal t = c.xf < b.xfTemporal.size() ? b.xfTemporal[c.xf] : Temporal::None;
    if (t == Temporal::None || !std::isfinite(c.number)) return v;
    const double serial = c.number + (b.date1904 ? 1462 : 0);
    // A date or a time reads as its number format shows it, as the
    // spreadsheet program that made the workbook shows the cell.
    const QString format = c.xf < b.xfFormat.size() ? b.xfFormat[c.xf] : QString();
    if (t == Temporal::Time) {
        if (serial < 0 || serial >= kLastSerial) return v;
        v.type = CellType::Time;
        v.number = serial;
        // a time or an elapsed time counts from the cell's own value
        v.text = XlsReader::dateText(c.number, format);
        return v;
    }
    if (serial < 0 || serial >= kLastSerial) return v;
    v.number = serial;
    v.type = t == Temporal::Date ? CellType::Date : CellType::DateTime;
    v.text = XlsReader::dateText(serial, format);
    return v;
}

QString XlsReader::dateText(double serial, const QString& format) {
    if (format.trimmed().isEmpty()) return dateText(serial, QStringLiteral("dd/mm/yyyy"));
    static const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                          "July",    "August",   "September", "October", "November", "December"};
    static const char* const kDays[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    qint64 tenths = std::llround(serial * 864000.0);
    const QDate date = kDayZero.addDays(tenths / 864000);
    const qint64 dayTenths = tenths % 864000;
    const int hour = int(dayTenths / 36000), minute = int(dayTenths / 600 % 60), second = int(dayTenths / 10 % 60);
    const int tenth = int(dayTenths % 10);

    struct Token {
        QChar kind;  // y m d h s a (AM/PM) p (A/P) t (tenths) or 0 for literal text
        int count = 0;
        QString text;
        bool elapsed = false;
    };
    std::vector<Token> tokens;
    bool twelveHour = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        const QChar l = c.toLower();
        if (c == QLatin1Char(';')) break;
        if (c == QLatin1Char('"')) {
            const qsizetype close = format.indexOf(QLatin1Char('"'), i + 1);
            tokens.push_back({QChar(), 0, format.mid(i + 1, (close < 0 ? format.size() : close) - i - 1)});
            if (close < 0) break;
            i = close;
        } else if (c == QLatin1Char('\\')) {
            if (i + 1 < format.size()) tokens.push_back({QChar(), 0, QString(format[++i])});
        } else if (c == QLatin1Char('_')) {
            ++i;
            tokens.push_back({QChar(), 0, QStringLiteral(" ")});
        } else if (c == QLatin1Char('*')) {
            ++i;
        } else if (c == QLatin1Char('[')) {
            const qsizetype close = format.indexOf(QLatin1Char(']'), i + 1);
            if (close < 0) break;
            const QString inner = format.mid(i + 1, close - i - 1).toLower();
            if (!inner.isEmpty() && (inner.count(inner.front()) == inner.size()) &&
                (inner.front() == QLatin1Char('h') || inner.front() == QLatin1Char('m') ||
                 inner.front() == QLatin1Char('s')))
                tokens.push_back({inner.front(), int(inner.size()), QString(), true});
            i = close;
        } else if (format.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            tokens.push_back({QLatin1Char('a'), 0, QString()});
            twelveHour = true;
            i += 4;
        } else if (format.mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0) {
            tokens.push_back({QLatin1Char('p'), 0, QString()});
            twelveHour = true;
            i += 2;
        } else if (l == QLatin1Char('y') || l == QLatin1Char('m') || l == QLatin1Char('d') || l == QLatin1Char('h') ||
                   l == QLatin1Char('s')) {
            int n = 1;
            while (i + 1 < format.size() && format[i + 1].toLower() == l) {
                ++n;
                ++i;
            }
            tokens.push_back({l, n, QString()});
        } else if (c == QLatin1Char('.') && i + 1 < format.size() && format[i + 1] == QLatin1Char('0') &&
                   !tokens.empty() && tokens.back().kind == QLatin1Char('s')) {
            while (i + 1 < format.size() && format[i + 1] == QLatin1Char('0')) ++i;
            tokens.push_back({QLatin1Char('t'), 1, QString()});
        } else if (c == QLatin1Char('@') || c == QLatin1Char('#') || c == QLatin1Char('?')) {
            // number places have no meaning for a date
        } else {
            tokens.push_back({QChar(), 0, QString(c)});
        }
    }
    // An m next to an hour or a second is a minute.
    std::vector<bool> isMinute(tokens.size(), false);
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind != QLatin1Char('m') || tokens[i].elapsed || tokens[i].count > 2) continue;
        for (size_t j = i; j-- > 0;) {
            if (tokens[j].kind.isNull() || tokens[j].kind == QLatin1Char('a') || tokens[j].kind == QLatin1Char('p'))
                continue;
            isMinute[i] = tokens[j].kind == QLatin1Char('h');
            break;
        }
        for (size_t j = i + 1; j < tokens.size() && !isMinute[i]; ++j) {
            if (tokens[j].kind.isNull()) continue;
            isMinute[i] = tokens[j].kind == QLatin1Char('s');
            break;
        }
    }
    auto two = [](qint64 v, int width) { return QStringLiteral("%1").arg(v, width, 10, QLatin1Char('0')); };
    QString out;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        const char k = t.kind.toLatin1();
        switch (k) {
            case 0: out += t.text; break;
            case 'y':
                out += t.count <= 2 ? two(date.year() % 100, 2) : two(date.year(), 4);
                break;
            case 'd':
                if (t.count <= 2)
                    out += two(date.day(), t.count);
                else
                    out += QString::fromLatin1(kDays[date.dayOfWeek() - 1]).left(t.count == 3 ? 3 : -1);
                break;
            case 'm':
                if (t.elapsed)
                    out += two(tenths / 600, t.count);
                else if (isMinute[i])
                    out += two(minute, t.count);
                else if (t.count <= 2)
                    out += two(date.month(), t.count);
                else
                    out += QString::fromLatin1(kMonths[date.month() - 1]).left(t.count == 3 ? 3 : t.count == 4 ? -1 : 1);
                break;
            case 'h':
                if (t.elapsed)
                    out += two(tenths / 36000, t.count);
                else
                    out += two(twelveHour ? (hour % 12 == 0 ? 12 : hour % 12) : hour, std::min(t.count, 2));
                break;
            case 's': out += t.elapsed ? two(tenths / 10, t.count) : two(second, std::min(t.count, 2)); break;
            case 't': out += QLatin1Char('.') + QString::number(tenth); break;
            case 'a': out += hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"); break;
            case 'p': out += hour < 12 ? QStringLiteral("A") : QStringLiteral("P"); break;
            default: break;
        }
    }
    return out;
}

QString XlsReader::generalText(double v) {
    if (!std::isfinite(v)) return QString();
    if (v == std::floor(v) && std::fabs(v) < 1e15) return QString::number(static_cast<long long>(v));
    return QLocale::c().toString(v, 'g', 15);
}

QString XlsReader::text(int row, int col) const {
    CellValue v = cell(row, col);
    switch (v.type) {
        case CellType::Empty: return QString();
        case CellType::Number: return generalText(v.number);
        default: return v.text;
    }
}

double XlsReader::number(int row, int col, bool* ok) const {
    CellValue v = cell(row, col);
    if (ok) *ok = true;
    switch (v.type) {
        case CellType::Empty:
        case CellType::Error:
            if (ok) *ok = false;
            return 0;
        case CellType::Text: {
            QLocale plain = QLocale::c();
            plain.setNumberOptions(QLocale::RejectGroupSeparator);
            bool good = false;
            double n = plain.toDouble(v.text.trimmed(), &good);
            if (!good || !std::isfinite(n)) {
                if (ok) *ok = false;
                return 0;
            }
            return n;
        }
        default: return v.number;
    }
}

}  // namespace xls
