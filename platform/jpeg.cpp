/*
 * Writes and reads JPEG files through libjpeg, with the library's errors turned into longjmp
 * returns instead of a process exit. Writing checks every picture and opens every target through
 * SafeSave before encoding any. It then encodes each picture band by band: the caller's band
 * function draws rows, they are converted to the library's pixel layout and fed scanline by
 * scanline into a buffered destination that writes to the SafeSave device, syncing every few
 * megabytes and reporting progress. Files are committed only after all have been finished. Reading
 * loads the whole file into memory and decodes it to RGB888, converting CMYK by hand.
 */
#include "platform/jpeg.h"
#include "platform/safe_save.h"
#include "platform/file_errors.h"

#include <QFile>
#include <QPainter>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <algorithm>
#include <new>
#include <vector>

// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>
#include <jerror.h>

namespace {

// Library errors jump back to the routine that started the work; nothing
// is printed and the process never exits.
struct ErrorMgr {
    // Must stay the first member: the library hands back a pointer to it, which OnErrorExit casts
    // back to the whole ErrorMgr.
    jpeg_error_mgr pub;
    // Set by the setjmp in EncodeBands or Decode before any library call that can fail.
    std::jmp_buf jump;
    // The text shown to the user after a failed run; InstallErrorMgr empties it.
    char message[JMSG_LENGTH_MAX];
};

// Reports a failure found by this code through the same jump the library uses, so the setjmp
// branch handles both alike.
[[noreturn]] void Fail(ErrorMgr* err, const char* text) {
    std::snprintf(err->message, sizeof err->message, "%s", text);
    std::longjmp(err->jump, 1);
}

extern "C" void OnErrorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorMgr*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    // Never returns to the library: the setjmp call returns 1 and its branch cleans up.
    std::longjmp(err->jump, 1);
}

// Keeps the library from printing anything.
extern "C" void OnOutputMessage(j_common_ptr) {}

// Warnings that mean lost picture data count as errors; the harmless ones
// (extra bytes between segments and the like) are ignored.
extern "C" void OnEmitMessage(j_common_ptr cinfo, int level) {
    // Only warnings (level -1) are looked at; trace messages come with level 0 and above.
    if (level >= 0) return;
    const int code = cinfo->err->msg_code;
    if (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER || code == JWRN_MUST_RESYNC ||
        code == JWRN_BOGUS_PROGRESSION) {
        OnErrorExit(cinfo);
    }
    // Any other warning is only counted, and the work goes on.
    cinfo->err->num_warnings++;
}

void InstallErrorMgr(ErrorMgr* err) {
    // Starts from the library's defaults and then replaces the three handlers.
    jpeg_std_error(&err->pub);
    err->pub.error_exit = OnErrorExit;
    err->pub.output_message = OnOutputMessage;
    err->pub.emit_message = OnEmitMessage;
    err->message[0] = '\0';
}

// ---- encoding band by band into a file ------------------------------------------------

struct DeviceDest {
    // First member, so the library's dest pointer can be cast back to DeviceDest.
    jpeg_destination_mgr pub;
    ErrorMgr* err = nullptr;
    QIODevice* out = nullptr;
    // 256 KB held inline; the BandEncoder that holds it is allocated on the heap.
    JOCTET buffer[256 * 1024];
};

// A short write becomes a library-style failure with the text "write error", which
// WriteJpegPictures tells apart from encoding errors.
void WriteChecked(DeviceDest* dest, size_t n) {
    if (n > 0 && dest->out->write(reinterpret_cast<const char*>(dest->buffer), qint64(n)) != qint64(n))
        Fail(dest->err, "write error");
}

extern "C" void DeviceDestInit(j_compress_ptr cinfo) {
    auto* dest = reinterpret_cast<DeviceDest*>(cinfo->dest);
    dest->pub.next_output_byte = dest->buffer;
    dest->pub.free_in_buffer = sizeof dest->buffer;
}

// Called when the buffer is full: writes all of it and starts over; TRUE tells the library that
// the space is free again.
extern "C" boolean DeviceDestEmpty(j_compress_ptr cinfo) {
    auto* dest = reinterpret_cast<DeviceDest*>(cinfo->dest);
    WriteChecked(dest, sizeof dest->buffer);
    dest->pub.next_output_byte = dest->buffer;
    dest->pub.free_in_buffer = sizeof dest->buffer;
    return TRUE;
}

extern "C" void DeviceDestTerm(j_compress_ptr cinfo) {
    auto* dest = reinterpret_cast<DeviceDest*>(cinfo->dest);
    // At the end of compression, writes only the filled part of the buffer.
    WriteChecked(dest, sizeof dest->buffer - dest->pub.free_in_buffer);
}

struct BandEncoder {
    jpeg_compress_struct cinfo;
    ErrorMgr err;
    DeviceDest dest;
    QImage band;  // kept here: the library's error jump must not skip a destructor
    // Whether jpeg_create_compress has run, so that cleanup destroys the library state only when
    // it exists, and only once.
    bool created = false;
};

// The pixel layout the library reads a band in: 32-bit pixels of Qt are
// B, G, R, X bytes on little-endian machines, which libjpeg-turbo takes as
// they are; anything else is converted to RGB888 first.
#if defined(JCS_EXTENSIONS) && Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr bool kDirect32 = true;
#else
constexpr bool kDirect32 = false;
#endif

// What is written is put on the disk every few megabytes, between bands:
// the commit of a picture of tens of megabytes then waits for little.
constexpr qint64 kSyncBytes = qint64(4) << 20;

// How far the pictures of one save have come, in pixels, and the file
// being written.
struct Progress {
    // Points at the caller's callback, which may be empty; tell() checks before calling it.
    const std::function<void(double)>* step = nullptr;
    // total is the pixel count of all pictures, kept at least 1 so the division never uses zero.
    // done counts the pixels of finished bands.
    double total = 1, done = 0;
    SafeSave* file = nullptr;
    // Device position at the last sync; reset to 0 for each file.
    qint64 synced = 0;
    // Reports done plus part of a band, capped at 1. For example, with total 1000 and done 400, a
    // drawn 200-pixel band reports (400+100)/1000 = 0.5.
    void tell(double pixels) const {
        if (*step) (*step)(std::min(1.0, (done + pixels) / total));
    }
    // False when the file refused it.
    bool sync() {
        // Syncs only once at least kSyncBytes (4 MB) have been written since the last sync;
        // without a file it always succeeds.
        if (!file || file->device()->pos() - synced < kSyncBytes) return true;
        synced = file->device()->pos();
        return file->syncSoFar();
    }
};

// The library's state is dropped when an exception (a stopped run) leaves
// the encoding between two bands; its error jump never crosses C++ frames.
void DestroyEncoder(BandEncoder* e) {
    if (e->created) jpeg_destroy_compress(&e->cinfo);
    e->created = false;
    e->band = QImage();
}

// Encodes one picture into out. It returns false after a library or Fail() error, with the text in
// e->err.message. Exceptions from the band or progress callbacks are rethrown after the library
// state is dropped.
bool EncodeBands(BandEncoder* e, const TJpegPicture& pic, int quality, int dpi, QIODevice* out, Progress& progress) {
    InstallErrorMgr(&e->err);
    e->cinfo.err = &e->err.pub;
    // The jump target: every error below lands here, and the library state is dropped before false
    // is returned.
    if (setjmp(e->err.jump)) {
        DestroyEncoder(e);
        return false;
    }
    jpeg_create_compress(&e->cinfo);
    e->created = true;
    e->dest.err = &e->err;
    e->dest.out = out;
    e->dest.pub.init_destination = DeviceDestInit;
    e->dest.pub.empty_output_buffer = DeviceDestEmpty;
    e->dest.pub.term_destination = DeviceDestTerm;
    e->cinfo.dest = &e->dest.pub;

    e->cinfo.image_width = JDIMENSION(pic.width);
    e->cinfo.image_height = JDIMENSION(pic.height);
    // 4 components for 32-bit BGRX pixels and 3 for RGB888, matching the conversion below.
    e->cinfo.input_components = kDirect32 ? 4 : 3;
#if defined(JCS_EXTENSIONS) && Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    e->cinfo.in_color_space = JCS_EXT_BGRX;
#else
    e->cinfo.in_color_space = JCS_RGB;
#endif
    // The defaults depend on in_color_space, so it is set first; quality and density then override
    // them.
    jpeg_set_defaults(&e->cinfo);
    jpeg_set_quality(&e->cinfo, quality, TRUE);
    if (dpi > 0) {
        // Density unit 1 means dots per inch in JFIF.
        e->cinfo.density_unit = 1;
        e->cinfo.X_density = UINT16(dpi);
        e->cinfo.Y_density = UINT16(dpi);
    }
    jpeg_start_compress(&e->cinfo, TRUE);
    // A bandRows of 0 or less still moves on one row at a time.
    const int bandRows = qMax(1, pic.bandRows);
    for (int top = 0; top < pic.height; top += bandRows) {
        // The last band may be shorter: a height of 1000 with 300-row bands gives 300, 300, 300
        // and 100 rows.
        const int rows = qMin(bandRows, pic.height - top);
        const double pixels = double(rows) * pic.width;
        // No jump will clean up after a C++ exception, so the library state is dropped here before
        // the band function's exception leaves.
        try {
            e->band = pic.band(top, rows);
            // Half of the band's pixels count once it is drawn, and the other half once it is
            // encoded below.
            progress.tell(pixels / 2);  // drawn
        } catch (...) {
            DestroyEncoder(e);
            throw;
        }
        // A band taller than asked is accepted; only its first rows are used.
        if (e->band.isNull() || e->band.width() != pic.width || e->band.height() < rows)
            Fail(&e->err, "picture band missing or of the wrong size");
        const QImage::Format want = kDirect32 ? QImage::Format_RGB32 : QImage::Format_RGB888;
        // Converted only when the format differs; a failed conversion gives a null image.
        if (e->band.format() != want) e->band = e->band.convertToFormat(want);
        if (e->band.isNull()) Fail(&e->err, "out of memory");
        for (int r = 0; r < rows; ++r) {
            JSAMPROW row = const_cast<JSAMPROW>(e->band.constScanLine(r));
            jpeg_write_scanlines(&e->cinfo, &row, 1);
        }
        progress.done += pixels;
        // A refused sync is reported as "write error", so the user gets the file's failure text.
        if (!progress.sync()) Fail(&e->err, "write error");
        try {
            progress.tell(0);  // encoded
        } catch (...) {
            DestroyEncoder(e);
            throw;
        }
    }
    e->band = QImage();
    // Flushes the rest through DeviceDestTerm; a failed write there also jumps to the setjmp
    // branch.
    jpeg_finish_compress(&e->cinfo);
    jpeg_destroy_compress(&e->cinfo);
    e->created = false;
    return true;
}

// ---- decoding from memory ----------------------------------------------------------

// Largest picture accepted, in pixels: a letterhead is far smaller; a
// forged header must not make the program allocate gigabytes.
constexpr qint64 kMaxPixels = qint64(12000) * 12000;

struct Decoder {
    jpeg_decompress_struct cinfo;
    ErrorMgr err;
    QImage image;
    // Row buffer of 4 bytes per pixel, used only for CMYK input.
    std::vector<JSAMPLE> cmykRow;
    bool created = false;
};

// Decodes data into d->image as RGB888, or returns false with the reason in d->err.message.
bool Decode(Decoder* d, const QByteArray& data) {
    InstallErrorMgr(&d->err);
    d->cinfo.err = &d->err.pub;
    if (setjmp(d->err.jump)) {
        if (d->created) jpeg_destroy_decompress(&d->cinfo);
        d->created = false;
        return false;
    }
    jpeg_create_decompress(&d->cinfo);
    d->created = true;
    // The library reads straight from data, which stays alive in the caller until decoding ends.
    jpeg_mem_src(&d->cinfo, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&d->cinfo, TRUE);
    // The size is checked before any pixel memory is allocated: 12000 by 12001 pixels is refused.
    if (d->cinfo.image_width == 0 || d->cinfo.image_height == 0 ||
        qint64(d->cinfo.image_width) * qint64(d->cinfo.image_height) > kMaxPixels)
        Fail(&d->err, "picture size not supported");
    // The library decodes YCCK to CMYK, so both go through the manual conversion below.
    const bool cmyk = d->cinfo.jpeg_color_space == JCS_CMYK || d->cinfo.jpeg_color_space == JCS_YCCK;
    d->cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&d->cinfo);
    // Sizes come from output_width and output_height, which are set by jpeg_start_decompress. RGB
    // rows are decoded straight into the image's lines.
    d->image = QImage(int(d->cinfo.output_width), int(d->cinfo.output_height), QImage::Format_RGB888);
    if (d->image.isNull()) Fail(&d->err, "out of memory");
    if (cmyk) d->cmykRow.resize(size_t(d->cinfo.output_width) * 4);
    // Adobe writes CMYK inverted (0 = full ink).
    const bool inverted = d->cinfo.saw_Adobe_marker;
    while (d->cinfo.output_scanline < d->cinfo.output_height) {
        uchar* dst = d->image.scanLine(int(d->cinfo.output_scanline));
        if (!cmyk) {
            JSAMPROW row = dst;
            jpeg_read_scanlines(&d->cinfo, &row, 1);
            continue;
        }
        JSAMPROW row = d->cmykRow.data();
        jpeg_read_scanlines(&d->cinfo, &row, 1);
        for (JDIMENSION x = 0; x < d->cinfo.output_width; ++x) {
            int c = d->cmykRow[x * 4], m = d->cmykRow[x * 4 + 1], y = d->cmykRow[x * 4 + 2],
                k = d->cmykRow[x * 4 + 3];
            // Without the Adobe marker the values are taken as ink amounts and flipped, so in both
            // cases 255 ends up meaning no ink.
            if (!inverted) {
                c = 255 - c; m = 255 - m; y = 255 - y; k = 255 - k;
            }
            // Each channel is scaled by the black value: c = 200 with k = 128 gives 200*128/255 =
            // 100.
            dst[x * 3] = uchar(c * k / 255);
            dst[x * 3 + 1] = uchar(m * k / 255);
            dst[x * 3 + 2] = uchar(y * k / 255);
        }
    }
    jpeg_finish_decompress(&d->cinfo);
    jpeg_destroy_decompress(&d->cinfo);
    d->created = false;
    return true;
}

void SetError(QString* error, const QString& text) {
    if (error) *error = text;
}

}  // namespace

// Flattens the image to RGB888 and hands it to WriteJpegBands as a single band covering all rows.
bool WriteJpeg(const QImage& image, const QString& path, int quality, QString* error) {
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) {
        SetError(error, QStringLiteral("Gambar kosong tidak dapat disimpan sebagai JPEG."));
        return false;
    }
    // JPEG stores each dimension in 16 bits; larger sizes are refused before any work begins.
    if (image.width() > 65500 || image.height() > 65500) {
        SetError(error, QStringLiteral("Gambar terlalu besar untuk berkas JPEG."));
        return false;
    }
    QImage rgb;
    // Transparent pixels are painted over white, because JPEG has no alpha.
    if (image.hasAlphaChannel()) {
        rgb = QImage(image.size(), QImage::Format_RGB888);
        rgb.fill(Qt::white);
        QPainter p(&rgb);
        p.drawImage(0, 0, image);
    } else {
        rgb = image.convertToFormat(QImage::Format_RGB888);
    }
    if (rgb.isNull()) {
        SetError(error, QStringLiteral("Memori tidak cukup untuk menyimpan gambar."));
        return false;
    }

    // Dots per meter to dots per inch, rounded: 3780 gives 96. A value of 0 leaves the library's
    // density defaults.
    const int dpi = image.dotsPerMeterX() > 0 ? int(image.dotsPerMeterX() * 0.0254 + 0.5) : 0;
    // The band lambda returns the whole image whatever it is asked; since bandRows equals the
    // height, it is called once, with top 0.
    return WriteJpegBands(rgb.width(), rgb.height(), rgb.height(), [&rgb](int, int) { return rgb; }, path, quality,
                          dpi, error);
}

bool WriteJpegBands(int width, int height, int bandRows, const std::function<QImage(int top, int rows)>& band,
                    const QString& path, int quality, int dpi, QString* error) {
    // One picture, with no progress callback.
    return WriteJpegPictures({TJpegPicture{path, width, height, bandRows, band}}, quality, dpi, error);
}

bool WriteJpegPictures(const std::vector<TJpegPicture>& pictures, int quality, int dpi, QString* error,
                       const std::function<void(double done)>& step) {
    // Every picture's size first: a save refused for one picture touches no file.
    double total = 0;
    for (const TJpegPicture& pic : pictures) {
        // A picture without a band function counts as empty.
        if (pic.width <= 0 || pic.height <= 0 || !pic.band) {
            SetError(error, QStringLiteral("Gambar kosong tidak dapat disimpan sebagai JPEG."));
            return false;
        }
        if (pic.width > 65500 || pic.height > 65500) {
            SetError(error, QStringLiteral("Gambar terlalu besar untuk berkas JPEG."));
            return false;
        }
        total += double(pic.width) * pic.height;
    }
    auto what = [](const QString& path) { return QStringLiteral("Berkas \"%1\" tidak dapat ditulis").arg(path); };
    // Every file opened beside its old one before any is written.
    std::vector<std::unique_ptr<SafeSave>> files;
    // Opening stops at the first failure, before anything has been encoded.
    for (const TJpegPicture& pic : pictures) {
        files.push_back(std::make_unique<SafeSave>(pic.path));
        if (!files.back()->open()) {
            SetError(error, files.back()->failureText(what(pic.path)));
            return false;
        }
    }
    // Progress spans all pictures: done carries on from one picture to the next.
    Progress progress{&step, std::max(total, 1.0), 0};
    // One encoder is reused for every picture; it lives on the heap together with its 256 KB
    // output buffer.
    auto encoder = std::make_unique<BandEncoder>();
    for (size_t i = 0; i < pictures.size(); ++i) {
        SafeSave& file = *files[i];
        progress.file = &file;
        progress.synced = 0;
        // Quality outside 1..100 is clamped: 0 becomes 1 and 120 becomes 100.
        if (!EncodeBands(encoder.get(), pictures[i], qBound(1, quality, 100), dpi, file.device(), progress)) {
            // The library's or Fail()'s text, taken from the shared encoder.
            const QString why = QString::fromLocal8Bit(encoder->err.message);
            file.cancel();
            // A failed SafeSave or a "write error" is a file problem and gets the file's message;
            // anything else is an encoding failure that shows the library's text.
            if (file.failed() || why == QLatin1String("write error"))
                SetError(error, file.failed() ? file.failureText(what(file.path())) : what(file.path()));
            else
                SetError(error, QStringLiteral("Gambar tidak dapat dikodekan sebagai JPEG: %1").arg(why));
            return false;
        }
        // Its every byte written before the next picture begins.
        if (!file.finish()) {
            SetError(error, file.failureText(what(file.path())));
            return false;
        }
    }
    // Commits begin only after every picture has been encoded and finished, so no file is
    // committed while a later picture can still fail to encode.
    for (const auto& file : files)
        if (!file->commit()) {
            SetError(error, file->failureText(what(file->path())));
            return false;
        }
    return true;
}

// Reads the whole file into memory and decodes it from there.
bool ReadJpeg(const QString& path, QImage* out, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        SetError(error, QStringLiteral("Berkas gambar \"%1\" tidak dapat dibuka.").arg(path));
        return false;
    }
    const QByteArray data = file.readAll();
    if (data.isEmpty()) {
        SetError(error, QStringLiteral("Berkas gambar \"%1\" kosong.").arg(path));
        return false;
    }
    auto decoder = std::make_unique<Decoder>();
    if (!Decode(decoder.get(), data)) {
        SetError(error, QStringLiteral("Berkas \"%1\" bukan gambar JPEG yang utuh: %2")
                            .arg(path, QString::fromLocal8Bit(decoder->err.message)));
        return false;
    }
    // The image is moved out only on success; out may be null, which only checks the file.
    if (out) *out = std::move(decoder->image);
    return true;
}
