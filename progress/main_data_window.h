#pragma once
// The progress main-data window (Form27): SPMK date, realised duration, the
// site supervisor, PPTK and site executor with their NIPs, the commissioning
// agency, the activity and region headings and three settings of the daily
// report, kept in the first dkDataUtama record of the document
// (progress/records.h: StoreDataUtama).
//
//   Form27 = new TForm27;                  // once, at start-up
//   Form27->mingguan1();                   // the gate; ResultFlag 1 = stopped
//   if (!PassDataUtamaGate()) return;      // what every progress output runs first
//   HeadCountTenaga(q) / HeadCountAlat(q)  // workers and machines of a daily quantity
//
// While it is shown the progress window is hidden; closing it shows the
// progress window again (which reloads its lists). Its fields are filled by
// the progress loader (TForm24::Bukaprog) and feed the signature blocks of
// the progress reports (ProgressSignersProvider, core/globals.h).
#include <QPointer>
#include <QString>
#include <QWidget>

#include "core/records.h"
#include "progress/main_data.h"
#include "progress/records.h"
#include "ui/scaling.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDateField;
class TForm8;

class TForm27 : public QWidget {
    Q_OBJECT
public:
    TForm27();
    ~TForm27() override;

    QLineEdit* Edit4 = nullptr;   // "Pengawas Lap."
    QLineEdit* Edit6 = nullptr;   // its "NIP"
    QLineEdit* Edit5 = nullptr;   // "PPTK"
    QLineEdit* Edit7 = nullptr;   // its "NIP"
    QLineEdit* Edit8 = nullptr;   // "Pelaksana Lap."
    QLineEdit* Edit10 = nullptr;  // "Instansi"
    QPushButton* Button1 = nullptr; // "---": the agency list
    QLineEdit* Edit12 = nullptr;  // "PROYEK KEGIATAN"
    QLineEdit* Edit11 = nullptr;  // "KAB/KOD/PROV"
    TDateField* DateEdit2 = nullptr; // "Tanggal SPMK"
    QLineEdit* Edit9 = nullptr;   // "Realita Pelaksanaan" (days)
    QLabel* Label4 = nullptr;     // end of the realised period (read-only)
    QLabel* Label26 = nullptr;    // "== Untuk Laporan Harian =="
    QComboBox* Combo1 = nullptr;  // "Jumlah Pelaksana Lapangan"
    QComboBox* Combo2 = nullptr;  // "Jabatan Pimpinan"
    QComboBox* Combo3 = nullptr;  // "Satuan  Tenaga Kerja"
    QComboBox* Combo4 = nullptr;  // "Satuan Sewa Alat"
    QPushButton* Button6 = nullptr; // "Simpan data"

    // The gate: checks the fields in their order; ResultFlag := 1 with the
    // message shown and the focus on the field at fault, else 0 with
    // RealisasiHari, TanggalMulai and PelaksanaCount loaded.
    void mingguan1();
    // Caps the realised duration at the planned one (ResultFlag).
    void Kelamaan();
    // The end label, then Kelamaan.
    void Gantispmk();
    void Button6Click();  // "Simpan data"
    void Button1Click();  // "---"
    void FormCreate();
    void FormShow();
    void FormClose();
    void FormResize();

    // The fields from a stored record (the progress loader), or their
    // defaults. Setting them runs the change handlers.
    void LoadRecord(const TVorb& rec);
    void SetDefaults();
    // Before the loader fills nothing (the document has no main-data record):
    // fields typed for another document give way to the defaults.
    void KeepOnlyFieldsOf(const QString& documentPath);

    TDataUtamaInput Input() const;
    TDataUtamaRecord Fields() const;
    QWidget* FieldWidget(TDataUtamaField field) const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildControls();
    void EnsureAgencyTarget();
    QString fieldsDocument_;       // the document the fields were filled or typed for
    QPointer<TForm8> agencyList_;  // the agency list Edit10 is registered with
    ScaleLayout layout_;
};

extern TForm27* Form27;

// The default text of the region field (a regency name).
QString DefaultWilayahText();
// The text of the activity field before anything is typed.
QString DefaultKegiatanText();  // "PROYEK KEGIATAN APBD"

// The incomplete-main-data message that every output shows after a failed
// gate.
void ShowDataUtamaIncomplete();

// What every progress output runs first: Form27->mingguan1(); on failure
// ShowDataUtamaIncomplete() and the main-data window. Then the main data must
// be stored for this document with the SPMK date shown (the cut-off and the
// period end come from the stored date): otherwise DataUtamaNotStoredText()
// and the main-data window. True when the output may go on (ResultFlag 0).
bool PassDataUtamaGate();

// Head counts of a daily quantity in the units chosen here ("Satuan
// Tenaga Kerja" Combo3, "Satuan Sewa Alat" Combo4; HeadCount, progress/daily.h).
int64_t HeadCountTenaga(double q);
int64_t HeadCountAlat(double q);
