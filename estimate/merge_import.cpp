/*
 * Brings bill items into the open document from two sources. One is an .xls workbook: ReadBillRows
 * reads and checks it whole, then AppendBillRows prices the rows and writes them. The other is a
 * second project document, whose divisions and items MergeDocumentFile copies in with fresh
 * numbers. Both writers first count the item and division numbers they will need and refuse before
 * a TWriteBatch exists; they then fill the shared DocRec and call AppendDocRec once per record.
 * The menu commands ask for a file, run the import or merge, and refresh the main window.
 */
#include "estimate/merge_import.h"
#include "platform/file_errors.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <QSignalBlocker>
#include <cmath>
#include <limits>

#include "core/bill_entry.h"
#include "core/datafiles.h"
#include "estimate/document_ops.h"
#include "estimate/main_window.h"
#include "core/globals.h"
#include "core/number_limits.h"
#include "core/loaders.h"
#include "core/numfmt.h"
#include "core/pricing.h"
#include "core/sorts.h"
#include "platform/dialogs.h"
#include "platform/xls_reader.h"
#include "platform/shown_text.h"

using xls::XlsReader;

// ---- Messages ------------------------------------------------------------------------------------

QString XlsEndingMsgText() { return QStringLiteral("format file harus dalam .xls, cari file lainnya"); }

// The number arrives already counted from 1: ReadBillRows passes r + 1, so a bad cell at row index
// 1 is reported as row 2.
QString CellFormatMsgText(int sheetRowNumber) {
    return QStringLiteral(
               "format cell tidak sesuai, jangan gunakan pemisah ribuan pada harga, perbaiki cell pada baris ke ") +
           QString::number(sheetRowNumber);
}

// The file name goes through EscapedControlText before it is joined into the text the dialog
// shows.
QString SampleWorkbookMsgText(const QString& fileName) {
    return QStringLiteral("File contoh format tambah data dapat dilihat di folder yang sama dengan aplikasi ini (") +
           EscapedControlText(fileName) + QStringLiteral(".)");
}

// QChar(13) is a carriage return, which splits the text into the two lines of the closing message.
QString BillImportDoneMsgText() {
    return QStringLiteral("Jika kode analisis dihit, ls, taksir kosong maka harga satuan masih nol.") + QChar(13) +
           QStringLiteral("Kode Analisis yang tidak ada dalam databese master tidak ditambahkan...");
}

// stopRow is counted from 0, so a stopRow of 1 is shown as row 2; a negative stopRow means the
// sheet had no item row below its heading.
QString NoBillRowsMsgText(int stopRow) {
    if (stopRow >= 0)
        return QStringLiteral("Tidak ada item yang ditambahkan: baris ke %1 pada workbook kosong (kolom "
                              "Kode_Analisis), pembacaan berhenti di baris itu. Hapus baris kosong tersebut, "
                              "lalu ulangi.")
            .arg(stopRow + 1);
    return QStringLiteral("Tidak ada item yang ditambahkan: workbook tidak berisi baris item di bawah baris "
                          "judul.");
}

// Added to the closing message only when stopRow is not negative; the same +1 turns the index into
// the number the spreadsheet shows.
QString StoppedAtEmptyRowMsgText(int stopRow) {
    return QStringLiteral("Pembacaan berhenti di baris ke %1 yang kosong (kolom Kode_Analisis); baris "
                          "sesudahnya tidak ditambahkan.")
        .arg(stopRow + 1);
}

// Unlike the helpers above, sheetRow is shown unchanged, so the caller passes the spreadsheet's
// own number (ReadBillRows gives r + 1).
QString ImportTooLargeMsgText(int sheetRow, const QString& limitText) {
    return QStringLiteral("Angka pada baris ke %1 terlalu besar, tidak ada yang ditambahkan. ").arg(sheetRow) + limitText;
}

QString BillImportTitle() { return QStringLiteral("Tambahkan item RAB dari file xls"); }
QString MergeTitle() { return QStringLiteral("Tambahkan dari file kprj"); }

// ---- Reading workbooks for an import --------------------------------------------------------------

bool OpenImportWorkbook(XlsReader& reader, const QString& path, QWidget* parent) {
    // The ending is checked before the reader touches the file, so a wrongly named path never
    // reaches open().
    if (!XlsReader::hasXlsEnding(path)) {
        Dialogs::message(XlsEndingMsgText(), parent);
        return false;
    }
    if (!reader.open(path)) {
        QString text = reader.errorText();
        // The reader may fail without a text of its own; the fallback names the path so the user
        // never gets an empty message.
        if (text.isEmpty()) text = QStringLiteral("File \"%1\" tidak dapat dibaca sebagai workbook.").arg(path);
        Dialogs::message(text, parent);
        return false;
    }
    return true;
}

// value may be null for a caller that wants only the status; it is written only when Number is
// returned, so an Empty or Bad cell leaves the caller's variable as it was.
ImportCellStatus ReadImportNumber(const XlsReader& reader, int row, int col, double* value) {
    const XlsReader::CellValue v = reader.cell(row, col);
    switch (v.type) {
        case XlsReader::CellType::Empty: return ImportCellStatus::Empty;
        case XlsReader::CellType::Text: {
            // A text of blanks counts as Empty, like a truly empty cell, so readWhole turns it
            // into 0 instead of refusing.
            if (v.text.trimmed().isEmpty()) return ImportCellStatus::Empty;
            const std::optional<double> n = ParseNumber(v.text);
            if (!n) return ImportCellStatus::Bad;
            if (value) *value = *n;
            return ImportCellStatus::Number;
        }
        // Dates, times and booleans share the number path: their stored numeric value is taken as
        // it is.
        case XlsReader::CellType::Number:
        case XlsReader::CellType::Date:
        case XlsReader::CellType::DateTime:
        case XlsReader::CellType::Time:
        case XlsReader::CellType::Boolean:
            // A NaN or infinite stored value is Bad, so no non-finite number reaches the limit
            // checks or the document.
            if (!std::isfinite(v.number)) return ImportCellStatus::Bad;
            if (value) *value = v.number;
            return ImportCellStatus::Number;
        case XlsReader::CellType::Error: return ImportCellStatus::Bad;
    }
    // Reached only for a type value outside the listed cases; it is treated as Bad, so the import
    // refuses.
    return ImportCellStatus::Bad;
}

std::optional<QString> ReadImportText(const XlsReader& reader, int row, int col) {
    const XlsReader::CellValue v = reader.cell(row, col);
    // Only an error value gives nothing; every other type, empty cells included, is handed to
    // reader.text.
    if (v.type == XlsReader::CellType::Error) return std::nullopt;
    return reader.text(row, col);
}

// ---- The bill-row layout --------------------------------------------------------------------------

QStringList BillRowHeadings() {
    // The order must follow the BillCol indices, Uraian at 0 through Catatan at 9, because the
    // rows are read by those indices.
    return {QStringLiteral("Uraian"),      QStringLiteral("Volume"),     QStringLiteral("Kode_Analisis"),
            QStringLiteral("Kode_Divisi"), QStringLiteral("Harga_Satuan"), QStringLiteral("Satuan"),
            QStringLiteral("Mulai"),       QStringLiteral("Durasi"),     QStringLiteral("Sub_Divisi"),
            QStringLiteral("Catatan")};
}

namespace {

// A whole number from a cell, truncated toward zero; empty cells give 0.
bool readWhole(const XlsReader& reader, int row, int col, double lo, double hi, double* out) {
    double v = 0;
    switch (ReadImportNumber(reader, row, col, &v)) {
        case ImportCellStatus::Empty: *out = 0; return true;
        case ImportCellStatus::Bad: return false;
        case ImportCellStatus::Number: break;
    }
    // Truncation comes before the range test: 12.9 gives 12 and -3.9 gives -3, and for the
    // sub-division 65535.7 passes as 65535 while 65536 is refused.
    v = std::trunc(v);
    if (v < lo || v > hi) return false;
    *out = v;
    return true;
}

}  // namespace

TBillRowsRead ReadBillRows(const XlsReader& reader) {
    TBillRowsRead out;
    using namespace RecordLayout::Vorb;
    // Row 0 holds the headings and is skipped; the loop ends at the first empty code cell or after
    // the sheet's last row.
    for (int r = 1; r < reader.rowCount(); ++r) {
        // refuse clears the rows already collected, so a refused workbook never hands back part of
        // its rows.
        auto refuse = [&]() {
            out.ok = false;
            out.error = CellFormatMsgText(r + 1);
            out.rows.clear();
            return out;
        };
        const std::optional<QString> code = ReadImportText(reader, r, BillCol::KodeAnalisis);
        // An error value in the code cell refuses the workbook before the empty-row test.
        if (!code) return refuse();
        if (code->isEmpty()) {
            // Rows after the empty one are not read: say so when they hold something.
            for (int later = r + 1; later < reader.rowCount() && out.stopRow < 0; ++later)
                for (int col = 0; col < BillCol::Count; ++col)
                    if (!reader.text(later, col).trimmed().isEmpty()) {
                        out.stopRow = r;
                        break;
                    }
            break;
        }
        TBillRow row;
        row.SheetRow = r;
        // The volume must be a real number: an empty volume cell refuses the row just as a bad one
        // does, unlike the price below.
        if (ReadImportNumber(reader, r, BillCol::Volume, &row.Volume) != ImportCellStatus::Number) return refuse();
        double price = 0;
        // An empty price leaves price at 0 and is accepted; only a text that does not convert
        // refuses.
        if (ReadImportNumber(reader, r, BillCol::HargaSatuan, &price) == ImportCellStatus::Bad) return refuse();
        row.HargaSatuan = price;
        // What the bill entry would refuse.
        const bool volumeTooLarge = !IsWithinQuantity(row.Volume);
        if (volumeTooLarge || !IsWithinItemPrice(*code, price)) {
            // refuse() is called for its clearing of ok and the rows; its error text is then
            // replaced by the too-large message.
            refuse();
            out.error = ImportTooLargeMsgText(r + 1, volumeTooLarge ? QuantityTooLargeText() : PriceTooLargeText());
            return out;
        }
        // The bounds are held as doubles so readWhole can compare before casting; every int32_t
        // value is exact in a double.
        constexpr double i32lo = std::numeric_limits<int32_t>::min(), i32hi = std::numeric_limits<int32_t>::max();
        double mulai = 0, durasi = 0, sub = 0;
        if (!readWhole(reader, r, BillCol::Mulai, i32lo, i32hi, &mulai)) return refuse();
        if (!readWhole(reader, r, BillCol::Durasi, i32lo, i32hi, &durasi)) return refuse();
        if (!readWhole(reader, r, BillCol::SubDivisi, 0, 65535, &sub)) return refuse();
        // The casts stay in range because readWhole has already kept each value within the target
        // type's limits.
        row.Mulai = int32_t(mulai);
        row.Durasi = int32_t(durasi);
        row.SubDivisi = uint16_t(sub);
        const std::optional<QString> uraian = ReadImportText(reader, r, BillCol::Uraian);
        const std::optional<QString> kodeDivisi = ReadImportText(reader, r, BillCol::KodeDivisi);
        const std::optional<QString> satuan = ReadImportText(reader, r, BillCol::Satuan);
        // All three texts are read before any is stored, so an error value in any one of them
        // refuses the row.
        if (!uraian || !kodeDivisi || !satuan) return refuse();
        // Texts longer than the record's fields are cut to their capacity, not refused.
        row.Uraian = CutToCapacity(*uraian, UraianCap);
        row.KodeAnalisis = CutToCapacity(*code, KodeAnalisisCap);
        row.KodeDivisi = CutToCapacity(*kodeDivisi, KodeDivisiCap);
        row.Satuan = CutToCapacity(*satuan, SatuanCap);
        out.rows.push_back(row);
    }
    // ok is set whether the loop stopped at an empty code, at the sheet's end, or read no row at
    // all.
    out.ok = true;
    return out;
}

// ---- Appending bill rows -----------------------------------------------------------------------------

namespace {

// The document is loaded only when it has not been read since it was opened, so the lists used
// below are current.
void ensureDocumentRead() {
    if (!DocumentReadSinceOpened()) ReadOpenDocument();
}

// The match is exact, letter case included; AppendBillRows lowercases the code only for pricing.
bool analysisInDatabase(const QString& code) {
    for (const TATM& a : AnalisisList)
        if (a.KodeAnalisis == code) return true;
    return false;
}

// A code missing from the catalogue gives nullopt, and AppendBillRows then names the division by
// its code.
std::optional<QString> catalogueDivisionName(const QString& kodeDivisi) {
    for (const TATM& d : DivisiList)
        if (d.KodeDivisi == kodeDivisi) return d.Uraian;
    return std::nullopt;
}

// One record per division code, in the order of their first records,
// numbered from 1; the old division records are freed afterwards, so that
// the document holds its divisions at every moment.
void rebuildDivisions() {
    // Reading again first makes RabDivisi include the divisions appended during this import.
    ReadOpenDocument();
    // Only the record numbers of the old division records are kept; they are deleted after the new
    // records exist.
    std::vector<int32_t> old;
    old.reserve(RabDivisi.size());
    for (const TVorb& d : RabDivisi) old.push_back(d.RecNo);
    CollectDistinctDivisi(RabDivisi);
    // Numbers restart at 1 and rise by one per entry of UniqueItems, whatever the old numbers
    // were.
    int32_t nomor = 1;
    for (const TVorb& u : UniqueItems) {
        DocRec = TVorb{};
        DocRec.Kind = dkDivisi;
        DocRec.KodeDivisi = u.KodeDivisi;
        DocRec.Uraian = u.Uraian;
        DocRec.Nomor = nomor++;
        AppendDocRec();
    }
    // Each deletion is addressed through RecIndex, set to one saved record number at a time.
    for (int32_t pos : old) {
        RecIndex = pos;
        DeleteDocRec();
    }
    // The final read makes the in-memory lists show the rebuilt divisions.
    ReadOpenDocument();
}

}  // namespace

namespace {

// Whether a row is written, and its price: a code of the database (exact)
// is priced HargaFaktor x the analysis's unit price, a hand-priced code
// keeps the sheet's price; other rows, and rows without a division code,
// are skipped.
bool billRowWritten(const TBillRow& row) {
    // This must give the same answer as the skip test in AppendBillRows's writing loop, or the
    // numbers counted ahead would differ from those used.
    const bool known = analysisInDatabase(row.KodeAnalisis) || IsHandPricedCode(row.KodeAnalisis);
    return known && !row.KodeDivisi.isEmpty() && !row.KodeAnalisis.isEmpty();
}

}  // namespace

TBillImportResult AppendBillRows(const std::vector<TBillRow>& rows) {
    TBillImportResult result;
    result.imported = true;
    ensureDocumentRead();
    // The next numbers are 64-bit, so adding 1 to a 32-bit maximum cannot overflow; NextNumbersFit
    // decides below whether they still fit.
    FindMaxNoItem();
    int64_t nextItem = int64_t(MaxNoItem) + 1;
    FindMaxNoDivisi();
    int64_t nextDivisi = int64_t(MaxNoDivisi) + 1;

    // The numbers the written rows and their new divisions need must fit,
    // before anything is written.
    int64_t itemsNeeded = 0;
    QSet<QString> newDivisi;
    // A division code is counted once however many rows carry it, because newDivisi is a set.
    for (const TBillRow& row : rows) {
        if (!billRowWritten(row)) continue;
        ++itemsNeeded;
        bool have = false;
        for (const TVorb& d : RabDivisi)
            if (d.KodeDivisi == row.KodeDivisi) have = true;
        if (!have) newDivisi.insert(row.KodeDivisi);
    }
    if (!NextNumbersFit(MaxNoItem, itemsNeeded)) {
        Dialogs::message(ItemNumberLimitMsgText());
        // Refusals return a default result with imported false before the batch exists, so nothing
        // is written.
        return TBillImportResult{};
    }
    if (!NextNumbersFit(MaxNoDivisi, newDivisi.size())) {
        Dialogs::message(DivisiNumberLimitMsgText());
        return TBillImportResult{};
    }
    // The rows, their divisions and the renumbering are written whole, or not at all.
    TWriteBatch batch;
    QSet<QString> appendedDivisi;

    // Every row, written or skipped, is staged, so staging ends as the last row processed.
    for (const TBillRow& row : rows) {
        TBillStaging st;
        st.Uraian = row.Uraian;
        st.Volume = FloatToText(row.Volume);
        st.Satuan = row.Satuan;
        // Pricing works through globals: CurKodeAnalisis is set in lower case, then
        // ComputeHargaSatuanAhsp leaves the unit price in HargaSatuanAnalisis. This runs for every
        // row, even one that is skipped or hand-priced.
        CurKodeAnalisis = LowerAZ(row.KodeAnalisis);
        ComputeHargaSatuanAhsp();
        double price = HargaFaktor * HargaSatuanAnalisis;
        // A skipped row keeps the division name of the row before it, or an empty name when it is
        // the first row.
        const QString previousName = result.staging ? result.staging->NamaDivisi : QString();
        st.NamaDivisi = previousName;

        bool known = false;
        if (analysisInDatabase(row.KodeAnalisis)) {
            known = true;
        } else if (IsHandPricedCode(row.KodeAnalisis)) {
            known = true;
            price = row.HargaSatuan;
        }
        if (known) {
            // a division code that the catalogue does not know is named by its code
            st.NamaDivisi = catalogueDivisionName(row.KodeDivisi).value_or(row.KodeDivisi);
        }
        st.HargaSatuan = FloatToText(price);
        result.staging = st;
        // Same conditions as billRowWritten, so the rows counted in itemsNeeded are exactly the
        // rows numbered here.
        if (!known || row.KodeDivisi.isEmpty() || row.KodeAnalisis.isEmpty()) {
            ++result.rowsSkipped;
            continue;
        }

        DocRec = TVorb{};
        DocRec.Kind = dkRabItem;
        DocRec.KodeDivisi = row.KodeDivisi;
        DocRec.KodeAnalisis = row.KodeAnalisis;
        DocRec.Uraian = row.Uraian;
        DocRec.Satuan = row.Satuan;
        DocRec.Volume = row.Volume;
        DocRec.HargaSatuan = price;
        // nextItem stays within 32 bits because NextNumbersFit accepted itemsNeeded.
        DocRec.Nomor = int32_t(nextItem++);
        DocRec.Durasi = row.Durasi;
        DocRec.Mulai = row.Mulai;
        // These four text fields are written as "0" rather than left empty.
        DocRec.NoKegiatan = QStringLiteral("0");
        DocRec.Ekstra1 = QStringLiteral("0");
        DocRec.Pendahulu = QStringLiteral("0");
        DocRec.Ekstra2 = QStringLiteral("0");
        DocRec.SubDivisi = row.SubDivisi;
        AppendDocRec();
        ++result.itemsAdded;

        // RabDivisi stays as loaded before the import; a code appended during
        // this import is not appended again.
        if (!FindDivisiByCode(row.KodeDivisi) && !appendedDivisi.contains(row.KodeDivisi)) {
            TRabEntry e;
            e.KodeDivisi = row.KodeDivisi;
            e.NamaDivisi = st.NamaDivisi;
            e.KodeAnalisis = row.KodeAnalisis;
            // MaxNoDivisi advances with each division appended, matching the count checked above.
            MaxNoDivisi = int32_t(nextDivisi++);
            AppendDivisi(e);
            appendedDivisi.insert(row.KodeDivisi);
        }
    }
    // Nothing written: the divisions keep their records and numbers.
    if (result.itemsAdded > 0) rebuildDivisions();
    // Commit is reached even when every row was skipped.
    batch.Commit();
    return result;
}

TBillImportResult ImportBillWorkbook(const QString& path, QWidget* parent) {
    std::vector<TBillRow> rows;
    // Stays -1 unless reading stopped at an empty row with data after it.
    int stopRow = -1;
    {
        // The reader lives only in this block, so it is destroyed before AppendBillRows writes.
        XlsReader reader;
        if (!OpenImportWorkbook(reader, path, parent)) return {};
        TBillRowsRead read = ReadBillRows(reader);
        if (!read.ok) {
            Dialogs::message(read.error, parent);
            return {};
        }
        // No row collected: nothing is written, and the user is told why.
        if (read.rows.empty()) {
            // A workbook with no collected row never reaches AppendBillRows, so imported stays
            // false and no closing message follows.
            Dialogs::message(NoBillRowsMsgText(read.stopRow), parent);
            return {};
        }
        stopRow = read.stopRow;
        rows = std::move(read.rows);
    }
    TBillImportResult result = AppendBillRows(rows);
    // stopRow travels in the result so that ImportBillRowsCommand can add the stopped-at line.
    result.stopRow = stopRow;
    return result;
}

// ---- Merging another document -------------------------------------------------------------------------

TMergeResult MergeDocumentFile(const QString& path, QWidget* parent) {
    TMergeResult result;
    // Either document ending is accepted; any other path is refused before the open document is
    // read.
    if (!HasDocEnding(path) && !HasNewDocEnding(path)) {
        Dialogs::message(NotOpenedMsgText(), parent);
        result.refused = true;
        return result;
    }
    ensureDocumentRead();

    // The other document is only read, whole, before anything is written
    // (so that merging a document into itself copies what it held).
    std::vector<TVorb> other;
    // A missing file is not an error: other stays empty, found stays false, and the merge adds
    // nothing.
    if (QFileInfo::exists(path)) {
        QFile f(path);
        // Open and read failures throw TFileError before the batch exists, so nothing is written.
        if (!f.open(QIODevice::ReadOnly))
            throw TFileError(
                QStringLiteral("File \"%1\" tidak dapat dibuka: %2").arg(path, FileErrorText(f, FileAccess::Read)));
        const QByteArray bytes = f.readAll();
        if (f.error() != QFileDevice::NoError)
            throw TFileError(
                QStringLiteral("File \"%1\" tidak dapat dibaca: %2").arg(path, FileErrorText(f, FileAccess::Read)));
        other = ReadVorbBytes(bytes.constData(), bytes.size());
        result.found = true;
    }

    FindMaxNoDivisi();
    int64_t nextDivisi = int64_t(MaxNoDivisi) + 1;
    FindMaxNoItem();
    int64_t nextItem = int64_t(MaxNoItem) + 1;

    // divisiExists compares codes exactly against RabDivisi as loaded before the merge.
    auto divisiExists = [](const QString& kode) {
        for (const TVorb& have : RabDivisi)
            if (have.KodeDivisi == kode) return true;
        return false;
    };
    // The numbers the new divisions and items need must fit, before
    // anything is written.
    int64_t divisiNeeded = 0, itemsNeeded = 0;
    for (const TVorb& r : other) {
        if (r.Kind == dkDivisi && !divisiExists(r.KodeDivisi)) ++divisiNeeded;
        if (r.Kind == dkRabItem) ++itemsNeeded;
    }
    // Both limits are checked together; when both fail, the item message is the one shown.
    if (!NextNumbersFit(MaxNoDivisi, divisiNeeded) || !NextNumbersFit(MaxNoItem, itemsNeeded)) {
        Dialogs::message(NextNumbersFit(MaxNoItem, itemsNeeded) ? DivisiNumberLimitMsgText()
                                                                 : ItemNumberLimitMsgText(),
                         parent);
        result.refused = true;
        return result;
    }
    // The divisions and items are written whole, or not at all.
    TWriteBatch batch;

    // All divisions are appended before any item. An item keeps its division code even when that
    // division was not appended because the code already existed.
    for (const TVorb& d : other) {
        if (d.Kind != dkDivisi) continue;
        if (divisiExists(d.KodeDivisi)) continue;
        DocRec = TVorb{};
        DocRec.Kind = dkDivisi;
        DocRec.Nomor = int32_t(nextDivisi++);
        DocRec.KodeDivisi = d.KodeDivisi;
        DocRec.Uraian = d.Uraian;
        AppendDocRec();
        ++result.divisiAdded;
    }
    for (const TVorb& it : other) {
        if (it.Kind != dkRabItem) continue;
        DocRec = TVorb{};
        DocRec.Kind = dkRabItem;
        // Items are numbered on from the open document's highest item number; fields not copied
        // below keep their TVorb{} defaults.
        DocRec.Nomor = int32_t(nextItem++);
        DocRec.KodeDivisi = it.KodeDivisi;
        DocRec.KodeAnalisis = it.KodeAnalisis;
        DocRec.Uraian = it.Uraian;
        DocRec.Satuan = it.Satuan;
        DocRec.Pendahulu = it.Pendahulu;
        DocRec.Ekstra2 = it.Ekstra2;
        DocRec.Durasi = it.Durasi;
        DocRec.Mulai = it.Mulai;
        DocRec.SubDivisi = it.SubDivisi;
        DocRec.Bulan = it.Bulan;
        DocRec.Hari = it.Hari;
        DocRec.Volume = it.Volume;
        DocRec.HargaSatuan = it.HargaSatuan;
        AppendDocRec();
        ++result.itemsAdded;
    }
    batch.Commit();
    return result;
}

// ---- The main window's commands --------------------------------------------------------------------

void MergeDocumentCommand(TForm1* form) {
    const QString path = Dialogs::openFile(MergeTitle(), DocumentFilter(), QString(), form);
    // An empty path means the dialog was cancelled.
    if (path.isEmpty()) return;
    const TMergeResult r = MergeDocumentFile(path, form);
    // A refused merge changes nothing, so no refresh follows; with no form the merge stands but no
    // window is refreshed.
    if (r.refused || !form) return;
    // The document is loaded before each sort, so each grid is filled from a fresh list sorted by
    // number, highest first.
    form->LoadDocument();
    SortItemsByNomorDesc(RabDivisi);
    form->FillRabDivisiGrid();
    form->LoadDocument();
    SortItemsByNomorDesc(RabItems);
    form->FillRabItemGrid();
    form->ShowGrandTotal();
}

void ImportBillRowsCommand(TForm1* form) {
    // A dialog without a filter: the import takes ".xls" in any letter case
    // and says itself when a file is not one.
    const QString path = Dialogs::openFile(BillImportTitle(), QString(), QString(), form);
    if (path.isEmpty()) return;
    const TBillImportResult r = ImportBillWorkbook(path, form);
    // A refused or empty workbook has already shown its message; only an accepted one is refreshed
    // and confirmed.
    if (!r.imported) return;
    if (form) {
        // the entry fields show the last row processed; the division and
        // analysis fields end empty
        const QSignalBlocker b1(form->Text6), b2(form->Text5), b3(form->Text4), b4(form->Combo2),
            b5(form->Text7), b6(form->Text2), b7(form->Combo1);
        // With no staging, the entry fields keep their text.
        if (r.staging) {
            form->Text6->setText(r.staging->Uraian);
            form->Text5->setText(r.staging->Volume);
            form->Text4->setText(r.staging->HargaSatuan);
            form->Combo2->setEditText(r.staging->Satuan);
            form->Text7->setText(r.staging->NamaDivisi);
        }
        form->Text2->clear();
        form->Combo1->setCurrentIndex(-1);
        PressSegarkanRab(form);
    }
    QString done = BillImportDoneMsgText();
    // QChar(13) puts the stopped-at line on a line of its own.
    if (r.stopRow >= 0) done += QChar(13) + StoppedAtEmptyRowMsgText(r.stopRow);
    Dialogs::message(done, form);
}

void InstallWorkbookImportMenu(TForm1* form) {
    if (!form) return;
    // The handlers hold a QPointer, so a destroyed window reaches the commands as null, and both
    // commands then skip their window updates.
    const QPointer<TForm1> f(form);
    form->InstallMenuHandler(form->mnTxlsrab1, [f]() { ImportBillRowsCommand(f); });
    form->InstallMenuHandler(form->mnTdk1, [f]() { MergeDocumentCommand(f); });
}
