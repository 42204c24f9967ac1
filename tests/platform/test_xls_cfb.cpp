// Compound-file container of the workbook writer: byte-exact layout of a
// small file, header fields of big files (DIFAT), and independent reading
// of the streams with the compound-document reader of python3-xlrd.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstring>
#include <functional>

#include "platform/cfb.h"

namespace {

std::uint32_t u32At(const QByteArray& b, qsizetype pos) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t(std::uint8_t(b[pos + i])) << (8 * i);
    return v;
}

std::uint16_t u16At(const QByteArray& b, qsizetype pos) {
    return std::uint16_t(std::uint8_t(b[pos]) | (std::uint8_t(b[pos + 1]) << 8));
}

void put16(QByteArray& b, qsizetype pos, std::uint16_t v) {
    b[pos] = char(v & 0xFF);
    b[pos + 1] = char(v >> 8);
}

void put32(QByteArray& b, qsizetype pos, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[pos + i] = char((v >> (8 * i)) & 0xFF);
}

// Reads the named streams of a compound file with xlrd's compdoc module and
// returns {name: [size, sha256]} (null for a stream it does not find).
QJsonObject readWithCompdoc(const QString& path, const QStringList& names) {
    static const char* script = R"PY(
import sys, json, hashlib
from xlrd import compdoc
data = open(sys.argv[1], 'rb').read()
cd = compdoc.CompDoc(data, logfile=sys.stderr)
out = {}
for name in sys.argv[2:]:
    s = cd.get_named_stream(name)
    out[name] = None if s is None else [len(s), hashlib.sha256(s).hexdigest()]
print(json.dumps(out))
)PY";
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), QString::fromUtf8(script), path} + names);
    EXPECT_TRUE(p.waitForFinished(120000));
    const QByteArray out = p.readAllStandardOutput();
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(out).object();
}

QString sha256(const QByteArray& b) {
    return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex());
}

QByteArray randomBytes(qsizetype n, quint32 seed) {
    QByteArray b(n, '\0');
    QRandomGenerator gen(seed);
    gen.fillRange(reinterpret_cast<quint32*>(b.data()), n / 4);
    return b;
}

bool saveFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

}  // namespace

// The whole file for one 3-byte stream, built byte by byte: the stream lies
// in the mini stream (sector 0), then the mini FAT (1), the directory (2)
// and the FAT (3).
TEST(XlsCfb, SmallFileIsByteExact) {
    const QByteArray data("xyz");
    const cfb::Clsid noClass{};
    const QByteArray file = cfb::build({{QStringLiteral("A"), data}}, noClass);

    QByteArray expected(512 + 4 * 512, '\0');
    const unsigned char sig[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::memcpy(expected.data(), sig, 8);
    put16(expected, 0x18, 0x003E);
    put16(expected, 0x1A, 0x0003);
    put16(expected, 0x1C, 0xFFFE);
    put16(expected, 0x1E, 9);
    put16(expected, 0x20, 6);
    put32(expected, 0x2C, 1);            // FAT sectors
    put32(expected, 0x30, 2);            // first directory sector
    put32(expected, 0x38, 4096);         // mini stream cutoff
    put32(expected, 0x3C, 1);            // first mini FAT sector
    put32(expected, 0x40, 1);            // mini FAT sectors
    put32(expected, 0x44, 0xFFFFFFFE);   // no DIFAT sector
    put32(expected, 0x4C, 3);            // FAT sector 3
    for (int i = 1; i < 109; ++i) put32(expected, 0x4C + 4 * i, 0xFFFFFFFF);
    // Sector 0: the mini stream.
    std::memcpy(expected.data() + 512, "xyz", 3);
    // Sector 1: the mini FAT.
    put32(expected, 1024, 0xFFFFFFFE);
    for (int i = 1; i < 128; ++i) put32(expected, 1024 + 4 * i, 0xFFFFFFFF);
    // Sector 2: the directory.
    const int dir = 1536;
    const char16_t root[] = u"Root Entry";
    for (int i = 0; i < 10; ++i) put16(expected, dir + 2 * i, std::uint16_t(root[i]));
    put16(expected, dir + 0x40, 22);
    expected[dir + 0x42] = 5;
    expected[dir + 0x43] = 1;
    put32(expected, dir + 0x44, 0xFFFFFFFF);
    put32(expected, dir + 0x48, 0xFFFFFFFF);
    put32(expected, dir + 0x4C, 1);
    put32(expected, dir + 0x74, 0);      // mini stream starts in sector 0
    put32(expected, dir + 0x78, 64);     // one mini sector
    const int a = dir + 128;
    put16(expected, a, 'A');
    put16(expected, a + 0x40, 4);
    expected[a + 0x42] = 2;
    expected[a + 0x43] = 1;
    put32(expected, a + 0x44, 0xFFFFFFFF);
    put32(expected, a + 0x48, 0xFFFFFFFF);
    put32(expected, a + 0x4C, 0xFFFFFFFF);
    put32(expected, a + 0x74, 0);
    put32(expected, a + 0x78, 3);
    for (int e = 2; e < 4; ++e)
        for (int k = 0; k < 3; ++k) put32(expected, dir + 128 * e + 0x44 + 4 * k, 0xFFFFFFFF);
    // Sector 3: the FAT.
    const int fat = 2048;
    put32(expected, fat + 0, 0xFFFFFFFE);
    put32(expected, fat + 4, 0xFFFFFFFE);
    put32(expected, fat + 8, 0xFFFFFFFE);
    put32(expected, fat + 12, 0xFFFFFFFD);
    for (int i = 4; i < 128; ++i) put32(expected, fat + 4 * i, 0xFFFFFFFF);

    ASSERT_EQ(file.size(), expected.size());
    for (qsizetype i = 0; i < file.size(); ++i)
        ASSERT_EQ(std::uint8_t(file[i]), std::uint8_t(expected[i])) << "byte " << i;
}

TEST(XlsCfb, StreamsAroundTheCutoffAreReadBack) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    // Below the cutoff: mini stream; at and above it: ordinary sectors.
    const QByteArray small = randomBytes(4092, 1) + "end";  // 4095 bytes
    const QByteArray edge = randomBytes(4096, 2);
    const QByteArray over = randomBytes(4100, 3).left(4097);
    const QByteArray tiny("\x01", 1);
    const QByteArray empty;
    const QString path = tmp.filePath(QStringLiteral("streams.bin"));
    ASSERT_TRUE(saveFile(path, cfb::build({{QStringLiteral("Workbook"), small},
                                           {QStringLiteral("Edge"), edge},
                                           {QStringLiteral("Over"), over},
                                           {QStringLiteral("T"), tiny},
                                           {QStringLiteral("Kosong"), empty}},
                                          cfb::kExcelWorkbookClsid)));
    const QJsonObject got = readWithCompdoc(path, {QStringLiteral("Workbook"), QStringLiteral("Edge"),
                                                   QStringLiteral("Over"), QStringLiteral("T")});
    const QPair<QString, QByteArray> cases[] = {{QStringLiteral("Workbook"), small},
                                                {QStringLiteral("Edge"), edge},
                                                {QStringLiteral("Over"), over},
                                                {QStringLiteral("T"), tiny}};
    for (const auto& [name, bytes] : cases) {
        const QJsonArray r = got.value(name).toArray();
        ASSERT_EQ(r.size(), 2) << name.toStdString();
        EXPECT_EQ(r[0].toInteger(), bytes.size()) << name.toStdString();
        EXPECT_EQ(r[1].toString(), sha256(bytes)) << name.toStdString();
    }
}

// Streams of more than 109 FAT sectors' worth (about 7 MB) need DIFAT
// sectors; the header lists the first 109 FAT sectors and links the rest.
TEST(XlsCfb, LargeStreamUsesDifat) {
    const QByteArray big = randomBytes(9 * 1024 * 1024 + 123, 7);
    const QByteArray file = cfb::build({{QStringLiteral("Workbook"), big}}, cfb::kExcelWorkbookClsid);
    ASSERT_FALSE(file.isEmpty());
    ASSERT_EQ((file.size() - 512) % 512, 0);
    const std::uint32_t sectors = std::uint32_t((file.size() - 512) / 512);
    const std::uint32_t fatSectors = u32At(file, 0x2C);
    const std::uint32_t difatSectors = u32At(file, 0x48);
    const std::uint32_t firstDifat = u32At(file, 0x44);
    EXPECT_GT(fatSectors, 109u);
    EXPECT_GE(fatSectors * 128, sectors);
    EXPECT_EQ(difatSectors, (fatSectors - 109 + 126) / 127);
    ASSERT_LT(firstDifat, sectors);
    EXPECT_EQ(u32At(file, 0x3C), 0xFFFFFFFEu);  // no mini FAT
    EXPECT_EQ(u32At(file, 0x40), 0u);

    // Collect all FAT sector numbers through the header and the DIFAT chain,
    // then check that the FAT marks each of them (and the DIFAT sectors).
    std::vector<std::uint32_t> fatList;
    for (int i = 0; i < 109; ++i) fatList.push_back(u32At(file, 0x4C + 4 * i));
    std::uint32_t d = firstDifat;
    for (std::uint32_t k = 0; k < difatSectors; ++k) {
        ASSERT_LT(d, sectors);
        const qsizetype base = 512 + qsizetype(d) * 512;
        for (int i = 0; i < 127; ++i) {
            std::uint32_t s = u32At(file, base + 4 * i);
            if (s != 0xFFFFFFFF) fatList.push_back(s);
        }
        d = u32At(file, base + 508);
    }
    EXPECT_EQ(d, 0xFFFFFFFEu);
    ASSERT_EQ(fatList.size(), fatSectors);
    auto fatEntry = [&](std::uint32_t sector) {
        std::uint32_t fs = fatList[sector / 128];
        return u32At(file, 512 + qsizetype(fs) * 512 + 4 * (sector % 128));
    };
    for (std::uint32_t fs : fatList) EXPECT_EQ(fatEntry(fs), 0xFFFFFFFDu);
    // The stream's chain covers its sectors in order and ends.
    const qsizetype dirPos = 512 + qsizetype(u32At(file, 0x30)) * 512;
    std::uint32_t s = u32At(file, dirPos + 128 + 0x74);
    EXPECT_EQ(u32At(file, dirPos + 128 + 0x78), std::uint32_t(big.size()));
    qsizetype n = 0;
    while (s != 0xFFFFFFFE && n <= sectors) {
        ASSERT_EQ(file.mid(512 + qsizetype(s) * 512, 64), big.mid(n * 512, 64));
        s = fatEntry(s);
        ++n;
    }
    EXPECT_EQ(n, (big.size() + 511) / 512);

    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("big.bin"));
    ASSERT_TRUE(saveFile(path, file));
    const QJsonArray r = readWithCompdoc(path, {QStringLiteral("Workbook")}).value(QStringLiteral("Workbook")).toArray();
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].toInteger(), big.size());
    EXPECT_EQ(r[1].toString(), sha256(big));
}

TEST(XlsCfb, RefusesBadNamesAndReportsWriteFailure) {
    const QByteArray data("abc");
    QByteArray sink;
    QBuffer buffer(&sink);
    buffer.open(QIODevice::WriteOnly);
    QString error;
    EXPECT_FALSE(cfb::write(buffer, {{QString(), data}}, cfb::kExcelWorkbookClsid, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(cfb::write(buffer, {{QStringLiteral("a"), data}, {QStringLiteral("A"), data}},
                            cfb::kExcelWorkbookClsid, &error));
    EXPECT_FALSE(cfb::write(buffer, {{QString(32, QLatin1Char('x')), data}}, cfb::kExcelWorkbookClsid, &error));
    EXPECT_TRUE(sink.isEmpty());

    // A device that refuses to be written to.
    QByteArray readOnly;
    QBuffer closed(&readOnly);
    closed.open(QIODevice::ReadOnly);
    error.clear();
    EXPECT_FALSE(cfb::write(closed, {{QStringLiteral("Workbook"), data}}, cfb::kExcelWorkbookClsid, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(XlsCfb, SiblingsAreOrderedByLengthThenName) {
    // Names of equal length compare case-insensitively; shorter names first.
    const QByteArray data("1234");
    const QByteArray file = cfb::build({{QStringLiteral("bb"), data},
                                        {QStringLiteral("C"), data},
                                        {QStringLiteral("AA"), data},
                                        {QStringLiteral("ccc"), data},
                                        {QStringLiteral("a"), data}},
                                       cfb::kExcelWorkbookClsid);
    const qsizetype dirPos = 512 + qsizetype(u32At(file, 0x30)) * 512;
    auto nameOf = [&](std::uint32_t id) {
        QString n;
        const qsizetype e = dirPos + qsizetype(id) * 128;
        const int len = u16At(file, e + 0x40) / 2 - 1;
        for (int i = 0; i < len; ++i) n += QChar(u16At(file, e + 2 * i));
        return n;
    };
    // In-order walk of the tree under the root.
    QStringList order;
    std::function<void(std::uint32_t)> walk = [&](std::uint32_t id) {
        if (id == 0xFFFFFFFF) return;
        const qsizetype e = dirPos + qsizetype(id) * 128;
        walk(u32At(file, e + 0x44));
        order << nameOf(id);
        walk(u32At(file, e + 0x48));
    };
    walk(u32At(file, dirPos + 0x4C));
    EXPECT_EQ(order, (QStringList{QStringLiteral("a"), QStringLiteral("C"), QStringLiteral("AA"),
                                  QStringLiteral("bb"), QStringLiteral("ccc")}));
}
