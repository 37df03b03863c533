/*
 * Serves named pictures from a lazily filled cache. Picture looks in the slots first, then takes
 * the file name from the installed table, reads it from the current folder and stores the result.
 * Table, folder and slots are function-local statics, so each exists from its first use on.
 */
#include "framework/Pictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QImageReader>

namespace fw {

namespace {

std::span<const PictureInfo>& Catalogue() {
  static std::span<const PictureInfo> catalogue;
  return catalogue;
}

QString& Folder() {
  static QString folder;
  return folder;
}

// One slot per picture; a slot once filled is never emptied (except by the
// test-only ForgetLoadedPictures).
QHash<QString, QPixmap>& Slots() {
  static QHash<QString, QPixmap> cache;
  return cache;
}

}  // namespace

void SetPictureCatalogue(std::span<const PictureInfo> catalogue) {
  Catalogue() = catalogue;
  // Slots are keyed by name alone, so a picture of the old table would otherwise answer for a
  // same-named new entry.
  ForgetLoadedPictures();
}

std::span<const PictureInfo> PictureList() { return Catalogue(); }

const PictureInfo* FindPicture(const QString& name) {
  // Linear and case-sensitive; with duplicate names the first entry wins.
  for (const PictureInfo& p : Catalogue())
    if (name == QLatin1String(p.name)) return &p;
  return nullptr;
}

QString PictureFolder() {
  if (!Folder().isEmpty()) return Folder();
  return QCoreApplication::applicationDirPath() + QStringLiteral("/resources");
}

// Filled slots stay, so a new folder affects only pictures not yet loaded.
void SetPictureFolder(const QString& folder) { Folder() = folder; }

void ForgetLoadedPictures() { Slots().clear(); }

bool IsPictureLoaded(const QString& name) { return Slots().contains(name); }

QPixmap Picture(const QString& name) {
  auto found = Slots().constFind(name);
  if (found != Slots().constEnd()) return *found;
  const PictureInfo* info = FindPicture(name);
  if (!info) return QPixmap();
  QImageReader reader(QDir(PictureFolder()).filePath(QString::fromUtf8(info->file)));
  // The file's bytes decide the format, so PNG data named "detA1.jpg" still loads.
  reader.setDecideFormatFromContent(true);
  const QImage image = reader.read();
  if (image.isNull()) return QPixmap();  // tried again at the next use
  QPixmap picture = QPixmap::fromImage(image);
  // The static initializer registers the routine once, at the first successful load.
  static const bool cleanUp = [] {
    // Pixmaps must go before the application object does.
    qAddPostRoutine(ForgetLoadedPictures);
    return true;
  }();
  (void)cleanUp;
  Slots().insert(name, picture);
  return picture;
}

}  // namespace fw
