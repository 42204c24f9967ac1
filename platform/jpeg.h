#pragma once
// JPEG pictures through libjpeg(-turbo): writing the schedule and network
// pictures, reading the letterhead pictures. Errors of the library come back
// as a false result with a message; the program never stops on a bad file.
#include <QImage>
#include <QString>

// Writes `image` as a baseline JPEG of the given quality (1..100) at `path`.
// The file is replaced only when the whole picture has been encoded and
// written; on failure an existing file is left as it was. Transparent parts
// are flattened onto white.
bool WriteJpeg(const QImage& image, const QString& path, int quality, QString* error);

// Reads the JPEG at `path` into `out` (Format_RGB888). A missing, truncated
// or corrupt file gives false and a message, and leaves `out` unchanged.
bool ReadJpeg(const QString& path, QImage* out, QString* error);
