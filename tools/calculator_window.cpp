/*
 * A fixed-size, always-on-top two-operand calculator window. Each operand field, Edit3 on the left
 * and Edit4 on the right, has its own keypad that appends digits or the decimal separator at the
 * end of the text or toggles its sign; the four operation buttons pass both texts to CalcOperate
 * and put the returned text in the result field Edit5. Every change of Edit5 rewrites the red
 * Label1 through CalcResultLabel, and the "V   V" buttons copy Edit5 back into an operand for a
 * chained calculation. Typed and pasted characters in the operands pass number filters, and Edit3
 * also reverts any change that leaves no number.
 */
#include "tools/calculator_window.h"
#include "ui/grid_util.h"
#include "platform/application.h"

#include "core/numfmt.h"
#include "ui/numfield.h"
#include "tools/tools_windows.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TForm18* Form18 = nullptr;

namespace {

// The button is parented to the window, so Qt deletes it with the window; positions are absolute
// pixels.
QPushButton* makeButton(QWidget* parent, const QString& caption, int x, int y, int w, int h) {
    auto* b = new QPushButton(caption, parent);
    b->setGeometry(x, y, w, h);
    b->setFocusPolicy(Qt::NoFocus);  // the keypads leave the focus in the fields
    return b;
}

}  // namespace

// Builds every widget at a fixed pixel position, connects each button and field to its handler,
// then installs the key and paste filters; FormCreate runs last, once every widget exists.
TForm18::TForm18(QWidget* parent) : QWidget(parent) {
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(460, 380);
    PaintWindow(this, QColor(185, 209, 234));  // gradient active caption

    QFont big = font();
    big.setPointSize(12);

    Edit3 = new QLineEdit(this);
    Edit3->setGeometry(10, 8, 210, 28);
    Edit3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Edit3->setFont(big);
    Edit4 = new QLineEdit(this);
    Edit4->setGeometry(240, 8, 210, 28);
    Edit4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Edit4->setFont(big);

    // Keypads: 7 8 9 / 4 5 6 / 1 2 3 / 0 +/- , / Bersih, V   V
    const int w = 66, h = 32, gap = 6, top = 42;
    // Cells are 66 x 32 on a 72 x 38 pitch: col(240, 2) = 384, so the right keypad's last column
    // ends at 450, the right edge of Edit4 (240 + 210); row(4) = 194.
    auto col = [&](int left, int c) { return left + c * (w + gap); };
    auto row = [&](int r) { return top + r * (h + gap); };
    const int L = 10, R = 240;
    Button1 = makeButton(this, QStringLiteral("7"), col(L, 0), row(0), w, h);
    Button2 = makeButton(this, QStringLiteral("8"), col(L, 1), row(0), w, h);
    Button3 = makeButton(this, QStringLiteral("9"), col(L, 2), row(0), w, h);
    Button6 = makeButton(this, QStringLiteral("4"), col(L, 0), row(1), w, h);
    Button7 = makeButton(this, QStringLiteral("5"), col(L, 1), row(1), w, h);
    Button8 = makeButton(this, QStringLiteral("6"), col(L, 2), row(1), w, h);
    Button11 = makeButton(this, QStringLiteral("1"), col(L, 0), row(2), w, h);
    Button12 = makeButton(this, QStringLiteral("2"), col(L, 1), row(2), w, h);
    Button13 = makeButton(this, QStringLiteral("3"), col(L, 2), row(2), w, h);
    Button16 = makeButton(this, QStringLiteral("0"), col(L, 0), row(3), w, h);
    Button17 = makeButton(this, QStringLiteral("+/-"), col(L, 1), row(3), w, h);
    Button18 = makeButton(this, QStringLiteral(","), col(L, 2), row(3), w, h);
    // Bersih spans columns 0 and 1 (2 x 66 + 6 = 138 wide), ending one gap before column 2.
    Button28 = makeButton(this, QStringLiteral("Bersih"), col(L, 0), row(4), 2 * w + gap, h);
    Button31 = makeButton(this, QStringLiteral("V   V"), col(L, 2), row(4), w, h);

    Button4 = makeButton(this, QStringLiteral("7"), col(R, 0), row(0), w, h);
    Button5 = makeButton(this, QStringLiteral("8"), col(R, 1), row(0), w, h);
    Button9 = makeButton(this, QStringLiteral("9"), col(R, 2), row(0), w, h);
    Button10 = makeButton(this, QStringLiteral("4"), col(R, 0), row(1), w, h);
    Button14 = makeButton(this, QStringLiteral("5"), col(R, 1), row(1), w, h);
    Button15 = makeButton(this, QStringLiteral("6"), col(R, 2), row(1), w, h);
    Button19 = makeButton(this, QStringLiteral("1"), col(R, 0), row(2), w, h);
    Button20 = makeButton(this, QStringLiteral("2"), col(R, 1), row(2), w, h);
    Button21 = makeButton(this, QStringLiteral("3"), col(R, 2), row(2), w, h);
    Button22 = makeButton(this, QStringLiteral("0"), col(R, 0), row(3), w, h);
    Button23 = makeButton(this, QStringLiteral("+/-"), col(R, 1), row(3), w, h);
    Button30 = makeButton(this, QStringLiteral(","), col(R, 2), row(3), w, h);
    Button29 = makeButton(this, QStringLiteral("Bersih"), col(R, 0), row(4), 2 * w + gap, h);
    Button32 = makeButton(this, QStringLiteral("V   V"), col(R, 2), row(4), w, h);

    // Operations, between the keypads and the result
    const int opTop = row(5) + 4, opW = 102, opH = 34;
    // opTop is row(5) + 4 = 236; the four 102-wide buttons step by 114, so the last starts at 352.
    Button24 = makeButton(this, QStringLiteral("/"), 10, opTop, opW, opH);
    Button25 = makeButton(this, QStringLiteral("x"), 10 + (opW + 12), opTop, opW, opH);
    Button26 = makeButton(this, QStringLiteral("-"), 10 + 2 * (opW + 12), opTop, opW, opH);
    Button27 = makeButton(this, QStringLiteral("+"), 10 + 3 * (opW + 12), opTop, opW, opH);
    for (QPushButton* b : {Button24, Button25, Button26, Button27}) b->setFont(big);

    Edit5 = new QLineEdit(this);
    // Edit5 sits at y 278 and Label1 below it at 310; Edit5 stays editable, so text typed into it
    // also reaches the label.
    Edit5->setGeometry(10, opTop + opH + 8, 440, 26);
    Edit5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Label1 = new QLabel(QStringLiteral("0"), this);
    Label1->setGeometry(10, opTop + opH + 40, 440, 36);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A label paints its background only with autoFillBackground set; without it the red Window
    // colour would not show.
    Label1->setAutoFillBackground(true);
    QPalette red = Label1->palette();
    red.setColor(QPalette::Window, Qt::red);
    red.setColor(QPalette::WindowText, Qt::white);
    Label1->setPalette(red);
    QFont lf = font();
    lf.setPointSize(16);
    lf.setBold(true);
    Label1->setFont(lf);

    // Each connection takes the window as its context, so Qt drops it when the window is
    // destroyed.
    connect(Button1, &QPushButton::clicked, this, Guarded([this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, Guarded([this] { Button2Click(); }));
    connect(Button3, &QPushButton::clicked, this, Guarded([this] { Button3Click(); }));
    connect(Button6, &QPushButton::clicked, this, Guarded([this] { Button6Click(); }));
    connect(Button7, &QPushButton::clicked, this, Guarded([this] { Button7Click(); }));
    connect(Button8, &QPushButton::clicked, this, Guarded([this] { Button8Click(); }));
    connect(Button11, &QPushButton::clicked, this, Guarded([this] { Button11Click(); }));
    connect(Button12, &QPushButton::clicked, this, Guarded([this] { Button12Click(); }));
    connect(Button13, &QPushButton::clicked, this, Guarded([this] { Button13Click(); }));
    connect(Button16, &QPushButton::clicked, this, Guarded([this] { Button16Click(); }));
    connect(Button4, &QPushButton::clicked, this, Guarded([this] { Button4Click(); }));
    connect(Button5, &QPushButton::clicked, this, Guarded([this] { Button5Click(); }));
    connect(Button9, &QPushButton::clicked, this, Guarded([this] { Button9Click(); }));
    connect(Button10, &QPushButton::clicked, this, Guarded([this] { Button10Click(); }));
    connect(Button14, &QPushButton::clicked, this, Guarded([this] { Button14Click(); }));
    connect(Button15, &QPushButton::clicked, this, Guarded([this] { Button15Click(); }));
    connect(Button19, &QPushButton::clicked, this, Guarded([this] { Button19Click(); }));
    connect(Button20, &QPushButton::clicked, this, Guarded([this] { Button20Click(); }));
    connect(Button21, &QPushButton::clicked, this, Guarded([this] { Button21Click(); }));
    connect(Button22, &QPushButton::clicked, this, Guarded([this] { Button22Click(); }));
    connect(Button17, &QPushButton::clicked, this, Guarded([this] { Button17Click(); }));
    connect(Button23, &QPushButton::clicked, this, Guarded([this] { Button23Click(); }));
    connect(Button18, &QPushButton::clicked, this, Guarded([this] { Button18Click(); }));
    connect(Button30, &QPushButton::clicked, this, Guarded([this] { Button30Click(); }));
    connect(Button28, &QPushButton::clicked, this, Guarded([this] { Button28Click(); }));
    connect(Button29, &QPushButton::clicked, this, Guarded([this] { Button29Click(); }));
    connect(Button31, &QPushButton::clicked, this, Guarded([this] { Button31Click(); }));
    connect(Button32, &QPushButton::clicked, this, Guarded([this] { Button32Click(); }));
    connect(Button24, &QPushButton::clicked, this, Guarded([this] { Button24Click(); }));
    connect(Button25, &QPushButton::clicked, this, Guarded([this] { Button25Click(); }));
    connect(Button26, &QPushButton::clicked, this, Guarded([this] { Button26Click(); }));
    connect(Button27, &QPushButton::clicked, this, Guarded([this] { Button27Click(); }));
    // Only Edit3 and Edit5 react to text changes, and textChanged also fires on setText, so keypad
    // digits, a zero written back by operate and a copied result all pass Edit3Change, and every
    // result reaches the label.
    connect(Edit3, &QLineEdit::textChanged, this, Guarded([this] { Edit3Change(); }));
    connect(Edit5, &QLineEdit::textChanged, this, Guarded([this] { Edit5Change(); }));
    // Both operands' keys go through eventFilter before the field sees them.
    Edit3->installEventFilter(this);
    Edit4->installEventFilter(this);
    // A pasted operand is taken whole, as the number it is, or refused.
    for (QLineEdit* e : {Edit3, Edit4})
        InstallPasteFilter(e, [](const QLineEdit*, const QString& pasted) { return PastedNumber(pasted, false); });

    // Tab runs Edit3, Edit4, Edit5; the buttons take no focus, so they are not in the chain.
    setTabOrder(Edit3, Edit4);
    setTabOrder(Edit4, Edit5);
    FormCreate();
}

void TForm18::FormCreate() { setWindowTitle(QStringLiteral("Kalkulator")); }

void TForm18::showEvent(QShowEvent* event) {
    // Centres only on the first show; a window shown again keeps the place it had.
    if (!centred_) {
        centred_ = true;
        CentreOnScreen(this);
    }
    QWidget::showEvent(event);
}

// ---- Keypads ----------------------------------------------------------------

void TForm18::appendDigit(QLineEdit* edit, char digit) { edit->setText(edit->text() + QChar::fromLatin1(digit)); }

// Works on the text, not on a number: "" becomes "-", and "-" becomes "".
void TForm18::toggleSign(QLineEdit* edit) { edit->setText(CalcToggleSign(edit->text())); }

void TForm18::appendDecimal(QLineEdit* edit) { edit->setText(edit->text() + DecimalSeparator()); }

void TForm18::Button1Click() { appendDigit(Edit3, '7'); }
void TForm18::Button2Click() { appendDigit(Edit3, '8'); }
void TForm18::Button3Click() { appendDigit(Edit3, '9'); }
void TForm18::Button6Click() { appendDigit(Edit3, '4'); }
void TForm18::Button7Click() { appendDigit(Edit3, '5'); }
void TForm18::Button8Click() { appendDigit(Edit3, '6'); }
void TForm18::Button11Click() { appendDigit(Edit3, '1'); }
void TForm18::Button12Click() { appendDigit(Edit3, '2'); }
void TForm18::Button13Click() { appendDigit(Edit3, '3'); }
void TForm18::Button16Click() { appendDigit(Edit3, '0'); }
void TForm18::Button4Click() { appendDigit(Edit4, '7'); }
void TForm18::Button5Click() { appendDigit(Edit4, '8'); }
void TForm18::Button9Click() { appendDigit(Edit4, '9'); }
void TForm18::Button10Click() { appendDigit(Edit4, '4'); }
void TForm18::Button14Click() { appendDigit(Edit4, '5'); }
void TForm18::Button15Click() { appendDigit(Edit4, '6'); }
void TForm18::Button19Click() { appendDigit(Edit4, '1'); }
void TForm18::Button20Click() { appendDigit(Edit4, '2'); }
void TForm18::Button21Click() { appendDigit(Edit4, '3'); }
void TForm18::Button22Click() { appendDigit(Edit4, '0'); }
void TForm18::Button17Click() { toggleSign(Edit3); }
void TForm18::Button23Click() { toggleSign(Edit4); }
void TForm18::Button18Click() { appendDecimal(Edit3); }
void TForm18::Button30Click() { appendDecimal(Edit4); }
// Clearing fires Edit3Change with an empty text, which then becomes the last accepted text.
void TForm18::Button28Click() { Edit3->clear(); }
void TForm18::Button29Click() { Edit4->clear(); }
// An error text is copied as well; in Edit3 it is no number, so Edit3Change puts back the previous
// operand.
void TForm18::Button31Click() { Edit3->setText(Edit5->text()); }
void TForm18::Button32Click() { Edit4->setText(Edit5->text()); }

// ---- Operations -------------------------------------------------------------

void TForm18::operate(CalcOp op) {
    // Works on copies: CalcOperate may turn an empty operand into "0", and a field is rewritten
    // only when its text changed, so an untouched field fires no textChanged.
    QString a = Edit3->text();
    QString b = Edit4->text();
    const QString result = CalcOperate(a, b, op);
    if (a != Edit3->text()) Edit3->setText(a);
    if (b != Edit4->text()) Edit4->setText(b);
    // Setting Edit5 fires Edit5Change, which updates Label1.
    Edit5->setText(result);
}

void TForm18::Button24Click() { operate(CalcOp::Divide); }
void TForm18::Button25Click() { operate(CalcOp::Multiply); }
void TForm18::Button26Click() { operate(CalcOp::Subtract); }
void TForm18::Button27Click() { operate(CalcOp::Add); }

// ---- Change handlers --------------------------------------------------------

void TForm18::Edit3Change() {
    const QString t = Edit3->text();
    // An empty text or any text ParseNumber accepts is remembered as the last accepted one;
    // anything else is reverted.
    if (t.isEmpty() || ParseNumber(t)) {
        lastValidEdit3_ = t;
        return;
    }
    // This setText fires textChanged again; the restored text is accepted on that nested pass, so
    // the revert stops after one call, and the cursor then goes to the end.
    Edit3->setText(lastValidEdit3_);
    Edit3->setCursorPosition(static_cast<int>(lastValidEdit3_.size()));
}

void TForm18::Edit5Change() { Label1->setText(CalcResultLabel(Edit5->text())); }

// ---- Key filters (Edit3KeyPress, Edit4KeyPress) ---------------------------------

bool TForm18::operandKeyPress(QLineEdit* edit, QKeyEvent* key) {
    // Enter beeps and moves the focus to the other operand; the key is consumed, so the field
    // never sees it.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        QApplication::beep();
        (edit == Edit3 ? Edit4 : Edit3)->setFocus();
        return true;
    }
    const QString text = key->text();
    if (text.isEmpty()) return false;  // arrows, Home, End ...: not typed characters
    // The beep comes before any check, so every key that types a character beeps, whether accepted
    // or not.
    QApplication::beep();
    // A key counts as a control key only when all its characters are below 0x20 or are 0x7f, as
    // backspace, delete and Ctrl+letter give; those reach the field unfiltered.
    bool control = true;
    for (const QChar c : text)
        if (c.unicode() >= 0x20 && c.unicode() != 0x7f) control = false;
    if (control) return false;  // backspace, delete, shortcuts
    QString accepted;
    for (const QChar c : text) {
        // A null result drops the character; any other result is kept in its place.
        const QChar out = FilterNumberChar(c, false);
        if (!out.isNull()) accepted += out;
    }
    // When the filter kept every character unchanged, the field handles the key itself; otherwise
    // the kept characters are inserted here and the key consumed, so a key with nothing kept types
    // nothing.
    if (accepted == text) return false;
    if (!accepted.isEmpty()) edit->insert(accepted);
    return true;
}

bool TForm18::eventFilter(QObject* watched, QEvent* event) {
    // The window's own work runs guarded: no exception crosses Qt's frames.
    return RunGuardedResult([&]() -> bool {
        // Only key presses on the two operands are filtered; every other event goes on to the base
        // class.
        if (event->type() == QEvent::KeyPress && (watched == Edit3 || watched == Edit4))
            return operandKeyPress(static_cast<QLineEdit*>(watched), static_cast<QKeyEvent*>(event));
        return QWidget::eventFilter(watched, event);
    });
}
