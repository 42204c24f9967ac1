// Writes the sample price and analysis database from its source table
// (data/contoh/katalog.tsv), with the program's own record writers, so the
// shipped database can always be checked against and made again from a
// table a person can read:
//   bangrava_sample_db data/contoh/katalog.tsv data/contoh/bangrava.vdb
#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <cstdio>
#include <map>

#include "core/datafiles.h"
#include "core/globals.h"
#include "core/records.h"

namespace {

// Returns 1 so that main can pass the result straight out as a failing exit code. The text is
// written in the local 8-bit encoding.
int Fail(const QString& text) {
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    return 1;
}

bool ToNumber(const QString& text, double& value) {
    bool ok = false;
    // Trims spaces around the number before converting it. The caller uses `value` only when this
    // returns true.
    value = text.trimmed().toDouble(&ok);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Needs exactly two arguments: the source table and the target database.
    if (argc != 3) return Fail(QStringLiteral("pemakaian: bangrava_sample_db <katalog.tsv> <bangrava.vdb>"));
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly | QIODevice::Text))
        return Fail(QStringLiteral("Tabel sumber tidak dapat dibaca: ") + source.fileName());
    const QString target = QString::fromLocal8Bit(argv[2]);
    // Writes go to this side file first, and the target is replaced only after every row has been
    // accepted. A bad row therefore leaves the existing database as it was.
    const QString work = target + QStringLiteral(".baru");

    // A row in the perusahaan section picks its record kind by its first column, and an unknown
    // word is an error.
    const std::map<QString, uint8_t> companyKinds = {{QStringLiteral("perusahaan"), akPerusahaan},
                                                     {QStringLiteral("penandatangan"), akPenandaTangan},
                                                     {QStringLiteral("kota"), akKota},
                                                     {QStringLiteral("jabatan"), akJabatan}};
    // For price rows the section name itself picks the kind. For coefficient rows, koefKinds below
    // is keyed by the second column instead.
    const std::map<QString, uint8_t> priceKinds = {
        {QStringLiteral("tenaga"), akTenaga}, {QStringLiteral("material"), akMaterial}, {QStringLiteral("alat"), akAlat}};
    const std::map<QString, uint8_t> koefKinds = {{QStringLiteral("tenaga"), akKoefTenaga},
                                                  {QStringLiteral("material"), akKoefMaterial},
                                                  {QStringLiteral("alat"), akKoefAlat}};
    // Analysis code to division code, filled by analisis rows. A coefficient row must name an
    // analysis from an earlier line, so analyses must come before their coefficients. If a code
    // appears twice, the later division wins.
    std::map<QString, QString> divisionOfAnalysis;

    try {
        DbFile.Assign(work);
        DbFile.Rewrite();
        QTextStream in(&source);
        // The table is read as UTF-8 whatever the local encoding is.
        in.setEncoding(QStringConverter::Utf8);
        QString section;
        int lineNo = 0;
        while (!in.atEnd()) {
            const QString line = in.readLine();
            ++lineNo;
            // Only a '#' in the first column marks a comment. Headers are also checked before
            // trimming, so an indented '[' is read as a data row.
            if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
            if (line.startsWith(QLatin1Char('['))) {
                // Given "[divisi]  ", trimming gives "[divisi]", mid(1) gives "divisi]" and
                // chopped(1) gives "divisi".
                section = line.trimmed().mid(1).chopped(1);
                continue;
            }
            // Columns are split on tabs. need(n) demands at least n columns, and any extra columns
            // are ignored.
            const QStringList f = line.split(QLatin1Char('\t'));
            auto need = [&](int n) {
                if (f.size() < n)
                    throw std::runtime_error(QStringLiteral("baris %1: kolom kurang").arg(lineNo).toStdString());
            };
            auto number = [&](const QString& text) {
                double v = 0;
                if (!ToNumber(text, v))
                    throw std::runtime_error(QStringLiteral("baris %1: bukan angka").arg(lineNo).toStdString());
                return v;
            };
            // Resets the record so fields from the previous row do not carry over.
            DbRec = TATM{};
            if (section == QLatin1String("perusahaan")) {
                need(2);
                auto kind = companyKinds.find(f[0]);
                if (kind == companyKinds.end())
                    throw std::runtime_error(QStringLiteral("baris %1: jenis tidak dikenal").arg(lineNo).toStdString());
                DbRec.Kind = kind->second;
                DbRec.Uraian = f[1];
                // Takes the record count before this row is appended.
                DbRec.Koefisien = DbRecCount();  // company texts keep their own position
            } else if (section == QLatin1String("satuan")) {
                // Uses only the first column, which split always gives, so there is no need()
                // check here.
                DbRec.Kind = akSatuan;
                DbRec.Satuan = f[0];
            } else if (priceKinds.count(section)) {
                need(5);
                DbRec.Kind = priceKinds.at(section);
                DbRec.Kode = f[0];
                DbRec.Uraian = f[1];
                DbRec.Satuan = f[2];
                // The price must parse as a number, or the error names the line.
                DbRec.Harga = number(f[3]);
                DbRec.KodeDivisi = f[4];
            } else if (section == QLatin1String("divisi")) {
                need(2);
                DbRec.Kind = akDivisi;
                DbRec.KodeDivisi = f[0];
                DbRec.Uraian = f[1];
            } else if (section == QLatin1String("analisis")) {
                need(4);
                DbRec.Kind = akAnalisis;
                DbRec.KodeAnalisis = f[0];
                DbRec.KodeDivisi = f[1];
                DbRec.Uraian = f[2];
                DbRec.Satuan = f[3];
                divisionOfAnalysis[f[0]] = f[1];
            } else if (section == QLatin1String("koefisien")) {
                need(4);
                auto kind = koefKinds.find(f[1]);
                if (kind == koefKinds.end() || !divisionOfAnalysis.count(f[0]))
                    throw std::runtime_error(QStringLiteral("baris %1: kelompok atau analisis tidak dikenal").arg(lineNo).toStdString());
                DbRec.Kind = kind->second;
                DbRec.KodeAnalisis = f[0];
                // The division is copied from the analysis row and is not read from this line.
                DbRec.KodeDivisi = divisionOfAnalysis[f[0]];
                DbRec.Kode = f[2];
                DbRec.Koefisien = number(f[3]);
            } else {
                // Also catches a data row that appears before any section header, while the
                // section is still empty.
                throw std::runtime_error(QStringLiteral("baris %1: bagian tidak dikenal").arg(lineNo).toStdString());
            }
            AppendDbRec();
        }
        DbFile.Close();
    } catch (const std::exception& e) {
        // On any error the file is closed and the partial side file deleted. The message, which
        // carries the line number, becomes the output.
        DbFile.Close();
        QFile::remove(work);
        return Fail(QString::fromUtf8(e.what()));
    }
    // The old target is removed first because QFile::rename does not overwrite an existing file.
    QFile::remove(target);
    if (!QFile::rename(work, target)) return Fail(QStringLiteral("Berkas tidak dapat ditulis: ") + target);
    return 0;
}
