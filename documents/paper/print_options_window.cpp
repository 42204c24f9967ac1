/*
 * Runs the report options window: a white 600 x 130 panel showing the letterhead picture, a choice
 * between printing with or without the letterhead, a button to pick a letterhead file and a Print
 * button. A picked picture is shown in the panel, and a ".jpg" file is also copied into the
 * working folder under the first company's letterhead name, where ReadKopPicture finds it the next
 * time the window opens. The constructor installs KopPanelSource, so a printed letterhead is the
 * panel rendered as it stands. OpenRabPrintOptions creates the one window lazily and disables its
 * opener until FormClose enables it again.
 */
#include "documents/paper/print_options_window.h"
#include "platform/application.h"
#include "platform/file_errors.h"

#include "estimate/main_window.h"
#include "core/globals.h"
#include "documents/paper/print_frame.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/jpeg.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

// Called by the Print button once PrintWithKop and ViewMode are set; while it is unset, Print only
// sets those two globals.
std::function<void()> PrintRabDocumentsHook;
// The single window, created on first use by CreateForm6 and not deleted here.
TForm6* Form6 = nullptr;

namespace {

// The panel's size in pixels, which is also the size of the picture PaintPanel returns.
constexpr int kPanelWidth = 600;
constexpr int kPanelHeight = 130;

// The letterhead file is named after the first company record; with no records the empty text
// gives KopPicturePath an empty path, so loading and copying both fail.
QString FirstCompanyText() { return PerusahaanRec.empty() ? QString() : PerusahaanRec.front().Uraian; }

// Form for std::filesystem: native separators as a wide string on Windows, and the file system's
// byte encoding elsewhere.
std::filesystem::path NativePath(const QString& path) {
#ifdef Q_OS_WIN
    return std::filesystem::path(QDir::toNativeSeparators(path).toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

// The suffix is compared without case, so "Kop.JPEG" counts as a JPEG name.
bool IsJpegName(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg") || suffix == QLatin1String("jpe");
}

}  // namespace

QString KopPickHintText() {
    return QStringLiteral("Cari file Kop Surat yang berformat .jpg, sehingga dapat tersimpan di folder kerja (") +
           QDir::toNativeSeparators(QDir::currentPath()) + QStringLiteral(").");
}

// JPEG names are tried with ReadJpeg first; a failure discards its image but keeps its reason, and
// QImageReader then retries with EXIF orientation applied. On failure `out` is left untouched.
bool LoadPictureFile(const QString& path, QImage* out, QString* error) {
    QImage image;
    QString why;
    if (IsJpegName(path)) {
        if (!ReadJpeg(path, &image, &why)) image = QImage();
    }
    if (image.isNull()) {
        QImageReader reader(path);
        reader.setAutoTransform(true);
        image = reader.read();
        if (image.isNull() && why.isEmpty()) why = FileErrorText(path, reader.errorString(), FileAccess::Read);
    }
    if (image.isNull()) {
        if (error) *error = QStringLiteral("Gambar tidak dapat dibaca: ") + path + QStringLiteral(" (") + why +
                            QStringLiteral(")");
        return false;
    }
    *out = image;
    return true;
}

// Reads the whole source into memory and writes it as the letterhead file. An empty company text
// is refused before any file is touched.
bool CopyKopPicture(const QString& source, const QString& companyText, QString* error) {
    auto fail = [error](const QString& text) {
        if (error) *error = text;
        return false;
    };
    const QString target = KopPicturePath(companyText);
    if (target.isEmpty())
        return fail(QStringLiteral("Nama Perusahaan/Instansi belum diisi, gambar kop surat tidak dapat disimpan. "
                                   "Isi dulu data perusahaan (Data_RAB > Revisi Proyek)."));

    const QFileInfo from(source);
    const QFileInfo to(target);
    // The chosen file already is the letterhead copy: nothing to do.
    if (to.exists() && from.exists() && from.canonicalFilePath() == to.canonicalFilePath()) return true;

    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("File kop surat tidak dapat dibaca: ") + source + QStringLiteral(" (") +
                    FileErrorText(in, FileAccess::Read) + QStringLiteral(")"));
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return fail(QStringLiteral("File kop surat tidak dapat dibaca: ") + source + QStringLiteral(" (") +
                    FileErrorText(in, FileAccess::Read) + QStringLiteral(")"));
    in.close();

    // Written beside the target and then renamed over it: the rename
    // replaces the directory entry itself, in one step.
    QTemporaryFile temp(QDir(to.absolutePath()).filePath(QStringLiteral("kop_XXXXXX.tmp")));
    const QString writeError = QStringLiteral("File kop surat tidak dapat disimpan: ") + target;
    // Reads temp's error text at the moment of the call, so it reports whichever step failed.
    auto writeCause = [&] {
        return QStringLiteral(" (") + FileErrorText(target, temp.errorString(), FileAccess::Write) +
               QStringLiteral(")");
    };
    if (!temp.open()) return fail(writeError + writeCause());
    // A short write or a failed flush is a failure; the early return leaves temp to remove its own
    // file.
    if (temp.write(bytes) != bytes.size() || !temp.flush())
        return fail(writeError + writeCause());
    temp.close();
    // Widens the temporary file's owner-only mode before the rename, so the letterhead copy is
    // readable by group and others.
    temp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                        QFileDevice::ReadOther);
    std::error_code ec;
    std::filesystem::rename(NativePath(temp.fileName()), NativePath(target), ec);
    if (ec) return fail(writeError + QStringLiteral(" (") + QString::fromStdString(ec.message()) + QStringLiteral(")"));
    temp.setAutoRemove(false);  // the temporary name no longer exists
    return true;
}

// True once the picture is shown, even when the copy failed and only its message appeared. Only a
// ".jpg" suffix is copied: a ".jpeg" or ".jpe" file is shown for now but not stored.
bool PickKopPicture(QWidget* window, QLabel* picture, QLabel* pathLabel) {
    Dialogs::message(KopPickHintText(), window);
    const QString path = Dialogs::openPicture(QStringLiteral("Pilih gambar Kop Surat"), window);
    if (path.isEmpty()) return false;

    QImage image;
    QString error;
    if (!LoadPictureFile(path, &image, &error)) {
        Dialogs::message(error, window);
        return false;
    }
    if (picture) picture->setPixmap(QPixmap::fromImage(image));
    if (pathLabel) pathLabel->setText(path);

    if (path.right(4).toLower() == QLatin1String(".jpg")) {
        if (!CopyKopPicture(path, FirstCompanyText(), &error)) Dialogs::message(error, window);
    }
    return true;
}

// Scales the pixmap into the label with its proportions kept (FitPictureRect). An empty label
// paints nothing, so the panel's white shows.
void KopPictureLabel::paintEvent(QPaintEvent*) {
    const QPixmap picture = pixmap();
    if (picture.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawPixmap(FitPictureRect(picture.size(), rect()), picture);
}

// ---- The window ---------------------------------------------------------------------------

TForm6::TForm6(QWidget* mainWindow) : QWidget(nullptr), MainWindow(mainWindow) {
    // A parentless top-level window that stays above the others.
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    setMaximumSize(640, 300);
    resize(640, 250);

    Panel1 = new QFrame(this);
    Panel1->setGeometry(20, 16, kPanelWidth, kPanelHeight);
    Panel1->setAutoFillBackground(true);
    QPalette white = Panel1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel1->setPalette(white);

    Image2 = new KopPictureLabel(Panel1);
    Image2->setGeometry(0, 0, kPanelWidth, kPanelHeight);

    RadioButton1 = new QRadioButton(QStringLiteral("Cetak dengan Kop "), this);
    RadioButton1->setGeometry(20, 160, 200, 26);
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("Cetak Tanpa Kop "), this);
    RadioButton2->setGeometry(20, 190, 200, 26);

    Button2 = new QPushButton(QStringLiteral("Cari File Kop Surat"), this);
    Button2->setGeometry(240, 160, 180, 32);
    Button1 = new QPushButton(QStringLiteral("Cetak"), this);
    Button1->setGeometry(440, 160, 180, 32);

    // Hidden: PickKopPicture writes the chosen path into it, but it is not displayed.
    Label8 = new QLabel(this);
    Label8->setGeometry(240, 200, 380, 20);
    Label8->setVisible(false);

    connect(Button1, &QPushButton::clicked, this, Guarded([this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, Guarded([this] { Button2Click(); }));

    // The printed letterhead is this panel as it stands.
    QPointer<TForm6> self(this);
    // The QPointer makes the source return a null picture once this window is destroyed, instead
    // of reaching a deleted widget.
    KopPanelSource = [self]() -> QImage { return self ? self->PaintPanel() : QImage(); };

    FormCreate();
}

void TForm6::FormCreate() { setWindowTitle(AppTitle); }

// Undoes the disabling done by OpenRabPrintOptions.
void TForm6::FormClose() {
    if (QWidget* main = OpenerOrMainWindow(MainWindow)) main->setEnabled(true);
}

void TForm6::closeEvent(QCloseEvent* event) {
    RunGuarded([this] { FormClose(); });
    QWidget::closeEvent(event);
}

// ViewMode 10 makes PrintKop and PrintClosingBlock use the panel picture and the company signature
// block.
void TForm6::Button1Click() {
    PrintWithKop = RadioButton1->isChecked() ? 1 : 0;
    ViewMode = 10;
    if (PrintRabDocumentsHook) PrintRabDocumentsHook();
}

void TForm6::Button2Click() { PickKopPicture(this, Image2, Label8); }

// On failure the picture already shown stays in place.
bool TForm6::LoadKopPicture() {
    QImage image;
    if (!ReadKopPicture(FirstCompanyText(), &image)) return false;
    SetKopImage(image);
    return true;
}

void TForm6::SetKopImage(const QImage& image) {
    if (image.isNull())
        Image2->clear();
    else
        Image2->setPixmap(QPixmap::fromImage(image));
}

// Filled white first, so anything the panel leaves unpainted prints as white.
QImage TForm6::PaintPanel() const {
    QImage image(Panel1->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    Panel1->render(&image);
    return image;
}

void CreateForm6() {
    if (!Form6) Form6 = new TForm6(Form1);
}

// A null `mainWindow` keeps the earlier opener. Each opening reloads the stored letterhead, and
// disabling the opener keeps input in this window until it closes.
void OpenRabPrintOptions(QWidget* mainWindow) {
    CreateForm6();
    if (mainWindow) Form6->MainWindow = mainWindow;
    Form6->LoadKopPicture();
    if (Form6->MainWindow) Form6->MainWindow->setEnabled(false);
    Form6->show();
    Form6->raise();
    Form6->activateWindow();
}
