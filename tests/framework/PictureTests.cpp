/*
 * Checks the picture catalogue and the loading of its files from a folder. The catalogue test
 * reads only the list itself, while the fixture points the library at a temporary folder, writes
 * images there on demand and asks for them by catalogue name. The folder setting and the loaded
 * pictures outlive a single test, so the fixture resets both before and after. The last test
 * follows the same loading through a window whose canvases name their pictures.
 */
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>

#include "tests/support/Testing.h"

namespace {

TEST(PictureCatalogue, ListsTheFortyThreePicturesWithTheirFiles) {
  const auto list = fw::PictureList();
  ASSERT_EQ(list.size(), 43u);
  QSet<QString> names;
  int jpeg = 0, tiff = 0;
  for (const fw::PictureInfo& p : list) {
    const QString name = QString::fromUtf8(p.name), file = QString::fromUtf8(p.file);
    SCOPED_TRACE(p.name);
    names.insert(name);
    EXPECT_TRUE(file == name + ".jpg" || file == name + ".tif");
    jpeg += file.endsWith(".jpg");
    tiff += file.endsWith(".tif");
    EXPECT_GT(p.width, 0);
    EXPECT_GT(p.height, 0);
    // A trailing number in the name is the width of the canvas.
    const int underscore = name.lastIndexOf('_');
    bool numeric = false;
    // The check applies only if everything after the last underscore is a number: chem_125 must be
    // 125 wide, while Logo has no underscore and leaves numeric false.
    const int suffix = underscore > 0 ? name.mid(underscore + 1).toInt(&numeric) : 0;
    if (numeric) {
      EXPECT_EQ(suffix, p.width);
    }
    // Compares addresses, so the list must expose the catalogue's own entries; equal copies would
    // fail.
    EXPECT_EQ(fw::FindPicture(name), &p);
  }
  // The set drops duplicates, so 43 entries left means that no name occurs twice.
  EXPECT_EQ(names.size(), 43);
  EXPECT_EQ(jpeg, 18);
  EXPECT_EQ(tiff, 25);
  EXPECT_EQ(fw::FindPicture("detA3"), nullptr);
  EXPECT_EQ(fw::FindPicture("DETA1"), nullptr) << "letter case as written";
  EXPECT_STREQ(fw::FindPicture("Logo")->file, "Logo.tif");
  EXPECT_EQ(fw::FindPicture("Vcorrection")->height, 307);
  EXPECT_STREQ(fw::FindPicture("chem_125")->window, "ChemPotWindow");
}

class PictureFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    fw::SetPictureFolder(dir_.path());
    fw::ForgetLoadedPictures();
  }
  void TearDown() override {
    fw::testing::CloseAllWindows();
    fw::SetPictureFolder(QString());
    fw::ForgetLoadedPictures();
  }
  // The name must be in the catalogue, since the entry is dereferenced unchecked. The temporary
  // painter is destroyed at the end of its statement, so the blue square, pixels 2 to 9 each way,
  // is finished before the image is saved.
  void Write(const char* name, const char* format) {
    const fw::PictureInfo* p = fw::FindPicture(name);
    QImage image(p->width, p->height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter(&image).fillRect(2, 2, 8, 8, Qt::blue);
    ASSERT_TRUE(image.save(dir_.filePath(p->file), format));
  }
  QTemporaryDir dir_;
};

TEST_F(PictureFolderTest, DefaultFolderIsBesideTheExecutable) {
  fw::SetPictureFolder(QString());
  EXPECT_EQ(fw::PictureFolder(), QCoreApplication::applicationDirPath() + "/resources");
}

TEST_F(PictureFolderTest, LoadsJpegAndTiffByBareFileName) {
  Write("detA1", "JPG");
  Write("Logo", "TIFF");
  const QPixmap jpeg = fw::Picture("detA1");
  const QPixmap tiff = fw::pictures::Logo();
  ASSERT_FALSE(jpeg.isNull());
  ASSERT_FALSE(tiff.isNull());
  EXPECT_EQ(jpeg.size(), QSize(172, 25));
  EXPECT_EQ(tiff.size(), QSize(354, 74));
  EXPECT_TRUE(fw::IsPictureLoaded("Logo"));
}

TEST_F(PictureFolderTest, MissingFileIsRetriedAndALoadedPictureIsKept) {
  EXPECT_TRUE(fw::Picture("AVV").isNull());
  EXPECT_FALSE(fw::IsPictureLoaded("AVV"));
  Write("AVV", "JPG");
  const QPixmap loaded = fw::Picture("AVV");
  ASSERT_FALSE(loaded.isNull());
  // Never read again during the run: removing the file changes nothing.
  ASSERT_TRUE(QFile::remove(dir_.filePath("AVV.jpg")));
  // Equal cache keys mean the very same pixmap data, not a second load that happens to look alike.
  EXPECT_EQ(fw::Picture("AVV").cacheKey(), loaded.cacheKey());
  EXPECT_TRUE(fw::Picture("NoSuchPicture").isNull());
}

TEST_F(PictureFolderTest, UnreadableFileGivesNoPicture) {
  QFile file(dir_.filePath("Ann.jpg"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a picture");
  file.close();
  EXPECT_TRUE(fw::Picture("Ann").isNull());
  EXPECT_FALSE(fw::IsPictureLoaded("Ann"));
}

constexpr fw::WindowRecord kSpinWindow{.className = "SpinExplain", .title = "Explain", .width = 320, .height = 80};
constexpr fw::ControlRecord kSpinControls[] = {
    {.kind = fw::Kind::Canvas, .name = "Canvas4", .left = 10, .top = 10, .width = 172, .height = 25,
     .picture = "detA1"},
    {.kind = fw::Kind::Canvas, .name = "Canvas5", .left = 10, .top = 40, .width = 289, .height = 35,
     .picture = "detA2"},
};
class SpinExplain : public fw::Window {
 public:
  SpinExplain() : fw::Window(kSpinWindow, kSpinControls) {}
};

TEST_F(PictureFolderTest, APictureAddedAfterAFailedLoadAppearsAtTheNextBuild) {
  SpinExplain* w = fw::ImplicitInstance<SpinExplain>::Get();
  EXPECT_FALSE(w->Find<fw::Canvas>("Canvas4")->HasBackdrop()) << "an empty canvas, the window works";
  Write("detA1", "JPG");
  EXPECT_FALSE(w->Find<fw::Canvas>("Canvas4")->HasBackdrop()) << "not before the next build";
  w->Close();
  w = fw::ImplicitInstance<SpinExplain>::Get();
  EXPECT_TRUE(w->Find<fw::Canvas>("Canvas4")->HasBackdrop());
  // detA2 was never written, so this canvas stays empty although the window was rebuilt.
  EXPECT_FALSE(w->Find<fw::Canvas>("Canvas5")->HasBackdrop());
  // The canvas shows the picture at its top-left corner.
  const QImage shot = w->Find<fw::Canvas>("Canvas4")->grab().toImage();
  // Pixel (5, 5) lies inside the blue square that Write paints. JPEG is lossy, so the test uses
  // thresholds instead of the exact colour.
  EXPECT_EQ(QColor(shot.pixel(5, 5)).blue() > 200 && QColor(shot.pixel(5, 5)).red() < 60, true);
}

}  // namespace
