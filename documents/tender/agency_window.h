#pragma once
// The agency list window (Form8, "Kepada"): the agency texts of the settings
// file (documents/tender/agency_list.h) in a list, with "Simpan" and "Hapus" of the
// text in Edit2. A double click or Enter on a row picks it: its text goes
// into every registered field (the bid letter's "Dinas", the progress main
// data's "Instansi"), shown or not, and the window closes.
//   Form8 = new TForm8;                      // once, at start-up
//   Form8->RegisterPickTarget(Form15->Edit2); // by each window with such a field
//   ShowAgencyList();                        // the "---" buttons; disables nothing
#include <QPointer>
#include <QWidget>
#include <vector>

class QLineEdit;
class QPushButton;
class QTableWidget;

class TForm8 : public QWidget {
    Q_OBJECT
public:
    TForm8();

    QLineEdit* Edit2 = nullptr;        // the text being edited
    QPushButton* Button1 = nullptr;    // "Simpan"
    QPushButton* Button2 = nullptr;    // "Hapus"
    QTableWidget* StringGrid1 = nullptr;  // 0 hidden, 1 the text, 2 Nilai (hidden)

    void FormCreate();
    void FormShow();
    void FillKepadaGrid();
    void Button1Click();
    void Button2Click();
    void StringGrid1Click();
    void Pick();

    // A field that a pick fills.
    void RegisterPickTarget(QLineEdit* field);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<QPointer<QLineEdit>> targets_;
};

extern TForm8* Form8;

// Shows Form8 over the other windows (creating it when needed).
void ShowAgencyList();
