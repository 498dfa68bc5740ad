#pragma once
// The twelve windows as start-up makes them, in a scratch working directory, with
// the main window shown (which hands out the drawing context).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/Color.h"
#include "app/Cursor.h"
#include "app/Legend.h"
#include "app/Main.h"
#include "config/Props.h"
#include "config/Texts.h"
#include "dialogs/Database.h"
#include "dialogs/Editmaterial.h"
#include "dialogs/Editmeasuredmixture.h"
#include "dialogs/Editmixture.h"
#include "dialogs/Percentage.h"
#include "dialogs/Settings.h"
#include "dialogs/Viewmaterials.h"
#include "dialogs/Viewmixtures.h"
#include "toolkit/Testing.h"
#include "toolkit/Vcl.h"

class WindowsFixture : public ::testing::Test {
protected:
    // Settings to change before the windows are made.
    virtual void BeforeWindows() {}

    void SetUp() override
    {
        previousDir_ = std::filesystem::current_path();
        // One per process: tests of the same name run at the same time in other suites.
        dir_ = std::filesystem::temp_directory_path() / ("vorn-dialogs-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::filesystem::current_path(dir_);
        ResetProps();
        TextTable.clear();
        BeforeWindows();
        CreateApplicationForms();
        MainForm->Show();
        Testing::ProcessEvents();  // shown on screen: repaints are then synchronous
    }

    void TearDown() override
    {
        Application->DestroyForms();
        std::filesystem::current_path(previousDir_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    static void WriteFile(const std::string& name, const std::string& bytes)
    {
        std::ofstream out(name, std::ios::binary);
        out << bytes;
    }

    std::filesystem::path dir_;

private:
    std::filesystem::path previousDir_;
};
