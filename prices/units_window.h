#pragma once
// The units window: lists the units of measure of the database, adds one
// ("Simpan") or deletes one ("Hapus") at a time. Opened by the "---"
// buttons of the price-list and divisions windows, which stay enabled.
#include <QWidget>

class TForm1;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TForm29 : public QWidget {
public:
    explicit TForm29(TForm1* mainWindow = nullptr);

    void setMainWindow(TForm1* mainWindow) { main_ = mainWindow; }

    QTableWidget* StringGrid1 = nullptr; // hidden 0 | "No" | "Satuan" | hidden "Title" (position)
    QLabel* Label1 = nullptr;            // "Satuan"
    QLineEdit* Text3 = nullptr;          // the unit to add or delete
    QPushButton* Button1 = nullptr;      // "Simpan"
    QPushButton* Button2 = nullptr;      // "Hapus"

    void FormCreate();
    void FormShow();
    void FillSatuanGrid();
    void StringGrid1Click();
    void Button1Click();
    void Button2Click();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refreshUnitLists();
    TForm1* main_ = nullptr;
};

extern TForm29* Form29;

// Shows the units window (creating it on first use); the opener stays
// enabled.
void ShowUnitsWindow(TForm1* mainWindow);
