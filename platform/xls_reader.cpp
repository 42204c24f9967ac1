#include "platform/xls_reader.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <freexl.h>
#include <vector>

namespace xls {

namespace {

// ---------------------------------------------------------------------------
// Checks of the file before FreeXL reads it. FreeXL trusts the structure of
// a workbook: a damaged record length or index can make it read outside its
// buffers. The file is therefore taken apart here first (the compound file,
// then every record of the workbook stream) and refused unless it is well
// formed in every point FreeXL relies on.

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
            out.reserve(size);
            for (std::uint32_t s : c) out += f.mid(sectorPos(s), secSize);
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

// Reads the shared strings of an SST record and its CONTINUE records;
// returns the number of strings, or -1 when the table is damaged.
qint64 checkSst(const std::vector<QByteArray>& parts) {
    if (parts.empty() || parts[0].size() < 8) return -1;
    const std::uint32_t unique = rd32(parts[0], 4);
    std::size_t seg = 0;
    qsizetype pos = 8;
    auto nextSegment = [&]() {
        ++seg;
        pos = 0;
        return seg < parts.size();
    };
    auto skip = [&](qint64 n) {  // bytes that may run over records
        while (n > 0) {
            if (pos >= parts[seg].size() && !nextSegment()) return false;
            qint64 take = std::min<qint64>(n, parts[seg].size() - pos);
            pos += take;
            n -= take;
        }
        return true;
    };
    for (std::uint32_t i = 0; i < unique; ++i) {
        if (pos >= parts[seg].size() && !nextSegment()) return -1;
        if (pos + 3 > parts[seg].size()) return -1;
        const std::uint16_t cch = rd16(parts[seg], pos);
        const std::uint8_t flags = std::uint8_t(parts[seg][pos + 2]);
        pos += 3;
        // FreeXL gives up on an empty shared string (and then reports
        // success without a workbook).
        if (cch == 0 || (flags & 0xF2)) return -1;
        std::uint16_t runs = 0;
        std::uint32_t ext = 0;
        if (flags & 0x08) {
            if (pos + 2 > parts[seg].size()) return -1;
            runs = rd16(parts[seg], pos);
            pos += 2;
        }
        if (flags & 0x04) {
            if (pos + 4 > parts[seg].size()) return -1;
            ext = rd32(parts[seg], pos);
            pos += 4;
        }
        int left = cch;
        bool wide = flags & 0x01;
        while (left > 0) {
            if (pos >= parts[seg].size()) {
                if (!nextSegment() || parts[seg].isEmpty()) return -1;
                const std::uint8_t f = std::uint8_t(parts[seg][0]);
                if (f & 0xFE) return -1;
                wide = f & 0x01;
                pos = 1;
            }
            const int size = wide ? 2 : 1;
            const qsizetype room = (parts[seg].size() - pos) / size;
            if (room == 0) return -1;
            const int take = int(std::min<qsizetype>(left, room));
            pos += qsizetype(take) * size;
            left -= take;
        }
        if (!skip(qint64(runs) * 4 + ext)) return -1;
    }
    return unique;
}

enum class Check { Ok, Damaged, Protected };

// Checks every record of the workbook stream.
Check checkBiff(const QByteArray& s) {
    struct Rec {
        std::uint16_t id;
        qsizetype pos;
        std::uint16_t len;
    };
    std::vector<Rec> recs;
    for (qsizetype p = 0; p + 4 <= s.size();) {
        const std::uint16_t id = rd16(s, p), len = rd16(s, p + 2);
        if (len > 8224 || p + 4 + len > s.size()) return Check::Damaged;
        recs.push_back({id, p, len});
        p += 4 + len;
    }
    if (recs.empty() || recs[0].id != 0x0809 || recs[0].len < 8) return Check::Damaged;
    if (rd16(s, 4) != 0x0600 || rd16(s, 6) != 0x0005) return Check::Damaged;  // BIFF8 workbook globals

    // Globals up to their EOF.
    std::size_t i = 1;
    int xfCount = 0;
    qint64 sstCount = 0;
    std::vector<std::uint32_t> sheetPositions;
    for (; i < recs.size() && recs[i].id != 0x000A; ++i) {
        const Rec& r = recs[i];
        const qsizetype d = r.pos + 4;
        switch (r.id) {
            case 0x0809: return Check::Damaged;  // no nested substream here
            case 0x00E0: if (r.len != 20) return Check::Damaged; ++xfCount; break;
            case 0x0031: {  // FONT
                if (r.len < 16) return Check::Damaged;
                const int cch = std::uint8_t(s[d + 14]);
                if (16 + cch * ((s[d + 15] & 1) ? 2 : 1) > r.len) return Check::Damaged;
                break;
            }
            case 0x041E: {  // FORMAT
                if (r.len < 5) return Check::Damaged;
                const int cch = rd16(s, d + 2);
                if (5 + cch * ((s[d + 4] & 1) ? 2 : 1) > r.len) return Check::Damaged;
                break;
            }
            case 0x0085: {  // BOUNDSHEET
                if (r.len < 8) return Check::Damaged;
                const int cch = std::uint8_t(s[d + 6]);
                if (8 + cch * ((s[d + 7] & 1) ? 2 : 1) > r.len) return Check::Damaged;
                if (std::uint8_t(s[d + 5]) == 0) sheetPositions.push_back(rd32(s, d));
                break;
            }
            case 0x00FC: {  // SST and its CONTINUE records
                std::vector<QByteArray> parts{s.mid(d, r.len)};
                while (i + 1 < recs.size() && recs[i + 1].id == 0x003C) {
                    ++i;
                    parts.push_back(s.mid(recs[i].pos + 4, recs[i].len));
                }
                sstCount = checkSst(parts);
                if (sstCount < 0) return Check::Damaged;
                break;
            }
            case 0x002F: return Check::Protected;  // FILEPASS: encrypted
            default: break;
        }
    }
    if (i >= recs.size() || xfCount == 0) return Check::Damaged;

    // The substreams after the globals, one after another (FreeXL reads
    // the stream in order); between them only padding may stand. Cells are
    // checked in every substream; each BOUNDSHEET must point at the BOF of
    // one of them.
    std::vector<qsizetype> starts;
    for (++i; i < recs.size(); ++i) {
        if (recs[i].id == 0 && recs[i].len == 0) continue;  // padding
        if (recs[i].id != 0x0809 || recs[i].len < 8) return Check::Damaged;
        starts.push_back(recs[i].pos);
        std::uint32_t rowsEnd = 65536, colsEnd = 256;
        int depth = 1;
        while (depth > 0) {
            if (++i >= recs.size()) return Check::Damaged;
            const Rec& r = recs[i];
            const qsizetype d = r.pos + 4;
            auto cellOk = [&](std::uint32_t row, std::uint32_t col, std::uint32_t xf) {
                return row < rowsEnd && col < colsEnd && int(xf) < xfCount;
            };
            // A cell record of `len` bytes opening with row, column and XF.
            auto cellRecordOk = [&](int len) {
                return r.len == len && cellOk(rd16(s, d), rd16(s, d + 2), rd16(s, d + 4));
            };
            switch (r.id) {
                case 0x0809: ++depth; break;  // an embedded substream (chart)
                case 0x000A: --depth; break;
                case 0x0200:  // DIMENSIONS
                    if (r.len != 14) return Check::Damaged;
                    rowsEnd = std::min<std::uint32_t>(rd32(s, d + 4), 65536);
                    colsEnd = std::min<std::uint32_t>(rd16(s, d + 10), 256);
                    if (rd32(s, d) > rowsEnd || rd16(s, d + 8) > colsEnd) return Check::Damaged;
                    break;
                case 0x0203:  // NUMBER
                    if (!cellRecordOk(14)) return Check::Damaged;
                    break;
                case 0x027E:  // RK
                    if (!cellRecordOk(10)) return Check::Damaged;
                    break;
                case 0x0201:  // BLANK
                    if (!cellRecordOk(6)) return Check::Damaged;
                    break;
                case 0x0205:  // BOOLERR
                    if (!cellRecordOk(8)) return Check::Damaged;
                    break;
                case 0x00FD:  // LABELSST
                    if (!cellRecordOk(10) || qint64(rd32(s, d + 6)) >= sstCount) return Check::Damaged;
                    break;
                case 0x0204:    // LABEL
                case 0x00D6: {  // RSTRING
                    if (r.len < 9 || !cellOk(rd16(s, d), rd16(s, d + 2), rd16(s, d + 4))) return Check::Damaged;
                    const int cch = rd16(s, d + 6);
                    if (9 + cch * ((s[d + 8] & 1) ? 2 : 1) > r.len) return Check::Damaged;
                    break;
                }
                case 0x00BD:    // MULRK
                case 0x00BE: {  // MULBLANK
                    const int each = r.id == 0x00BD ? 6 : 2;
                    if (r.len < 6 + each || (r.len - 6) % each != 0) return Check::Damaged;
                    const int first = rd16(s, d + 2), last = rd16(s, d + r.len - 2);
                    if (last < first || (last - first + 1) * each != r.len - 6) return Check::Damaged;
                    for (int k = 0; k <= last - first; ++k)
                        if (!cellOk(rd16(s, d), std::uint32_t(first + k), rd16(s, d + 4 + k * each)))
                            return Check::Damaged;
                    break;
                }
                case 0x0006:  // FORMULA
                    if (r.len < 22 || 22 + rd16(s, d + 20) > r.len ||
                        !cellOk(rd16(s, d), rd16(s, d + 2), rd16(s, d + 4)))
                        return Check::Damaged;
                    break;
                case 0x0207: {  // STRING (a formula's text result)
                    if (r.len < 3) return Check::Damaged;
                    const int cch = rd16(s, d);
                    if (3 + cch * ((s[d + 2] & 1) ? 2 : 1) > r.len) return Check::Damaged;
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
    }
    for (std::uint32_t at : sheetPositions)
        if (!std::binary_search(starts.begin(), starts.end(), qsizetype(at))) return Check::Damaged;
    return Check::Ok;
}

}  // namespace


struct XlsReader::Impl {
    const void* handle = nullptr;
    QString error;
    QStringList sheets;
    int rows = 0;
    int cols = 0;
    mutable int cellCount = -1;

    void release() {
        if (handle) freexl_close(handle);
        handle = nullptr;
        sheets.clear();
        rows = cols = 0;
        cellCount = -1;
    }
};

XlsReader::XlsReader() : d(std::make_unique<Impl>()) {}
XlsReader::~XlsReader() { d->release(); }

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

    const QString damaged =
        QStringLiteral("File \"%1\" bukan workbook Excel 97-2003 yang dapat dibaca, atau file itu rusak.").arg(path);
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("File \"%1\" tidak ditemukan atau tidak dapat dibaca.").arg(path));
        if (file.size() > kMaxFileSize) return fail(QStringLiteral("File \"%1\" terlalu besar.").arg(path));
        const QByteArray bytes = file.readAll();
        const QByteArray stream = workbookStream(bytes);
        const Check check = stream.isEmpty() ? Check::Damaged : checkBiff(stream);
        if (check == Check::Protected)
            return fail(QStringLiteral("Workbook \"%1\" dilindungi kata sandi dan tidak dapat dibaca.").arg(path));
        if (check != Check::Ok) return fail(damaged);
    }

    const QByteArray native = QFile::encodeName(path);
    const void* h = nullptr;
    int rc = freexl_open(native.constData(), &h);
    d->handle = h;  // FreeXL wants its handle closed even after a failure
    if (rc == FREEXL_OK && !h) rc = FREEXL_CRAFTED_FILE;  // FreeXL gave up without saying so
    if (rc != FREEXL_OK) {
        if (rc == FREEXL_INSUFFICIENT_MEMORY)
            return fail(QStringLiteral("Memori tidak cukup untuk membaca workbook \"%1\".").arg(path));
        if (rc == FREEXL_FILE_NOT_FOUND)
            return fail(QStringLiteral("File \"%1\" tidak ditemukan atau tidak dapat dibaca.").arg(path));
        return fail(damaged);
    }
    unsigned int value = 0;
    if (freexl_get_info(h, FREEXL_BIFF_PASSWORD, &value) == FREEXL_OK && value == FREEXL_BIFF_OBFUSCATED)
        return fail(QStringLiteral("Workbook \"%1\" dilindungi kata sandi dan tidak dapat dibaca.").arg(path));
    unsigned int sheetCount = 0;
    if (freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &sheetCount) != FREEXL_OK || sheetCount == 0)
        return fail(QStringLiteral("Workbook \"%1\" tidak berisi lembar kerja.").arg(path));
    for (unsigned int i = 0; i < sheetCount && i < 0xFFFF; ++i) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(h, static_cast<unsigned short>(i), &name) == FREEXL_OK && name)
            d->sheets << QString::fromUtf8(name);
        else
            d->sheets << QString();
    }
    if (freexl_select_active_worksheet(h, 0) != FREEXL_OK)
        return fail(QStringLiteral("Lembar kerja pertama workbook \"%1\" tidak dapat dibaca.").arg(path));
    unsigned int rows = 0;
    unsigned short cols = 0;
    if (freexl_worksheet_dimensions(h, &rows, &cols) != FREEXL_OK)
        return fail(QStringLiteral("Lembar kerja pertama workbook \"%1\" tidak dapat dibaca.").arg(path));
    d->rows = int(std::min<unsigned int>(rows, 65536));
    d->cols = int(std::min<unsigned short>(cols, 256));
    return true;
}

void XlsReader::close() { d->release(); }
bool XlsReader::isOpen() const { return d->handle != nullptr; }
QString XlsReader::errorText() const { return d->error; }
QStringList XlsReader::sheetNames() const { return d->sheets; }
int XlsReader::rowCount() const { return d->rows; }
int XlsReader::columnCount() const { return d->cols; }

int XlsReader::cellCount() const {
    if (!d->handle) return 0;
    if (d->cellCount < 0) {
        int n = 0;
        for (int r = 0; r < d->rows; ++r)
            for (int c = 0; c < d->cols; ++c)
                if (cell(r, c).type != CellType::Empty) ++n;
        d->cellCount = n;
    }
    return d->cellCount;
}

namespace {

double serialOfDate(const QDate& date) { return double(QDate(1899, 12, 30).daysTo(date)); }

double fractionOfTime(const QTime& t) { return t.msecsSinceStartOfDay() / 86400000.0; }

}  // namespace

XlsReader::CellValue XlsReader::cell(int row, int col) const {
    CellValue v;
    if (!d->handle || row < 0 || col < 0 || row >= d->rows || col >= d->cols) return v;
    FreeXL_CellValue raw;
    if (freexl_get_cell_value(d->handle, static_cast<unsigned int>(row), static_cast<unsigned short>(col), &raw) !=
        FREEXL_OK)
        return v;
    switch (raw.type) {
        case FREEXL_CELL_INT:
            v.type = CellType::Number;
            v.number = raw.value.int_value;
            break;
        case FREEXL_CELL_DOUBLE:
            v.type = CellType::Number;
            v.number = raw.value.double_value;
            break;
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
            v.type = CellType::Text;
            v.text = QString::fromUtf8(raw.value.text_value ? raw.value.text_value : "");
            break;
        case FREEXL_CELL_DATE: {
            v.type = CellType::Date;
            v.text = QString::fromUtf8(raw.value.text_value ? raw.value.text_value : "");
            QDate date = QDate::fromString(v.text, QStringLiteral("yyyy-MM-dd"));
            v.number = date.isValid() ? serialOfDate(date) : 0;
            break;
        }
        case FREEXL_CELL_DATETIME: {
            v.type = CellType::DateTime;
            v.text = QString::fromUtf8(raw.value.text_value ? raw.value.text_value : "");
            QDate date = QDate::fromString(v.text.left(10), QStringLiteral("yyyy-MM-dd"));
            QTime time = QTime::fromString(v.text.mid(11), QStringLiteral("HH:mm:ss"));
            v.number = (date.isValid() ? serialOfDate(date) : 0) + (time.isValid() ? fractionOfTime(time) : 0);
            break;
        }
        case FREEXL_CELL_TIME: {
            v.type = CellType::Time;
            v.text = QString::fromUtf8(raw.value.text_value ? raw.value.text_value : "");
            QTime time = QTime::fromString(v.text, QStringLiteral("HH:mm:ss"));
            v.number = time.isValid() ? fractionOfTime(time) : 0;
            break;
        }
        default: break;
    }
    return v;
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
