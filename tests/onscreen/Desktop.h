#pragma once
// The program on a real X server, started afresh for each test in a folder of
// its own, with what the tests of its windows share.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/Cursor.h"
#include "app/Legend.h"
#include "app/Main.h"
#include "config/Props.h"
#include "config/Texts.h"
#include "dialogs/Percentage.h"
#include "dialogs/Viewmaterials.h"
#include "dialogs/Viewmixtures.h"
#include "onscreen/XScreen.h"
#include "toolkit/Forms.h"
#include "toolkit/Menus.h"
#include "toolkit/Testing.h"

using onscreen::Box;
using onscreen::Rgb;
using onscreen::WaitFor;

namespace desktop {
inline unsigned long Id(const TControl& c) { return Testing::WindowId(c); }

inline Rgb ToRgb(TColor c) { return {static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF)}; }
}  // namespace desktop
using desktop::Id;
using desktop::ToRgb;

namespace onscreen {
inline std::ostream& operator<<(std::ostream& o, const Box& b)
{
    return o << b.width << "x" << b.height << "+" << b.x << "+" << b.y;
}
inline std::ostream& operator<<(std::ostream& o, const Rgb& c) { return o << "rgb(" << c.r << "," << c.g << "," << c.b << ")"; }
}  // namespace onscreen

class Desktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        previousDir_ = std::filesystem::current_path();
        dir_ = std::filesystem::temp_directory_path() /
               ("vorn-onscreen-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::filesystem::current_path(dir_);
        ResetProps();
        Configure();
        LoadTexts("");
        CreateApplicationForms();
        MainForm->Show();
        ASSERT_TRUE(WaitFor([&] { return Settled(*MainForm) && Settled(*LegendForm); }));
    }

    void TearDown() override
    {
        Testing::SetUnscripted(false);
        Application->DestroyForms();
        Testing::ProcessEvents();
        std::filesystem::current_path(previousDir_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Settings of the start-up, set before the forms are made.
    virtual void Configure() {}

    // Mapped, and framed by the window manager when there is one.
    bool Settled(const TControl& f) const { return Settled(Id(f)); }
    bool Settled(unsigned long w) const
    {
        if (!x.Viewable(w))
            return false;
        if (!x.WindowManager())
            return true;
        onscreen::Frame e = x.Extents(w);
        return e.top > 0 && !(x.Outer(w) == x.Client(w));
    }

    // The stay-on-top windows, all shown.
    std::vector<TForm*> ShowStayOnTop()
    {
        EXPECT_TRUE(Testing::ClickMenu(*MainForm->ViewCursors));
        ViewMaterialsForm->Show();
        ViewMixturesForm->Show();
        PercentageForm->Show();
        std::vector<TForm*> all{LegendForm, CursorForm, ViewMaterialsForm, ViewMixturesForm, PercentageForm};
        for (TForm* f : all)
            EXPECT_TRUE(WaitFor([&] { return Settled(*f); })) << f->Caption();
        return all;
    }

    // While the modal window is up it lies above every stay-on-top window.
    void ExpectOnTop(unsigned long modal, const std::vector<TForm*>& stayOnTop, const std::string& what)
    {
        ASSERT_TRUE(WaitFor([&] { return Settled(modal); })) << what;
        for (TForm* f : stayOnTop)
            EXPECT_TRUE(WaitFor([&] { return x.Over(modal, Id(*f)); })) << what << " below " << f->Caption();
    }

    // Once it is gone the stay-on-top windows lie above the main window.
    void ExpectAboveMain(const std::vector<TForm*>& stayOnTop, const std::string& what)
    {
        for (TForm* f : stayOnTop)
            EXPECT_TRUE(WaitFor([&] { return x.Over(Id(*f), Id(*MainForm)); }))
                << f->Caption() << " below the main window after " << what;
    }

    Box Bounds(const TControl& c)
    {
        Box b;
        Testing::BoundsInWindow(c, b.x, b.y, b.width, b.height);
        return b;
    }
    // Inside the frame of an edit field: where its text is.
    Box TextArea(const TControl& c)
    {
        Box b = Bounds(c);
        return {b.x + 3, b.y + 3, b.width - 6, b.height - 6};
    }

    onscreen::XScreen x;

private:
    std::filesystem::path dir_, previousDir_;
};
