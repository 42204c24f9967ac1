#pragma once
// In-place editing of a table as the windows take it: an editor opens only
// on a cell `editable` allows, and a finished edit is handed to `validate`
// once its editor has closed, so that a message the check shows does not
// fight the editor for the focus. A window that closes first calls
// FinishPending(), so that an edit typed but not yet ended is stored before
// the window returns to its opener.
//   auto* edits = new DeferredCellEdits(grid,
//       [](int row, int col) { return col == 3; },
//       [this](int row, int col, const QString& oldText, const QString& newText) { ... });
#include <QPersistentModelIndex>
#include <QStyledItemDelegate>
#include <functional>
#include <vector>

class QTableWidget;

class DeferredCellEdits : public QStyledItemDelegate {
public:
    using Editable = std::function<bool(int row, int col)>;
    using Validate = std::function<void(int row, int col, const QString& oldText, const QString& newText)>;

    // Becomes `grid`'s item delegate (owned by the grid).
    DeferredCellEdits(QTableWidget* grid, Editable editable, Validate validate);

    // Ends an editor still open and checks every edit that waits.
    void FinishPending();

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    // The editor shows a stored text as the table shows it (its shown form,
    // ui/stored_text_fields.h); left as shown, the cell keeps its text.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    void runPending();

    struct Pending {
        QPersistentModelIndex cell;
        QString oldText, newText;
    };
    QTableWidget* grid_;
    Editable editable_;
    Validate validate_;
    mutable std::vector<Pending> pending_;
};
