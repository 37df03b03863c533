// Every picture of the catalogue, as the build renders it beside the
// executables: present under its exact file name, in the image format its
// suffix names, readable through the catalogue, of the pixel size of the
// canvas that shows it, and not blank.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QSet>
#include <QString>

#include <ostream>
#include <vector>

#include "app/PictureCatalogue.h"
#include "framework/Pictures.h"
#include "tests/support/Testing.h"

namespace {

std::vector<fw::PictureInfo> AllPictures() {
  const auto list = app::ProgramPictures();
  return {list.begin(), list.end()};
}

}  // namespace

namespace fw {
// Names the picture in test reports instead of dumping its bytes.
void PrintTo(const PictureInfo& info, std::ostream* os) { *os << info.file; }
}  // namespace fw

namespace {

QString FolderOfBuiltPictures() {
  fw::SetPictureFolder(QString());  // the program's own folder: bin/resources
  return fw::PictureFolder();
}

class BuiltPicture : public ::testing::TestWithParam<fw::PictureInfo> {};

TEST_P(BuiltPicture, LoadsAtItsCanvasSize) {
  const fw::PictureInfo& info = GetParam();
  const QString file = QString::fromUtf8(info.file);
  const QDir folder(FolderOfBuiltPictures());

  // Exact name, letter case included, even on a file system that ignores case.
  ASSERT_TRUE(folder.entryList(QDir::Files).contains(file, Qt::CaseSensitive))
      << qPrintable(folder.filePath(file)) << " was not built";

  // The content is of the type the suffix promises.
  const QByteArray expectedFormat = file.endsWith(QLatin1String(".jpg")) ? "jpeg" : "tiff";
  EXPECT_EQ(QImageReader::imageFormat(folder.filePath(file)), expectedFormat) << qPrintable(file);

  fw::ForgetLoadedPictures();
  const QPixmap picture = fw::Picture(QString::fromUtf8(info.name));
  ASSERT_FALSE(picture.isNull()) << "the catalogue cannot load " << qPrintable(file);
  EXPECT_TRUE(fw::IsPictureLoaded(QString::fromUtf8(info.name)));
  EXPECT_EQ(picture.width(), info.width) << qPrintable(file);
  EXPECT_EQ(picture.height(), info.height) << qPrintable(file);

  // Something is drawn: a formula or sketch that failed to render leaves a
  // white image of the right size.
  const QImage image = picture.toImage().convertToFormat(QImage::Format_RGB32);
  int inked = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qGray(image.pixel(x, y)) < 128) ++inked;
    }
  }
  EXPECT_GE(inked, image.width() * image.height() / 200) << qPrintable(file) << " is (nearly) blank";
}

INSTANTIATE_TEST_SUITE_P(Catalogue, BuiltPicture, ::testing::ValuesIn(AllPictures()),
                         [](const ::testing::TestParamInfo<fw::PictureInfo>& p) {
                           return std::string(p.param.name);
                         });

TEST(BuiltPictures, FolderHoldsNothingButTheCatalogue) {
  QSet<QString> known;
  for (const fw::PictureInfo& info : app::ProgramPictures()) known.insert(QString::fromUtf8(info.file));
  ASSERT_EQ(known.size(), 43);
  const QDir folder(FolderOfBuiltPictures());
  for (const QString& file : folder.entryList(QDir::Files)) {
    EXPECT_TRUE(known.contains(file)) << "unexpected file " << qPrintable(file) << " in "
                                      << qPrintable(folder.path());
  }
}

}  // namespace
