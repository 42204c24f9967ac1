/*
 * Builds a fixed-layout tool window in which each calculation sits on a drawing of its shape. The
 * three area/perimeter tools share one pair of result fields, and the two triangle-side tools each
 * have their own. Each button handler reads its fields, stops with a message at the first empty,
 * unreadable or out-of-range value, then passes the numbers to calc_logic functions and writes the
 * formatted results. paintEvent draws the shapes behind the child fields at fixed window
 * coordinates, and the window centres itself on its first show.
 */
#include "tools/geometry_window.h"
#include "platform/application.h"

#include "core/messages.h"
#include "ui/numfield.h"
#include "core/numfmt.h"
#include "platform/dialogs.h"
#include "tools/calc_logic.h"
#include "tools/tools_windows.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPolygon>
#include <QPushButton>

TForm23* Form23 = nullptr;

namespace {

// Shapes (window coordinates)
const QRect RectShape(60, 50, 180, 110);
// These shapes, like RectShape, are fixed window coordinates and are never scaled, so after a
// resize the drawings and the fields keep their absolute positions.
const QRect CircleShape(315, 40, 130, 130);
const QPolygon HeronShape({QPoint(540, 170), QPoint(700, 170), QPoint(540, 50)});
const QPolygon CosinusShape({QPoint(60, 520), QPoint(340, 520), QPoint(140, 330)});
const QPolygon SinusShape({QPoint(520, 520), QPoint(860, 520), QPoint(640, 330)});

// Input field 24 pixels high, right-aligned for numbers, with a default width of 70.
QLineEdit* field(QWidget* parent, const QString& text, int x, int y, int w = 70) {
    auto* e = new QLineEdit(text, parent);
    e->setGeometry(x, y, w, 24);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
}

// Read-only result field 26 pixels high. An invalid colour, as passed for the two triangle-side
// results, keeps the default background instead of setting Base.
QLineEdit* result(QWidget* parent, int x, int y, int w, const QColor& colour) {
    auto* e = new QLineEdit(parent);
    e->setGeometry(x, y, w, 26);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (colour.isValid()) {
        QPalette p = e->palette();
        p.setColor(QPalette::Base, colour);
        e->setPalette(p);
    }
    return e;
}

// Callers drop the returned label; the parent owns it, and nothing touches it after construction.
QLabel* label(QWidget* parent, const QString& text, int x, int y, int w = 120) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(x, y, w, 20);
    return l;
}

QPushButton* button(QWidget* parent, const QString& text, int x, int y) {
    auto* b = new QPushButton(text, parent);
    b->setGeometry(x, y, 120, 28);
    return b;
}

}  // namespace

TForm23::TForm23(QWidget* parent) : QWidget(parent) {
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    setWindowTitle(QStringLiteral("Panjang, Luas dan Keliling"));
    resize(900, 610);

    // rectangle
    Edit1 = field(this, QString(), 20, 93);
    Edit2 = field(this, QString(), 115, 38);
    Button1 = button(this, QStringLiteral("Luas/Keliling"), 90, 176);
    // circle
    label(this, QStringLiteral("Diameter"), 350, 72, 70);
    Edit5 = field(this, QString(), 345, 93);
    Button2 = button(this, QStringLiteral("Luas/Keliling"), 320, 176);
    // triangle by its sides
    Edit9 = field(this, QStringLiteral("3"), 495, 98);
    label(this, QStringLiteral("C"), 480, 101, 12);
    Edit10 = field(this, QStringLiteral("5"), 622, 98);
    label(this, QStringLiteral("B"), 696, 101, 12);
    Edit11 = field(this, QStringLiteral("4"), 585, 158);
    label(this, QStringLiteral("A"), 660, 161, 12);
    Button4 = button(this, QStringLiteral("Luas/Keliling"), 560, 196);
    // shared results
    label(this, QStringLiteral("Luas"), 20, 243, 45);
    // Red and yellow mark the two results that Button1Click, Button2Click and Button4Click all
    // overwrite, so they only ever show the last area tool used.
    Edit3 = result(this, 70, 240, 220, QColor(Qt::red));
    label(this, QStringLiteral("Keliling"), 310, 243, 55);
    Edit4 = result(this, 370, 240, 220, QColor(Qt::yellow));
    // law of cosines
    Edit15 = field(this, QStringLiteral("3"), 40, 413);
    Edit17 = field(this, QStringLiteral("4"), 180, 508);
    Edit19 = field(this, QStringLiteral("90"), 88, 484, 50);
    label(this, QStringLiteral("Derajat (mak=180)"), 40, 534);
    Edit16 = result(this, 250, 412, 170, QColor());
    Button6 = button(this, QStringLiteral("Panjang sisi"), 140, 566);
    // law of sines
    Edit18 = field(this, QStringLiteral("5"), 755, 413);
    Edit21 = field(this, QStringLiteral("90"), 545, 484, 50);
    label(this, QStringLiteral("Derajat (mak=180)"), 500, 534);
    Edit22 = field(this, QStringLiteral("37"), 788, 484, 50);
    label(this, QStringLiteral("Derajat (mak=180)"), 750, 534);
    Edit20 = result(this, 445, 412, 170, QColor());
    Button7 = button(this, QStringLiteral("Panjang sisi"), 630, 566);

    connect(Button1, &QPushButton::clicked, this, Guarded([this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, Guarded([this] { Button2Click(); }));
    connect(Button4, &QPushButton::clicked, this, Guarded([this] { Button4Click(); }));
    connect(Button6, &QPushButton::clicked, this, Guarded([this] { Button6Click(); }));
    connect(Button7, &QPushButton::clicked, this, Guarded([this] { Button7Click(); }));

    // Edit2KeyPress: digits and the decimal separator only; Enter does nothing.
    for (QLineEdit* e : {Edit1, Edit2, Edit5, Edit9, Edit10, Edit11, Edit15, Edit16, Edit17, Edit18,
                         Edit19, Edit20, Edit21, Edit22})
        InstallNumberFilter(e, false, [] {});
}

// Edit1 is read before Edit2, so its message comes first. If either side fails to read, the click
// ends and the shared results stay as they were.
void TForm23::Button1Click() {
    const auto a = ReadNumberField(this, Edit1);
    if (!a) return;
    const auto b = ReadNumberField(this, Edit2);
    if (!b) return;
    const LuasKeliling r = PersegiPanjang(static_cast<double>(*a), static_cast<double>(*b));
    Edit3->setText(GeometriText15(r.luas));
    Edit4->setText(GeometriText15(r.keliling));
}

// Only the diameter is read. Area and circumference go through different formatting helpers, the
// reverse of the pairing Button4Click uses.
void TForm23::Button2Click() {
    const auto d = ReadNumberField(this, Edit5);
    if (!d) return;
    const LuasKeliling r = Lingkaran(static_cast<double>(*d));
    Edit3->setText(GeometriText15(r.luas));
    Edit4->setText(GeometriText18(r.keliling));
}

// Unlike the other handlers, this one parses the three sides without ReadNumberField and shows a
// single message if any of them is empty or unreadable. It shows a second message when
// SegitigaHeron returns no value because the sides form no triangle.
void TForm23::Button4Click() {
    const auto a = ParseNumberExtended(Edit9->text());
    const auto b = ParseNumberExtended(Edit10->text());
    const auto c = ParseNumberExtended(Edit11->text());
    if (!a || !b || !c) {
        Dialogs::message(SegitigaSisiKosongMsg(), this);
        return;
    }
    const auto r = SegitigaHeron(*a, *b, *c);
    if (!r) {
        Dialogs::message(SegitigaSalahMsg(), this);
        return;
    }
    Edit3->setText(GeometriText18(r->luas));
    Edit4->setText(GeometriText15(r->keliling));
}

// The old result is cleared first, so any early return leaves Edit16 empty rather than showing a
// value from earlier inputs. The angle is read and checked before the sides: over 180 puts the
// focus back on it, while exactly 180 passes.
void TForm23::Button6Click() {
    Edit16->clear();
    if (Edit15->text().isEmpty() || Edit17->text().isEmpty() || Edit19->text().isEmpty()) {
        ShowEmptyFieldMsg(this);
        return;
    }
    const auto gamma = ReadNumberField(this, Edit19);
    if (!gamma) return;
    if (*gamma > 180) {
        Dialogs::message(SudutMaksimumMsg(), this);
        Edit19->setFocus();
        return;
    }
    const auto a = ReadNumberField(this, Edit15);
    if (!a) return;
    const auto b = ReadNumberField(this, Edit17);
    if (!b) return;
    Edit16->setText(GeometriText18(SisiCosinus(*a, *b, *gamma)));
}

// The checks run in order: both angles must be present and readable, each must be at most 180, and
// their sum must be at most 180. For example, 90 and 90 passes but 100 and 90 does not. Only after
// that is the side read, and as in Button6Click the result is cleared first.
void TForm23::Button7Click() {
    Edit20->clear();
    if (Edit21->text().isEmpty() || Edit22->text().isEmpty() || Edit18->text().isEmpty()) {
        ShowEmptyFieldMsg(this);
        return;
    }
    const auto alpha = ReadNumberField(this, Edit21);
    if (!alpha) return;
    if (*alpha > 180) {
        Dialogs::message(SudutMaksimumMsg(), this);
        Edit21->setFocus();
        return;
    }
    const auto beta = ReadNumberField(this, Edit22);
    if (!beta) return;
    if (*beta > 180) {
        Dialogs::message(SudutMaksimumMsg(), this);
        Edit22->setFocus();
        return;
    }
    if (*alpha + *beta > 180) {
        Dialogs::message(JumlahSudutMsg(), this);
        return;
    }
    const auto a = ReadNumberField(this, Edit18);
    if (!a) return;
    const auto side = SisiSinus(*a, *alpha, *beta);
    if (!side) {
        // an angle of 0 opposite the given side makes no triangle
        ShowNotNumberMsg(this);
        Edit21->setFocus();
        return;
    }
    Edit20->setText(GeometriText18(*side));
}

// The base paint runs first, and the shapes are then drawn on the window itself, so the child
// fields placed over them stay on top. All shapes share the navy 2-pixel outline and differ only
// in fill.
void TForm23::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 128), 2));
    p.setBrush(QColor(200, 230, 255));
    p.drawRect(RectShape);
    p.setBrush(QColor(255, 235, 200));
    p.drawEllipse(CircleShape);
    // the diameter
    p.drawLine(CircleShape.left(), CircleShape.center().y(), CircleShape.right(), CircleShape.center().y());
    p.setBrush(QColor(220, 255, 220));
    p.drawPolygon(HeronShape);
    p.setBrush(QColor(255, 220, 240));
    p.drawPolygon(CosinusShape);
    p.setBrush(QColor(240, 240, 200));
    p.drawPolygon(SinusShape);
}

// Centres on the first show only, so a window the user has moved keeps its place when shown again.
void TForm23::showEvent(QShowEvent* event) {
    if (!centred_) {
        centred_ = true;
        CentreOnScreen(this);
    }
    QWidget::showEvent(event);
}
