/*
 * Adds price items to one price list (labour, material or equipment) from an .xls workbook, and
 * writes a sample workbook that holds only the headings. ReadPriceRows checks and cuts the sheet's
 * cells into rows. AppendPriceRows writes the new items and any new units in one batch and reloads
 * the database. ImportPriceWorkbook joins the two, opening the file and showing a refused cell's
 * message. The window commands connect Form2's Button5 and Button6 to import and sample; after an
 * import they refresh Form2's table and Form1's unit lists.
 */
#include "prices/price_import.h"

#include <cmath>
#include "platform/application.h"

#include <QPointer>
#include <QPushButton>
#include <QSet>

#include "estimate/confirm_actions.h"
#include "core/datafiles.h"
#include "estimate/main_window.h"
#include "core/globals.h"
#include "core/number_limits.h"
#include "core/loaders.h"
#include "estimate/merge_import.h"
#include "platform/dialogs.h"
#include "platform/xls_reader.h"
#include "platform/xls_writer.h"
#include "prices/price_list_window.h"

using xls::XlsReader;

namespace {

namespace Col {
// Column indexes of the sheet, in the order of PriceRowHeadings.
constexpr int Kode = 0, Uraian = 1, Satuan = 2, Harga = 3, Keterangan = 4;
}

// nullptr for any mode other than the three price modes; callers use this to refuse the import.
const std::vector<TATM>* listOf(int mode) {
    switch (mode) {
        case PriceModeTenaga: return &TenagaList;
        case PriceModeMaterial: return &MaterialList;
        case PriceModeAlat: return &AlatList;
        default: return nullptr;
    }
}

// Any other mode falls to akAlat; this is reached only after listOf has accepted the mode.
uint8_t kindOf(int mode) {
    switch (mode) {
        case PriceModeTenaga: return akTenaga;
        case PriceModeMaterial: return akMaterial;
        default: return akAlat;
    }
}

}  // namespace

TPriceRowsRead ReadPriceRows(const XlsReader& reader) {
    using namespace RecordLayout::Atm;
    TPriceRowsRead out;
    // Row 0 holds the headings. The first row with an empty code ends the list, so rows below a
    // gap are ignored.
    for (int r = 1; r < reader.rowCount(); ++r) {
        // The message names row r + 1, the sheet's own one-based row number. The rows gathered so
        // far are dropped and ok stays false.
        auto refuse = [&]() {
            out.error = CellFormatMsgText(r + 1);
            out.rows.clear();
            return out;
        };
        const std::optional<QString> code = ReadImportText(reader, r, Col::Kode);
        if (!code) return refuse();
        if (code->isEmpty()) break;
        TPriceRow row;
        row.SheetRow = r;
        // The price is checked before the text cells; any status other than Number refuses the
        // row.
        if (ReadImportNumber(reader, r, Col::Harga, &row.Harga) != ImportCellStatus::Number) return refuse();
        // Prices are whole rupiah: the decimals of a workbook price are cut
        // toward zero (1500.75 is stored as 1500, -2.5 as -2).
        row.Harga = std::trunc(row.Harga);
        if (!IsWithinPrice(row.Harga)) {
            // Called only to drop the rows; its message is then replaced by the size message.
            refuse();
            out.error = ImportTooLargeMsgText(r + 1, PriceTooLargeText());
            return out;
        }
        const std::optional<QString> uraian = ReadImportText(reader, r, Col::Uraian);
        const std::optional<QString> satuan = ReadImportText(reader, r, Col::Satuan);
        const std::optional<QString> keterangan = ReadImportText(reader, r, Col::Keterangan);
        if (!uraian || !satuan || !keterangan) return refuse();
        row.Kode = CutToCapacity(*code, KodeCap);
        row.Uraian = CutToCapacity(*uraian, UraianCap);
        row.Satuan = CutToCapacity(*satuan, SatuanCap);
        // The Keterangan column is stored in the record's KodeDivisi field, cut to that field's
        // capacity.
        row.Keterangan = CutToCapacity(*keterangan, KodeDivisiCap);
        out.rows.push_back(row);
    }
    // ok is set whenever the loop ends without refusing, even when no row was read.
    out.ok = true;
    return out;
}

TPriceImportResult AppendPriceRows(int mode, const std::vector<TPriceRow>& rows) {
    TPriceImportResult result;
    const std::vector<TATM>* list = listOf(mode);
    // For an unknown mode, imported stays false and nothing is written.
    if (!list) return result;
    result.imported = true;

    // The rows and their units are written whole, or not at all.
    TWriteBatch batch;
    // Codes are compared exactly. Codes added by this import count too, so a code repeated in the
    // sheet keeps only its first row and counts the others as skipped.
    QSet<QString> codes;
    for (const TATM& a : *list) codes.insert(a.Kode);
    QStringList units;
    for (const TPriceRow& row : rows) {
        if (codes.contains(row.Kode)) {
            ++result.itemsSkipped;
            continue;
        }
        codes.insert(row.Kode);
        // DbRec is reset for every item so that no field of the previous record carries over.
        DbRec = TATM{};
        DbRec.Kind = kindOf(mode);
        DbRec.Kode = row.Kode;
        DbRec.Uraian = row.Uraian;
        DbRec.Satuan = row.Satuan;
        DbRec.Harga = row.Harga;
        DbRec.KodeDivisi = row.Keterangan;
        AppendDbRec();
        ++result.itemsAdded;
        // Units are gathered only from items actually added.
        units << row.Satuan;
    }

    // Units of the appended items that the database does not hold yet, once
    // each, in the order of their first use (an empty unit is no unit).
    QSet<QString> known;
    for (const TATM& s : SatuanList) known.insert(s.Satuan);
    for (const QString& u : units) {
        if (u.isEmpty() || known.contains(u)) continue;
        known.insert(u);
        DbRec = TATM{};
        DbRec.Kind = akSatuan;
        DbRec.Satuan = u;
        AppendDbRec();
        result.unitsAdded << u;
    }
    batch.Commit();
    // The lists are reloaded so that callers see the new items and units.
    ReloadDatabase();
    return result;
}

TPriceImportResult ImportPriceWorkbook(int mode, const QString& path, QWidget* parent) {
    if (!listOf(mode)) return {};
    std::vector<TPriceRow> rows;
    {
        // The reader exists only inside this block and is destroyed before any record is written.
        XlsReader reader;
        // When the workbook cannot be opened, the result is empty and imported is false.
        if (!OpenImportWorkbook(reader, path, parent)) return {};
        TPriceRowsRead read = ReadPriceRows(reader);
        if (!read.ok) {
            Dialogs::message(read.error, parent);
            return {};
        }
        rows = std::move(read.rows);
    }
    return AppendPriceRows(mode, rows);
}

// ---- The sample ---------------------------------------------------------------------------------------

QString PriceSampleFileName() { return QStringLiteral("Contoh format tolvena.xls"); }
QString PriceSampleSheetName() { return QStringLiteral("Contoh"); }
QStringList PriceRowHeadings() {
    return {QStringLiteral("Kode"), QStringLiteral("Uraian"), QStringLiteral("Satuan"), QStringLiteral("Harga"),
            QStringLiteral("Keterangan")};
}

void WritePriceSample(QWidget* parent) {
    xls::XlsWorkbook book;
    xls::XlsWorksheet& sheet = book.addWorksheet(PriceSampleSheetName());
    const QStringList headings = PriceRowHeadings();
    for (int c = 0; c < headings.size(); ++c) sheet.writeText(0, c, headings.at(c));
    // the platform writes the whole new file before it replaces an earlier one
    book.save(PriceSampleFileName());
    Dialogs::message(SampleWorkbookMsgText(PriceSampleFileName()), parent);
}

// ---- The window ---------------------------------------------------------------------------------------

QString PriceImportTitle() { return QStringLiteral("Tambah daftar harga dari file xls"); }

void PriceImportCommand(TForm2* form) {
    // Does nothing without a form or outside the price modes.
    if (!form || !IsPriceMode(form->Mode())) return;
    // A dialog without a filter, as for the bill rows: the import takes
    // ".xls" in any letter case and refuses other files itself.
    const QString path = Dialogs::openFile(PriceImportTitle(), QString(), QString(), form);
    if (path.isEmpty()) return;
    const TPriceImportResult r = ImportPriceWorkbook(form->Mode(), path, form);
    // The table is refreshed whenever the mode was accepted, even if every row was skipped.
    if (!r.imported) return;
    form->Tampil1();
    // Form1's unit lists are refilled because the import may have added units.
    if (Form1) Form1->FillSatuanCombos();
}

void PriceSampleCommand(TForm2* form) { WritePriceSample(form); }

void InstallPriceImportButtons(TForm2* form) {
    if (!form) return;
    // A QPointer becomes null if the form is destroyed; PriceImportCommand then returns at once.
    const QPointer<TForm2> f(form);
    QObject::connect(form->Button5, &QPushButton::clicked, form, Guarded([f]() { PriceImportCommand(f); }));
    QObject::connect(form->Button6, &QPushButton::clicked, form, Guarded([f]() { PriceSampleCommand(f); }));
}
