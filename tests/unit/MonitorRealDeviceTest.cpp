// The tick with the GStreamer device and the real 500 ms timer: a playlist of three short
// files plays through in order. Skipped when YARVIK_MEDIA_DIR lacks the fixtures.
#include "FormsFixture.h"
#include "MediaFixtures.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>

namespace {

class MonitorRealDevice : public FormsFixture {
  protected:
    void SetUp() override {
        FormsFixture::SetUp();
        for (const char* name : {"short1.wav", "short2.mp3", "short3.wav"}) {
            if (qEnvironmentVariableIsEmpty("YARVIK_MEDIA_DIR") ||
                !QFile::exists(QString::fromLocal8Bit(Media(name))))
                GTEST_SKIP() << "YARVIK_MEDIA_DIR lacks " << name << " (scripts/make-media)";
        }
        SetMediaDeviceFactory(nullptr);
        Fill({Media("short1.wav"), Media("short2.mp3"), Media("short3.wav")});
    }
    void TearDown() override {
        Form1->MediaPlayer1.Close();
        FormsFixture::TearDown();
    }

    // Pumps the event loop until done() or ms have passed, recording each row that becomes the
    // playing row together with the file then loaded.
    bool Follow(int ms, const std::function<bool()>& done) {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < ms) {
            QTest::qWait(20);
            const QByteArray file = Form1->MediaPlayer1.FileName;
            if (rows.empty() || rows.back() != PlayingIndex || files.back() != file) {
                rows.push_back(PlayingIndex);
                files.push_back(file);
            }
        }
        return done();
    }
    bool AtEndOf(const char* name) {
        TMediaPlayer& player = Form1->MediaPlayer1;
        return player.FileName == Media(name) && player.DeviceOpen() &&
               player.Mode() != TMPModes::mpPlaying && player.Position() >= player.Length();
    }
    void PlayFirstRow() {
        Form2->ListBox3->SetItemIndex(0);
        Form1->Image3Click();
        ASSERT_TRUE(dialogs.boxes.empty());
        ASSERT_EQ(Form1->MediaPlayer1.Mode(), TMPModes::mpPlaying);
    }

    std::vector<int> rows;
    std::vector<QByteArray> files;
};

} // namespace

TEST_F(MonitorRealDevice, ThreeShortFilesPlayInOrderAndTheLastStaysAtItsEnd) {
    PlayFirstRow();
    ASSERT_TRUE(Follow(8000, [this] { return AtEndOf("short3.wav"); }));
    EXPECT_EQ(rows, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(files, (std::vector<QByteArray>{Media("short1.wav"), Media("short2.mp3"),
                                              Media("short3.wav")}));
    Follow(1200, [] { return false; });
    EXPECT_EQ(rows.back(), 2);
    EXPECT_EQ(Form1->MediaPlayer1.FileName, Media("short3.wav"));
    EXPECT_EQ(Form1->Label4->Caption(), Form1->Label5->Caption());
    EXPECT_EQ(Form1->Image8->Top(), 146);
    EXPECT_EQ(Application->Title(), "short3.wav");
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(MonitorRealDevice, WithRepeatOnTheFirstFilePlaysAgainAfterTheLast) {
    RepeatClicks = 1;
    PlayFirstRow();
    ASSERT_TRUE(Follow(8000, [this] { return rows.size() >= 4; }));
    EXPECT_EQ(rows, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_EQ(files.back(), Media("short1.wav"));
    EXPECT_EQ(Form2->ListBox1->ItemIndex(), 0);
    EXPECT_EQ(Form1->MediaPlayer1.Mode(), TMPModes::mpPlaying);
    EXPECT_TRUE(dialogs.boxes.empty());
}

// The GStreamer device reports playing right after Play, so Next moves exactly one row.
TEST_F(MonitorRealDevice, NextWhilePlayingMovesOneRow) {
    PlayFirstRow();
    Form1->Image5Click();
    EXPECT_EQ(Form2->ListBox3->ItemIndex(), 1);
    EXPECT_EQ(Form1->MediaPlayer1.FileName, Media("short2.mp3"));
    EXPECT_EQ(Form1->MediaPlayer1.Mode(), TMPModes::mpPlaying);
    EXPECT_EQ(PlayingIndex, 1);
}
