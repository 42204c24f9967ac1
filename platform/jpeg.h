#pragma once
// JPEG pictures through libjpeg(-turbo): writing the schedule and network
// pictures, reading the letterhead pictures. Errors of the library come back
// as a false result with a message; the program never stops on a bad file.
#include <QImage>
#include <QString>
#include <functional>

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

// Reads the JPEG at `path` into `out` (Format_RGB888). A missing, truncated
// or corrupt file gives false and a message, and leaves `out` unchanged.
bool ReadJpeg(const QString& path, QImage* out, QString* error);
