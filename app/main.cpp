// Program entry: settings, the application object, the twelve windows, the message loop.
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
#include "toolkit/Forms.h"

int main()
{
    try {
        LoadProps("vorn-props.txt");
        LoadTexts("");  // the built-in texts, until the language is applied
        Application->Initialize();
        Application->SetTitle("vorn");
        Application->CreateForm(MainForm);
        Application->CreateForm(LegendForm);
        Application->CreateForm(SettingsForm);
        Application->CreateForm(EditMaterialForm);
        Application->CreateForm(EditMixtureForm);
        Application->CreateForm(EditMeasuredMixtureForm);
        Application->CreateForm(ViewMaterialsForm);
        Application->CreateForm(ViewMixturesForm);
        Application->CreateForm(DatabaseForm);
        Application->CreateForm(ColorForm);
        Application->CreateForm(CursorForm);
        Application->CreateForm(PercentageForm);
        Application->Run();
    } catch (const std::exception& e) {
        Application->ShowException(e);
    } catch (...) {
        Application->HandleException();
    }
    return 0;
}
