#include "ui/scaling.h"

#include "core/globals.h"
#include "platform/glyph_pair_widths.h"

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QHash>
#include <QSet>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

ScaleFactors ComputeScaleFactors(int width, int height, int baseWidth, int baseHeight) {
    ScaleFactors f;
    f.vertical = baseHeight > 0 ? static_cast<float>(static_cast<double>(height) / baseHeight) : 1.0f;
    f.horizontal = baseWidth > 0 ? static_cast<float>(static_cast<double>(width) / baseWidth) : 1.0f;
    if (!(f.vertical > 1.0f)) f.vertical = 1.0f;
    if (!(f.horizontal > 1.0f)) f.horizontal = 1.0f;
    return f;
}

ScaleFactors UpdateScaleFactors(const QWidget* window, int baseWidth, int baseHeight) {
    const ScaleFactors f = ComputeScaleFactors(window->width(), window->height(), baseWidth, baseHeight);
    ScaleFactor1 = f.vertical;
    ScaleFactor2 = f.horizontal;
    return f;
}

int ScaleValue(float factor, int design) {
    return static_cast<int>(std::trunc(static_cast<double>(factor) * design));
}

ScaledControl DesignOf(QWidget* widget, unsigned props, int baseFontSize) {
    ScaledControl c;
    c.widget = widget;
    c.props = props;
    const QRect g = widget->geometry();
    c.left = g.x();
    c.top = g.y();
    c.width = g.width();
    c.height = g.height();
    c.fontSize = baseFontSize > 0 ? baseFontSize : widget->font().pointSize();
    return c;
}

namespace {
void SetPointSize(QWidget* w, int size) {
    if (size < 1) size = 1;
    QFont font = w->font();
    if (font.pointSize() == size) return;
    font.setPointSize(size);
    w->setFont(font);
}
}  // namespace

void ScaleGrids(const ScaleFactors& f, int gridBaseFont, const std::vector<ScaledGrid>& grids) {
    const int font = ScaleValue(f.vertical, gridBaseFont);
    const bool grows = font <= 14;
    for (const ScaledGrid& g : grids) {
        if (!g.grid) continue;
        const int rowHeight = grows ? ScaleValue(f.vertical, 20) : g.fixedRowHeight;
        SetPointSize(g.grid, grows ? font : 14);
        QHeaderView* rows = g.grid->verticalHeader();
        if (rows->minimumSectionSize() > rowHeight) rows->setMinimumSectionSize(rowHeight);
        rows->setDefaultSectionSize(rowHeight);
        for (int r = 0; r < g.grid->rowCount(); ++r) g.grid->setRowHeight(r, rowHeight);
    }
}

void ScaleControls(const ScaleFactors& f, const std::vector<ScaledControl>& controls) {
    for (const ScaledControl& c : controls) {
        if (!c.widget) continue;
        QRect g = c.widget->geometry();
        int left = g.x(), top = g.y(), width = g.width(), height = g.height();
        if (c.props & SpTop) top = ScaleValue(f.vertical, c.top);
        if (c.props & SpHeight) height = ScaleValue(f.vertical, c.height);
        if (c.props & SpLeft) left = ScaleValue(f.horizontal, c.left);
        if (c.props & SpWidth) width = ScaleValue(f.horizontal, c.width);
        if (c.props & (SpTop | SpLeft | SpHeight | SpWidth))
            c.widget->setGeometry(left, top, std::max(width, 0), std::max(height, 0));
        if (c.props & SpFont) SetPointSize(c.widget, ScaleValue(f.vertical, c.fontSize));
    }
}

int ColumnByTitle(const QTableWidget* grid, const QString& title) {
    for (int c = 0; c < grid->columnCount(); ++c) {
        const QTableWidgetItem* item = grid->horizontalHeaderItem(c);
        if (item && item->text() == title) return c;
    }
    return -1;
}

void SetColumnWidths(QTableWidget* grid, const std::vector<ColumnWidth>& columns) {
    if (!grid) return;
    const double width = grid->width();
    for (const ColumnWidth& c : columns) {
        if (c.column < 0 || c.column >= grid->columnCount() || c.denominator == 0.0) continue;
        const int w = static_cast<int>(std::trunc(width * c.numerator / c.denominator));
        QHeaderView* header = grid->horizontalHeader();
        if (w >= 0 && header->minimumSectionSize() > w) header->setMinimumSectionSize(w);
        grid->setColumnWidth(c.column, std::max(w, 0));
    }
}

namespace {
// What a cell needs besides its text: the item view's text rectangle has
// the focus frame margin plus one pixel at each side; the grid line takes
// one pixel of the column; one pixel more because the drawn text is laid
// out with fractional advances.
int CellMargins(const QTableWidget* grid) {
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    return 2 * margin + (grid->showGrid() ? 1 : 0) + 1;
}

// The font a cell's text is drawn in.
QFont CellFont(const QTableWidget* grid, const QTableWidgetItem* item) {
    const QVariant font = item->data(Qt::FontRole);
    return font.isValid() ? font.value<QFont>() : grid->font();
}

}  // namespace

namespace {

// The widest text of each column of one table, kept as a child of the table.
// Any change of the model's cells or rows forgets the widths; they are kept
// per font and text margins, and each column's distinct texts are gathered
// once for all fonts.
class ColumnTextWidths : public QObject {
public:
    explicit ColumnTextWidths(QTableWidget* grid) : QObject(grid), grid_(grid) {
        setObjectName(QStringLiteral("ColumnTextWidths"));
        QAbstractItemModel* model = grid->model();
        const auto forget = [this] {
            for (FontWidths& f : widths_) f.columns.clear();
            texts_.clear();
        };
        connect(model, &QAbstractItemModel::dataChanged, this, forget);
        connect(model, &QAbstractItemModel::rowsInserted, this, forget);
        connect(model, &QAbstractItemModel::rowsRemoved, this, forget);
        connect(model, &QAbstractItemModel::columnsInserted, this, forget);
        connect(model, &QAbstractItemModel::columnsRemoved, this, forget);
        connect(model, &QAbstractItemModel::modelReset, this, forget);
        connect(model, &QAbstractItemModel::layoutChanged, this, forget);
    }

    int widest(int column) {
        const QFont font = grid_->font();
        const int margins = CellMargins(grid_);
        // A window moved between sizes switches between two or three table
        // fonts: the widths of each are kept.
        FontWidths& f = widths_[font.key() + QChar('/') + QString::number(margins)];
        const auto known = f.columns.constFind(column);
        if (known != f.columns.constEnd()) return *known;
        if (!f.pairs) f.pairs = std::make_shared<GlyphPairWidths>(font);
        const int width = measure(texts(column), font, *f.pairs, margins);
        f.columns.insert(column, width);
        return width;
    }

private:
    // A column's texts, each once; those of a cell with a font of its own
    // are kept with that font.
    struct ColumnTexts {
        QStringList plain;
        std::vector<std::pair<QString, QFont>> ownFont;
    };

    const ColumnTexts& texts(int column) {
        const auto known = texts_.constFind(column);
        if (known != texts_.constEnd()) return *known;
        ColumnTexts t;
        QSet<QString> seen;
        for (int r = 0; r < grid_->rowCount(); ++r) {
            const QTableWidgetItem* item = grid_->item(r, column);
            if (!item) continue;
            QString text = item->text();
            if (text.isEmpty()) continue;
            if (item->data(Qt::FontRole).isValid()) {
                t.ownFont.emplace_back(std::move(text), CellFont(grid_, item));
                continue;
            }
            const qsizetype before = seen.size();
            seen.insert(text);
            if (seen.size() != before) t.plain.push_back(std::move(text));
        }
        return *texts_.insert(column, std::move(t));
    }

    static int measure(const ColumnTexts& t, const QFont& font, GlyphPairWidths& pairs, int margins) {
        const QFontMetrics metrics(font);
        int widest = 0;
        QStringView widestByPairs;
        int byPairs = -1;
        for (const QString& text : t.plain) {
            if (GlyphPairWidths::Handles(text)) {
                const int w = pairs.width(text);
                if (w > byPairs) {
                    byPairs = w;
                    widestByPairs = text;
                }
            } else {
                widest = std::max(widest, metrics.horizontalAdvance(text));
            }
        }
        // The widest text by pairs is shaped after all: should a font lay
        // them out otherwise, the whole column is shaped.
        if (byPairs >= 0) {
            if (metrics.horizontalAdvance(widestByPairs.toString()) == byPairs) {
                widest = std::max(widest, byPairs);
            } else {
                for (const QString& text : t.plain) widest = std::max(widest, metrics.horizontalAdvance(text));
            }
        }
        for (const auto& [text, own] : t.ownFont) widest = std::max(widest, QFontMetrics(own).horizontalAdvance(text));
        return widest > 0 ? widest + margins : 0;
    }

    QTableWidget* grid_;
    // By font and margins: the widths of the columns measured since the
    // last change, and the font's advances and kerning, kept for good.
    struct FontWidths {
        QHash<int, int> columns;
        std::shared_ptr<GlyphPairWidths> pairs;
    };
    QHash<QString, FontWidths> widths_;
    QHash<int, ColumnTexts> texts_;
};
}  // namespace

int CellTextWidth(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    if (!item || item->text().isEmpty()) return 0;
    return QFontMetrics(CellFont(grid, item)).horizontalAdvance(item->text()) + CellMargins(grid);
}

int WidestCellText(const QTableWidget* grid, int column) {
    auto* self = const_cast<QTableWidget*>(grid);
    auto* widths = self->findChild<ColumnTextWidths*>(QStringLiteral("ColumnTextWidths"), Qt::FindDirectChildrenOnly);
    if (!widths) widths = new ColumnTextWidths(self);
    return widths->widest(column);
}

void FitColumnsToText(const WholeTextColumns& fit) {
    QTableWidget* grid = fit.grid;
    if (!grid) return;
    for (int c : fit.columns) {
        if (c < 0 || c >= grid->columnCount() || grid->isColumnHidden(c)) continue;
        const int need = WidestCellText(grid, c);
        if (grid->columnWidth(c) < need) grid->setColumnWidth(c, need);
    }
    if (fit.give < 0 || fit.give >= grid->columnCount() || grid->isColumnHidden(fit.give)) return;
    // The room inside the frame, less a vertical scroll bar (reserved: it
    // comes and goes with the number of rows).
    const int inside = grid->width() - 2 * grid->frameWidth() -
                       grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid->verticalScrollBar());
    const int room = fit.room >= 0 ? std::min(fit.room, inside) : inside;
    int used = 0;
    for (int c = 0; c < grid->columnCount(); ++c)
        if (!grid->isColumnHidden(c)) used += grid->columnWidth(c);
    const int over = used - room;
    const int giveWidth = grid->columnWidth(fit.give);
    if (over > 0 && giveWidth > fit.giveMinimum)
        grid->setColumnWidth(fit.give, std::max(fit.giveMinimum, giveWidth - over));
}

ScaleFactors ScaleWindow(const QWidget* window, const ScaleLayout& layout) {
    const ScaleFactors f = UpdateScaleFactors(window, layout.baseWidth, layout.baseHeight);
    ScaleGrids(f, layout.gridBaseFont, layout.grids);
    ScaleControls(f, layout.controls);
    for (const GridColumns& gc : layout.columns) SetColumnWidths(gc.grid, gc.columns);
    return f;
}
