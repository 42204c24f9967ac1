/*
 * Checks that the shipped sample database prices a bill to figures worked out separately from its
 * source table, katalog.tsv. ReadTable parses the table's tab-separated sections into resource
 * prices, coefficient lines, divisions and the company name, and UnitPrice sums coefficient times
 * price for one analysis. Item and Division encode the bill's records into tanpajudul.kprj in a
 * temporary current folder, next to a copy of bangrava.vdb. The test then opens the program's
 * windows, presses the refresh button and compares each unit price and the total within a relative
 * 1e-12, with no message shown.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <map>

#include "app/wiring.h"
#include "core/globals.h"
#include "core/loaders.h"
#include "core/records.h"
#include "estimate/main_window.h"
#include "estimate/startup.h"
#include "tests/app/show_program_windows.h"
#include "tests/core/global_state.h"
#include "tests/support/scripted_dialogs.h"

// The sample database shipped for a first start: the program prices a bill on
// it to the figures its source table implies. The table is read here on its
// own, so the expected figures do not come from the pricing code.
namespace {

struct Table {
    std::map<QString, double> price;                             // resource code -> price
    std::map<QString, std::vector<std::pair<QString, double>>> lines;  // analysis -> (resource, coefficient)
    std::map<QString, QString> division;                         // analysis -> division
    QString company;
};

// Blank and '#' lines are skipped and a '[' line names the section for the lines after it.
// Resource sections take column 0 as code and column 3 as price, and coefficient lines take
// columns 0, 2 and 3. A later line overwrites an earlier price, while coefficients append. A file
// that does not open fails the test but leaves an empty table.
Table ReadTable(const QString& path) {
    Table t;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << path.toStdString();
    QTextStream in(&f);
    QString section;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        if (line.startsWith(QLatin1Char('['))) {
            section = line.trimmed();
            continue;
        }
        const QStringList c = line.split(QLatin1Char('\t'));
        if (section == QLatin1String("[tenaga]") || section == QLatin1String("[material]") ||
            section == QLatin1String("[alat]"))
            t.price[c[0]] = c[3].toDouble();
        else if (section == QLatin1String("[analisis]"))
            t.division[c[0]] = c[1];
        else if (section == QLatin1String("[koefisien]"))
            t.lines[c[0]].push_back({c[2], c[3].toDouble()});
        else if (section == QLatin1String("[perusahaan]") && c[0] == QLatin1String("perusahaan"))
            t.company = c[1];
    }
    return t;
}

// Both lookups use at(), so an analysis or resource missing from the table throws rather than
// counting as zero.
double UnitPrice(const Table& t, const QString& analysis) {
    double sum = 0;
    for (const auto& [code, koef] : t.lines.at(analysis)) sum += koef * t.price.at(code);
    return sum;
}

// Sets no unit price; the test expects the refresh to fill it from the database.
QByteArray Item(int nomor, const QString& divisi, const QString& analysis, double volume) {
    TVorb r;
    r.Kind = dkRabItem;
    r.Nomor = nomor;
    r.KodeDivisi = divisi;
    r.KodeAnalisis = analysis;
    r.Uraian = QStringLiteral("Pekerjaan ") + analysis;
    r.Satuan = QStringLiteral("m3");
    r.Volume = volume;
    return EncodeVorb(r);
}

QByteArray Division(int nomor, const QString& kode) {
    TVorb r;
    r.Kind = dkDivisi;
    r.Nomor = nomor;
    r.KodeDivisi = kode;
    r.Uraian = kode;
    return EncodeVorb(r);
}

}  // namespace

TEST(SampleDatabase, PricesAFiveItemBillToTheFiguresOfItsTable) {
    const QString source = QStringLiteral(BG_SOURCE_DIR "/data/contoh/");
    const Table table = ReadTable(source + QStringLiteral("katalog.tsv"));
    ASSERT_EQ(table.lines.size(), 13u);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    testglobals::ResetCoreGlobals();
    ASSERT_TRUE(QFile::copy(source + QStringLiteral("bangrava.vdb"), QStringLiteral("bangrava.vdb")));

    const std::vector<std::pair<QString, double>> bill = {
        {QStringLiteral("TNH.01"), 25.5}, {QStringLiteral("PDS.01"), 12},
        {QStringLiteral("BTN.01"), 4.75}, {QStringLiteral("FIN.01"), 120}, {QStringLiteral("FIN.04"), 36}};
    {
        // The block closes the file, writing it out before the program reads it.
        QFile doc(QStringLiteral("tanpajudul.kprj"));
        ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
        std::map<QString, int> divisions;
        int nomor = 0;
        for (const auto& [code, volume] : bill) {
            const QString div = table.division.at(code);
            if (!divisions.count(div)) {
                // The size is read before the new key is inserted, so divisions are numbered 1, 2,
                // ... in order of first use. Each division's record precedes its first item.
                divisions[div] = int(divisions.size()) + 1;
                doc.write(Division(divisions[div], div));
            }
            doc.write(Item(++nomor, div, code, volume));
        }
    }

    ScriptedDialogs d;
    ShowProgramWindows();
    EXPECT_EQ(PerusahaanRec[0].Uraian, table.company);
    EXPECT_EQ(DivisiList.size(), 5u);

    Form1->Button1->click();  // "Segarkan RAB": read, price, fill
    ASSERT_EQ(RabItems.size(), bill.size());
    double total = 0;
    for (size_t i = 0; i < bill.size(); ++i) {
        const double price = UnitPrice(table, bill[i].first);
        EXPECT_NEAR(RabItems[i].HargaSatuan, price, price * 1e-12) << bill[i].first.toStdString();
        total += price * bill[i].second;
    }
    // A relative tolerance, as the total reaches the millions.
    EXPECT_NEAR(TotalRab, total, total * 1e-12);
    // Worked by hand from the table: galian 0.75 x 110,000 + 0.025 x 150,000 = 86,250 per m3.
    EXPECT_DOUBLE_EQ(UnitPrice(table, QStringLiteral("TNH.01")), 86250.0);
    EXPECT_TRUE(d.messages.isEmpty()) << d.messages.join(QStringLiteral(" | ")).toStdString();
    // Windows go first, then the globals, then the current folder leaves the temporary one before
    // it is removed.
    DestroyWindows();
    testglobals::ResetCoreGlobals();
    QDir::setCurrent(QDir::tempPath());
}
