/*
 * Checks and stores single-cell edits of the main window's division table (StringGrid3) and item
 * table (StringGrid4). InstallBillTableEditing wires each table: a DeferredCellEdits object opens
 * editors only on editable columns and, once an editor closes, calls that table's ValidateEntry.
 * ValidateEntry reads the row's RecNo and partner cells, runs EditRabDivisiCell or
 * EditRabItemCell, and writes back the text it returns. Those two check the new text, update the
 * in-memory record list and write the one changed field to the document file. Their TCellEdit
 * result tells whether anything was stored and whether the grand total needs redrawing. Enter or a
 * double-click on a row copies it into the entry fields.
 */
#include "estimate/table_edit.h"
#include "platform/application.h"

#include "core/bill_entry.h"
#include "core/datafiles.h"
#include "estimate/main_window.h"
#include "core/globals.h"
#include "core/project_data.h"
#include "core/messages.h"
#include "core/number_limits.h"
#include "core/numfmt.h"
#include "core/pricing.h"
#include "platform/dialogs.h"
#include "ui/cell_edit.h"
#include "ui/stored_text_fields.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <algorithm>

// ---- Columns and messages ---------------------------------------------------------------------

bool IsRabDivisiColumnEditable(int col) { return col == DivColNo || col == DivColUraian; }

// The item table's editable columns are the number, description, volume, unit, price, duration,
// start and sub-division; any other column is read-only.
bool IsRabItemColumnEditable(int col) {
    switch (col) {
    case ItemColNo:
    case ItemColUraian:
    case ItemColVolume:
    case ItemColSatuan:
    case ItemColHarga:
    case ItemColDurasi:
    case ItemColMulai:
    case ItemColSubDivisi: return true;
    default: return false;
    }
}

QString EmptyCellMsgText() { return QStringLiteral("isian kosong"); }

// Example: 12 gives "waktu pelaksanaan melebihi batas (12 minggu)".
QString JadwalLimitMsgText(int32_t weeks) {
    return QStringLiteral("waktu pelaksanaan melebihi batas (") + QString::number(weeks) +
           QStringLiteral(" minggu)");
}

QString SubDivisiMsgText() { return QStringLiteral("Isi dengan 0, 1, 2  atau 3"); }

// The number of schedule weeks for a duration in days, as ProjectWeeks computes it.
int32_t JadwalWeeks(int32_t days) { return ProjectWeeks(days); }

// With no project record, the duration counts as 0 days.
int32_t ProjectJadwalWeeks() { return JadwalWeeks(Proyek.empty() ? 0 : Proyek.front().Nomor); }

// ---- Checks and stores -------------------------------------------------------------------------

namespace {

// Linear search by stored RecNo. It returns the first match when RecNos repeat, or -1 when none
// matches.
int FindByRecNo(const std::vector<TVorb>& list, int32_t recNo) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].RecNo == recNo) return static_cast<int>(i);
    return -1;
}

}  // namespace

// r.text starts as the old text, so every refusal puts the cell back as it was; r.stored is set
// only after the file write. Only a number or description edit on a loaded division whose record
// still exists in the file is written.
TCellEdit EditRabDivisiCell(int col, const QString& recNoText, const QString& oldText,
                            const QString& newText, QWidget* parent) {
    TCellEdit r;
    r.text = oldText;
    if (!IsRabDivisiColumnEditable(col)) return r;
    // An emptied cell is refused with a message, not stored.
    if (newText.isEmpty()) {
        Dialogs::message(EmptyCellMsgText(), parent);
        return r;
    }
    // A RecNo cell that does not parse, or a division that is not loaded, returns silently with
    // the old text.
    const std::optional<int> pos = ParseInteger(recNoText);
    if (!pos) return r;
    const int idx = FindByRecNo(RabDivisi, *pos);
    if (idx < 0) return r;

    TVorb changed = RabDivisi[idx];
    if (col == DivColNo) {
        const std::optional<int> nomor = ParseInteger(newText);
        if (!nomor) {
            ShowNotIntegerMsg(parent);
            return r;
        }
        // The next new division takes the highest number + 1: it must fit.
        if (*nomor > LargestTypedNumber) {
            Dialogs::message(TypedNumberLimitMsgText(), parent);
            return r;
        }
        changed.Nomor = *nomor;
        r.text = newText;
    } else {
        // The description is cut to the record's capacity, and the cell then shows the cut text,
        // not the typed one.
        changed.Uraian = CutToCapacity(newText, RecordLayout::Vorb::UraianCap);
        r.text = changed.Uraian;
    }
    // The record itself must still be there; its other fields are kept.
    if (*pos >= DocRecCount()) {
        r.text = oldText;
        return r;
    }
    // ReadDocRec loads the record at that position into DocRec before the edited values are set on
    // it.
    ReadDocRec(*pos);
    DocRec.Kind = dkDivisi;
    DocRec.Nomor = changed.Nomor;
    DocRec.Uraian = changed.Uraian;
    namespace F = VorbField;
    // The one field edited; the code, the stored RecNo and the rest keep
    // their bytes.
    UpdateDocRec(*pos, F::Kind | (col == DivColNo ? F::Nomor : F::Uraian));
    // DocRec is left holding the position as its RecNo.
    DocRec.RecNo = *pos;
    // The list entry changes only after the file write.
    RabDivisi[idx] = changed;
    r.stored = true;
    return r;
}

// Item cells: r.text becomes the new text unless a check fails. Unlike the division case, a row
// with no loaded item still asks for the grand total, though nothing is stored.
TCellEdit EditRabItemCell(int col, const QString& recNoText, const QString& durasiText,
                          const QString& mulaiText, const QString& oldText, const QString& newText,
                          QWidget* parent) {
    TCellEdit r;
    r.text = oldText;
    if (!IsRabItemColumnEditable(col)) return r;
    if (newText.isEmpty()) {
        Dialogs::message(EmptyCellMsgText(), parent);
        return r;
    }
    const std::optional<int> pos = ParseInteger(recNoText);
    const int idx = pos ? FindByRecNo(RabItems, *pos) : -1;
    if (idx < 0) {
        // The row belongs to no loaded item: nothing to store.
        r.grandTotal = true;
        return r;
    }

    TVorb changed = RabItems[idx];
    r.text = newText;
    namespace F = VorbField;
    uint32_t field = 0;  // the one field the edit writes
    switch (col) {
    case ItemColNo: {
        const std::optional<int> nomor = ParseInteger(newText);
        if (!nomor) {
            ShowNotIntegerMsg(parent);
            r.text = oldText;
            return r;
        }
        // The next new item takes the highest number + 1: it must fit.
        if (*nomor > LargestTypedNumber) {
            Dialogs::message(TypedNumberLimitMsgText(), parent);
            r.text = oldText;
            return r;
        }
        changed.Nomor = *nomor;
        field = F::Nomor;
        break;
    }
    // Description and unit are cut to their record capacities, and the cell shows the cut text.
    case ItemColUraian:
        changed.Uraian = CutToCapacity(newText, RecordLayout::Vorb::UraianCap);
        r.text = changed.Uraian;
        field = F::Uraian;
        break;
    case ItemColSatuan:
        changed.Satuan = CutToCapacity(newText, RecordLayout::Vorb::SatuanCap);
        r.text = changed.Satuan;
        field = F::Satuan;
        break;
    case ItemColVolume:
    case ItemColHarga: {
        // Volume and price parse as numbers. The price limit also depends on the item's analysis
        // code.
        const std::optional<double> v = ParseNumber(newText);
        if (!v) {
            ShowNotNumberMsg(parent);
            r.text = oldText;
            return r;
        }
        // As the bill entry takes them.
        if (col == ItemColVolume ? !IsWithinQuantity(*v) : !IsWithinItemPrice(changed.KodeAnalisis, *v)) {
            Dialogs::message(col == ItemColVolume ? QuantityTooLargeText() : PriceTooLargeText(), parent);
            r.text = oldText;
            return r;
        }
        if (col == ItemColVolume)
            changed.Volume = *v;
        else
            changed.HargaSatuan = *v;
        field = col == ItemColVolume ? F::Volume : F::HargaSatuan;
        break;
    }
    case ItemColDurasi:
    case ItemColMulai: {
        const std::optional<int> value = ParseInteger(newText);
        // The other of start and duration comes from the row's cell, because together they must
        // fit the project weeks. Example with 20 weeks: start 15 and duration 6 give 21 > 20, so
        // the edit is refused, while duration 5 gives 20 and is stored.
        const std::optional<int> partner =
            ParseInteger(col == ItemColDurasi ? mulaiText : durasiText);
        // Starts and durations are week offsets of the schedule: whole and
        // not negative.
        if (!value || *value < 0 || !partner) {
            ShowNotIntegerMsg(parent);
            r.text = oldText;
            return r;
        }
        const int32_t weeks = ProjectJadwalWeeks();
        // The sum is taken in 64 bits, so two large values cannot overflow before the comparison.
        if (static_cast<int64_t>(*value) + *partner > weeks) {
            Dialogs::message(JadwalLimitMsgText(weeks), parent);
            r.text = oldText;
            return r;
        }
        if (col == ItemColDurasi)
            changed.Durasi = *value;
        else
            changed.Mulai = *value;
        field = col == ItemColDurasi ? F::Durasi : F::Mulai;
        break;
    }
    case ItemColSubDivisi: {
        const std::optional<int> s = ParseInteger(newText);
        if (!s) {
            ShowNotIntegerMsg(parent);
            r.text = oldText;
            return r;
        }
        // Only 0 to 3 is taken; e.g. 4 parses but is refused with the range message.
        if (*s < 0 || *s > 3) {
            Dialogs::message(SubDivisiMsgText(), parent);
            r.text = oldText;
            return r;
        }
        changed.SubDivisi = static_cast<uint16_t>(*s);
        field = F::SubDivisi;
        break;
    }
    default: r.text = oldText; return r;
    }

    // The list entry is replaced and RecIndex pointed at it before RewriteRabItem is called with
    // the single field mask; every stored item edit also requests the grand total.
    RabItems[idx] = changed;
    RecIndex = idx;
    RewriteRabItem(field);
    r.stored = true;
    r.grandTotal = true;
    return r;
}

// ---- The main window ------------------------------------------------------------------------------

namespace {

// An out-of-range row or column, or a cell without an item, gives an empty string.
QString CellText(const QTableWidget* grid, int row, int col) {
    if (row < 0 || row >= grid->rowCount() || col < 0 || col >= grid->columnCount()) return {};
    const QTableWidgetItem* item = grid->item(row, col);
    return item ? item->text() : QString();
}

// Sets the text only when it differs. A missing item is created, and out-of-range coordinates are
// ignored.
void SetCellText(QTableWidget* grid, int row, int col, const QString& text) {
    if (row < 0 || row >= grid->rowCount() || col < 0 || col >= grid->columnCount()) return;
    QTableWidgetItem* item = grid->item(row, col);
    if (item) {
        if (item->text() != text) item->setText(text);
    } else {
        grid->setItem(row, col, new QTableWidgetItem(text));
    }
}

// Adds the editable flag to existing items in the editable columns within the given rows and
// columns. A lastCol of -1 means up to the last column, and negative starts are clamped to 0.
// Items that are already editable are skipped, and this also ends the dataChanged round trip,
// since setFlags reports a change once more.
void MakeEditableColumnsEditable(QTableWidget* grid, bool itemTable, int firstRow, int lastRow,
                                 int firstCol = 0, int lastCol = -1) {
    if (lastCol < 0) lastCol = grid->columnCount() - 1;
    for (int col = std::max(firstCol, 0); col <= lastCol; ++col) {
        const bool editable = itemTable ? IsRabItemColumnEditable(col) : IsRabDivisiColumnEditable(col);
        if (!editable) continue;
        for (int row = std::max(firstRow, 0); row <= lastRow; ++row) {
            QTableWidgetItem* item = grid->item(row, col);
            if (item && !(item->flags() & Qt::ItemIsEditable))
                item->setFlags(item->flags() | Qt::ItemIsEditable);
        }
    }
}

// Enter in a table (outside an editor) copies the row into the entry fields.
class EnterCopiesRow : public QObject {
public:
    // Parented to the grid, so the filter is deleted together with the table.
    EnterCopiesRow(TForm1* form1, QTableWidget* grid, bool itemTable)
        : QObject(grid), form1_(form1), grid_(grid), itemTable_(itemTable) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only a key for the table itself: an open cell editor has the focus.
        if (watched == grid_ && event->type() == QEvent::KeyPress &&
            QApplication::focusWidget() == grid_) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // The copy runs guarded, and the key is consumed even when the main window is
                // gone.
                RunGuarded([this] {
                    if (!form1_) return;
                    if (itemTable_)
                        StringGrid4DblClick(form1_);
                    else
                        StringGrid3DblClick(form1_);
                });
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // A QPointer, which becomes null if the main window is deleted.
    QPointer<TForm1> form1_;
    QTableWidget* grid_;
    bool itemTable_;
};

}  // namespace

// Reads the row's RecNo cell, runs the division check and writes back the returned text, which is
// the old text on a refusal.
void StringGrid3ValidateEntry(TForm1* form1, int row, int col, const QString& oldText,
                              const QString& newText) {
    QTableWidget* grid = form1->StringGrid3;
    const TCellEdit r =
        EditRabDivisiCell(col, CellText(grid, row, DivColRecNo), oldText, newText, form1);
    SetCellText(grid, row, col, r.text);
}

// Passes the row's current duration and start cells so each bounds the other, then redraws the
// grand total when the result asks for it.
void StringGrid4ValidateEntry(TForm1* form1, int row, int col, const QString& oldText,
                              const QString& newText) {
    QTableWidget* grid = form1->StringGrid4;
    const TCellEdit r = EditRabItemCell(col, CellText(grid, row, ItemColRecNo),
                                        CellText(grid, row, ItemColDurasi),
                                        CellText(grid, row, ItemColMulai), oldText, newText, form1);
    SetCellText(grid, row, col, r.text);
    if (r.grandTotal) form1->ShowGrandTotal();
}

// Copies the current division row's code and description into the entry fields; with no current
// row it does nothing.
void StringGrid3DblClick(TForm1* form1) {
    const QTableWidget* grid = form1->StringGrid3;
    const int row = grid->currentRow();
    if (row < 0) return;
    ShowStoredText(form1->Text2, CellText(grid, row, DivColKode));
    ShowStoredText(form1->Text7, CellText(grid, row, DivColUraian));
}

void StringGrid4DblClick(TForm1* form1) {
    const QTableWidget* grid = form1->StringGrid4;
    const int row = grid->currentRow();
    if (row < 0) return;
    // Read the row first: choosing the code may refill other fields.
    const QString kode = CellText(grid, row, ItemColAnalisis);
    const QString satuan = CellText(grid, row, ItemColSatuan);
    const QString harga = CellText(grid, row, ItemColPlainHarga);
    const QString volume = CellText(grid, row, ItemColPlainVolume);
    const QString uraian = CellText(grid, row, ItemColUraian);
    // The analysis list shows the code when it holds it, else nothing.
    form1->Combo1->setCurrentIndex(
        form1->Combo1->findText(kode, Qt::MatchExactly | Qt::MatchCaseSensitive));
    // An editable unit box takes the text through ShowStoredText; a fixed list only selects it
    // with setCurrentText.
    if (form1->Combo2->isEditable())
        ShowStoredText(form1->Combo2, satuan);
    else
        form1->Combo2->setCurrentText(satuan);
    // Price and volume are copied from the row's plain columns as they stand, with no parsing.
    form1->Text4->setText(harga);
    form1->Text5->setText(volume);
    ShowStoredText(form1->Text6, uraian);
}

// Wires both tables; a table that does not exist yet is skipped.
void InstallBillTableEditing(TForm1* form1) {
    struct Table {
        QTableWidget* grid;
        bool itemTable;
    };
    for (const Table& t : {Table{form1->StringGrid3, false}, Table{form1->StringGrid4, true}}) {
        QTableWidget* grid = t.grid;
        if (!grid) continue;
        // Only the editable columns open an editor; a finished edit is
        // checked and stored once the editor has closed.
        const bool itemTable = t.itemTable;
        new DeferredCellEdits(
            grid,
            [itemTable](int, int col) {
                return itemTable ? IsRabItemColumnEditable(col) : IsRabDivisiColumnEditable(col);
            },
            [form1 = QPointer<TForm1>(form1), itemTable](int row, int col, const QString& oldText,
                                                        const QString& newText) {
                if (!form1) return;
                if (itemTable)
                    StringGrid4ValidateEntry(form1, row, col, oldText, newText);
                else
                    StringGrid3ValidateEntry(form1, row, col, oldText, newText);
            });
        // The fill routines put read-only cells into the tables; the cells of
        // the editable columns are made editable as they arrive.
        MakeEditableColumnsEditable(grid, itemTable, 0, grid->rowCount() - 1);
        // Cells that the fill routines add or refill later arrive through dataChanged and get the
        // flag over exactly the changed range.
        QObject::connect(grid->model(), &QAbstractItemModel::dataChanged, grid,
                         Guarded([grid, itemTable](const QModelIndex& from, const QModelIndex& to) {
                             MakeEditableColumnsEditable(grid, itemTable, from.row(), to.row(),
                                                         from.column(), to.column());
                         }));
        // Editors open only on a click on an already-selected cell or on the edit key, not on a
        // double-click, which copies the row instead.
        grid->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
        // Enter on the table itself, outside an editor, copies the row like a double-click.
        grid->installEventFilter(new EnterCopiesRow(form1, grid, itemTable));
        const QPointer<TForm1> main(form1);
        // The main window is the connection's context, so the connection ends when the window is
        // destroyed.
        QObject::connect(grid, &QTableWidget::cellDoubleClicked, form1, Guarded([main, itemTable](int, int) {
            if (!main) return;
            if (itemTable)
                StringGrid4DblClick(main);
            else
                StringGrid3DblClick(main);
        }));
    }
}
