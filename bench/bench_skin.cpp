// The start-up cost of the two skinned windows: building the region of each shipped skin, and
// shaping a fresh window from it (border, size, region, X shapes). Prints the median of 51 runs
// in milliseconds and the total against the 5 ms budget. Runs on the display when there is
// one, else on the offscreen platform. With a scale, the screen has that many device pixels per
// window pixel (QT_SCALE_FACTOR): above 1 the shaping also builds the region of the twice-size
// skin and sets the X shapes in device pixels.
// Usage: bench_skin [SCALE]
#include "platform/forms/Artwork.h"
#include "platform/forms/Form.h"
#include "platform/forms/Image.h"
#include "ui/SkinRegion.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int Runs = 51;

// The median time of fn in milliseconds; prepare runs untimed before each call.
double MedianMs(const std::function<void()>& prepare, const std::function<void()>& fn) {
    std::vector<double> times;
    for (int i = 0; i < Runs; ++i) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        fn();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::nth_element(times.begin(), times.begin() + Runs / 2, times.end());
    return times[Runs / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1)
        qputenv("QT_SCALE_FACTOR", argv[1]);
    QApplication app(argc, argv);
    std::printf("platform: %s, device pixels per window pixel: %g\n",
                qPrintable(QGuiApplication::platformName()), qApp->devicePixelRatio());
    double total = 0;
    for (const char* name : {":/resources/skin_main.bmp", ":/resources/skin_playlist.bmp"}) {
        // The picture whose region the shapes come from at this ratio.
        const QImage skin(qApp->devicePixelRatio() > 1 ? TwiceSizeName(name) : QString(name));
        const double region = MedianMs([] {}, [&] { (void)CreateSkinRegion(skin); });
        std::unique_ptr<TForm> form;
        TImage* image = nullptr;
        const double shape = MedianMs(
            [&] {
                form = std::make_unique<TForm>("bench", TBorderStyle::bsDialog);
                image = new TImage(form.get());
                image->LoadPicture(name);
            },
            [&] {
                ShapeFromSkin(*form, *image);
                QCoreApplication::processEvents();
            });
        std::printf("%-36s %4dx%-4d rects %5lld  region %.3f ms  shape (with region) %.3f ms\n",
                    qPrintable(qApp->devicePixelRatio() > 1 ? TwiceSizeName(name) : QString(name)),
                    skin.width(), skin.height(),
                    static_cast<long long>(CreateSkinRegion(skin)->rectCount()), region, shape);
        total += shape;
    }
    std::printf("both windows shaped: %.3f ms (budget 5 ms) %s\n", total,
                total < 5.0 ? "ok" : "OVER");
    return 0;
}
