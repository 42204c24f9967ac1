/*
 * Serves as the grid's item delegate. createEditor opens an editor only where the editable
 * callback agrees. setModelData never writes the model; it queues each changed text together with
 * the cell's old text. A zero-delay timer, or FinishPending at once, then hands the queue to
 * validate with row, column, old and new text.
 */
#include "ui/cell_edit.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>
#include <utility>

#include "platform/application.h"
#include "ui/stored_text_fields.h"

DeferredCellEdits::DeferredCellEdits(QTableWidget* grid, Editable editable, Validate validate)
    : QStyledItemDelegate(grid), grid_(grid), editable_(std::move(editable)), validate_(std::move(validate)) {
    grid->setItemDelegate(this);
}

QWidget* DeferredCellEdits::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
    // An empty editable callback makes no cell editable, and a null editor keeps the view from
    // opening one.
    if (!editable_ || !editable_(index.row(), index.column())) return nullptr;
    return QStyledItemDelegate::createEditor(parent, option, index);
}

void DeferredCellEdits::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (!edit) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    ShowStoredText(edit, index.data(Qt::EditRole).toString());
}

void DeferredCellEdits::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const {
    const auto* edit = qobject_cast<const QLineEdit*>(editor);
    if (!edit) return;
    const QString newText = StoredText(edit);
    const QString oldText = index.data(Qt::EditRole).toString();
    if (newText == oldText) return;
    // The persistent index follows the cell if rows move before the queue runs; runPending skips
    // it once it is invalid.
    pending_.push_back({QPersistentModelIndex(index), oldText, newText});
    auto* self = const_cast<DeferredCellEdits*>(this);
    QTimer::singleShot(0, self, Guarded([self] { self->runPending(); }));
}

void DeferredCellEdits::runPending() {
    // The queue is swapped out first, so edits queued while validate runs wait for the next run
    // instead of changing the vector being walked.
    const std::vector<Pending> edits = std::exchange(pending_, {});
    for (const Pending& e : edits)
        if (e.cell.isValid() && validate_) validate_(e.cell.row(), e.cell.column(), e.oldText, e.newText);
}

void DeferredCellEdits::FinishPending() {
    for (QLineEdit* editor : grid_->viewport()->findChildren<QLineEdit*>()) {
        if (!editor->isVisible()) continue;
        emit commitData(editor);
        emit closeEditor(editor);
    }
    runPending();
}
