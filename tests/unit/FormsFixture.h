#pragma once
// A fixture that builds the five windows afresh for each test, on the offscreen platform, with
// the fake media device and scripted dialogs; the unit globals start from their start values.
#include "FakeMediaDevice.h"
#include "ScratchFolder.h"
#include "ScriptedDialogs.h"
#include "app/Forms.h"
#include "platform/forms/Application.h"
#include "playlist/StartupLoad.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"

#include <gtest/gtest.h>

class FormsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        SetDialogs(&dialogs);
        SetMediaDeviceFactory([this] { return std::make_unique<FakeMediaDevice>(world); });
        *Application = TApplication(); // no earlier test's Terminate carries over
        Application->SetTitle("YarvikMP");
        // The start-up load sees no command line and an empty folder for PlayList.ypl.
        SetStartupArgumentsForTest(std::vector<QByteArray>{});
        qputenv("YARVIK_PLAYLIST_DIR", playlistFolder.Path());
        CreateForms(); // the timer ticks only while a test pumps events; Tick() runs one now
    }
    void TearDown() override {
        DestroyForms();
        qunsetenv("YARVIK_PLAYLIST_DIR");
        SetStartupArgumentsForTest(std::nullopt);
        SetMediaDeviceFactory(nullptr);
        SetDialogs(nullptr);
    }
    FakeMediaDevice* Device() { return world.current; }
    // Builds the windows afresh for the next case of a table.
    void Restart() {
        DestroyForms();
        world = FakeMediaWorld{};
        dialogs = ScriptedDialogs{};
        CreateForms();
    }
    // Fills the playlist with paths as a load would: names, numbers, paths, heights.
    void Fill(const std::vector<QByteArray>& paths);
    // Runs one tick of the main window's timer.
    void Tick() { Form1->Timer1Timer(); }

    FakeMediaWorld world;
    ScriptedDialogs dialogs;
    ScratchFolder playlistFolder; // where PlayList.ypl is read and written
};
