#pragma once
// Shared set-up of the editor and list-window tests: the twelve windows with a
// known two-row palette, materials and mixtures made directly, a switch of the
// regional decimal separator and scripted modal answers.
#include <clocale>
#include <functional>
#include <string>

#include "WindowsFixture.h"
#include "model/GraphLine.h"
#include "model/Material.h"
#include "model/Mixture.h"
#include "toolkit/core/Cp1250.h"
#include "toolkit/core/SysUtils.h"

namespace editors_test {

// Colours of the palette file the fixture writes (red in the low byte).
constexpr TColor Row0[3] = {0x1E140A, 0x3C3228, 0x5A5046};
constexpr TColor Row1[3] = {0x1F150B, 0x3D3329, 0x5B5147};

// Switches LC_NUMERIC for the life of the object.
class NumericLocale {
public:
    explicit NumericLocale(const char* name)
    {
        const char* old = std::setlocale(LC_NUMERIC, nullptr);
        saved_ = old ? old : "C";
        ok_ = std::setlocale(LC_NUMERIC, name) != nullptr;
    }
    ~NumericLocale() { std::setlocale(LC_NUMERIC, saved_.c_str()); }
    NumericLocale(const NumericLocale&) = delete;
    NumericLocale& operator=(const NumericLocale&) = delete;
    bool ok() const { return ok_; }

private:
    std::string saved_;
    bool ok_ = false;
};

class EditorsFixture : public WindowsFixture {
protected:
    // Settings and files before the windows are made.
    virtual void BeforeEditors() {}

    void BeforeWindows() override
    {
        WriteFile("vorn-colors.txt",
                  "10 20 30 40 50 60 70 80 90 \n"
                  "11 21 31 41 51 61 71 81 91 \n");
        BeforeEditors();
    }

    void SetUp() override
    {
        WindowsFixture::SetUp();
        // The main window takes its size, so that repaints reach its painting.
        MainForm->SetClientWidth(700);
        MainForm->SetClientHeight(500);
        Testing::ProcessEvents();
    }

    MaterialList& Materials() { return MainForm->Materials(); }
    MixtureList& Mixtures() { return MainForm->Mixtures(); }

    vorn::Material* NewMaterial(const std::string& name, double es = 7, double eopt = 1)
    {
        auto* m = new vorn::Material(&MainForm->context);
        m->parameters = vorn::MaterialParameters{es, eopt, 5E-5, 0, 1};
        m->CreateLines(0.1, 1E15, 50);
        m->SetName(name);
        Materials().push_back(m);
        return m;
    }

    vorn::Mixture* NewMixture(vorn::Material* m1, vorn::Material* m2, const std::string& name = "", double ratio = 0.5)
    {
        auto* x = new vorn::Mixture(0, nullptr, nullptr, nullptr, &MainForm->context);
        x->composition = vorn::MixtureComposition{m1, m2, ratio, 0};
        x->CreateLines();
        x->SetName(name);
        Mixtures().push_back(x);
        return x;
    }

    vorn::Mixture* NewMeasuredMixture(const std::string& name)
    {
        auto* f = new double[2]{1, 10};
        auto* e1 = new double[2]{5, 4};
        auto* e2 = new double[2]{1, 2};
        auto* x = new vorn::Mixture(2, f, e1, e2, &MainForm->context);
        x->CreateLines();
        x->SetName(name);
        Mixtures().push_back(x);
        return x;
    }

    // The next modal window runs body (which closes it, or it closes as by its close box).
    static void WhenShown(std::function<void()> body)
    {
        Testing::AnswerModal([body](TForm&) { body(); });
    }

    // The next picker selects row (none for -1) and confirms.
    static void PickRow(int row)
    {
        Testing::AnswerModal([row](TForm&) {
            if (row >= 0)
                Testing::SelectRow(*ViewMaterialsForm->MaterialsListBox, row);
            Testing::Click(*ViewMaterialsForm->OKButton);
        });
    }
};

}  // namespace editors_test
