// svgrender: renders one SVG picture into an image file of a given pixel size.
//
//   svgrender <input.svg> <output.jpg|.tif|.png> <width> <height> [margin [maxzoom]]
//
// The SVG is scaled to fit the canvas less the margin on every side, keeping
// its aspect ratio, centred on white. A maxzoom above 0 caps the scale at that
// multiple of the SVG's own width and height, so that the formulas of one
// window keep one letter size instead of each filling its canvas. JPEG is written at high quality, TIFF
// without an alpha channel. Runs under the offscreen platform at build time.
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QRectF>
#include <QSvgRenderer>

#include <algorithm>
#include <cstdio>

namespace {

int fail(const QString& message)
{
    std::fprintf(stderr, "svgrender: %s\n", qPrintable(message));
    return 1;
}

// Qt's start-up notes (such as a missing XDG_RUNTIME_DIR) are no concern of
// a build step; real failures are reported by this tool itself.
void quiet(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
    }
}

bool toPositive(const QString& text, int& value)
{
    bool ok = false;
    value = text.toInt(&ok);
    return ok && value > 0;
}

}  // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(quiet);
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 5 || args.size() > 7) {
        return fail("usage: svgrender <input.svg> <output.jpg|.tif|.png> <width> <height> [margin [maxzoom]]");
    }
    const QString input = args.at(1);
    const QString output = args.at(2);
    int width = 0;
    int height = 0;
    if (!toPositive(args.at(3), width) || !toPositive(args.at(4), height)) {
        return fail("width and height must be positive whole numbers");
    }
    double margin = 2.0;
    if (args.size() >= 6) {
        bool ok = false;
        margin = args.at(5).toDouble(&ok);
        if (!ok || margin < 0 || 2 * margin >= width || 2 * margin >= height) {
            return fail("margin must be a number from 0 to below half the smaller side");
        }
    }
    double maxZoom = 0.0;
    if (args.size() == 7) {
        bool ok = false;
        maxZoom = args.at(6).toDouble(&ok);
        if (!ok || maxZoom < 0) {
            return fail("maxzoom must be a number of 0 (no cap) or more");
        }
    }

    QSvgRenderer svg(input);
    if (!svg.isValid()) {
        return fail("cannot read SVG " + input);
    }
    const QRectF box = svg.viewBoxF();
    if (box.width() <= 0 || box.height() <= 0) {
        return fail("SVG without a usable view box: " + input);
    }

    const QString suffix = QFileInfo(output).suffix().toLower();
    QByteArray format;
    if (suffix == "jpg" || suffix == "jpeg") {
        format = "jpeg";
    } else if (suffix == "tif" || suffix == "tiff") {
        format = "tiff";
    } else if (suffix == "png") {
        format = "png";
    } else {
        return fail("unknown image type of " + output);
    }

    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        double scale = std::min((width - 2 * margin) / box.width(), (height - 2 * margin) / box.height());
        const QSize natural = svg.defaultSize();
        if (maxZoom > 0 && natural.width() > 0) {
            scale = std::min(scale, maxZoom * natural.width() / box.width());
        }
        const double w = box.width() * scale;
        const double h = box.height() * scale;
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        svg.render(&painter, QRectF((width - w) / 2, (height - h) / 2, w, h));
    }

    QImageWriter writer(output, format);
    if (format == "jpeg") {
        writer.setQuality(95);
    }
    // No alpha channel in the files: the pictures are opaque on white.
    if (!writer.write(image.convertToFormat(QImage::Format_RGB888))) {
        return fail("cannot write " + output + ": " + writer.errorString());
    }
    return 0;
}
