/*
 * Number-to-words window: Edit1 accepts digits and the locale's decimal separator through its key
 * filter, and whole numbers through its paste filter. Every text change updates the grouped view
 * in Label2 when the text parses. Enter, or Button1, writes Terbilang's words into Memo1. All five
 * controls are registered in layout_ and rescaled on each resize.
 */
#include "tools/terbilang_window.h"
#include "ui/grid_util.h"
#include "platform/application.h"

#include "core/messages.h"
#include "core/numfmt.h"
#include "core/textutil.h"
#include "tools/calc_logic.h"
#include "tools/tools_windows.h"
#include "ui/numfield.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

TForm21* Form21 = nullptr;

TForm21::TForm21(QWidget* parent) : QWidget(parent) {
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Terbilang"));
    resize(560, 300);
    PaintWindow(this);

    QFont f = font();
    f.setPointSize(12);

    Label1 = new QLabel(QStringLiteral("Masukkan Angka"), this);
    Label1->setFont(f);
    Label1->setGeometry(16, 16, 150, 28);

    Edit1 = new QLineEdit(this);
    Edit1->setFont(f);
    // Typed input is capped at 16 characters.
    Edit1->setMaxLength(16);
    Edit1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Edit1->setGeometry(170, 16, 240, 28);

    Button1 = new QPushButton(QStringLiteral("Terbilang"), this);
    Button1->setFont(f);
    Button1->setGeometry(424, 14, 120, 32);

    Label2 = new QLabel(QStringLiteral("0"), this);
    QFont big = f;
    big.setPointSize(14);
    big.setBold(true);
    Label2->setFont(big);
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label2->setGeometry(170, 52, 240, 30);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setFont(f);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setGeometry(16, 92, 528, 192);

    layout_.controls = {DesignOf(Button1, SpAll), DesignOf(Edit1, SpAll), DesignOf(Label1, SpAll),
                        DesignOf(Label2, SpAll), DesignOf(Memo1, SpAll)};

    connect(Button1, &QPushButton::clicked, this, Guarded([this] { Button1Click(); }));
    connect(Edit1, &QLineEdit::textChanged, this, Guarded([this] { Edit1Change(); }));
    Edit1->installEventFilter(this);
    // A pasted amount is taken whole, as the number it is, or refused.
    InstallPasteFilter(Edit1, [](const QLineEdit*, const QString& pasted) { return PastedNumber(pasted, false); });
    setTabOrder(Edit1, Button1);
    setTabOrder(Button1, Memo1);
}

void TForm21::Button1Click() {
    const auto x = ParseNumberExtended(Edit1->text());
    // A bad number also clears the memo, so old words are not left beside it.
    if (!x) {
        ShowNotNumberMsg(this);
        Memo1->clear();
        return;
    }
    Memo1->clear();
    Memo1->setPlainText(Terbilang(*x));
}

void TForm21::Edit1Change() {
    // Text that does not parse leaves Label2 showing the last value that did.
    if (const auto x = ParseNumberExtended(Edit1->text())) Label2->setText(FormatGroupedWhole(*x));
}

bool TForm21::Edit1KeyPress(QKeyEvent* key) {
    // Enter is consumed and runs the conversion instead of reaching the field.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        Button1Click();
        return true;
    }
    const QString text = key->text();
    if (text.isEmpty()) return false;  // arrows, Home, End ...
    bool control = true;
    // The text counts as control only when every character in it is below 0x20 or is 0x7f.
    for (const QChar c : text)
        if (c.unicode() >= 0x20 && c.unicode() != 0x7f) control = false;
    if (control) return false;  // backspace, delete, shortcuts
    // Text of more than one character is dropped.
    if (text.size() != 1) return true;
    const QChar c = text.at(0);
    if (c >= u'0' && c <= u'9') return false;
    // Both ',' and '.' are turned into the locale's separator: with a comma locale, '.' typed
    // after "12" gives "12,". The key itself is always dropped.
    if (c == u',' || c == u'.') {
        // A decimal separator only after a number, and always the locale's.
        if (ParseNumber(Edit1->text())) Edit1->insert(QString(DecimalSeparator()));
        return true;
    }
    // Any other printable character is dropped.
    return true;
}

bool TForm21::eventFilter(QObject* watched, QEvent* event) {
    // The window's own work runs guarded: no exception crosses Qt's frames.
    return RunGuardedResult([&]() -> bool {
        // Only key presses on Edit1 are intercepted; the cast follows from the type check.
        if (watched == Edit1 && event->type() == QEvent::KeyPress)
            return Edit1KeyPress(static_cast<QKeyEvent*>(event));
        return QWidget::eventFilter(watched, event);
    });
}

void TForm21::FormResize() { ScaleWindow(this, layout_); }

void TForm21::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormResize();
}

void TForm21::showEvent(QShowEvent* event) {
    // Centred on the first show only; later shows keep the user's position.
    if (!centred_) {
        centred_ = true;
        CentreOnScreen(this);
    }
    QWidget::showEvent(event);
}
