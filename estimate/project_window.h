#pragma once
// The project and company data window: "Data Perusahaan" (company or
// office, city, signer and the signer's position, kept in the database for
// every document) and "Data Proyek" (the open document's project record).
// Each block has its own "Simpan" and "Bersih". Shown by Data_RAB > "Revisi
// Proyek" and by the document read when the city or the project code is
// empty; the main window is disabled meanwhile.
#include <QWidget>

class TForm1;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

class TForm7 : public QWidget {
public:
    explicit TForm7(TForm1* mainWindow = nullptr);

    void setMainWindow(TForm1* mainWindow) { main_ = mainWindow; }

    QLabel* Label25 = nullptr; // "Data Perusahaan"
    QLabel* Label24 = nullptr; // "Data Proyek"
    // Company block.
    QLineEdit* Edit8 = nullptr;  // "Perusahaan/Instansi"
    QLineEdit* Edit10 = nullptr; // "Kota"
    QLineEdit* Edit9 = nullptr;  // "Nama Penanda Tangan"
    QLineEdit* Edit11 = nullptr; // "Jabatan"
    // Project block.
    QLineEdit* Edit2 = nullptr;  // "Kode Proyek"
    QLineEdit* Edit3 = nullptr;  // "Kegiatan (boleh kosong)"
    QLineEdit* Edit4 = nullptr;  // "Pekerjaan"
    QLineEdit* Edit5 = nullptr;  // "Lokasi"
    QLineEdit* Edit6 = nullptr;  // "Tahun Anggaran"
    QLineEdit* Edit7 = nullptr;  // "Volume"
    QLineEdit* Edit12 = nullptr; // "Lama Pelaksanaan" (days)
    QDateEdit* DateEdit1 = nullptr; // "Tanggal Penawaran"
    QPushButton* Button5 = nullptr; // company "Simpan"
    QPushButton* Button9 = nullptr; // company "Bersih"
    QPushButton* Button4 = nullptr; // project "Simpan"
    QPushButton* Button8 = nullptr; // project "Bersih"

    void FormCreate();
    void FormShow();
    void FormClose();
    void Button4Click();
    void Button8Click();
    void Button5Click();
    void Button9Click();
    void Edit12Change();  // typed: a number too large is refused at once
    void Edit12Exit();    // left: empty, not a whole number or too large

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* addEdit(const QString& label, int labelX, int editX, int y, int width, int labelPixels = 19);
    void moveFocus(QWidget* next);
    TForm1* main_ = nullptr;
};

extern TForm7* Form7;

// Data_RAB > "Revisi Proyek" (and the document read): shows the window,
// creating it on first use, and disables the main window.
void ShowProjectDataWindow(TForm1* mainWindow);
