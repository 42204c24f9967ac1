#include "documents/rab/bill_sample.h"

#include <QPointer>

#include "estimate/main_window.h"
#include "core/globals.h"
#include "core/textutil.h"
#include "estimate/merge_import.h"
#include "documents/paper/xls_setup.h"
#include "platform/dialogs.h"

QString BillSampleSheetName() { return QStringLiteral("Tolvena_RAB"); }
QString BillSampleSuffix() { return QStringLiteral("_Tolvena_RAB.xls"); }
QString BillSampleNoteText() {
    return QStringLiteral("Kode_Divisi,Harga_Satuan dan Satuan hanya untuk analisis LS, Dihit dan Taksir.");
}

QString BillSampleFileName(const QString& kodeProyek) {
    // The project code is typed by the user: it must not lead the file into
    // another folder.
    return SafeFileNamePart(kodeProyek) + BillSampleSuffix();
}

void BuildBillSample() {
    // The sample carries a bill into another document: every figure goes as
    // the number it is, however wide ("Tambahkan dari xls" reads it back).
    const auto number = [](int row, int col, double v) { XlsSheet->writeNumber(row, col, v); };
    CreateXlsBook();
    AddXlsSheet(BillSampleSheetName());
    const QStringList headings = BillRowHeadings();
    for (int c = 0; c < headings.size(); ++c) XlsText(0, c, headings.at(c));
    XlsText(1, BillCol::Catatan, BillSampleNoteText());
    int row = 1;
    for (const TVorb& it : RabItems) {
        XlsText(row, BillCol::Uraian, it.Uraian);
        number(row, BillCol::Volume, it.Volume);
        XlsText(row, BillCol::KodeAnalisis, it.KodeAnalisis);
        XlsText(row, BillCol::KodeDivisi, it.KodeDivisi);
        number(row, BillCol::HargaSatuan, it.HargaSatuan);
        XlsText(row, BillCol::Satuan, it.Satuan);
        number(row, BillCol::Mulai, it.Mulai);
        number(row, BillCol::Durasi, it.Durasi);
        number(row, BillCol::SubDivisi, it.SubDivisi);
        ++row;
    }
}

QString WriteBillSample(QWidget* parent) {
    XlsBookScope scope;
    const QString name = BillSampleFileName(Proyek.empty() ? QString() : Proyek.front().Kode);
    BuildBillSample();
    // The sample shows the import's layout as it stands: no cell of it is
    // wrapped, set smaller or merged.
    WriteXlsBookAsWritten(name);
    FreeXlsBook();
    Dialogs::message(SampleWorkbookMsgText(name), parent);
    return name;
}

void BillSampleCommand(TForm1* form) { WriteBillSample(form); }

void InstallBillSampleMenu(TForm1* form) {
    if (!form) return;
    const QPointer<TForm1> f(form);
    form->InstallMenuHandler(form->MenuItem9, [f]() { BillSampleCommand(f); });
}
