// Times the playlist window with a long playlist on the offscreen platform: opening it, a step
// of the scroll thumb, a notch of the wheel and the redraw that moves the yellow playing row,
// each forced to paint at once. Prints mean and worst times; exits 1 when a worst step takes
// 16 ms or more.
#include "app/Forms.h"
#include "platform/forms/Application.h"
#include "playlist/ListOps.h"
#include "playlist/NameRows.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int Rows = 100000;
constexpr double BudgetMs = 16.0;
// Set by Report once a worst step is too slow and never cleared, so one slow group decides the
// exit code.
bool overBudget = false;
// Raised by the OnDrawItem wrapper in main and zeroed by Report, so a figure also counts rows
// drawn between the timed steps since the last report.
int rowsDrawn = 0;

// Only work done before step returns is counted, which is why the steps below end in repaint() and
// don't leave the paint to the event loop.
double TimeMs(const std::function<void()>& step) {
    QElapsedTimer timer;
    timer.start();
    step();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// times must not be empty: the worst value is read through max_element's iterator and the mean
// divides by the size.
void Report(const char* what, const std::vector<double>& times) {
    const int drawn = rowsDrawn;
    rowsDrawn = 0;
    double sum = 0;
    for (double t : times)
        sum += t;
    const double worst = *std::max_element(times.begin(), times.end());
    const bool slow = worst >= BudgetMs;
    overBudget = overBudget || slow;
    std::printf("%-46s mean %7.3f ms  worst %7.3f ms  (%zu steps, %.1f names rows drawn a "
                "step)%s\n",
                what, sum / static_cast<double>(times.size()), worst, times.size(),
                static_cast<double>(drawn) / static_cast<double>(times.size()),
                slow ? "  OVER 16 ms" : "");
}

// sendEvent runs the handlers before it returns, so their cost falls inside the timed step. For a
// move, button is NoButton and held names the pressed one.
void SendMouse(QWidget* target, QEvent::Type type, QPoint local, Qt::MouseButton button,
               Qt::MouseButtons held) {
    QMouseEvent event(type, local, target->mapToGlobal(local), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void SendWheel(QWidget* target, int delta) {
    const QPointF local(150, 480);
    QWheelEvent event(local, target->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

// Counts strong yellow only: (255, 255, 0) passes, while white fails on its blue and dark edge
// blends fail on red and green.
int YellowPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            n += (qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) < 60) ? 1 : 0;
        }
    return n;
}

} // namespace

int main(int argc, char** argv) {
    // Must precede the QApplication, which picks its platform when constructed; a platform already
    // set is kept.
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Application->SetTitle("YarvikMP");
    CreateForms();

    // The playlist as a load leaves it: names, numbers, paths, and both heights.
    for (int i = 0; i < Rows; ++i) {
        const QByteArray name = "Track number " + QByteArray::number(i + 1) + ".mp3";
        Form2->ListBox3->Items.Add("/music/long playlist/" + name);
        Form2->ListBox1->Items.Add(name);
        Form2->ListBox2->Items.Add(QByteArray::number(i + 1));
    }
    SetListHeights(Rows, 10);
    for (TListBox* list : {Form2->ListBox1, Form2->ListBox2})
        list->resize(list->width(), Rows * 10 + 10);
    // Count the rows that the names list draws, to show that only the visible ones are.
    auto draw = Form2->ListBox1->OnDrawItem;
    // The wrapper holds its own copy of the former handler; calling through OnDrawItem here would
    // make it call itself without end.
    Form2->ListBox1->OnDrawItem = [draw](TCanvas& canvas, int index, const QRect& rect) {
        ++rowsDrawn;
        draw(canvas, index, rect);
    };
    std::printf("rows %d, list height %lld px\n", Rows,
                static_cast<long long>(Form2->ListBox1->Height()));

    Report("open (show and first paint)", {TimeMs([] {
               Form2->Show();
               QApplication::processEvents();
               Form2->repaint();
           })});

    // Each move uses the same local y of 11 against the press at 10. Local coordinates travel with
    // the thumb, so once it has followed, that point is 1 px further down again.
    std::vector<double> thumb;
    SendMouse(Form2->Image2, QEvent::MouseButtonPress, QPoint(6, 10), Qt::LeftButton,
              Qt::LeftButton);
    for (int step = 0; step < 160; ++step)
        thumb.push_back(TimeMs([] {
            SendMouse(Form2->Image2, QEvent::MouseMove, QPoint(6, 11), Qt::NoButton,
                      Qt::LeftButton);
            Form2->repaint();
        }));
    SendMouse(Form2->Image2, QEvent::MouseButtonRelease, QPoint(6, 11), Qt::LeftButton,
              Qt::NoButton);
    Report("thumb drag step (1 px, repaint)", thumb);
    std::printf("  thumb at %d, lists at %lld\n", Form2->Image2->Top(),
                static_cast<long long>(Form2->ListBox1->Top()));

    // Starts where the drag left the lists: 30 notches up, then 30 back down.
    std::vector<double> wheel;
    for (int notch = 0; notch < 60; ++notch)
        wheel.push_back(TimeMs([notch] {
            SendWheel(Form2, notch < 30 ? 120 : -120);
            Form2->repaint();
        }));
    Report("wheel notch (3 px, repaint)", wheel);
    std::printf("  thumb at %d, lists at %lld\n", Form2->Image2->Top(),
                static_cast<long long>(Form2->ListBox1->Top()));

    // Top is negative once the list is scrolled: at -12345 the division gives row 1234, the one
    // cut by the panel's upper edge.
    const int firstVisible = static_cast<int>(-Form2->ListBox1->Top() / 10);
    std::vector<double> yellow;
    for (int k = 0; k < 15; ++k)
        yellow.push_back(TimeMs([&] {
            PlayingIndex = firstVisible + k;
            RefreshNameRows();
            Form2->repaint();
        }));
    Report("playing row moves (RefreshNameRows, repaint)", yellow);
    // Grabbed after the timing, as a check that the last playing row really shows yellow; the
    // count is printed but does not affect the exit code.
    std::printf("  yellow pixels in the panel: %d\n",
                YellowPixels(Form2->Panel1->grab().toImage()));

    // The windows must go while the QApplication still exists.
    DestroyForms();
    return overBudget ? 1 : 0;
}
