#include "platform/paper_choice.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPrinter>
#include <QWidget>

namespace {

// The paper and its orientation chosen in the last print of the running
// program.
struct ChosenPaper {
    bool chosen = false;
    QPageSize size;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
};
ChosenPaper& LastPaper() {
    static ChosenPaper paper;
    return paper;
}

// Where the list takes a size of the user's, a paper it lacks is added by
// its name (F4 always, the paper that will print when it is not listed).
// The entries carry their size.
bool TakesOwnSizes(const QComboBox* papers) {
    for (int i = 0; i < papers->count(); ++i)
        if (!papers->itemData(i).isValid()) return true;
    return false;
}

int EntryOf(const QComboBox* papers, const QPageSize& size) {
    for (int i = 0; i < papers->count(); ++i) {
        const QVariant data = papers->itemData(i);
        if (data.canConvert<QPageSize>() && data.value<QPageSize>().isEquivalentTo(size)) return i;
    }
    return -1;
}

int AddPaper(QComboBox* papers, const QPageSize& size) {
    int at = EntryOf(papers, size);
    if (at < 0 && TakesOwnSizes(papers)) {
        papers->addItem(size.name(), QVariant::fromValue(size));
        at = papers->count() - 1;
    }
    return at;
}

// A paper name typed into the list (keys in quick succession, as the list's
// own search takes them), closed or open, picks the paper of that name; a
// text that names none is left to the list's own search.
class TypedPaperSearch final : public QObject {
public:
    explicit TypedPaperSearch(QComboBox* papers) : QObject(papers), papers_(papers) {
        papers->installEventFilter(this);
        papers->view()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        if (text.isEmpty() || !text.at(0).isPrint() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        if (!since_.isValid() || since_.elapsed() > QApplication::keyboardInputInterval()) typed_.clear();
        since_.start();
        typed_ += text;
        QStringList entries;
        for (int i = 0; i < papers_->count(); ++i) entries << papers_->itemText(i);
        const int at = PaperEntryTyped(entries, typed_);
        if (at < 0) return false;
        if (watched == papers_->view())
            // The open list: its choice is taken with Enter or a click.
            papers_->view()->setCurrentIndex(papers_->model()->index(at, papers_->modelColumn()));
        else
            papers_->setCurrentIndex(at);
        return true;
    }

private:
    QComboBox* papers_;
    QString typed_;
    QElapsedTimer since_;
};

void ChooseOrientation(QWidget* setup, QPageLayout::Orientation orientation) {
    const char* name = orientation == QPageLayout::Landscape ? "landscape" : "portrait";
    auto* button = setup->findChild<QAbstractButton*>(QString::fromLatin1(name));
    if (button && !button->isChecked()) button->click();
}

bool WordEnd(const QString& entry, qsizetype at) { return at >= entry.size() || !entry.at(at).isLetterOrNumber(); }

}  // namespace

QPageSize F4PageSize() {
    return QPageSize(QSizeF(215, 330), QPageSize::Millimeter, QStringLiteral("F4 (215 x 330 mm)"),
                     QPageSize::ExactMatch);
}

void ForgetChosenPaper() { LastPaper() = {}; }

void ProposeChosenPaper(QPrinter* printer) {
    if (!LastPaper().chosen) return;
    printer->setPageSize(LastPaper().size);
    printer->setPageOrientation(LastPaper().orientation);
}

void RememberChosenPaper(const QPrinter& printer) {
    LastPaper() = {true, printer.pageLayout().pageSize(), printer.pageLayout().orientation()};
}

void PreparePrintSetup(QWidget* setup, const QPageLayout& printing) {
    auto* papers = setup->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
    if (!papers) return;
    // Once per window: shown again in the same print dialog, it keeps what
    // the user chose there.
    static const char* const kPrepared = "bangravaPaperPrepared";
    if (setup->property(kPrepared).toBool()) return;
    setup->setProperty(kPrepared, true);
    AddPaper(papers, F4PageSize());
    const int printed = AddPaper(papers, printing.pageSize());
    if (printed >= 0) papers->setCurrentIndex(printed);
    ChooseOrientation(setup, printing.orientation());
    new TypedPaperSearch(papers);
}

int PaperEntryTyped(const QStringList& entries, const QString& typed) {
    if (typed.isEmpty()) return -1;
    int word = -1, begins = -1;
    for (int i = 0; i < entries.size(); ++i) {
        const QString& e = entries[i];
        if (e.compare(typed, Qt::CaseInsensitive) == 0) return i;
        if (!e.startsWith(typed, Qt::CaseInsensitive)) continue;
        if (word < 0 && WordEnd(e, typed.size())) word = i;
        if (begins < 0) begins = i;
    }
    return word >= 0 ? word : begins;
}
