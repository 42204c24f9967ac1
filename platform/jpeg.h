#pragma once
// JPEG pictures through libjpeg(-turbo): writing the schedule and network
// pictures, reading the letterhead pictures. Errors of the library come back
// as a false result with a message; the program never stops on a bad file.
#include <QImage>
#include <QString>
#include <functional>
#include <vector>

// Writes `image` as a baseline JPEG of the given quality (1..100) at `path`.
// The file is replaced only when the whole picture has been encoded and
// written; on failure an existing file is left as it was. Transparent parts
// are flattened onto white.
bool WriteJpeg(const QImage& image, const QString& path, int quality, QString* error);

// Writes a picture of width x height pixels that is produced band by band,
// for pictures too large to hold as one QImage (a schedule of hundreds of
// weeks and thousands of items): `band(top, rows)` returns the picture rows
// top .. top + rows - 1 as an image `width` wide and at least `rows` high;
// only one band is in memory at a time and the encoded data goes straight to
// the file. `dpi` is stored in the file. The file rule is WriteJpeg's: an
// existing file is replaced only when the whole picture has been written.
bool WriteJpegBands(int width, int height, int bandRows, const std::function<QImage(int top, int rows)>& band,
                    const QString& path, int quality, int dpi, QString* error);

// One of several pictures saved together (WriteJpegPictures): `band` as
// for WriteJpegBands, asked for bands of `bandRows` rows.
struct TJpegPicture {
    QString path;
    int width = 0, height = 0;
    int bandRows = 256;
    std::function<QImage(int top, int rows)> band;
};

// Several pictures saved as one (a diagram and its list, each perhaps cut
// into several): every size is checked and every file opened before a band
// is drawn, each picture is encoded band by band beside its file, and the
// files replace the old ones only when every picture is whole. A failure,
// or an exception from `band` or `step` (a run stopped from its progress
// bar, which passes through), leaves every existing file as it was.
// `step(done)`, where given, is told after each band drawn and after each
// band encoded how much of all the pictures' pixels is done (0..1).
bool WriteJpegPictures(const std::vector<TJpegPicture>& pictures, int quality, int dpi, QString* error,
                       const std::function<void(double done)>& step = {});

// Reads the JPEG at `path` into `out` (Format_RGB888). A missing, truncated
// or corrupt file gives false and a message, and leaves `out` unchanged.
bool ReadJpeg(const QString& path, QImage* out, QString* error);
