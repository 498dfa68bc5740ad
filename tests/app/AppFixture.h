/*
 * Gives each test reset properties and newly created forms, and destroys the forms when the test
 * ends. A derived fixture hooks in through Configure, which runs after the reset and before the
 * forms exist, so a property set there is in place when they are built. The Add helpers append to
 * the main window's lists without repainting, so a test that reads the graphs must have them drawn
 * afterwards.
 */
#pragma once
// The twelve windows as the program creates them, with helpers that put real
// materials and mixtures into the main window's lists.
#include <gtest/gtest.h>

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
#include "model/Axis.h"
#include "model/GraphLine.h"
#include "model/Material.h"
#include "model/Mixture.h"
#include "toolkit/Forms.h"
#include "toolkit/Testing.h"

class AppTest : public ::testing::Test {
protected:
    // Settings to change before the windows exist.
    virtual void Configure() {}

    void SetUp() override
    {
        ResetProps();
        LoadTexts("");
        // With no file of this name the colour form falls back to its built-in row, so the tests
        // do not depend on a palette on disk.
        Props["canvas:color-file"] = "no-such-palette-file.txt";
        Configure();
        CreateApplicationForms();
        MainForm->Show();
        Testing::ProcessEvents();
    }

    void TearDown() override { Application->DestroyForms(); }

    // Sets the client size of the main window and paints it.
    void SetClient(int w, int h)
    {
        MainForm->SetClientWidth(w);
        MainForm->SetClientHeight(h);
        Testing::ProcessEvents();
        MainForm->Repaint();
    }

    vorn::Axis& Axis(int i) { return *MainForm->Axis(i); }

    vorn::Material* AddMaterial(const std::string& name, vorn::MaterialParameters p = {7, 1, 5e-5, 0, 1},
                                double fMin = 0.1, double fMax = 1e15)
    {
        auto* m = new vorn::Material(&MainForm->context);
        m->parameters = p;
        // The lines are computed from the parameters, so these are set first.
        m->CreateLines(fMin, fMax, 200);
        m->SetName(name);
        MainForm->Materials().push_back(m);
        return m;
    }

    vorn::Mixture* AddMixture(const std::string& name, vorn::Material* a, vorn::Material* b, double ratio = 0.3)
    {
        // Zero points and null arrays make a computed mixture. The ratio is the share of a: 0.3
        // means 30 % a and 70 % b.
        auto* x = new vorn::Mixture(0, nullptr, nullptr, nullptr, &MainForm->context);
        x->composition = vorn::MixtureComposition{a, b, ratio, 0};
        x->CreateLines();
        x->SetName(name);
        x->ruleShown[vorn::Lichtenecker] = true;
        MainForm->Mixtures().push_back(x);
        return x;
    }

    vorn::Mixture* AddMeasured(const std::string& name)
    {
        // Index i of the three arrays is one measured point, such as 5 and 1 at 10 Hz. The arrays
        // are handed to the mixture and not freed here.
        auto* f = new double[3]{10, 1000, 100000};
        auto* e1 = new double[3]{5, 4, 3};
        auto* e2 = new double[3]{1, 0.5, 0.25};
        auto* x = new vorn::Mixture(3, f, e1, e2, &MainForm->context);
        x->CreateLines();
        x->SetName(name);
        MainForm->Mixtures().push_back(x);
        return x;
    }

    static std::string Data(const std::string& name) { return std::string(VORN_TEST_DATA) + "/" + name; }
};
